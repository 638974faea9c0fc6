#pragma once
// GlyphScan: the glyph emitter. It interprets content streams of one page the way PDF defines them (the
// full current transformation matrix, the text state, q/Q, the text and line matrices, marked content) and
// records a glyph for every character code that Tj, TJ, ' and " show. Form XObjects drawn by Do are
// interpreted in place, with their /Matrix and their own or the inherited resources; annotation appearances
// are run through RunForm by the page (PageGlyphs.h). Type3 glyph procedures are not run: a Type3 glyph's
// text and width come from its font's encoding and widths.
//
// Bounds: forms nest at most kMaxFormDepth deep and never inside themselves; a page shows at most
// kMaxGlyphs glyphs with at most kMaxTextCodePoints code points of text (spans included) and interprets at
// most kMaxContentBytes bytes of content (each form counted each time it is drawn); past a bound the page is
// marked truncated and the rest is left out, so a hostile file can neither hang the scan nor exhaust memory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/glyphs/GlyphFontCache.h"
#include "engine/glyphs/GlyphRecord.h"
#include "engine/glyphs/MarkedContent.h"
#include "engine/glyphs/Matrix.h"

namespace kp::glyphs {

class ContentLexer;

class GlyphScan {
public:
    static constexpr int kMaxFormDepth = 16;
    static constexpr size_t kMaxGlyphs = 1'000'000;
    static constexpr uint64_t kMaxContentBytes = uint64_t{256} << 20;
    // The glyphs' texts and the /ActualText spans' texts of a page, in code points (64 MB).
    static constexpr size_t kMaxTextCodePoints = size_t{16} << 20;

    // Glyphs go to page (its fonts, texts and spans too).
    GlyphScan(GlyphFontCache& fonts, GlyphPage& page) : fonts_(fonts), page_(page), marked_(page.ActualTexts) {}

    // Interprets content with resources (nullptr: none) under the transformation ctm (user space to device
    // space).
    void Run(std::string_view content, const TkpPDFDictObject* resources, const Matrix& ctm);
    // Interprets a form XObject or appearance stream: its /Matrix after ctm, its /Resources or, without
    // them, inherited. A form that fails to decode shows nothing.
    void RunForm(const TkpPDFStreamObject& form, const TkpPDFDictObject* inherited, const Matrix& ctm);

    // Whether a bound cut the page short.
    bool Truncated() const { return page_.Truncated; }

private:
    struct TextState {
        const GlyphFont* Font = nullptr;
        uint16_t FontIndex = 0;
        double Size = 0;
        double CharSpacing = 0;   // Tc
        double WordSpacing = 0;   // Tw
        double HorizontalScale = 1;  // Tz / 100
        double Leading = 0;       // TL
        double Rise = 0;          // Ts
        uint8_t RenderMode = 0;   // Tr
    };
    struct State {
        Matrix Ctm;
        TextState Text;
    };
    // One content stream being interpreted: its resources, state and stack.
    struct StreamRun;
    // What the glyphs of a show string share, from the linear part of the text-to-device matrix and the
    // font size. Kept while those stay the same (from one Tm, cm, Tf, q or Q to the next), so that the many
    // short strings of a TJ array and its numbers do not work it out again each.
    struct ShowMetrics {
        double A = 0, B = 0, C = 0, D = 0, Size = 0;  // what it was worked out for
        bool Valid = false;
        double DeviceSize = 0;     // the font size in device space
        double AlongBaseline = 0;  // the device length of one text-space unit along x
        double AlongVertical = 0;  // and along y
        GlyphRotation Rotation = GlyphRotation::Degrees0;
    };
    const ShowMetrics& MetricsOf(const Matrix& toDevice, double size);

    void RunWith(std::string_view content, const TkpPDFDictObject* resources, const State& state);
    void RunFormWith(const TkpPDFStreamObject& form, const TkpPDFDictObject* inherited, const State& state);
    void Interpret(StreamRun& run, ContentLexer& lexer);
    void SelectFont(StreamRun& run, std::string_view name, double size);
    void Show(StreamRun& run, std::string_view bytes, bool inArray);
    void Adjust(StreamRun& run, double adjustment);
    void DrawXObject(StreamRun& run, std::string_view name);
    void BeginMarked(StreamRun& run, ContentLexer& lexer);
    void BeginSpan(std::u32string text);
    // Takes count bytes (at least a minimum per stream) from the content budget; false when it is spent.
    bool Spend(uint64_t bytes);
    uint16_t FontIndex(const GlyphFont* font, std::string_view resourceName);
    std::string_view DecodedForm(const TkpPDFStreamObject& form);

    GlyphFontCache& fonts_;
    GlyphPage& page_;
    MarkedContent marked_;
    uint64_t contentBytes_ = 0;
    int formDepth_ = 0;
    std::vector<const TkpPDFStreamObject*> activeForms_;
    std::unordered_map<const TkpPDFStreamObject*, std::unique_ptr<std::string>> decodedForms_;
    std::unordered_map<const GlyphFont*, uint16_t> fontIndexes_;
    bool lastWasSpace_ = false;
    size_t spanCodePoints_ = 0;  // the /ActualText spans' texts so far
    ShowMetrics metrics_;
};

}  // namespace kp::glyphs
