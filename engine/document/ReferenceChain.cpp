/*
 * Implements the reference-following loop, and the helper ResolveStored calls when a resolved
 * value has the wrong kind.
 */
#include "engine/document/ReferenceChain.h"

#include "engine/document/DocumentErrors.h"

namespace kp {

const TkpPDFObject* FollowReferences(const TkpPDFObjectStore& store, const TkpPDFObject* object) {
    // hop runs from 0 to kMaxReferenceChain, so 65 iterations. Anything not returned by then
    // yields nullptr.
    for (int hop = 0; object != nullptr && hop <= kMaxReferenceChain; ++hop) {
        if (object->IsReference()) {
            const TkpPDFIndirectObject* stored = store.Find(object);
            object = stored ? stored->Body.get() : nullptr;
        } else if (const auto* indirect = As<TkpPDFIndirectObject>(object)) {
            object = indirect->Body.get();
        } else {
            return object;
        }
    }
    return nullptr;  // absent, or a reference chain that never ends
}

void RaiseUnexpectedObject() { throw document::EUnexpectedObjectError(); }

}  // namespace kp
