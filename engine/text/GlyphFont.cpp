#include "engine/text/GlyphFont.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>

#include "engine/cmaps/CMapParser.h"
#include "engine/cmaps/IdentityCMaps.h"
#include "engine/cmaps/UnicodeValues.h"
#include "engine/fonts/Encodings.h"
#include "engine/fonts/GlyphNames.h"
#include "engine/fonts/StandardFontMetrics.h"
#include "engine/fonts/StandardFonts.h"
#include "engine/text/FontProgram.h"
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

// The /Flags bit of a symbolic font (its glyphs are not all of the standard Latin set).
constexpr uint32_t kSymbolicFlag = 4;

// The most /CIDToGIDMap entries read: one per CID of a two-byte CID range.
constexpr size_t kMaxCidToGidEntries = 65536;

// The embedded font program of descriptor (/FontFile, /FontFile2 or /FontFile3, the first present), or
// nullptr when there is none or FreeType cannot open it.
std::unique_ptr<FontProgram> OpenFontProgram(const GlyphFontReader& reader, const TkpPDFDictObject* descriptor) {
    for (const std::string_view key : {"/FontFile", "/FontFile2", "/FontFile3"}) {
        if (auto bytes = reader.StreamEntry(descriptor, key)) return FontProgram::Open(std::move(*bytes));
    }
    return nullptr;
}

// The glyph of a simple font's code whose encoding names glyphName (empty: none), for its advance.
std::optional<uint32_t> GlyphOfSimpleCode(const FontProgram& program, GlyphFontKind kind, bool symbolic,
                                          uint8_t code, const std::string& glyphName) {
    if (kind == GlyphFontKind::TrueType) {
        if (symbolic) {
            if (const auto glyph = program.GlyphOfSymbolicCode(code)) return glyph;
        }
        if (!glyphName.empty()) {
            const std::u32string text = fonts::GlyphNameToUnicode(glyphName);
            if (text.size() == 1) {
                if (const auto glyph = program.GlyphOfCharacter(text[0])) return glyph;
            }
        } else if (const auto glyph = program.GlyphOfMacCode(code)) {
            return glyph;
        }
    }
    return program.GlyphNamed(glyphName);
}

// Whether an ascent or a descent is one a font can have: finite and at most three em from the baseline.
bool PlausibleExtent(double value) { return std::isfinite(value) && std::abs(value) <= 3.0; }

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
        // A simple font has 256 codes, each shown many times: their texts are looked up once, here.
        for (uint32_t code = 0; code < simpleText_.size(); ++code) simpleText_[code] = LookUpUnicode(CharCode{code, 1});
    }
}

void GlyphFont::ReadSimple(const GlyphFontReader& reader, const TkpPDFDictObject& font) {
    const auto standard = fonts::StandardFontNamed(baseFont_);
    const auto* descriptor = reader.Entry<TkpPDFDictObject>(&font, "/FontDescriptor");

    const double flags = reader.NumberEntry(descriptor, "/Flags").value_or(0);
    const bool symbolic =
        flags >= 0 && flags <= 0xFFFFFFFF && (static_cast<uint32_t>(flags) & kSymbolicFlag) != 0;
    // The embedded program, opened only where the chain needs it and closed when this function ends.
    std::unique_ptr<FontProgram> program;
    bool programRead = false;
    const auto fontProgram = [&]() -> const FontProgram* {
        if (!programRead) {
            programRead = true;
            program = OpenFontProgram(reader, descriptor);
        }
        return program.get();
    };

    // The base encoding without /Encoding: the built-in one of Symbol and ZapfDingbats; WinAnsi for
    // TrueType, whether /Flags calls it symbolic or not (a symbolic TrueType font addresses its glyphs
    // through its own cmap, read below for the codes WinAnsi leaves empty, which is what producers of
    // symbolic-flagged Latin subsets mean); for Type1 the embedded program's built-in encoding, else
    // StandardEncoding, as for Type3.
    fonts::BaseEncoding base = kind_ == GlyphFontKind::TrueType ? fonts::BaseEncoding::WinAnsi
                                                                : fonts::BaseEncoding::Standard;
    if (standard == fonts::StandardFont::Symbol) base = fonts::BaseEncoding::Symbol;
    if (standard == fonts::StandardFont::ZapfDingbats) base = fonts::BaseEncoding::ZapfDingbats;
    bool baseNamed = false;

    std::deque<std::string> differenceNames;  // owns the names the differences view; a deque never moves them
    std::vector<fonts::DifferencesElement> differences;
    const TkpPDFObject* encoding = reader.Direct(font.Lookup("/Encoding"));
    if (const auto* name = As<TkpPDFNameObject>(encoding)) {
        if (const auto named = fonts::BaseEncodingNamed(DecodeNameText(*name))) {
            base = *named;
            baseNamed = true;
        }
    } else if (const auto* dictionary = As<TkpPDFDictObject>(encoding)) {
        if (const auto named = fonts::BaseEncodingNamed(reader.NameEntry(dictionary, "/BaseEncoding"))) {
            base = *named;
            baseNamed = true;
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
    fonts::EncodingTable baseTable = fonts::EncodingTableOf(base);
    std::optional<std::array<std::string, 256>> builtIn;  // owns the names baseTable views when it is used
    const bool standardSymbolic =
        standard == fonts::StandardFont::Symbol || standard == fonts::StandardFont::ZapfDingbats;
    if ((kind_ == GlyphFontKind::Type1 || kind_ == GlyphFontKind::MMType1) && !baseNamed && !standardSymbolic) {
        if (const FontProgram* embedded = fontProgram()) builtIn = embedded->BuiltInEncoding();
        if (builtIn) {
            for (size_t code = 0; code < baseTable.size(); ++code) baseTable[code] = (*builtIn)[code];
        }
    }
    const fonts::GlyphNameEncoding names = fonts::ApplyDifferences(baseTable, differences);
    for (size_t code = 0; code < names.size(); ++code) {
        if (!names[code].empty()) encodingText_[code] = fonts::GlyphNameToUnicode(names[code]);
    }
    // A symbolic TrueType font: the text of each code's glyph, for the codes its encoding leaves empty.
    if (kind_ == GlyphFontKind::TrueType && symbolic) {
        if (const FontProgram* embedded = fontProgram()) {
            std::optional<std::unordered_map<uint32_t, char32_t>> characters;  // the (3,1) cmap reversed, when needed
            for (size_t code = 0; code < programText_.size(); ++code) {
                const auto glyph = embedded->GlyphOfSymbolicCode(static_cast<uint8_t>(code));
                if (!glyph) continue;
                std::u32string text = fonts::GlyphNameToUnicode(embedded->GlyphName(*glyph));
                if (text.empty()) {
                    if (!characters) characters = embedded->CharacterByGlyph();
                    if (const auto found = characters->find(*glyph); found != characters->end()) {
                        text.assign(1, found->second);
                    }
                }
                programText_[code] = std::move(text);
            }
        }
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
    // A font that is not one of the standard 14 and has no /Widths, or only zeros: the program's advances.
    bool widthsGiven = false;
    for (size_t at = 0; at < count && !widthsGiven; ++at) {
        widthsGiven = reader.Number(widths->Items(static_cast<int32_t>(at))).value_or(0) != 0;
    }
    const FontProgram* advances =
        !widthsGiven && !standard && kind_ != GlyphFontKind::Type3 ? fontProgram() : nullptr;
    for (size_t code = 0; code < simpleWidths_.size(); ++code) {
        std::optional<double> width;
        if (advances != nullptr) {
            const auto glyph =
                GlyphOfSimpleCode(*advances, kind_, symbolic, static_cast<uint8_t>(code), names[code]);
            if (glyph) width = advances->Advance(*glyph);
        } else if (code >= first && code - first < count) {
            width = reader.Number(widths->Items(static_cast<int32_t>(code - first)));
        }
        if (!width) width = missingWidth;
        if (!width && metrics != nullptr && !names[code].empty()) width = metrics->WidthOfGlyph(names[code]);
        simpleWidths_[code] = width.value_or(0) * scale;
    }
    ReadExtent(reader, font, descriptor);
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

    const auto* descriptor = reader.Entry<TkpPDFDictObject>(cidFont, "/FontDescriptor");
    ReadExtent(reader, font, descriptor);
    // Codes that are CIDs with nothing to say what they mean: the embedded TrueType program may.
    const auto* encodingName = As<TkpPDFNameObject>(encoding);
    const std::string encodingText = encodingName == nullptr ? std::string() : DecodeNameText(*encodingName);
    if (toUnicode_ == nullptr && (encodingText == "Identity-H" || encodingText == "Identity-V") &&
        reader.NameEntry(cidFont, "/Subtype") == "CIDFontType2") {
        ReadCompositeProgram(reader, cidFont);
    }
}

void GlyphFont::ReadCompositeProgram(const GlyphFontReader& reader, const TkpPDFDictObject* cidFont) {
    const auto program = OpenFontProgram(reader, reader.Entry<TkpPDFDictObject>(cidFont, "/FontDescriptor"));
    if (program == nullptr) return;
    const std::unordered_map<uint32_t, char32_t> characters = program->CharacterByGlyph();
    const auto textOfGlyph = [&](uint32_t glyph) -> std::u32string {
        if (glyph == 0 || glyph >= program->GlyphCount()) return {};  // .notdef, or no glyph of the program
        if (const auto found = characters.find(glyph); found != characters.end()) {
            return std::u32string(1, found->second);
        }
        return fonts::GlyphNameToUnicode(program->GlyphName(glyph));
    };
    const auto add = [this](uint32_t cid, std::u32string text) {
        if (!text.empty()) cidProgramText_.emplace(cid, std::move(text));
    };
    // /CIDToGIDMap: /Identity (also when absent or unreadable) or a stream of two-byte big-endian glyph
    // numbers, one per CID from 0.
    if (const auto map = reader.StreamEntry(cidFont, "/CIDToGIDMap")) {
        const size_t entries = std::min(map->size() / 2, kMaxCidToGidEntries);
        for (size_t cid = 0; cid < entries; ++cid) {
            const uint32_t glyph = (static_cast<uint32_t>(static_cast<uint8_t>((*map)[2 * cid])) << 8) |
                                   static_cast<uint8_t>((*map)[2 * cid + 1]);
            add(static_cast<uint32_t>(cid), textOfGlyph(glyph));
        }
    } else {
        for (uint32_t glyph = 1; glyph < program->GlyphCount(); ++glyph) add(glyph, textOfGlyph(glyph));
    }
}

void GlyphFont::ReadExtent(const GlyphFontReader& reader, const TkpPDFDictObject& font,
                           const TkpPDFDictObject* descriptor) {
    std::optional<double> ascent;
    std::optional<double> descent;
    if (kind_ == GlyphFontKind::Type3) {
        const auto* box = reader.Entry<TkpPDFArrayObject>(&font, "/FontBBox");
        const auto* matrix = reader.Entry<TkpPDFArrayObject>(&font, "/FontMatrix");
        double scale = kGlyphSpaceScale;  // the y scale of the glyph space
        if (matrix != nullptr && matrix->Count() == 6) scale = reader.Number(matrix->Items(3)).value_or(scale);
        if (box != nullptr && box->Count() == 4) {
            const auto bottom = reader.Number(box->Items(1));
            const auto top = reader.Number(box->Items(3));
            if (bottom && top && *bottom != *top) {  // a box of no height (often all zeros) says nothing
                ascent = std::max(*bottom * scale, *top * scale);
                descent = std::min(*bottom * scale, *top * scale);
            }
        }
    } else {
        if (const auto value = reader.NumberEntry(descriptor, "/Ascent")) ascent = *value * kGlyphSpaceScale;
        if (const auto value = reader.NumberEntry(descriptor, "/Descent")) descent = *value * kGlyphSpaceScale;
    }
    ascent_ = ascent && PlausibleExtent(*ascent) && *ascent > 0 ? *ascent : kDefaultAscent;
    descent_ = descent && PlausibleExtent(*descent) && *descent <= 0 ? *descent : kDefaultDescent;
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
    if (!IsComposite() && code.length == 1 && code.value < simpleText_.size()) return simpleText_[code.value];
    return LookUpUnicode(code);
}

std::u32string GlyphFont::LookUpUnicode(CharCode code) const {
    if (toUnicode_ != nullptr) {
        // An empty value is the producer saying the glyph stands for no text of its own (the further glyphs
        // of a cluster whose first glyph carries the cluster's text): no text, not an unknown character.
        if (auto text = toUnicode_->Unicode(code)) return std::move(*text);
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

std::optional<std::u32string> GlyphFont::UnicodeFromFontProgram(CharCode code) const {
    if (!IsComposite()) {
        if (code.length == 1 && code.value < programText_.size() && !programText_[code.value].empty()) {
            return programText_[code.value];
        }
        return std::nullopt;
    }
    if (cidProgramText_.empty()) return std::nullopt;
    const auto cid = CidOf(code);
    if (!cid) return std::nullopt;
    if (const auto found = cidProgramText_.find(*cid); found != cidProgramText_.end()) return found->second;
    return std::nullopt;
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
