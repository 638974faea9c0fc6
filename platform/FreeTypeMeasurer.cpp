// The screen text measurer on FreeType and fontconfig.
//
// A Windows program measures a run with the hinted advance widths of the screen font: the TrueType
// instructions run at the em size in pixels and each glyph advances by a whole number of pixels. FreeType
// gives the same with its classic TrueType interpreter (version 35) and the monochrome hinting target; the
// autohinter is kept out, since it would replace the font's own instructions.
//
// FreeType objects may not be used from two threads at once, so every FreeType and fontconfig call happens
// under the exclusive lock of the measurer's mutex, and only when a table is missing. A finished table is
// immutable and shared (shared_ptr), so a reader that found it under the shared lock sums it without any lock,
// even when the cache starts over meanwhile.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Ansi.h"
#include "platform/Exception.h"
#include "platform/Font.h"
#include "platform/Numbers.h"
#include "platform/ScreenFonts.h"
#include "platform/ScreenTextMeasurer.h"

// fontconfig loses a few hundred bytes once, while it parses its configuration files on first use. Leak
// checking in sanitized builds leaves allocations made inside fontconfig alone (its stack frames cannot be
// told apart further without slow unwinding); the patterns made here are owned by unique_ptr.
#if defined(__SANITIZE_ADDRESS__)
#define PAGEWREN_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAGEWREN_LEAK_CHECKED 1
#endif
#endif
#ifdef PAGEWREN_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace pw {
namespace {

constexpr std::string_view kFontNotFound =
    "The font \"%s %s\" is not installed (fontconfig offers \"%s\" instead); install the package fonts-liberation2";
constexpr std::string_view kFreeTypeFailed = "FreeType cannot %s (error %d)";

// A font height of 0 asks for the default size: that of a new TFont, 8 points at 96 pixels per inch (-11).
int DefaultHeight() {
    static const int height = TFont().Height();
    return height;
}
// FreeType sizes faces up to 0xFFFF pixels; larger requests measure at that size.
constexpr int64_t kMaxEmPixels = 0xFFFF;

constexpr std::string_view kStyleNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};  // by FontStyles bits
constexpr std::string_view kFamilies[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};
constexpr size_t kFaceCount = std::size(kFamilies) * std::size(kStyleNames);

using AdvanceTable = std::array<int32_t, 256>;

[[noreturn]] void ThrowFreeType(std::string_view what, FT_Error error) {
    throw Exception(FillMessage(kFreeTypeFailed, {what, std::to_string(error)}));
}

// The values of one property of a fontconfig pattern.
std::vector<std::string> PatternStrings(FcPattern* pattern, const char* object) {
    std::vector<std::string> values;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
        values.emplace_back(reinterpret_cast<const char*>(value));
    }
    return values;
}

bool Contains(const std::vector<std::string>& values, const std::string& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

size_t FamilyIndex(std::string_view family) {
    for (size_t i = 0; i < std::size(kFamilies); ++i) {
        if (kFamilies[i] == family) return i;
    }
    return 0;
}

}  // namespace

FontFile LocateFontFile(const std::string& family, const std::string& style) {
    struct PatternDeleter {
        void operator()(FcPattern* p) const { FcPatternDestroy(p); }
    };
    using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

    Pattern request(FcPatternCreate());
    if (!request) throw std::bad_alloc();
    FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(request.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, request.get(), &result));

    // fontconfig answers with its best substitute when the face is missing; only the asked face will do.
    std::vector<std::string> families, styles;
    FcChar8* file = nullptr;
    int index = 0;
    if (match) {
        families = PatternStrings(match.get(), FC_FAMILY);
        styles = PatternStrings(match.get(), FC_STYLE);
        if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) file = nullptr;
        if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    }
    if (!file || !Contains(families, family) || !Contains(styles, style)) {
        std::string offered = match && !families.empty() ? families.front() : "nothing";
        if (match && !styles.empty()) offered += " " + styles.front();
        throw Exception(FillMessage(kFontNotFound, {family, style, offered}));
    }
    return FontFile{reinterpret_cast<const char*>(file), index};
}

struct FreeTypeTextMeasurer::State {
    struct Face {
        FT_Face face = nullptr;
        int64_t unitsPerEm = 0;
        int64_t cellUnits = 0;  // usWinAscent + usWinDescent
    };

    explicit State(size_t maxTables) : maxTables(std::max<size_t>(maxTables, 1)) {}
    ~State() {
        for (Face& face : faces) {
            if (face.face) FT_Done_Face(face.face);
        }
        if (library) FT_Done_FreeType(library);
    }

    std::shared_ptr<const AdvanceTable> Table(const TFont& font);
    // The following run under the exclusive lock.
    void OpenLibrary();
    Face& OpenFace(size_t faceIndex);
    std::shared_ptr<const AdvanceTable> MakeTable(Face& face, int height);

    const size_t maxTables;
    std::shared_mutex mutex;
    FT_Library library = nullptr;
    std::array<Face, kFaceCount> faces;
    // By face (high half) and requested pixel height (low half).
    std::unordered_map<uint64_t, std::shared_ptr<const AdvanceTable>> tables;
};

void FreeTypeTextMeasurer::State::OpenLibrary() {
    if (library) return;
    if (FT_Error error = FT_Init_FreeType(&library)) {
        library = nullptr;
        ThrowFreeType("start", error);
    }
    // The classic interpreter: full hinting in both directions, whole-pixel advances, as on Windows.
    FT_UInt version = TT_INTERPRETER_VERSION_35;
    if (FT_Error error = FT_Property_Set(library, "truetype", "interpreter-version", &version)) {
        FT_Done_FreeType(library);
        library = nullptr;
        ThrowFreeType("select the TrueType interpreter version 35", error);
    }
}

FreeTypeTextMeasurer::State::Face& FreeTypeTextMeasurer::State::OpenFace(size_t faceIndex) {
    Face& face = faces[faceIndex];
    if (face.face) return face;
    OpenLibrary();
    const std::string family(kFamilies[faceIndex / std::size(kStyleNames)]);
    const std::string style(kStyleNames[faceIndex % std::size(kStyleNames)]);
    const FontFile file = LocateFontFile(family, style);
    FT_Face opened = nullptr;
    if (FT_Error error = FT_New_Face(library, file.path.c_str(), file.index, &opened)) {
        ThrowFreeType("open " + file.path, error);
    }
    face.face = opened;
    face.unitsPerEm = opened->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(opened, FT_SFNT_OS2));
    if (os2) face.cellUnits = int64_t{os2->usWinAscent} + int64_t{os2->usWinDescent};
    // A font without usable OS/2 metrics: the horizontal header's ascent and descent, else the em itself.
    if (face.cellUnits <= 0) face.cellUnits = int64_t{opened->ascender} - int64_t{opened->descender};
    if (face.cellUnits <= 0) face.cellUnits = face.unitsPerEm;
    return face;
}

std::shared_ptr<const AdvanceTable> FreeTypeTextMeasurer::State::MakeTable(Face& face, int height) {
    int64_t em;
    if (height < 0) {
        em = -int64_t{height};
    } else {
        // A cell height: ascent plus descent of the Windows metrics fill it.
        em = RoundHalfAwayFromZero(static_cast<long double>(height) * face.unitsPerEm / face.cellUnits);
    }
    em = std::clamp<int64_t>(em, 1, kMaxEmPixels);
    if (FT_Error error = FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(em))) {
        ThrowFreeType("set the pixel size", error);
    }

    std::string bytes(256, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
    const std::u16string wide = AnsiToWide(bytes);

    auto table = std::make_shared<AdvanceTable>();
    for (size_t i = 0; i < table->size(); ++i) {
        // A character the face lacks gets glyph 0, the missing-glyph box, and its advance.
        const FT_UInt glyph = FT_Get_Char_Index(face.face, wide[i]);
        if (FT_Load_Glyph(face.face, glyph, FT_LOAD_TARGET_MONO | FT_LOAD_NO_AUTOHINT) != 0) {
            // Instructions that fail at this size: the unhinted advance, rounded like a hinted one.
            if (FT_Error error = FT_Load_Glyph(face.face, glyph, FT_LOAD_NO_HINTING)) {
                ThrowFreeType("load a glyph", error);
            }
        }
        const FT_Pos advance = face.face->glyph->advance.x;
        // Hinted advances are whole pixels already; anything else rounds to the nearest one.
        (*table)[i] = static_cast<int32_t>(RoundHalfAwayFromZero(static_cast<long double>(advance) / 64));
    }
    return table;
}

std::shared_ptr<const AdvanceTable> FreeTypeTextMeasurer::State::Table(const TFont& font) {
    const std::string_view family = MetricCompatibleFamily(font.Name());
    const size_t faceIndex = FamilyIndex(family) * std::size(kStyleNames) + (font.Style() & (fsBold | fsItalic));
    const int height = font.Height() == 0 ? DefaultHeight() : font.Height();
    const uint64_t key = (uint64_t{faceIndex} << 32) | static_cast<uint32_t>(height);
    {
        std::shared_lock lock(mutex);
        if (auto found = tables.find(key); found != tables.end()) return found->second;
    }
    std::unique_lock lock(mutex);
    if (auto found = tables.find(key); found != tables.end()) return found->second;
    std::shared_ptr<const AdvanceTable> table = MakeTable(OpenFace(faceIndex), height);
    if (tables.size() >= maxTables) tables.clear();
    tables.emplace(key, table);
    return table;
}

FreeTypeTextMeasurer::FreeTypeTextMeasurer(size_t maxTables) : state_(std::make_unique<State>(maxTables)) {}

FreeTypeTextMeasurer::~FreeTypeTextMeasurer() = default;

double FreeTypeTextMeasurer::TextWidth(const TFont& font, std::string_view text) const {
    if (text.empty()) return 0;
    const std::shared_ptr<const AdvanceTable> table = state_->Table(font);
    int64_t width = 0;
    for (const char c : text) width += (*table)[static_cast<unsigned char>(c)];
    return static_cast<double>(width);
}

const TextMeasurer& ScreenTextMeasurer() {
    static const FreeTypeTextMeasurer measurer;
    return measurer;
}

}  // namespace pw
