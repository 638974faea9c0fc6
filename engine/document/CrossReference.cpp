// The cross-reference data as a whole: which kind of section the chain starts with, the trailer values the
// sections supply, and where an object lies.
#include "engine/document/CrossReference.h"

#include "engine/document/DocumentErrors.h"
#include "engine/document/ObjectResolver.h"
#include "platform/Exception.h"

namespace kp {

using namespace document;

void CrossReference::Read(int32_t startOffset, ObjectResolver& resolver, LoadEvents& events) {
    TkpPDFStreamReader& reader = *resolver.Reader();
    reader.SetPosition(startOffset);
    if (reader.PeekChars(4) == "xref") {
        ReadClassic(startOffset, resolver, events);
    } else {
        ReadStreams(startOffset, resolver, events);
    }
}

int64_t CrossReference::ObjectOffset(int32_t objectNumber) const {
    auto outOfBounds = [&] { return pw::EListError(pw::FillMessage(pw::msg::kListIndexOutOfBounds, objectNumber)); };
    if (!classic_.empty()) {
        if (objectNumber < 0 || static_cast<size_t>(objectNumber) >= classic_.size()) throw outOfBounds();
        const TkpXRefItem& item = classic_[static_cast<size_t>(objectNumber)];
        return item.EntryType == 'n' ? item.Offset : 0;
    }
    if (objectNumber < 0 || static_cast<size_t>(objectNumber) >= compressed_.size()) throw outOfBounds();
    const TkpXRefStmItem& item = compressed_[static_cast<size_t>(objectNumber)];
    return item.EntryType == 1 ? item.Field2 : 0;
}

void CrossReference::TakeTrailerValues(const TkpPDFDictObject& trailer) {
    if (trailer_.RootNumber == -1) {
        if (TkpPDFObject* root = trailer.Lookup("/Root")) trailer_.RootNumber = TakeAs<TkpPDFIndirectReference>(root)->ObjectNumber;
    }
    if (!pendingID_) {
        if (TkpPDFObject* id = trailer.Lookup("/ID")) pendingID_ = id->Clone();
    }
    if (!trailer_.Encrypt) {
        if (TkpPDFObject* encrypt = trailer.Lookup("/Encrypt")) trailer_.Encrypt = encrypt->Clone();
    }
    if (!trailer_.Info) {
        if (TkpPDFObject* info = trailer.Lookup("/Info")) trailer_.Info = CloneAs(*TakeAs<TkpPDFIndirectReference>(info));
    }
}

void CrossReference::SettleID(ObjectResolver& resolver) {
    const PDFObjectPtr pendingID = std::move(pendingID_);
    if (!pendingID) return;
    if (auto* array = As<TkpPDFArrayObject>(pendingID.get())) {
        trailer_.ID = CloneAs(*array);
    } else if (pendingID->IsReference()) {
        if (TkpPDFArrayObject* array = resolver.Fetch<TkpPDFArrayObject>(pendingID.get(), FetchMode::Keep)) {
            trailer_.ID = CloneAs(*array);
        }
    }
}

template <typename Item>
void CrossReference::PlaceEntry(std::vector<Item>& table, int64_t number, const Item& item) {
    const auto length = static_cast<int64_t>(table.size());
    if (number < 0 || number > length) throw ECrossReferenceError();
    if (number < length) {
        table[static_cast<size_t>(number)] = item;
    } else {
        table.push_back(item);
    }
}

template void CrossReference::PlaceEntry(std::vector<TkpXRefItem>&, int64_t, const TkpXRefItem&);
template void CrossReference::PlaceEntry(std::vector<TkpXRefStmItem>&, int64_t, const TkpXRefStmItem&);

}  // namespace kp
