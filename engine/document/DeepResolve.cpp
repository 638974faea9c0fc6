// DeepResolve: a copy of a value with every reference replaced by a copy of what it names (used for the
// trailer's /Encrypt, whose entries the security handler reads without a store).
#include "engine/document/ObjectResolver.h"

#include "engine/document/DocumentErrors.h"
#include "platform/Exception.h"

namespace kp {

using namespace document;

namespace {

class DeepResolver {
public:
    explicit DeepResolver(ObjectResolver& resolver) : resolver_(resolver) {}

    PDFObjectPtr Resolve(const TkpPDFObject* object, int depth) {
        if (object == nullptr) return nullptr;
        if (path_.TooDeep(depth)) throw Loop(numbers_.empty() ? 0 : numbers_.back());
        if (const auto* array = As<TkpPDFArrayObject>(object)) {
            auto copy = std::make_unique<TkpPDFArrayObject>();
            for (int32_t i = 0; i < array->Count(); ++i) copy->Add(Resolve(array->Items(i), depth + 1));
            return copy;
        }
        if (const auto* dict = As<TkpPDFDictObject>(object)) {
            auto copy = std::make_unique<TkpPDFDictObject>();
            for (int32_t i = 0; i < dict->Count(); ++i) {
                copy->AddObject(dict->KeyAt(i)->Text, Resolve(dict->ValueAt(i), depth + 1));
            }
            return copy;
        }
        if (const auto* ref = As<TkpPDFIndirectReference>(object)) {
            // Only the references being resolved right now count: the same object may recur on another branch.
            if (!path_.FirstVisit(ref->ObjectNumber)) throw Loop(ref->ObjectNumber);
            // An object read from the file for this is freed with `obtained` when done.
            Obtained obtained = resolver_.Obtain(ref->ObjectNumber);
            PDFObjectPtr result;
            if (obtained.Object != nullptr) {
                obtained.Object->MarkUsed();
                numbers_.push_back(ref->ObjectNumber);
                result = Resolve(obtained.Object->Body.get(), depth + 1);
                numbers_.pop_back();
            }
            path_.Forget(ref->ObjectNumber);
            return result;
        }
        if (const auto* indirect = As<TkpPDFIndirectObject>(object)) return Resolve(indirect->Body.get(), depth + 1);
        return object->Clone();
    }

private:
    static EReferenceLoopError Loop(int32_t number) {
        return EReferenceLoopError(pw::FillMessage(msg::kReferenceLoop, number));
    }

    ObjectResolver& resolver_;
    WalkGuard<int32_t> path_{kMaxDeepResolveDepth};
    std::vector<int32_t> numbers_;  // the same references in order, for the message of a walk too deep
};

}  // namespace

PDFObjectPtr ObjectResolver::DeepResolve(const TkpPDFObject* object) {
    return DeepResolver(*this).Resolve(object, 0);
}

}  // namespace kp
