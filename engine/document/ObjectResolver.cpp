/*
 * Reads indirect objects from the open file at the positions the cross-reference data give, and
 * follows references to them. Obtain is the common path: it tries the store (number with
 * generation 0) and otherwise reads from the file through ReadIndirectObjectAt. For a stream,
 * ReadIndirectObjectAt walks the dictionary through LoadReachable before reading the data, so an
 * indirect /Length is already stored. FetchObject, FetchStored and Fetch differ in where an object
 * read from the file ends up and whether it is marked used. kept_ holds objects alive that lookups
 * do not see, while store_ holds objects lookups can find.
 */
#include "engine/document/ObjectResolver.h"

#include "engine/document/DocumentErrors.h"
#include "engine/document/ReferenceChain.h"
#include "engine/syntax/SyntaxErrors.h"
#include "platform/Exception.h"

namespace kp {

using namespace document;

namespace {

// Measures stream data that has no usable /Length: from after the "stream" keyword's end of line up to the
// end of line before the next "endstream".
int64_t MeasureStreamData(std::string_view file, int64_t keywordPosition) {
    // For the input "stream\r\nABC\r\nendstream", data start at 8 after the CR LF, "endstream" is
    // found at 13, and backing off the LF and CR gives a length of 3.
    size_t start = file.find("stream", static_cast<size_t>(std::max<int64_t>(keywordPosition, 0)));
    // -1 means nothing could be measured; the caller turns it into the stream read error.
    if (start == std::string_view::npos) return -1;
    start += 6;
    while (start < file.size() && (file[start] == ' ' || file[start] == '\t')) ++start;
    if (start < file.size() && file[start] == '%') {  // a comment after the keyword
        while (start < file.size() && file[start] != '\r' && file[start] != '\n') ++start;
    }
    // A CR LF pair, a lone CR or a lone LF is consumed as the keyword's end of line.
    if (start < file.size() && file[start] == '\r') ++start;
    if (start < file.size() && file[start] == '\n') ++start;
    const size_t end = file.find("endstream", start);
    if (end == std::string_view::npos) return -1;
    size_t stop = end;
    // Only one end of line before "endstream" is dropped; any other bytes stay in the data.
    if (stop > start && file[stop - 1] == '\n') --stop;
    if (stop > start && file[stop - 1] == '\r') --stop;
    return static_cast<int64_t>(stop - start);
}

}  // namespace

std::unique_ptr<TkpPDFIndirectObject> ObjectResolver::ParseIndirectObjectAt(int64_t& keyword) {
    // ObjectOffset gives 0 for a free or compressed object, so a read positioned there yields no
    // object.
    if (reader_ == nullptr || reader_->Position() == 0) return nullptr;  // 0 marks "no object in the file"
    std::unique_ptr<TkpPDFIndirectObject> object = TakeOwnedAs<TkpPDFIndirectObject>(reader_->ReadObject());
    // The position is recorded because walking the stream dictionary moves the reader before the
    // data are read.
    keyword = reader_->Position();
    return object;
}

void ObjectResolver::CheckObjectNumber(const TkpPDFIndirectObject& object, int32_t objectNumber) const {
    // The number check applies only in repair mode; otherwise a mismatched header is accepted.
    if (repairMode_ && object.ObjectNumber != objectNumber) throw ECrossReferenceError();
}

bool ObjectResolver::WalksStreamDictionary(const TkpPDFStreamObject& stream) {
    // A cross-reference stream's dictionary describes the file, not content: nothing to bring in.
    const auto* type = As<TkpPDFNameObject>(stream.Dict->Lookup("/Type"));
    // A dictionary with no /Type name, or with any type other than /XRef, is walked.
    return type == nullptr || type->Text != "/XRef";
}

void ObjectResolver::ReadStreamDataOf(TkpPDFIndirectObject& object, int64_t keyword) {
    auto& stream = static_cast<TkpPDFStreamObject&>(*object.Body);
    // The reader has to be repositioned because the dictionary walk moved it.
    reader_->SetPosition(keyword);
    int64_t length = -1;
    // The /Length is resolved against the store alone, which is why the dictionary walk must come
    // first.
    if (const TkpPDFIntegerObject* value = ResolveStored<TkpPDFIntegerObject>(store_, stream.Dict->Lookup("/Length"))) {
        length = value->Value;
    } else if (const auto* memory = dynamic_cast<pw::MemoryStream*>(reader_->Source())) {
        // No /Length the store can answer: measure up to "endstream".
        length = MeasureStreamData(memory->View(), keyword);
    }
    if (length < 0) throw syntax::EStreamReadError(std::string(syntax::msg::kStreamRead));
    try {
        stream.Data = reader_->ReadStreamData(length, object.ObjectNumber, object.Generation, stream.Dict.get());
    } catch (const syntax::EEndStreamError&) {
        const auto* memory = dynamic_cast<pw::MemoryStream*>(reader_->Source());
        // A retry happens only in repair mode with an in-memory source, and only when the measured
        // length differs from the one that failed; otherwise the original error propagates.
        const int64_t measured = repairMode_ && memory ? MeasureStreamData(memory->View(), keyword) : -1;
        if (measured < 0 || measured == length) throw;
        reader_->SetPosition(keyword);
        stream.Data = reader_->ReadStreamData(measured, object.ObjectNumber, object.Generation, stream.Dict.get());
        events_.Warning(pw::FillMessage(msg::kStreamLengthRepaired, std::to_string(object.ObjectNumber) + " " +
                                                                        std::to_string(object.Generation)));
    }
}

std::unique_ptr<TkpPDFIndirectObject> ObjectResolver::ReadIndirectObjectAt() {
    int64_t keyword = 0;
    std::unique_ptr<TkpPDFIndirectObject> object = ParseIndirectObjectAt(keyword);
    auto* stream = object ? As<TkpPDFStreamObject>(object->Body.get()) : nullptr;
    if (stream == nullptr) return object;
    // The dictionary is walked first, so that an indirect /Length is in the store when the data are read.
    if (WalksStreamDictionary(*stream)) LoadReachable(stream->Dict.get());
    ReadStreamDataOf(*object, keyword);
    return object;
}

Obtained ObjectResolver::Obtain(int32_t objectNumber) {
    Obtained result;
    // Only generation 0 is looked up here; other generations are read from the file.
    const int32_t index = store_.IndexOf(serial_, objectNumber, 0);
    if (index >= 0) {
        result.Object = store_.Items(index);
        return result;
    }
    // After the load the file is closed: what the store lacks is absent.
    if (reader_ == nullptr) return result;
    reader_->SetPosition(ObjectOffset(objectNumber));
    result.Owned = ReadIndirectObjectAt();
    // A read object is checked against the requested number, which raises only in repair mode.
    if (result.Owned) CheckObjectNumber(*result.Owned, objectNumber);
    result.Object = result.Owned.get();
    return result;
}

TkpPDFIndirectObject* ObjectResolver::FetchObject(int32_t objectNumber) {
    Obtained obtained = Obtain(objectNumber);
    // An object taken from the store is returned unmarked and is not kept again.
    Keep(std::move(obtained.Owned));
    return obtained.Object;
}

TkpPDFIndirectObject* ObjectResolver::FetchStored(int32_t objectNumber) {
    Obtained obtained = Obtain(objectNumber);
    if (obtained.Object == nullptr) return nullptr;
    obtained.Object->MarkUsed();
    // An object that came from the store is already there; adding it twice would change nothing a lookup sees.
    if (obtained.Owned) store_.Add(std::move(obtained.Owned));
    return obtained.Object;
}

template <typename T>
T* ObjectResolver::Fetch(TkpPDFObject* object, FetchMode mode) {
    // Each pass follows at most one reference, so at most kMaxReferenceChain + 1 references are
    // followed before the loop error is raised.
    for (int hop = 0; hop <= kMaxReferenceChain; ++hop) {
        if (object == nullptr) return nullptr;
        if (T* wanted = As<T>(object)) return wanted;
        const auto* ref = As<TkpPDFIndirectReference>(object);
        if (ref == nullptr) throw EUnexpectedObjectError();
        // KeepMarked skips the generation-aware Find, so Obtain resolves by number with generation
        // 0 only.
        if (mode != FetchMode::KeepMarked) {
            if (TkpPDFIndirectObject* stored = store_.Find(ref)) {
                object = stored->Body.get();
                continue;
            }
        }
        Obtained obtained = Obtain(ref->ObjectNumber);
        if (obtained.Object == nullptr) return nullptr;
        object = obtained.Object->Body.get();
        if (mode != FetchMode::Keep) obtained.Object->MarkUsed();
        // Keep ignores an empty pointer, so an object that came from the store is never added
        // twice.
        if (mode == FetchMode::Store && obtained.Owned) {
            store_.Add(std::move(obtained.Owned));
        } else {
            Keep(std::move(obtained.Owned));
        }
    }
    throw EReferenceLoopError(pw::FillMessage(msg::kReferenceLoop, As<TkpPDFIndirectReference>(object)->ObjectNumber));
}

// The template is defined in this file, so only these four kinds can be fetched from other files.
template TkpPDFArrayObject* ObjectResolver::Fetch(TkpPDFObject*, FetchMode);
template TkpPDFDictObject* ObjectResolver::Fetch(TkpPDFObject*, FetchMode);
template TkpPDFStringObject* ObjectResolver::Fetch(TkpPDFObject*, FetchMode);
template TkpPDFNameObject* ObjectResolver::Fetch(TkpPDFObject*, FetchMode);

template <typename T>
T* ObjectResolver::Keep(std::unique_ptr<T> object) {
    T* view = object.get();
    // An empty pointer is not recorded; its null view is still returned.
    if (object) kept_.push_back(std::move(object));
    return view;
}

template TkpPDFIndirectObject* ObjectResolver::Keep(std::unique_ptr<TkpPDFIndirectObject>);

}  // namespace kp
