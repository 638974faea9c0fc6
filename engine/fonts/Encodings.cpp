/*
 * Gives the static table of each encoding, the encoding a PDF name stands for, and a font's own
 * code-to-name array built from a base table and /Differences. The three functions work apart: a
 * BaseEncodingNamed result can be passed to EncodingTableOf, and that table to ApplyDifferences.
 */
#include "engine/fonts/Encodings.h"

#include "engine/fonts/EncodingTables.h"

namespace kp::fonts {

const EncodingTable& EncodingTableOf(BaseEncoding encoding) {
    switch (encoding) {
        case BaseEncoding::Standard: return kStandardEncoding;
        case BaseEncoding::WinAnsi: return kWinAnsiEncoding;
        case BaseEncoding::MacRoman: return kMacRomanEncoding;
        case BaseEncoding::MacExpert: return kMacExpertEncoding;
        case BaseEncoding::PDFDoc: return kPDFDocEncoding;
        case BaseEncoding::Symbol: return kSymbolEncoding;
        case BaseEncoding::ZapfDingbats: return kZapfDingbatsEncoding;
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    return kStandardEncoding;
}

std::optional<BaseEncoding> BaseEncodingNamed(std::string_view name) {
    if (name == "WinAnsiEncoding") return BaseEncoding::WinAnsi;
    if (name == "MacRomanEncoding") return BaseEncoding::MacRoman;
    if (name == "MacExpertEncoding") return BaseEncoding::MacExpert;
    if (name == "StandardEncoding") return BaseEncoding::Standard;
    if (name == "PDFDocEncoding") return BaseEncoding::PDFDoc;
    // Symbol and ZapfDingbats have no name here; they are reached only through EncodingTableOf.
    return std::nullopt;
}

GlyphNameEncoding ApplyDifferences(const EncodingTable& base, std::span<const DifferencesElement> differences) {
    GlyphNameEncoding result;
    for (size_t code = 0; code < base.size(); ++code) result[code] = base[code];
    // -1 until the first code: names there have no position. Counting stops at 256, so a code near the
    // integer limit cannot overflow.
    int64_t code = -1;
    for (const auto& element : differences) {
        if (const auto* number = std::get_if<int64_t>(&element)) {
            code = *number;
            continue;
        }
        // Example: [32 /a /b] sets codes 32 and 33; [255 /x /y] sets 255 to x, then code is 256
        // and y is dropped.
        if (code >= 0 && code <= 255) result[static_cast<size_t>(code)] = std::get<std::string_view>(element);
        if (code >= 0 && code < 256) ++code;
    }
    return result;
}

}  // namespace kp::fonts
