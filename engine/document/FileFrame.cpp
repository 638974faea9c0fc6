#include "engine/document/FileFrame.h"

#include <cctype>

#include "engine/document/DocumentErrors.h"
#include "engine/syntax/CharClasses.h"
#include "engine/syntax/NumberText.h"
#include "engine/syntax/TextSearch.h"
#include "platform/Numbers.h"

namespace kp {

using namespace document;

TkpPDFVersion ReadHeader(TkpPDFStreamReader& reader, bool acceptAnyVersion) {
    // The header must start at byte 0; "%" is not a delimiter here, so "%PDF-1.4" is one token.
    reader.SetPosition(0);
    std::string token;
    for (int c = reader.ReadByte(); c != kEndOfData; c = reader.ReadByte()) {
        if (!token.empty() && IsTokenDelimiter(c)) break;
        token.push_back(static_cast<char>(c));
    }
    // Major version 2 is known only to be newer: it is read, on request, as the newest version known.
    const bool major2 = acceptAnyVersion && token.substr(0, 7) == "%PDF-2.";
    if (token.substr(0, 7) != "%PDF-1." && !major2) {
        throw EInvalidHeader(pw::FillMessage(msg::kInvalidHeader, pw::ReadableToken(token.substr(0, 7))));
    }
    const int32_t version = pw::StrToInt(token.substr(7, 1));
    if (major2 || version > pvPDF16) {
        // What such files use beyond the newest known version is simply not read.
        if (acceptAnyVersion) return pvPDF16;
        throw EUnsupportedVersion(pw::FillMessage(msg::kUnsupportedVersion, pw::ReadableToken(token)));
    }
    return static_cast<TkpPDFVersion>(version);
}

int32_t FindStartXRef(TkpPDFStreamReader& reader) {
    // The whole file is held in memory by the document, so the search runs over the buffer in place.
    const auto* memory = dynamic_cast<pw::MemoryStream*>(reader.Source());
    if (memory == nullptr) throw pw::Exception(std::string(msg::kUnexpectedStreamType));
    const std::string_view data = memory->View();
    const auto size = static_cast<int64_t>(data.size());
    const auto match = SearchBuffer(data.data(), size, size, 0, "startxref", soWholeWord);
    if (!match) throw EOffsetError(std::string(msg::kOffset));
    size_t i = static_cast<size_t>(*match);
    while (i < data.size() && (data[i] < '0' || data[i] > '9')) ++i;
    const size_t start = i;
    while (i < data.size() && data[i] >= '0' && data[i] <= '9') ++i;
    int32_t offset = 0;
    if (i == start || !TryParseInteger(data.substr(start, i - start), offset)) throw EOffsetError(std::string(msg::kOffset));
    return offset;
}

namespace {

// How far from a section's recorded offset its "xref" keyword is looked for: enough for a miscounted line end
// or header line, too little to reach another section by chance.
constexpr int64_t kNearbyBytes = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "N G obj" from `at`: digits, white space, digits, white space, "obj".
bool IsObjectHeader(std::string_view data, size_t at) {
    for (int field = 0; field < 2; ++field) {
        const size_t start = at;
        while (at < data.size() && IsDigit(data[at])) ++at;
        if (at == start || at >= data.size() || !IsPDFWhitespace(static_cast<unsigned char>(data[at]))) return false;
        while (at < data.size() && IsPDFWhitespace(static_cast<unsigned char>(data[at]))) ++at;
    }
    return data.substr(at, 3) == "obj";
}

// "xref" at `at`, not the end of "startxref" or part of another word.
bool IsXRefKeyword(std::string_view data, size_t at) {
    if (data.substr(at, 4) != "xref") return false;
    const bool wordBefore = at > 0 && std::isalpha(static_cast<unsigned char>(data[at - 1]));
    const bool wordAfter = at + 4 < data.size() && std::isalpha(static_cast<unsigned char>(data[at + 4]));
    return !wordBefore && !wordAfter;
}

}  // namespace

SectionStart LocateSection(TkpPDFStreamReader& reader, int32_t offset, bool classicByDefault) {
    const auto* memory = dynamic_cast<pw::MemoryStream*>(reader.Source());
    if (memory == nullptr) throw pw::Exception(std::string(msg::kUnexpectedStreamType));
    const std::string_view data = memory->View();
    const auto size = static_cast<int64_t>(data.size());
    if (offset < 0 || offset >= size) return {offset, classicByDefault};

    auto at = static_cast<size_t>(offset);
    while (at < data.size() && IsPDFWhitespace(static_cast<unsigned char>(data[at]))) ++at;
    if (data.substr(at, 4) == "xref") return {offset, true};
    if (IsObjectHeader(data, at)) return {offset, false};
    for (int64_t distance = 1; distance <= kNearbyBytes; ++distance) {
        for (const int64_t candidate : {offset - distance, offset + distance}) {
            if (candidate >= 0 && candidate < size && IsXRefKeyword(data, static_cast<size_t>(candidate))) {
                return {static_cast<int32_t>(candidate), true};
            }
        }
    }
    return {offset, classicByDefault};
}

std::unique_ptr<TkpPDFDictObject> ReadTrailer(TkpPDFStreamReader& reader) {
    for (;;) {
        const int c = reader.ReadByte();
        if (c == kEndOfData) throw ETrailerError(std::string(msg::kTrailer));
        if (c == 't') break;
    }
    if (reader.ReadChars(6) != "railer") throw ETrailerError(std::string(msg::kTrailer));
    return TakeOwnedAs<TkpPDFDictObject>(reader.ReadObject());
}

}  // namespace kp
