/*
 * Implements adding to and looking up in the store. Add checks and appends an owned object, and
 * records its position under its identity only the first time that identity appears. IndexOf, and
 * Find built on it, therefore keep answering with the first copy, while later duplicates still
 * count in Count and stay reachable through Items.
 */
#include "engine/document/ObjectStore.h"

#include "engine/syntax/SyntaxErrors.h"
#include "platform/Exception.h"

namespace kp {

void TkpPDFObjectStore::Add(std::unique_ptr<TkpPDFIndirectObject> object) {
    if (!object) throw syntax::ENullObjectError(std::string(syntax::msg::kNullObject));
    if (object->ObjectNumber < 0) {
        throw syntax::EInvalidID(pw::FillMessage(syntax::msg::kInvalidUniqueID, object->ObjectNumber));
    }
    const Identity id{object->DocumentSerial, object->ObjectNumber, object->Generation};
    // try_emplace leaves an existing entry untouched. Count() taken before the push is the new
    // object's index, e.g. 0 for the first object added.
    firstIndex_.try_emplace(id, Count());
    objects_.push_back(std::move(object));
}

int32_t TkpPDFObjectStore::IndexOf(int32_t serial, int32_t objectNumber, int32_t generation) const {
    const auto found = firstIndex_.find(Identity{serial, objectNumber, generation});
    return found == firstIndex_.end() ? -1 : found->second;
}

TkpPDFIndirectObject* TkpPDFObjectStore::Find(const TkpPDFObject* object) const {
    int32_t index = -1;
    if (const auto* ref = As<TkpPDFIndirectReference>(object)) {
        index = IndexOf(ref->DocumentSerial, ref->ObjectNumber, ref->Generation);
    } else if (const auto* indirect = As<TkpPDFIndirectObject>(object)) {
        index = IndexOf(indirect->DocumentSerial, indirect->ObjectNumber, indirect->Generation);
    }
    return index < 0 ? nullptr : objects_[static_cast<size_t>(index)].get();
}

TkpPDFIndirectObject* TkpPDFObjectStore::Items(int32_t index) const {
    if (index < 0 || index >= Count()) throw pw::EListError(pw::FillMessage(pw::msg::kListIndexOutOfBounds, index));
    return objects_[static_cast<size_t>(index)].get();
}

}  // namespace kp
