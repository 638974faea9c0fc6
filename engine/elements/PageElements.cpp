/*
 * Bounds-checked access to the element list: each indexed operation first checks the index against
 * the current Count, so an index outside 0..Count-1 throws EListError before the vector is
 * touched.
 */
#include "engine/elements/PageElements.h"

#include <utility>

#include "platform/Exception.h"

namespace kp {

namespace {
void CheckIndex(int32_t index, int32_t count) {
    if (index < 0 || index >= count) throw pw::EListError(pw::FillMessage(pw::msg::kListIndexOutOfBounds, index));
}
}  // namespace

TkpPDFPageElement* TkpPDFPageElementList::Items(int32_t index) const {
    CheckIndex(index, Count());
    return items_[static_cast<size_t>(index)].get();
}

void TkpPDFPageElementList::Exchange(int32_t first, int32_t second) {
    CheckIndex(first, Count());
    CheckIndex(second, Count());
    std::swap(items_[static_cast<size_t>(first)], items_[static_cast<size_t>(second)]);
}

std::unique_ptr<TkpPDFPageElement> TkpPDFPageElementList::Take(int32_t index) {
    CheckIndex(index, Count());
    // The slot stays in the list holding nullptr, so Count is unchanged and Items at that index
    // then returns nullptr.
    return std::move(items_[static_cast<size_t>(index)]);
}

}  // namespace kp
