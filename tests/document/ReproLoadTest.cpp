// Small files, written from scratch, whose structures other readers accept and that once ended the load:
// numbers no section lists, mixed and hybrid /Prev chains, 19-byte entries, clear signature contents.
#include <gtest/gtest.h>

#include "DocumentFixture.h"

namespace kp {
namespace {

using test::Fixture;
using test::RecordingDocument;

// Whether the cross-reference data hold object `number` as a free entry (of either kind of table).
bool IsFree(const RecordingDocument& doc, size_t number) {
    if (!doc.XRefTable().empty()) return number < doc.XRefTable().size() && doc.XRefTable()[number].EntryType == 'f';
    return number < doc.XRefStmTable().size() && doc.XRefStmTable()[number].EntryType == 0;
}

TEST(ReproLoad, NumbersNoSectionListsAreFree) {
    struct Case { const char* file; std::vector<size_t> unlisted; };
    const Case cases[] = {
        {"load/A1-classic-gap-single.pdf", {3}},
        {"load/A2-xrefstm-index-gap.pdf", {3}},
        {"load/A3-classic-update-gap.pdf", {6, 7}},
        {"load/A4-xrefstm-update-gap.pdf", {7, 8}},
        {"load/A5-linearized-layout-gap.pdf", {8, 9, 10}},
        {"load/A6-hybrid-update-gap.pdf", {9}},
    };
    for (const Case& c : cases) {
        RecordingDocument doc;
        ASSERT_NO_THROW(doc.LoadFromFile(Fixture(c.file))) << c.file;
        EXPECT_EQ(doc.PageCount(), 1) << c.file;
        for (size_t number : c.unlisted) EXPECT_TRUE(IsFree(doc, number)) << c.file << " object " << number;
    }
}

TEST(ReproLoad, MixedAndHybridChainsMakeOneTable) {
    // Each section is read as what stands at its offset; a hybrid trailer's /XRefStm supplies the objects
    // that its table marks free or omits (the structure tree root 6 in A6, the font 4 in B2, both in object streams).
    struct Case { const char* file; size_t inObjectStream; };
    const Case cases[] = {
        {"load/A6-hybrid-update-gap.pdf", 6},
        {"load/B1-xrefstm-prev-classic.pdf", 0},
        {"load/B2-xrefstm-prev-hybrid.pdf", 4},
    };
    for (const Case& c : cases) {
        RecordingDocument doc;
        ASSERT_NO_THROW(doc.LoadFromFile(Fixture(c.file))) << c.file;
        EXPECT_EQ(doc.PageCount(), 1) << c.file;
        EXPECT_TRUE(doc.XRefTable().empty()) << c.file;
        if (c.inObjectStream == 0) continue;
        ASSERT_GT(doc.XRefStmTable().size(), c.inObjectStream) << c.file;
        EXPECT_EQ(doc.XRefStmTable()[c.inObjectStream].EntryType, 2) << c.file;
        EXPECT_GE(doc.ObjectStore().IndexOf(doc.DocumentSerial(), static_cast<int32_t>(c.inObjectStream), 0), 0) << c.file;
    }
}

TEST(ReproLoad, EntryLineEndsAndStartXRefNearTheTable) {
    for (const char* file : {"load/C1-classic-19-byte-entries.pdf", "load/startxref-before-xref.pdf"}) {
        RecordingDocument doc;
        ASSERT_NO_THROW(doc.LoadFromFile(Fixture(file))) << file;
        EXPECT_EQ(doc.PageCount(), 1) << file;
    }
}

}  // namespace
}  // namespace kp
