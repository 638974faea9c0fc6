// The catalog's /Names dictionary: its /Dests name tree fills the named-destination table; the dictionary
// and the other trees it holds (embedded files, JavaScript, ...) are brought into the object store.
#include "engine/document/DocumentStructures.h"

#include "engine/document/DocumentErrors.h"

namespace kp {

using namespace document;

void DocumentStructures::ReadNameTree(const TkpPDFDictObject& catalog) {
    TkpPDFObject* names = catalog.Lookup("/Names");
    if (names == nullptr) return;
    events_.Status(msg::kStatusNameTree);
    catalog_.Names = names->Clone();

    TkpPDFDictObject* namesDict = nullptr;
    if (const auto* reference = As<TkpPDFIndirectReference>(names)) {
        TkpPDFIndirectObject* object = resolver_.FetchStored(reference->ObjectNumber);
        if (object == nullptr) return;
        namesDict = TakeAs<TkpPDFDictObject>(object->Body.get());
    } else {
        // A names dictionary written into the catalog itself is read the same way.
        namesDict = As<TkpPDFDictObject>(names);
        if (namesDict == nullptr) return;
    }

    TkpPDFObject* root = namesDict->Lookup("/Dests");
    int32_t rootNumber = -1;
    int32_t rootGeneration = -1;
    if (auto* reference = As<TkpPDFIndirectReference>(root)) {
        TkpPDFIndirectObject* object = StoreTarget(*reference);
        root = object ? object->Body.get() : nullptr;  // a reference to no object: no tree
        rootNumber = reference->ObjectNumber;
        rootGeneration = reference->Generation;
    }
    if (root != nullptr) {
        auto* rootDict = As<TkpPDFDictObject>(root);
        if (rootDict == nullptr) throw EUnexpectedObjectError();
        WalkGuard<const TkpPDFObject*> nodes(kMaxNameTreeDepth);
        ReadNameTreeNode(*rootDict, rootNumber, rootGeneration, 0, nodes);
    }
    resolver_.LoadReachable(namesDict);
}

void DocumentStructures::ReadNameTreeNode(TkpPDFDictObject& node, int32_t number, int32_t generation, int depth,
                                          WalkGuard<const TkpPDFObject*>& nodes) {
    // A node met twice is a loop (or a shared subtree, which would list its names twice).
    if (nodes.TooDeep(depth)) throw EUnexpectedError(msg::kNameTreeTooDeep, number, generation);
    if (!nodes.FirstVisit(&node)) throw EUnexpectedError(msg::kNameTreeLoop, number, generation);
    if (TkpPDFObject* kidsValue = node.Lookup("/Kids")) {
        TkpPDFArrayObject& kids = *TakeAs<TkpPDFArrayObject>(kidsValue);
        for (int32_t i = 0; i < kids.Count(); ++i) {
            TkpPDFIndirectObject* kid = StoreTarget(*TakeAs<TkpPDFIndirectReference>(kids.Items(i)));
            if (kid != nullptr) {
                ReadNameTreeNode(*TakeAs<TkpPDFDictObject>(kid->Body.get()), kid->ObjectNumber, kid->Generation,
                                 depth + 1, nodes);
            }
        }
        return;
    }
    TkpPDFObject* namesValue = node.Lookup("/Names");
    if (namesValue == nullptr) return;
    TkpPDFArrayObject& pairs = *TakeAs<TkpPDFArrayObject>(namesValue);
    // (key, value) pairs; a key left without a value at the end is passed over.
    for (int32_t i = 0; i + 1 < pairs.Count(); i += 2) {
        const TkpPDFObject* key = pairs.Items(i);
        if (key == nullptr || !(key->IsString() || key->IsName())) ThrowWrongKind(key, otString);
        if (PDFObjectPtr destination = DestinationOf(pairs.Items(i + 1), false)) {
            namedDestinations_.Add(*key, std::move(destination));
        }
    }
}

}  // namespace kp
