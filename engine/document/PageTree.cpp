#include "engine/document/PageTree.h"

#include "engine/document/DocumentErrors.h"
#include "platform/Exception.h"

namespace kp {

using namespace document;

void PageTree::Read(int32_t rootNumber, ObjectResolver& resolver) {
    nodes_.Clear();
    ReadNode(rootNumber, nullptr, 0, resolver);
}

void PageTree::ReadNode(int32_t objectNumber, const TkpPDFDictObject* inherited, int depth,
                           ObjectResolver& resolver) {
    // The generation written in the parent's /Kids is not used: nodes are taken with generation 0.
    Obtained node = resolver.Obtain(objectNumber);
    if (node.Object == nullptr) return;  // a kid without a file position contributes no page
    TkpPDFDictObject* dict = TakeAs<TkpPDFDictObject>(node.Object->Body.get());
    TkpPDFObject* typeValue = dict->Lookup("/Type");
    const int32_t generation = node.Object->Generation;
    const auto* typeName = As<TkpPDFNameObject>(typeValue);
    if (typeName == nullptr) throw EUnexpectedError(msg::kPageTreeNode, objectNumber, generation);
    const std::string& type = typeName->Text;

    if (type == "/Pages") {
        // A page tree is a tree: an intermediate node met twice is a loop (or a shared subtree that would
        // multiply the pages), and the depth is bounded.
        if (nodes_.TooDeep(depth)) throw EUnexpectedError(msg::kPageTreeTooDeep, objectNumber, generation);
        if (!nodes_.FirstVisit(objectNumber)) throw EUnexpectedError(msg::kPageTreeLoop, objectNumber, generation);
        TkpPDFArrayObject* kids = resolver.Fetch<TkpPDFArrayObject>(dict->Lookup("/Kids"), FetchMode::Keep);
        std::unique_ptr<TkpPDFDictObject> attributes = inherited ? inherited->CloneDict() : nullptr;
        for (const char* key : {"/Rotate", "/MediaBox", "/Resources", "/CropBox"}) {
            if (TkpPDFObject* value = dict->Lookup(key)) {
                if (!attributes) attributes = std::make_unique<TkpPDFDictObject>();
                attributes->SetValue(key, value->Clone());
            }
        }
        for (int32_t i = 0; kids != nullptr && i < kids->Count(); ++i) {
            ReadNode(TakeAs<TkpPDFIndirectReference>(kids->Items(i))->ObjectNumber, attributes.get(), depth + 1,
                     resolver);
        }
        return;
    }
    if (type != "/Page") throw EUnexpectedError(msg::kPageTreeNode, objectNumber, generation);

    TkpPDFIndirectObject* page = node.Object;
    page->MarkUsed();
    if (node.Owned) resolver.Store().Add(std::move(node.Owned));
    dict->Remove("/Parent");
    dict->Remove("/B");
    if (inherited != nullptr) {
        for (int32_t i = 0; i < inherited->Count(); ++i) {
            const std::string& key = inherited->KeyAt(i)->Text;
            if (dict->IndexOf(key) < 0) {
                const TkpPDFObject* value = inherited->ValueAt(i);
                dict->AddObject(key, value ? value->Clone() : nullptr);
            }
        }
    }
    // Annotations come later, after the named destinations are known.
    for (int32_t i = 0; i < dict->Count(); ++i) {
        const std::string& key = dict->KeyAt(i)->Text;
        if (key != "/Annots" && key != "/B") resolver.LoadReachable(dict->ValueAt(i));
    }
    pages_.push_back(page);
}

}  // namespace kp
