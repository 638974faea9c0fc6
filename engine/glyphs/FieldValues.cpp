#include "engine/glyphs/FieldValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/document/AcroFormField.h"
#include "engine/glyphs/MarkedContent.h"
#include "engine/text/GlyphFont.h"
#include "platform/Ansi.h"
#include "platform/Numbers.h"

namespace kp::glyphs {
namespace {

// A field's attributes are inherited from the fields above it; the chain is followed this far.
constexpr int kMaxFieldDepth = 32;
constexpr double kPadding = 2;         // points between the box's edge and the text, as viewers leave
constexpr double kLineSpacing = 1.15;  // sizes from one line of a multi-line value to the next
constexpr double kAutoSizeShare = 0.7; // an automatic size: this share of a one-line box's height
constexpr double kMaxAutoSize = 12;
constexpr double kMinAutoSize = 4;
// A multi-line value is drawn down to the box's bottom, as viewers clip it, and at most this much content.
constexpr size_t kMaxValueContent = size_t{1} << 20;

// The widget or the nearest field above it that has the entry key, or nullptr.
const TkpPDFDictObject* Holder(const GlyphFontReader& reader, const TkpPDFDictObject& widget, std::string_view key) {
    const TkpPDFDictObject* field = &widget;
    for (int depth = 0; field != nullptr && depth < kMaxFieldDepth; ++depth) {
        if (reader.Direct(field->Lookup(key)) != nullptr) return field;
        field = reader.Entry<TkpPDFDictObject>(field, "/Parent");
    }
    return nullptr;
}

// The font resource name and size of a default appearance string: the operands of its Tf.
struct DefaultAppearance {
    std::string Font;
    double Size = 0;
};
std::optional<DefaultAppearance> ReadDefaultAppearance(std::string_view da) {
    std::vector<std::string_view> tokens;
    for (size_t at = 0; at < da.size();) {
        while (at < da.size() && std::isspace(static_cast<unsigned char>(da[at]))) ++at;
        const size_t start = at;
        while (at < da.size() && !std::isspace(static_cast<unsigned char>(da[at]))) ++at;
        if (at > start) tokens.push_back(da.substr(start, at - start));
    }
    for (size_t at = tokens.size(); at-- > 2;) {
        if (tokens[at] != "Tf" || tokens[at - 2].front() != '/') continue;
        // Read and written without the locale, which a desktop program may have set to a decimal comma.
        double size = 0;
        if (!pw::TryStrToFloat(tokens[at - 1], size) || !std::isfinite(size) || size < 0 || size > 1000) return std::nullopt;
        return DefaultAppearance{std::string(tokens[at - 2].substr(1)), size};
    }
    return std::nullopt;
}

// A number for the content: fixed, four decimals, without the locale.
std::string Number(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    return std::string(buffer, result.ptr);
}

std::string HexString(std::string_view bytes) {
    std::string hex = "<";
    char digits[3];
    for (const char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(byte));
        hex += digits;
    }
    return hex + ">";
}

}  // namespace

void RunFieldValue(GlyphScan& scan, GlyphFontCache& fonts, const TkpPDFDictObject& widget, const Box& rect,
                   const Matrix& display) {
    const GlyphFontReader reader(fonts.Document());
    const auto entry = [&](std::string_view key) { return Holder(reader, widget, key); };
    const std::string type = reader.NameEntry(entry("/FT"), "/FT");
    if (type != "Tx" && type != "Ch") return;
    const auto value = reader.StringEntry(entry("/V"), "/V");
    const auto da = reader.StringEntry(entry("/DA"), "/DA");
    const auto* resources = reader.Entry<TkpPDFDictObject>(entry("/DR"), "/DR");
    if (!value || !da || resources == nullptr) return;
    const std::u32string text = DecodeTextString(*value);
    const auto appearance = ReadDefaultAppearance(*da);
    if (text.empty() || !appearance) return;
    const auto* fontDictionary =
        reader.Entry<TkpPDFDictObject>(reader.Entry<TkpPDFDictObject>(resources, "/Font"), "/" + appearance->Font);
    const GlyphFont* font = fontDictionary == nullptr ? nullptr : fonts.FontFor(*fontDictionary);
    if (font == nullptr || font->IsComposite()) return;

    // The value's lines in the font's single-byte codes.
    std::vector<std::string> lines(1);
    for (size_t at = 0; at < text.size(); ++at) {
        const char32_t c = text[at];
        if (c == U'\r' || c == U'\n') {
            if (c == U'\r' && at + 1 < text.size() && text[at + 1] == U'\n') ++at;
            lines.emplace_back();
            continue;
        }
        const std::u16string unit(1, c <= 0xFFFF ? static_cast<char16_t>(c) : u'?');
        lines.back() += pw::WideToAnsi(unit);
    }
    const double flags = reader.NumberEntry(entry("/Ff"), "/Ff").value_or(0);
    const bool multiLine = std::isfinite(flags) && std::fabs(flags) < 1e10 &&
                           (static_cast<int64_t>(flags) & kFieldMultiLine) != 0;
    double size = appearance->Size;
    if (size <= 0) size = multiLine ? kMaxAutoSize : std::clamp(rect.Height() * kAutoSizeShare, kMinAutoSize, kMaxAutoSize);
    const double quadding = reader.NumberEntry(entry("/Q"), "/Q").value_or(0);
    const int align = quadding == 1 ? 1 : quadding == 2 ? 2 : 0;

    double baseline = multiLine ? rect.Top - kPadding - font->Ascent() * size
                                : rect.Bottom + (rect.Height() - (font->Ascent() - font->Descent()) * size) / 2 -
                                      font->Descent() * size;
    std::string content;
    for (const std::string& line : lines) {
        double width = 0;
        for (const char byte : line) width += font->Width(CharCode{static_cast<uint8_t>(byte), 1}) * size;
        const double left = align == 1   ? rect.Left + (rect.Width() - width) / 2
                            : align == 2 ? rect.Right - kPadding - width
                                         : rect.Left + kPadding;
        content += "BT /" + appearance->Font + " " + Number(size) + " Tf " + Number(left) + " " + Number(baseline) + " Td " +
                   HexString(line) + " Tj ET\n";
        baseline -= kLineSpacing * size;
        if (!multiLine || baseline < rect.Bottom || content.size() > kMaxValueContent) break;
    }
    scan.Run(content, resources, display);
}

}  // namespace kp::glyphs
