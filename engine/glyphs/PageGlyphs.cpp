#include "engine/glyphs/PageGlyphs.h"

#include <algorithm>
#include <cmath>

#include "engine/glyphs/EntryValues.h"
#include "engine/glyphs/FieldValues.h"
#include "engine/glyphs/GlyphScan.h"
#include "engine/text/GlyphFontReader.h"

namespace kp::glyphs {
namespace {

// Annotation flags that keep an annotation off the screen.
constexpr int64_t kHiddenFlag = 2;
constexpr int64_t kNoViewFlag = 32;

// /Rotate as 0, 90, 180 or 270 (any multiple of 90, negative ones included; anything else counts as 0).
int PageRotation(const GlyphFontReader& reader, const TkpPDFDictObject* page) {
    const auto rotate = reader.NumberEntry(page, "/Rotate");
    if (!rotate || std::fmod(*rotate, 90) != 0 || std::fabs(*rotate) > 1e6) return 0;
    const int degrees = static_cast<int>(*rotate) % 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

// User space to the displayed page: the crop box's top-left corner at the origin, y downwards, turned
// clockwise by rotation.
Matrix DisplayMatrix(const Box& box, int rotation) {
    switch (rotation) {
        case 90: return {0, 1, 1, 0, -box.Bottom, -box.Left};
        case 180: return {-1, 0, 0, 1, box.Right, -box.Bottom};
        case 270: return {0, -1, -1, 0, box.Top, box.Right};
        default: return {1, 0, 0, -1, -box.Left, box.Top};
    }
}

// The bounding box of box transformed by matrix.
Box Transformed(const Box& box, const Matrix& matrix) {
    const Point corners[4] = {matrix.Apply(box.Left, box.Bottom), matrix.Apply(box.Right, box.Bottom),
                              matrix.Apply(box.Left, box.Top), matrix.Apply(box.Right, box.Top)};
    Box result{corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
    for (const Point& corner : corners) {
        result.Left = std::min(result.Left, corner.X);
        result.Right = std::max(result.Right, corner.X);
        result.Bottom = std::min(result.Bottom, corner.Y);
        result.Top = std::max(result.Top, corner.Y);
    }
    return result;
}

// The normal appearance of an annotation: /AP /N, or the state /AS names among several.
const TkpPDFStreamObject* NormalAppearance(const GlyphFontReader& reader, const TkpPDFDictObject& annotation) {
    const auto* appearances = reader.Entry<TkpPDFDictObject>(&annotation, "/AP");
    const TkpPDFObject* normal = appearances == nullptr ? nullptr : reader.Direct(appearances->Lookup("/N"));
    if (const auto* stream = As<TkpPDFStreamObject>(normal)) return stream;
    const auto* states = As<TkpPDFDictObject>(normal);
    const std::string state = reader.NameEntry(&annotation, "/AS");
    if (states == nullptr || state.empty()) return nullptr;
    return reader.Entry<TkpPDFStreamObject>(states, "/" + state);
}

// Runs the normal appearance of an annotation, its /BBox (through its /Matrix) fitted into rect.
void RunNormalAppearance(GlyphScan& scan, const GlyphFontReader& reader, const TkpPDFDictObject& annotation,
                         const Box& rect, const TkpPDFDictObject* pageResources, const Matrix& display) {
    const TkpPDFStreamObject* appearance = NormalAppearance(reader, annotation);
    if (appearance == nullptr) return;
    const auto bbox = BoxEntry(reader, appearance->Dict.get(), "/BBox");
    if (!bbox) return;
    const Box placed = Transformed(*bbox, MatrixEntry(reader, appearance->Dict.get(), "/Matrix").value_or(Matrix{}));
    if (placed.Width() <= 0 || placed.Height() <= 0) return;
    const double sx = rect.Width() / placed.Width();
    const double sy = rect.Height() / placed.Height();
    const Matrix fit{sx, 0, 0, sy, rect.Left - placed.Left * sx, rect.Bottom - placed.Bottom * sy};
    // Appearances name their own resources; one without them borrows the page's, as viewers do.
    scan.RunForm(*appearance, pageResources, fit.Then(display));
}

// Runs what one visible annotation shows: its normal appearance; a form field's widget whose appearance
// shows no text gets its value drawn instead (FieldValues.h).
void RunAppearance(GlyphScan& scan, GlyphFontCache& fonts, const GlyphPage& page, const TkpPDFDictObject& annotation,
                   const TkpPDFDictObject* pageResources, const Matrix& display) {
    const GlyphFontReader reader(fonts.Document());
    const auto flags = reader.NumberEntry(&annotation, "/F").value_or(0);
    if (std::isfinite(flags) && std::fabs(flags) < 1e10 &&
        (static_cast<int64_t>(flags) & (kHiddenFlag | kNoViewFlag)) != 0) {
        return;
    }
    const std::string subtype = reader.NameEntry(&annotation, "/Subtype");
    if (subtype == "Popup") return;
    const auto rect = BoxEntry(reader, &annotation, "/Rect");
    if (!rect) return;
    const size_t glyphsBefore = page.Glyphs.size();
    RunNormalAppearance(scan, reader, annotation, *rect, pageResources, display);
    if (subtype == "Widget" && page.Glyphs.size() == glyphsBefore && !scan.Truncated()) {
        RunFieldValue(scan, fonts, annotation, *rect, display);
    }
}

}  // namespace

GlyphPage PageGlyphs(const Page& page, GlyphFontCache& fonts) {
    GlyphPage result;
    ReadPageGlyphs(page, fonts, result);
    return result;
}

void ReadPageGlyphs(const Page& page, GlyphFontCache& fonts, GlyphPage& result) {
    const GlyphFontReader reader(page.Document());
    const TkpPDFDictObject* dictionary = page.Dictionary();
    const Box letter{0, 0, 612, 792};
    Box box = BoxEntry(reader, dictionary, "/CropBox")
                  .value_or(BoxEntry(reader, dictionary, "/MediaBox").value_or(letter));
    if (box.Width() <= 0 || box.Height() <= 0) box = letter;
    const int rotation = PageRotation(reader, dictionary);
    const Matrix display = DisplayMatrix(box, rotation);

    result.Glyphs.clear();
    result.Texts.clear();
    result.ActualTexts.clear();
    result.Fonts.clear();
    result.Truncated = false;
    const bool turned = rotation == 90 || rotation == 270;
    result.Width = turned ? box.Height() : box.Width();
    result.Height = turned ? box.Width() : box.Height();

    GlyphScan scan(fonts, result);
    std::string content;
    const auto streams = page.ContentStreams();
    if (streams.size() == 1) {
        content = page.DecodedContent(*streams.front());
    } else {
        for (const TkpPDFStreamObject* stream : streams) {
            content += page.DecodedContent(*stream);
            content += '\n';  // streams of an array meet at white space, never inside a token
        }
    }
    scan.Run(content, page.Resources(), display);
    if (const TkpPDFArrayObject* annotations = page.Annotations()) {
        for (int32_t at = 0; at < annotations->Count() && !scan.Truncated(); ++at) {
            if (const auto* annotation = reader.Get<TkpPDFDictObject>(annotations->Items(at))) {
                RunAppearance(scan, fonts, result, *annotation, page.Resources(), display);
            }
        }
    }
}

}  // namespace kp::glyphs
