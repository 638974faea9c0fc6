/*
 * Turns a form field's raw dictionary values into the typed parts of its record: the kind from /FT
 * and /Ff, the size, font resource and colour from a default appearance string, and the face and
 * style from a /BaseFont name. The functions share no state. ParseDefaultAppearance leaves Name,
 * Bold and Italic for SplitBaseFont, which the caller runs once it has found the font.
 */
#include "engine/document/AcroFormField.h"

#include <algorithm>
#include <cmath>

#include "platform/Numbers.h"

namespace kp {

namespace {

// Font sizes beyond this are not sizes of text on a page; the bound keeps the conversion to an integer sane.
constexpr double kMaxFontSize = 100000;

// A NUL byte separates tokens just like a blank does.
bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0'; }

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

FormFieldKind FieldKindOf(std::string_view fieldType, int32_t flags) {
    if (fieldType == "/Btn") {
        // Absent flags (-1) have every bit set and would otherwise make any button a push button.
        const int32_t bits = flags == -1 ? 0 : flags;
        if (bits & kFieldPushButton) return FormFieldKind::PushButton;
        if (bits & kFieldRadio) return FormFieldKind::RadioButton;
        return FormFieldKind::CheckBox;
    }
    if (fieldType == "/Tx") return FormFieldKind::Text;
    if (fieldType == "/Sig") return FormFieldKind::Signature;
    // Any other /FT text, an empty one included, falls through to Choice.
    return FormFieldKind::Choice;
}

TkpFontInfo ParseDefaultAppearance(std::string_view appearance) {
    TkpFontInfo font;
    std::vector<std::string_view> operands;
    size_t position = 0;
    while (position < appearance.size()) {
        while (position < appearance.size() && IsWhite(appearance[position])) ++position;
        const size_t start = position;
        while (position < appearance.size() && !IsWhite(appearance[position])) ++position;
        // Only trailing white space was left, so the scan ends.
        if (start == position) break;
        const std::string_view token = appearance.substr(start, position - start);
        double number = 0;
        // Names and numbers are stacked as operands; any other token is an operator that consumes
        // them.
        if (token.front() == '/' || pw::TryStrToFloat(token, number)) {
            operands.push_back(token);
            continue;
        }
        const size_t count = operands.size();
        // With "/Helv 12 Tf", the resource name is Helv and the size is 12.
        if (token == "Tf" && count >= 2 && operands[count - 2].front() == '/') {
            font.ResourceName = std::string(operands[count - 2].substr(1));
            double size = 0;
            // A size operand that is a name leaves 0, the automatic size.
            font.Size = 0;
            if (pw::TryStrToFloat(operands[count - 1], size)) {
                // Clamping first keeps the cast to int32_t from overflowing.
                font.Size = static_cast<int32_t>(pw::RoundHalfEven(std::clamp(size, -kMaxFontSize, kMaxFontSize)));
            }
        } else if (token == "rg" && count >= 3) {
            font.Color = std::string(operands[count - 3]) + " " + std::string(operands[count - 2]) + " " +
                         std::string(operands[count - 1]) + " rg";
        } else if (token == "g" && count >= 1) {
            font.Color = std::string(operands[count - 1]) + " g";
        }
        // Every operator empties the stack, whether it was recognised or not.
        operands.clear();
    }
    return font;
}

void SplitBaseFont(std::string_view baseFont, TkpFontInfo& font) {
    const size_t plus = baseFont.find('+');
    if (plus != std::string_view::npos) baseFont.remove_prefix(plus + 1);
    font.Bold = false;
    font.Italic = false;
    const size_t separator = baseFont.find_first_of(",-");
    if (separator != std::string_view::npos) {
        const std::string style = Lower(baseFont.substr(separator + 1));
        font.Bold = style.find("bold") != std::string::npos;
        font.Italic = style.find("italic") != std::string::npos || style.find("oblique") != std::string::npos;
        // A suffix without a style word stays in the name, so "Arial-Narrow" is kept whole.
        if (font.Bold || font.Italic) baseFont = baseFont.substr(0, separator);
    }
    font.Name = std::string(baseFont);
}

}  // namespace kp
