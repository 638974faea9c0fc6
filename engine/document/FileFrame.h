#pragma once
// The readers of a PDF file's frame: the header at byte 0, the offset behind the last "startxref", and a
// section's trailer dictionary. They work on the document's reader.

#include <cstdint>
#include <memory>

#include "engine/document/DocumentTypes.h"
#include "engine/syntax/StreamReader.h"

namespace kp {

// The version of the "%PDF-1.x" token at byte 0 (1.0 to 1.6). Raises EInvalidHeader, EUnsupportedVersion,
// or the integer conversion error for a version character that is not a digit. With acceptAnyVersion, a
// later version, "%PDF-1.7" to "%PDF-1.9" or "%PDF-2.x" (x a digit), gives pvPDF16, the newest known here.
TkpPDFVersion ReadHeader(TkpPDFStreamReader& reader, bool acceptAnyVersion = false);
// The offset written after the last whole-word "startxref" (any letter case). Raises EOffsetError.
int32_t FindStartXRef(TkpPDFStreamReader& reader);
// Where a cross-reference section that a startxref or /Prev offset names begins, and whether it is a classic
// table. "xref" at the offset, after white space, is a table; an object header there is a stream. Otherwise
// the nearest whole-word "xref" a few bytes either way is taken, as writers miscount; failing that, the offset
// is read as `classicByDefault` says.
struct SectionStart {
    int32_t Position = 0;
    bool Classic = false;
};
SectionStart LocateSection(TkpPDFStreamReader& reader, int32_t offset, bool classicByDefault);
// From the reader's position: skips to the next "t", which must begin "trailer", and parses the dictionary
// after it (owned by the caller). Raises ETrailerError, or EInvalidCast when it is not a dictionary.
std::unique_ptr<TkpPDFDictObject> ReadTrailer(TkpPDFStreamReader& reader);

}  // namespace kp
