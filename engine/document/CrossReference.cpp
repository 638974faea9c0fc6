// The cross-reference data as a whole: which kind of section the chain starts with, the trailer values the
// sections supply, and where an object lies.
#include "engine/document/CrossReference.h"

#include "engine/document/DocumentErrors.h"
#include "engine/document/FileFrame.h"
#include "engine/document/XRefSections.h"
#include "engine/document/ObjectResolver.h"
#include "platform/Exception.h"

namespace kp {

using namespace document;

void CrossReference::Read(int32_t startOffset, ObjectResolver& resolver, LoadEvents& events) {
    TkpPDFStreamReader& reader = *resolver.Reader();
    // Walk the /Prev chain newest first, each section read as what stands at its offset; its trailer supplies
    // only what newer ones lacked. Then place the entries oldest first, so that the newest entry wins.
    std::vector<ChainSection> chain;
    std::set<int32_t> visited;
    bool classicByDefault = false;  // what a section that cannot be recognised is read as, as named by its referrer
    bool streamSeen = false;
    for (std::optional<int32_t> offset = startOffset; offset;) {
        if (!visited.insert(*offset).second) throw ECrossReferenceError();  // a /Prev that loops back
        const SectionStart start = LocateSection(reader, *offset, classicByDefault);
        std::optional<int32_t> prev;
        if (start.Classic) {
            events.Status(msg::kStatusXRefTable);
            chain.push_back(ReadClassicTrailer(start.Position, reader, prev));
        } else {
            if (!streamSeen) events.Status(msg::kStatusXRefStream);
            streamSeen = true;
            ChainSection section{start.Position, false, -1, std::make_shared<XRefStreamSection>()};
            *section.Stream = ReadStreamSection(start.Position, resolver);
            prev = section.Stream->Prev;
            chain.push_back(std::move(section));
        }
        classicByDefault = start.Classic;
        offset = prev;
    }

    streamTable_ = streamSeen;
    for (const ChainSection& section : chain) streamTable_ = streamTable_ || section.XRefStm >= 0;
    for (auto section = chain.rbegin(); section != chain.rend(); ++section) {
        if (section->Classic) {
            PlaceClassic(*section, resolver);
        } else {
            PlaceStream(*section->Stream);
        }
        section->Stream.reset();  // placed: its bytes are no longer needed
    }
    const size_t length = streamTable_ ? compressed_.size() : classic_.size();
    resolver.Store().SetObjectNumberCounter(static_cast<int32_t>(length));
}

int64_t CrossReference::ObjectOffset(int32_t objectNumber) const {
    auto outOfBounds = [&] { return pw::EListError(pw::FillMessage(pw::msg::kListIndexOutOfBounds, objectNumber)); };
    if (!streamTable_) {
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
void CrossReference::PlaceEntry(std::vector<Item>& table, int64_t number, const Item& item, int64_t& unlisted) {
    const auto length = static_cast<int64_t>(table.size());
    if (number < 0 || number >= kMaxObjectNumbers) throw ECrossReferenceError();
    if (number >= length) {
        // Numbers that no subsection lists are free; a default entry is a free one.
        const int64_t skipped = number - length;
        if (skipped > unlisted) throw ECrossReferenceError();
        unlisted -= skipped;
        table.resize(static_cast<size_t>(number) + 1);
    }
    table[static_cast<size_t>(number)] = item;
}

template void CrossReference::PlaceEntry(std::vector<TkpXRefItem>&, int64_t, const TkpXRefItem&, int64_t&);
template void CrossReference::PlaceEntry(std::vector<TkpXRefStmItem>&, int64_t, const TkpXRefStmItem&, int64_t&);

}  // namespace kp
