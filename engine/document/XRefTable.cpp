// Classic cross-reference sections: the chain of "xref" tables and their trailers.
#include "engine/document/CrossReference.h"

#include <set>

#include "engine/document/DocumentErrors.h"
#include "engine/document/FileFrame.h"
#include "engine/document/ObjectResolver.h"
#include "engine/syntax/CharClasses.h"
#include "platform/Numbers.h"

namespace kp {

using namespace document;

namespace {

void SkipToDigit(TkpPDFStreamReader& reader) {
    for (int c = reader.PeekByte(); c != kEndOfData && (c < '0' || c > '9'); c = reader.PeekByte()) reader.ReadByte();
}

// A classic entry is a fixed 20-byte block: offset in characters 1-10, generation in 11-16, type at 18.
TkpXRefItem ParseEntry(const std::string& block) {
    if (block.size() < 18) throw ECrossReferenceError();
    TkpXRefItem item;
    item.Offset = pw::StrToInt(block.substr(0, 10));
    item.Generation = pw::StrToInt(block.substr(10, 6));
    item.EntryType = block[17];
    return item;
}
}  // namespace

void CrossReference::ReadClassic(int32_t startOffset, ObjectResolver& resolver, LoadEvents& events) {
    TkpPDFStreamReader& reader = *resolver.Reader();
    // Walk the /Prev chain newest first: each trailer supplies only what newer ones lacked. Then place the
    // entries oldest first, so that for an object listed in several sections the newest entry wins.
    std::vector<int32_t> chain;
    std::set<int32_t> visited;
    for (int32_t offset = startOffset;;) {
        if (!visited.insert(offset).second) throw ECrossReferenceError();  // a /Prev that loops back
        chain.push_back(offset);
        events.Status(msg::kStatusXRefTable);
        reader.SetPosition(offset);
        const std::unique_ptr<TkpPDFDictObject> trailer = ReadTrailer(reader);
        TakeTrailerValues(*trailer);
        TkpPDFObject* prev = trailer->Lookup("/Prev");
        if (prev == nullptr) break;
        offset = TakeAs<TkpPDFIntegerObject>(prev)->Value;
    }

    for (auto section = chain.rbegin(); section != chain.rend(); ++section) {
        reader.SetPosition(*section);
        SkipToDigit(reader);
        for (;;) {
            const int32_t first = pw::StrToInt(reader.ReadToken());
            const int32_t count = pw::StrToInt(reader.ReadToken());
            if (count == 0) break;  // ends the section: later subsections are not read
            SkipToDigit(reader);
            for (int64_t i = 0; i < count; ++i) {
                PlaceEntry(classic_, int64_t{first} + i, ParseEntry(reader.ReadChars(20)));
            }
            reader.SkipWhitespace();
            if (reader.PeekChars(7) == "trailer") break;
        }
    }

    resolver.Store().SetObjectNumberCounter(static_cast<int32_t>(classic_.size()));
}

}  // namespace kp
