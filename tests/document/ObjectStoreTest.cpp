/*
 * Checks TkpPDFObjectStore, which identifies indirect objects by document serial, object number
 * and generation. It checks lookups when identities repeat, the errors raised for null or invalid
 * objects and out-of-range indexes, and how new object numbers come from the counter.
 */
#include "engine/document/ObjectStore.h"

#include <gtest/gtest.h>

#include "engine/syntax/SyntaxErrors.h"
#include "support/ErrorMatchers.h"

namespace kp {
namespace {

std::unique_ptr<TkpPDFIndirectObject> Indirect(int32_t serial, int32_t number, uint16_t generation, PDFObjectPtr body) {
    return std::make_unique<TkpPDFIndirectObject>(serial, number, generation, std::move(body));
}

TEST(ObjectStore, FirstAddedUnderAnIdentityWins) {
    TkpPDFObjectStore store;
    store.Add(Indirect(101, 5, 0, std::make_unique<TkpPDFIntegerObject>(1)));
    store.Add(Indirect(101, 5, 0, std::make_unique<TkpPDFIntegerObject>(2)));
    store.Add(Indirect(102, 5, 0, std::make_unique<TkpPDFIntegerObject>(3)));
    store.Add(Indirect(101, 5, 1, std::make_unique<TkpPDFIntegerObject>(4)));
    // All four additions are kept, including the second one with an identity already present.
    // IndexOf still reports index 0 and never 1, so the first one wins.
    EXPECT_EQ(store.Count(), 4);
    EXPECT_EQ(store.IndexOf(101, 5, 0), 0);
    EXPECT_EQ(store.IndexOf(102, 5, 0), 2) << "another document's serial is another identity";
    EXPECT_EQ(store.IndexOf(101, 5, 1), 3);
    EXPECT_EQ(store.IndexOf(101, 6, 0), -1);
    TkpPDFIndirectReference ref(101, 5, 0);
    EXPECT_EQ(As<TkpPDFIntegerObject>(store.Find(&ref)->Body.get())->Value, 1);
    EXPECT_EQ(store.Find(nullptr), nullptr);
    // Null is refused outright, and so is a negative object number.
    EXPECT_ERROR(store.Add(nullptr), syntax::ENullObjectError, "Expected PDF null object");
    EXPECT_ERROR(store.Add(Indirect(101, -1, 0, nullptr)), syntax::EInvalidID, "Invalid unique ID (-1)");
    EXPECT_ERROR(store.Items(4), pw::EListError, "List index out of bounds (4)");
    // NewObjectNumber returns the counter plus one, so a counter of 9 gives 10.
    store.SetObjectNumberCounter(9);
    EXPECT_EQ(store.NewObjectNumber(), 10);
}

}  // namespace
}  // namespace kp
