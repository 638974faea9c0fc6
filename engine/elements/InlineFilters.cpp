/*
 * Turns an inline image's /F text into filter kinds through a table of abbreviated and full names,
 * then runs the data through those filters. DecodeInlineData expects the kinds that a successful
 * ReadInlineFilters produced. A final DCT or fax filter is never applied here; its data are left
 * for the picture.
 */
#include "engine/elements/InlineFilters.h"

#include <memory>

#include "engine/elements/OperandScanner.h"

namespace kp {

namespace {

struct InlineFilterName {
    std::string_view name;
    TkpDecodeFilter kind;
};
// Inline images may use the abbreviated names as well as the full ones.
constexpr InlineFilterName kInlineFilterNames[] = {
    {"/AHx", ftASCIIHexDecode},   {"/ASCIIHexDecode", ftASCIIHexDecode},
    {"/A85", ftASCII85Decode},    {"/ASCII85Decode", ftASCII85Decode},
    {"/Fl", ftFlateDecode},       {"/FlateDecode", ftFlateDecode},
    {"/RL", ftRunLengthDecode},   {"/RunLengthDecode", ftRunLengthDecode},
    {"/CCF", ftCCITTFaxDecode},   {"/CCITTFaxDecode", ftCCITTFaxDecode},
    {"/DCT", ftDCTDecode},        {"/DCTDecode", ftDCTDecode},
};

bool AddKind(std::string_view name, TkpDecodeFilters& kinds) {
    for (const InlineFilterName& entry : kInlineFilterNames) {
        // Names must match exactly, slash and case included.
        if (entry.name == name) {
            kinds.push_back(entry.kind);
            return true;
        }
    }
    return false;
}

}  // namespace

bool ReadInlineFilters(std::string_view text, TkpDecodeFilters& kinds) {
    // Cleared first, so kinds holds only this text's names; on a false result it holds those read
    // before the failure.
    kinds.clear();
    const bool array = text.starts_with('[');
    if (array) {
        if (!text.ends_with(']')) return false;
        text = text.substr(1, text.size() - 2);
    }
    size_t at = 0;
    while (at < text.size()) {
        if (IsPdfWhite(text[at])) {
            ++at;
            continue;
        }
        if (text[at] != '/') return false;
        size_t end = at + 1;
        while (end < text.size() && IsRegular(text[end])) ++end;
        if (!AddKind(text.substr(at, end - at), kinds)) return false;
        at = end;
    }
    // A single name, or an array of them.
    return array || kinds.size() == 1;
}

std::string DecodeInlineData(std::string_view data, const TkpDecodeFilters& kinds) {
    size_t count = kinds.size();
    // Only the last kind is dropped: [/A85 /DCT] decodes with A85 alone.
    if (count > 0 && (kinds.back() == ftDCTDecode || kinds.back() == ftCCITTFaxDecode)) --count;
    auto buffer = std::make_unique<pw::MemoryStream>(data);
    // Each filter's output becomes the next filter's input, in the order the kinds were written.
    for (size_t k = 0; k < count; ++k) buffer = ApplyFilter(kinds[k], *buffer);
    return std::string(buffer->View());
}

}  // namespace kp
