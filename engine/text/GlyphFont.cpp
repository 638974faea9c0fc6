#include "engine/text/GlyphFont.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>

#include "engine/cmaps/CMapParser.h"
#include "engine/cmaps/IdentityCMaps.h"
#include "engine/cmaps/UnicodeValues.h"
#include "engine/fonts/Encodings.h"
#include "engine/fonts/GlyphNames.h"
#include "engine/fonts/StandardFontMetrics.h"
#include "engine/fonts/StandardFonts.h"
#include "engine/text/GlyphFontReader.h"

namespace kp {
namespace {

// Text space per glyph-space unit of every font but Type3 (whose /FontMatrix says it).
constexpr double kGlyphSpaceScale = 0.001;

GlyphFontKind KindNamed(std::string_view subtype) {
    if (subtype == "MMType1") return GlyphFontKind::MMType1;
    if (subtype == "TrueType") return GlyphFontKind::TrueType;
    if (subtype == "Type3") return GlyphFontKind::Type3;
    if (subtype == "Type0") return GlyphFontKind::Type0;
    return GlyphFontKind::Type1;
}

// usecmap parents of embedded CMaps: the built-in Identity CMaps, else the predefined ones.
CMapLoader LoaderOf(PredefinedCMaps& predefined) {
    return [&predefined](std::string_view name, int) -> std::shared_ptr<const CMap> {
        if (auto identity = IdentityCMap(name)) return identity;
        return predefined.Find(name);
    };
}

// The Adobe collection (its Ordering) whose CIDs a predefined encoding CMap gives, from the CMap's name;
// empty for Identity-H/-V and for names of no collection.
std::string_view CollectionOfPredefined(std::string_view name) {
    const auto startsWith = [name](std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; };
    if (startsWith("UniJIS") || startsWith("UniHojo")) return "Japan1";
    if (startsWith("UniGB") || startsWith("GB")) return "GB1";
    if (startsWith("UniCNS") || startsWith("B5") || startsWith("CNS") || startsWith("ETen") ||
        startsWith("ETHK") || startsWith("HK")) {
        return "CNS1";
    }
    if (startsWith("UniKS") || startsWith("KSC")) return "Korea1";
    if (startsWith("UniAKR")) return "KR";
    static constexpr std::array<std::string_view, 12> kJapanPrefixes = {
        "78-", "78ms-", "83pv-", "90ms-", "90msp-", "90pv-", "Add-", "EUC-", "Ext-", "Hojo-", "NWP-", "RKSJ-"};
    static constexpr std::array<std::string_view, 7> kJapanNames = {"H",        "V",     "Hankaku",  "Hiragana",
                                                                     "Katakana", "Roman", "WP-Symbol"};
    if (std::any_of(kJapanPrefixes.begin(), kJapanPrefixes.end(), startsWith) ||
        std::find(kJapanNames.begin(), kJapanNames.end(), name) != kJapanNames.end()) {
        return "Japan1";
    }
    return {};
}

bool IsAdobeCollection(std::string_view ordering) {
    return ordering == "Japan1" || ordering == "GB1" || ordering == "CNS1" || ordering == "Korea1" ||
           ordering == "KR";
}

// The Unicode text the font program gives code: its own encoding (Type1, CFF), a TrueType cmap reversed
// through /CIDToGIDMap, its post names. Reading font programs needs FreeType, which this floor does not
// reach yet, so this gives nothing for now; the chain in GlyphFont::Unicode is already in its final order.
std::optional<std::u32string> UnicodeFromFontProgram(CharCode) { return std::nullopt; }

}  // namespace

GlyphFont::GlyphFont(const LoadedDocument& document, const TkpPDFDictObject& font, PredefinedCMaps& predefined) {
    const GlyphFontReader reader(document);
    kind_ = KindNamed(reader.NameEntry(&font, "/Subtype"));
    baseFont_ = reader.NameEntry(&font, "/BaseFont");
    if (const auto text = reader.StreamEntry(&font, "/ToUnicode")) {
        auto map = ParseCMap(*text, LoaderOf(predefined));
        if (map->HasUnicodeMappings()) toUnicode_ = std::move(map);
    }
    if (IsComposite()) {
        ReadComposite(reader, font, predefined);
    } else {
        ReadSimple(reader, font);
    }
}

void GlyphFont::ReadSimple(const GlyphFontReader& reader, const TkpPDFDictObject& font) {
    const auto standard = fonts::StandardFontNamed(baseFont_);
    const auto* descriptor = reader.Entry<TkpPDFDictObject>(&font, "/FontDescriptor");

    // The base encoding without /Encoding: the built-in one of Symbol and ZapfDingbats; WinAnsi for
    // TrueType, whether /Flags calls it symbolic or not (a symbolic TrueType font addresses its glyphs
    // through its own cmap, which only the font program can tell; until that is read, its codes are taken
    // as WinAnsi, which is what producers of symbolic-flagged Latin subsets mean); StandardEncoding for
    // Type1 and Type3 (the seam for an embedded program's own encoding is UnicodeFromFontProgram).
    fonts::BaseEncoding base = kind_ == GlyphFontKind::TrueType ? fonts::BaseEncoding::WinAnsi
                                                                : fonts::BaseEncoding::Standard;
    if (standard == fonts::StandardFont::Symbol) base = fonts::BaseEncoding::Symbol;
    if (standard == fonts::StandardFont::ZapfDingbats) base = fonts::BaseEncoding::ZapfDingbats;

    std::deque<std::string> differenceNames;  // owns the names the differences view; a deque never moves them
    std::vector<fonts::DifferencesElement> differences;
    const TkpPDFObject* encoding = reader.Direct(font.Lookup("/Encoding"));
    if (const auto* name = As<TkpPDFNameObject>(encoding)) {
        if (const auto named = fonts::BaseEncodingNamed(DecodeNameText(*name))) base = *named;
    } else if (const auto* dictionary = As<TkpPDFDictObject>(encoding)) {
        if (const auto named = fonts::BaseEncodingNamed(reader.NameEntry(dictionary, "/BaseEncoding"))) {
            base = *named;
        }
        if (const auto* array = reader.Entry<TkpPDFArrayObject>(dictionary, "/Differences")) {
            for (int32_t at = 0; at < array->Count(); ++at) {
                const TkpPDFObject* item = reader.Direct(array->Items(at));
                if (const auto* glyph = As<TkpPDFNameObject>(item)) {
                    differences.emplace_back(std::string_view(differenceNames.emplace_back(DecodeNameText(*glyph))));
                } else if (const auto* code = As<TkpPDFIntegerObject>(item)) {
                    differences.emplace_back(int64_t{code->Value});
                } else if (const auto* wide = As<TkpPDFInt64Object>(item)) {
                    differences.emplace_back(wide->Value);
                }
            }
        }
    }
    const fonts::GlyphNameEncoding names = fonts::ApplyDifferences(fonts::EncodingTableOf(base), differences);
    for (size_t code = 0; code < names.size(); ++code) {
        if (!names[code].empty()) encodingText_[code] = fonts::GlyphNameToUnicode(names[code]);
    }

    double scale = kGlyphSpaceScale;
    if (kind_ == GlyphFontKind::Type3) {
        if (const auto* matrix = reader.Entry<TkpPDFArrayObject>(&font, "/FontMatrix");
            matrix != nullptr && matrix->Count() == 6) {
            if (const auto a = reader.Number(matrix->Items(0))) scale = *a;
        }
    }
    const auto* widths = reader.Entry<TkpPDFArrayObject>(&font, "/Widths");
    const auto firstChar = reader.NumberEntry(&font, "/FirstChar").value_or(0);
    size_t first = 0;
    size_t count = 0;  // /Widths elements used: those of codes up to 255
    if (widths != nullptr && firstChar >= 0 && firstChar <= 255) {
        first = static_cast<size_t>(firstChar);
        count = std::min(static_cast<size_t>(widths->Count()), 256 - first);
    }
    const auto missingWidth = reader.NumberEntry(descriptor, "/MissingWidth");
    const fonts::AfmMetrics* metrics =
        standard && kind_ != GlyphFontKind::Type3 ? fonts::StandardFontMetrics(*standard) : nullptr;
    for (size_t code = 0; code < simpleWidths_.size(); ++code) {
        std::optional<double> width;
        if (code >= first && code - first < count) {
            width = reader.Number(widths->Items(static_cast<int32_t>(code - first)));
        }
        if (!width) width = missingWidth;
        if (!width && metrics != nullptr && !names[code].empty()) width = metrics->WidthOfGlyph(names[code]);
        simpleWidths_[code] = width.value_or(0) * scale;
    }
}

void GlyphFont::ReadComposite(const GlyphFontReader& reader, const TkpPDFDictObject& font,
                              PredefinedCMaps& predefined) {
    std::string_view collection;
    const TkpPDFObject* encoding = reader.Direct(font.Lookup("/Encoding"));
    if (const auto* name = As<TkpPDFNameObject>(encoding)) {
        const std::string cmapName = DecodeNameText(*name);
        encoding_ = IdentityCMap(cmapName);
        if (encoding_ == nullptr) {
            encoding_ = predefined.Find(cmapName);
            if (encoding_ != nullptr) collection = CollectionOfPredefined(cmapName);
        }
    } else if (const auto text = reader.StreamEntry(&font, "/Encoding")) {
        auto cmap = ParseCMap(*text, LoaderOf(predefined));
        if (!cmap->Codespace().Empty() || cmap->HasCidMappings()) encoding_ = std::move(cmap);
    }
    // Without a usable encoding the codes are read as Identity-H's: two bytes, each code its own CID.
    if (encoding_ == nullptr) encoding_ = IdentityCMap("Identity-H");
    vertical_ = encoding_->WMode() == 1;

    const TkpPDFDictObject* cidFont = nullptr;
    const TkpPDFObject* descendants = reader.Direct(font.Lookup("/DescendantFonts"));
    if (const auto* array = As<TkpPDFArrayObject>(descendants)) {
        cidFont = reader.Get<TkpPDFDictObject>(array->Items(0));
    } else {
        cidFont = As<TkpPDFDictObject>(descendants);  // a lone dictionary where an array belongs
    }
    widths_.Read(reader, cidFont);
    verticalWidths_.Read(reader, cidFont);

    // A predefined encoding gives CIDs of its own collection; otherwise the CIDFont's /CIDSystemInfo says.
    std::string ordering;
    if (collection.empty()) {
        const auto* info = reader.Entry<TkpPDFDictObject>(cidFont, "/CIDSystemInfo");
        if (reader.StringEntry(info, "/Registry") == "Adobe") {
            ordering = reader.StringEntry(info, "/Ordering").value_or("");
        }
    } else {
        ordering = collection;
    }
    if (IsAdobeCollection(ordering)) collectionUnicode_ = predefined.CollectionUnicode(ordering);
}

std::vector<CharCode> GlyphFont::Codes(std::string_view bytes) const {
    if (IsComposite()) return encoding_->Codes(bytes);
    std::vector<CharCode> codes;
    codes.reserve(bytes.size());
    for (const char byte : bytes) codes.push_back(CharCode{static_cast<uint8_t>(byte), 1});
    return codes;
}

std::optional<uint32_t> GlyphFont::CidOf(CharCode code) const {
    return encoding_ == nullptr ? std::nullopt : encoding_->Cid(code);
}

std::u32string GlyphFont::Unicode(CharCode code) const {
    if (toUnicode_ != nullptr) {
        if (auto text = toUnicode_->Unicode(code); text && !text->empty()) return std::move(*text);
        // A simple font's codes are single bytes, yet some producers write its ToUnicode with two-byte codes
        // (<0041> for code 41): the same code, looked up at the length the CMap uses.
        if (!IsComposite()) {
            if (auto text = toUnicode_->Unicode(CharCode{code.value, 2}); text && !text->empty()) {
                return std::move(*text);
            }
        }
    }
    if (!IsComposite()) {
        if (code.length == 1 && code.value < encodingText_.size() && !encodingText_[code.value].empty()) {
            return encodingText_[code.value];
        }
    } else if (collectionUnicode_ != nullptr) {
        if (const auto cid = CidOf(code)) {
            if (auto text = CidToUnicode(*collectionUnicode_, *cid); text && !text->empty()) return std::move(*text);
        }
    }
    if (auto text = UnicodeFromFontProgram(code)) return std::move(*text);
    return std::u32string(1, kReplacementCharacter);
}

double GlyphFont::Width(CharCode code) const {
    if (!IsComposite()) return code.value < simpleWidths_.size() ? simpleWidths_[code.value] : 0;
    return widths_.Width(encoding_->CidOrNotdef(code)) * kGlyphSpaceScale;
}

GlyphVerticalMetrics GlyphFont::VerticalMetrics(CharCode code) const {
    if (!IsComposite()) {
        // Simple fonts never write vertically; the defaults of a CIDFont without /W2 and /DW2.
        return GlyphVerticalMetrics{kDefaultVerticalAdvance * kGlyphSpaceScale, Width(code) / 2,
                                    kDefaultVerticalPositionY * kGlyphSpaceScale};
    }
    const uint32_t cid = encoding_->CidOrNotdef(code);
    const CidVerticalMetrics metrics = verticalWidths_.Metrics(cid, widths_.Width(cid));
    return GlyphVerticalMetrics{metrics.w1y * kGlyphSpaceScale, metrics.vx * kGlyphSpaceScale,
                                metrics.vy * kGlyphSpaceScale};
}

}  // namespace kp
