// Repair: a cross-reference table rebuilt from the objects found in the file, for files whose own
// cross-reference data cannot be read (a wrong startxref, a truncated file, offsets that point at the wrong
// bytes). One scan (RepairScan) finds the object headers and trailers; the newest of each object number
// (the last in the file) is placed at its offset, objects in object streams are found by unpacking every
// object stream found, and the trailer values come from the "trailer" dictionaries and cross-reference
// stream dictionaries, newest first, with a search for the catalog when none names it.
#include "engine/document/CrossReference.h"

#include <algorithm>

#include "engine/document/DocumentErrors.h"
#include "engine/document/LoadEvents.h"
#include "engine/document/ObjectResolver.h"
#include "engine/document/RepairScan.h"
#include "platform/Exception.h"

namespace kp {

namespace {

// Parses what stands at an offset the scan found, within its own bytes: up to the next offset found (or the
// end of the file). An object or trailer that never ends then cannot make each parse run over the rest of
// the file again, and the parses of a repair read every byte about once.
class SliceParser {
public:
    SliceParser(std::string_view file, int32_t serial, const RepairScan& scan) : file_(file), serial_(serial) {
        for (const RepairScan::Object& object : scan.Objects) starts_.push_back(object.Offset);
        starts_.insert(starts_.end(), scan.Trailers.begin(), scan.Trailers.end());
        std::sort(starts_.begin(), starts_.end());
    }

    // The object at offset (an indirect object's stream data are not read), or nullptr when it is damaged
    // beyond reading.
    PDFObjectPtr ParseAt(int64_t offset) const {
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), offset);
        const int64_t end = next == starts_.end() ? static_cast<int64_t>(file_.size()) : *next;
        if (offset < 0 || offset >= end) return nullptr;
        pw::MemoryStream bytes(file_.substr(static_cast<size_t>(offset), static_cast<size_t>(end - offset)));
        TkpPDFStreamReader reader(serial_, &bytes);
        try {
            return reader.ReadObject();
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    std::unique_ptr<TkpPDFIndirectObject> ObjectAt(int64_t offset) const {
        PDFObjectPtr object = ParseAt(offset);
        if (object == nullptr || !object->IsIndirectObject()) return nullptr;
        return TakeOwnedAs<TkpPDFIndirectObject>(std::move(object));
    }

private:
    std::string_view file_;
    int32_t serial_;
    std::vector<int64_t> starts_;
};

const TkpPDFDictObject* DictionaryOf(const TkpPDFIndirectObject* object) {
    if (object == nullptr) return nullptr;
    if (const auto* stream = As<TkpPDFStreamObject>(object->Body.get())) return stream->Dict.get();
    return As<TkpPDFDictObject>(object->Body.get());
}

bool HasType(const TkpPDFDictObject* dict, std::string_view type) {
    const auto* name = dict ? As<TkpPDFNameObject>(dict->Lookup("/Type")) : nullptr;
    return name != nullptr && name->Text == type;
}

}  // namespace

void CrossReference::Rebuild(ObjectResolver& resolver, LoadEvents& events) {
    // The warning is the document's to give: only a load that goes on with this table says it was rebuilt.
    TkpPDFStreamReader& reader = *resolver.Reader();
    const auto* memory = dynamic_cast<pw::MemoryStream*>(reader.Source());
    if (memory == nullptr) throw pw::Exception(std::string(document::msg::kUnexpectedStreamType));
    events.Status(document::msg::kStatusRepair);
    const RepairScan scan = ScanForObjects(memory->View());
    const SliceParser parser(memory->View(), resolver.DocumentSerial(), scan);

    classic_.clear();
    compressed_.clear();
    trailer_ = TkpPDFTrailer();
    pendingID_.reset();
    repairedObjectStreams_.clear();
    streamTable_ = true;

    // Every object found is placed, later ones over earlier ones of the same number. Numbers far past the
    // count of objects found are hostile or garbage: they would only cost table memory.
    const int64_t numberLimit =
        std::min<int64_t>(kMaxObjectNumbers, kMaxUnlistedNumbers + static_cast<int64_t>(scan.Objects.size()));
    int64_t unlisted = numberLimit;
    for (const RepairScan::Object& found : scan.Objects) {
        if (found.Number >= numberLimit) continue;
        PlaceEntry(compressed_, found.Number, TkpXRefStmItem{1, found.Offset, found.Generation}, unlisted);
    }

    // Trailer values, newest first: "trailer" dictionaries and cross-reference stream dictionaries by their
    // place in the file. Object streams are noted for unpacking.
    struct TrailerSource {
        int64_t Offset;
        std::unique_ptr<TkpPDFDictObject> Own;         // a "trailer" dictionary
        std::unique_ptr<TkpPDFIndirectObject> Stream;  // a cross-reference stream
    };
    std::vector<TrailerSource> sources;
    for (const int64_t offset : scan.Trailers) {
        // A trailer cut short or not a dictionary supplies nothing.
        PDFObjectPtr dict = parser.ParseAt(offset + 7);
        if (dict && dict->IsDictionary()) {
            sources.push_back({offset, TakeOwnedAs<TkpPDFDictObject>(std::move(dict)), nullptr});
        }
    }
    for (const RepairScan::Object& found : scan.Objects) {
        if (!found.Stream || found.Number >= numberLimit) continue;
        // Only the version of the object the table now points at counts.
        if (compressed_[static_cast<size_t>(found.Number)].Field2 != found.Offset) continue;
        std::unique_ptr<TkpPDFIndirectObject> object = parser.ObjectAt(found.Offset);
        const TkpPDFDictObject* dict = DictionaryOf(object.get());
        if (HasType(dict, "/ObjStm")) repairedObjectStreams_.push_back(found.Number);
        if (HasType(dict, "/XRef")) sources.push_back({found.Offset, nullptr, std::move(object)});
    }
    std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.Offset > b.Offset; });
    for (const TrailerSource& source : sources) {
        try {
            TakeTrailerValues(source.Own ? *source.Own : *DictionaryOf(source.Stream.get()));
        } catch (const std::exception&) {
            // A value of the wrong kind (a /Root that is no reference) is left for older trailers to supply.
        }
    }

    // No trailer names the catalog: the newest object that is one.
    if (trailer_.RootNumber < 0) {
        for (auto found = scan.Objects.rbegin(); found != scan.Objects.rend(); ++found) {
            if (found->Stream || found->Number >= numberLimit) continue;
            if (compressed_[static_cast<size_t>(found->Number)].Field2 != found->Offset) continue;
            std::unique_ptr<TkpPDFIndirectObject> object = parser.ObjectAt(found->Offset);
            if (HasType(DictionaryOf(object.get()), "/Catalog")) {
                trailer_.RootNumber = static_cast<int32_t>(found->Number);
                break;
            }
        }
    }
    if (compressed_.empty()) throw document::ECrossReferenceError();
    resolver.Store().SetObjectNumberCounter(static_cast<int32_t>(compressed_.size()));
}

}  // namespace kp
