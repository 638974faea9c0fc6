// Fuzz target: the glyph emitter over arbitrary content bytes, run with the resources of the one page of a
// small document held in memory. The input is split at its first "\n%%\n": before it a content run under the
// page's display matrix, after it a second run in the same scan under the identity, which then draws the
// page's form (a form that draws itself and another form that draws it back), so that state left over by
// the first run meets the forms. The page has a simple font with /Differences and /Widths, standard
// Helvetica, a Type0 font with a ToUnicode map and /W, a vertical font through a predefined CMap, a Type3
// font, /Properties with an /ActualText, and a widget whose appearance draws the form.
//
// Nothing may crash, hang, use unbounded memory or show undefined behaviour, and every glyph must be sound:
// a text within the page's texts, finite positions and sizes, its order its place,
// an /ActualText span that exists and a font the page lists.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "DocumentFuzzSupport.h"
#include "FuzzPdf.h"
#include "engine/elements/ExProPDFDocument.h"
#include "engine/glyphs/GlyphScan.h"
#include "engine/glyphs/PageGlyphs.h"
#include "platform/Exception.h"

namespace {

std::string Stream(const std::string& entries, const std::string& data) {
    return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

const std::string kFormResources =
    "/Resources << /Font << /F1 4 0 R /F2 5 0 R /F3 6 0 R /F4 7 0 R /F5 8 0 R >> /XObject << /Self 11 0 R "
    "/Back 12 0 R >> >>";

std::string DocumentBytes() {
    const std::string toUnicode =
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
        "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
        "2 beginbfchar\n<0024> <0041>\n<0025> <D835DC00>\nendbfchar\n"
        "1 beginbfrange\n<0030> <0032> [<0066006C> <0062> <00630063>]\nendbfrange\n"
        "endcmap CMapName currentdict /CMap defineresource pop end end\n";
    // Object numbers from 1, in this order.
    const std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /CropBox [10 10 600 780] /Rotate 90 /Contents 10 0 R "
        "/Resources << /Font << /F1 4 0 R /F2 5 0 R /F3 6 0 R /F4 7 0 R /F5 8 0 R >> /XObject << /Fm 11 0 R >> "
        "/Properties << /P 14 0 R >> >> /Annots [13 0 R] >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Custom /FirstChar 30 /Widths [500 600 700] "
        "/Encoding << /BaseEncoding /WinAnsiEncoding /Differences [30 /fi /uni00E9 /f_f_i 128 /a.sc /Euro] >> >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Arial /Encoding /Identity-H /ToUnicode 9 0 R "
        "/DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /ABCDEF+Arial /DW 500 "
        "/W [36 [600 700] 48 50 400] /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>] >>",
        "<< /Type /Font /Subtype /Type0 /BaseFont /Vert /Encoding /UniJIS-UCS2-V /DescendantFonts [<< /Type /Font "
        "/Subtype /CIDFontType0 /BaseFont /Vert /W2 [1 [-900 400 800]] /CIDSystemInfo << /Registry (Adobe) "
        "/Ordering (Japan1) /Supplement 2 >> >>] >>",
        "<< /Type /Font /Subtype /Type3 /FontMatrix [0.01 0 0 0.01 0 0] /FontBBox [0 0 100 100] /FirstChar 65 "
        "/Widths [60 50] /Encoding << /Differences [65 /A /B] >> /CharProcs << /A 15 0 R /B 15 0 R >> >>",
        Stream("", toUnicode),
        Stream("", "BT /F1 12 Tf 72 700 Td (Hello) Tj ET /Fm Do"),
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Matrix [1 0 0 1 50 50] " + kFormResources,
               "BT /F5 10 Tf (AB) Tj ET /Self Do /Back Do"),
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10] " + kFormResources, "/Self Do BT /F2 9 Tf (x) Tj ET"),
        "<< /Subtype /Widget /Rect [100 100 300 130] /AP << /N 11 0 R >> >>",
        "<< /ActualText <FEFF00E9> >>",
        Stream("", "100 0 d0 0 0 100 100 re f"),
    };
    return kp::fuzz::ClassicPdf(bodies);
}

kp::TkpPDFDocument& Document() {
    static kp::TkpPDFDocument& document = kp::fuzz::LoadOnce(
        DocumentBytes(), [](const kp::TkpPDFDocument& loaded) { return loaded.PageCount() == 1; });
    return document;
}

void Check(const kp::glyphs::GlyphPage& page) {
    for (size_t at = 0; at < page.Glyphs.size(); ++at) {
        const kp::glyphs::GlyphRecord& glyph = page.Glyphs[at];
        if (glyph.TextStart + glyph.TextLength > page.Texts.size()) std::abort();
        if (glyph.Order != at) std::abort();
        if (!std::isfinite(glyph.X) || !std::isfinite(glyph.Y) || !std::isfinite(glyph.Width())) std::abort();
        if (glyph.ActualText >= static_cast<int32_t>(page.ActualTexts.size())) std::abort();
        if (glyph.Font >= page.Fonts.size()) std::abort();
    }
    if (page.Glyphs.size() > kp::glyphs::GlyphScan::kMaxGlyphs) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kp::TkpPDFDocument& document = Document();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find("\n%%\n");
    const std::string_view pageContent = input.substr(0, split);
    const kp::Page page(document.Loaded(), 1);
    kp::glyphs::GlyphFontCache fonts(document.Loaded());
    kp::glyphs::GlyphPage glyphs;
    kp::glyphs::GlyphScan scan(fonts, glyphs);
    scan.Run(pageContent, page.Resources(), kp::glyphs::Matrix{1, 0, 0, -1, 0, 792});
    if (split != std::string_view::npos) {
        scan.Run(std::string(input.substr(split + 4)) + " /Fm Do", page.Resources(), kp::glyphs::Matrix{});
    }
    Check(glyphs);
    // The whole page as the glyph view reads it: its content, the form and the widget's appearance.
    Check(kp::glyphs::PageGlyphs(page, fonts));
    return 0;
}
