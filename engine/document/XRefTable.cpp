// Classic cross-reference sections: "xref" tables, their trailers, and the /XRefStm stream that a hybrid
// file's trailer names beside its table.
#include "engine/document/CrossReference.h"

#include "engine/document/DocumentErrors.h"
#include "engine/document/FileFrame.h"
#include "engine/document/ObjectResolver.h"
#include "engine/document/XRefSections.h"
#include "engine/syntax/CharClasses.h"
#include "platform/Numbers.h"

namespace kp {

using namespace document;

namespace {

void SkipToDigit(TkpPDFStreamReader& reader) {
    for (int c = reader.PeekByte(); c != kEndOfData && (c < '0' || c > '9'); c = reader.PeekByte()) reader.ReadByte();
}

// A classic entry: offset in characters 1-10, generation in 11-16, type at 18, then its end of line. That is
// two bytes by the format, but writers also end entries with one line feed, so the end is the run of blanks
// and line breaks that follows; two bytes of anything else are skipped as the format has them.
TkpXRefItem ReadEntry(TkpPDFStreamReader& reader) {
    const std::string block = reader.ReadChars(18);
    if (block.size() < 18) throw ECrossReferenceError();
    TkpXRefItem item;
    item.Offset = pw::StrToInt(block.substr(0, 10));
    item.Generation = pw::StrToInt(block.substr(10, 6));
    item.EntryType = block[17];
    // Blanks, then line breaks; a blank after the line break belongs to the next entry.
    int64_t skipped = 0;
    for (; reader.PeekByte() == ' '; ++skipped) reader.ReadByte();
    for (; reader.PeekByte() == '\r' || reader.PeekByte() == '\n'; ++skipped) reader.ReadByte();
    if (skipped == 0) reader.ReadChars(2);
    return item;
}

TkpXRefStmItem AsStreamEntry(const TkpXRefItem& item) {
    TkpXRefStmItem entry;
    entry.EntryType = item.EntryType == 'n' ? 1 : 0;
    entry.Field2 = item.Offset;
    entry.Field3 = item.Generation;
    return entry;
}

}  // namespace

CrossReference::ChainSection CrossReference::ReadClassicTrailer(int32_t position, TkpPDFStreamReader& reader,
                                                                      std::optional<int32_t>& prev) {
    reader.SetPosition(position);
    const std::unique_ptr<TkpPDFDictObject> trailer = ReadTrailer(reader);
    TakeTrailerValues(*trailer);
    if (TkpPDFObject* value = trailer->Lookup("/Prev")) prev = TakeAs<TkpPDFIntegerObject>(value)->Value;
    ChainSection section;
    section.Position = position;
    if (auto* xrefStm = As<TkpPDFIntegerObject>(trailer->Lookup("/XRefStm"))) section.XRefStm = xrefStm->Value;
    return section;
}

void CrossReference::PlaceClassic(const ChainSection& section, ObjectResolver& resolver) {
    // A hybrid section: the objects its stream lists are found there unless the table itself lists them in
    // use, so the stream's entries come first and only the table's in-use entries replace them.
    std::set<int64_t> inStream;
    if (section.XRefStm >= 0) {
        XRefStreamSection stream = ReadStreamSection(section.XRefStm, resolver, false);
        PlaceStream(stream, &inStream);
    }

    TkpPDFStreamReader& reader = *resolver.Reader();
    reader.SetPosition(section.Position);
    SkipToDigit(reader);
    int64_t unlisted = kMaxUnlistedNumbers;
    for (;;) {
        const int32_t first = pw::StrToInt(reader.ReadToken());
        const int32_t count = pw::StrToInt(reader.ReadToken());
        if (count == 0) break;  // ends the section: later subsections are not read
        SkipToDigit(reader);
        for (int64_t i = 0; i < count; ++i) {
            const int64_t number = int64_t{first} + i;
            const TkpXRefItem item = ReadEntry(reader);
            if (!streamTable_) {
                PlaceEntry(classic_, number, item, unlisted);
            } else if (item.EntryType == 'n' || inStream.count(number) == 0) {
                PlaceEntry(compressed_, number, AsStreamEntry(item), unlisted);
            }
        }
        reader.SkipWhitespace();
        if (reader.PeekChars(7) == "trailer") break;
    }
}

}  // namespace kp
