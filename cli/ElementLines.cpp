/*
 * Turns a loaded document's page elements into one JSON object per line. ElementLines walks the
 * pages of the range, asks the document for each page's elements of the asked kinds in the asked
 * unit, and sends each element by its type to TextLine, ImageLine, PathLine or FieldLine. Each of
 * those builds its object with JsonObject, which writes keys in call order. Paths and fields get
 * their bounds from an Extent of their points. All lines grow in one string, checked against a
 * byte budget before each line is added. ParseElementKinds and ParseElementUnit turn the
 * command-line words into the engine's values.
 */
#include "cli/ElementLines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/DocumentConversion.h"
#include "engine/elements/MeasurementUnits.h"
#include "platform/Ansi.h"

namespace cli {

namespace {

// Indexed by field.FieldKind; FieldLine writes "unknown" for a kind past these six entries.
constexpr const char* kFieldKinds[] = {"pushbutton", "radio", "checkbox", "text", "choice", "signature"};
// Indexed by field.Alignment; FieldLine falls back to "left" past these three entries.
constexpr const char* kAlignments[] = {"left", "center", "right"};

// One JSON object, written key by key.
class JsonObject {
public:
    // The brace is the only character before the first key, which is how Key knows to put no comma
    // before it.
    JsonObject() { text_ = "{"; }
    JsonObject& Number(const char* key, double value) {
        Key(key);
        AppendNumber(value);
        return *this;
    }
    JsonObject& Integer(const char* key, long long value) {
        Key(key);
        text_ += std::to_string(value);
        return *this;
    }
    JsonObject& Bool(const char* key, bool value) {
        Key(key);
        text_ += value ? "true" : "false";
        return *this;
    }
    // A Windows-1252 text, written as UTF-8.
    JsonObject& Text(const char* key, std::string_view ansi) {
        Key(key);
        AppendString(pw::AnsiToUtf8(ansi));
        return *this;
    }
    // The low byte is written first: 0x00FF8040 gives "#4080ff". Seven characters and the
    // terminator fill the eight-byte buffer exactly.
    JsonObject& Colour(const char* key, int32_t colour) {
        char hex[8];
        const auto value = static_cast<uint32_t>(colour);
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
        return Raw(key, std::string("\"") + hex + "\"");
    }
    // The json text is appended as it stands, unescaped, so callers pass ready JSON such as a
    // quoted literal.
    JsonObject& Raw(const char* key, const std::string& json) {
        Key(key);
        text_ += json;
        return *this;
    }
    // Leaves text_ unchanged and returns the object with its closing brace.
    std::string Close() { return text_ + "}"; }

    // Two decimals at most, trailing zeros dropped; values that are no finite number are null.
    static std::string FormatNumber(double value) {
        if (!std::isfinite(value)) return "null";
        char buffer[64];
        // Values from hostile files can be far beyond a page: those are written with an exponent.
        if (std::fabs(value) >= 1e15) {
            // Returned before the zero stripping below, which would turn an exponent form such as
            // "1e+20" into "1e+2".
            std::snprintf(buffer, sizeof buffer, "%.15g", value);
            return buffer;
        }
        // "%.2f" always prints a point and two decimals, so the stripping stops at the point at
        // the latest: 2.50 gives "2.5", 4.00 gives "4".
        std::snprintf(buffer, sizeof buffer, "%.2f", value);
        std::string text = buffer;
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
        // A small negative such as -0.001 prints as "-0.00" and is stripped to "-0".
        if (text == "-0") text = "0";
        return text;
    }

private:
    // Adds the comma when anything besides the opening brace is already written. Keys are not
    // escaped; every key in this file is a plain literal.
    void Key(const char* key) {
        if (text_.size() > 1) text_ += ',';
        text_ += '"';
        text_ += key;
        text_ += "\":";
    }
    void AppendNumber(double value) { text_ += FormatNumber(value); }
    void AppendString(std::string_view utf8) {
        text_ += '"';
        for (const char c : utf8) {
            // The test uses the unsigned byte because, as a signed char, every UTF-8 byte from
            // 0x80 up would be negative and be escaped.
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                text_ += '\\';
                text_ += c;
            } else if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                text_ += escaped;
            } else {
                text_ += c;
            }
        }
        text_ += '"';
    }
    std::string text_;
};

// A rectangle growing to hold points.
struct Extent {
    // The edges start inverted, so the first Add sets all four and Empty holds until a point is
    // added.
    double Left = std::numeric_limits<double>::infinity();
    double Top = std::numeric_limits<double>::infinity();
    double Right = -std::numeric_limits<double>::infinity();
    double Bottom = -std::numeric_limits<double>::infinity();
    void Add(double x, double y) {
        Left = std::min(Left, x);
        Right = std::max(Right, x);
        Top = std::min(Top, y);
        Bottom = std::max(Bottom, y);
    }
    bool Empty() const { return Left > Right; }
};

JsonObject& Bounds(JsonObject& json, double x, double y, double width, double height) {
    return json.Number("x", x).Number("y", y).Number("width", width).Number("height", height);
}

// An extent with no points is written as zeros, rather than the nulls its infinite edges would
// give.
JsonObject& Bounds(JsonObject& json, const Extent& extent) {
    if (extent.Empty()) return Bounds(json, 0, 0, 0, 0);
    return Bounds(json, extent.Left, extent.Top, extent.Right - extent.Left, extent.Bottom - extent.Top);
}

std::string PointJson(double x, double y) {
    return "[" + JsonObject::FormatNumber(x) + "," + JsonObject::FormatNumber(y) + "]";
}

// X and Y are written as the element holds them, while the width is measured from the font and
// text in pixels and converted to unit; the height uses the font height's absolute value.
std::string TextLine(kp::TkpPDFDocument& document, const kp::TkpPDFTextElement& run, kp::TkpMeasurementUnit unit) {
    const kp::UnitConverter units(document.PixelsPerInch());
    const double width = units.FromPixels(document.TextMeasurer().TextWidth(run.Font, run.Text), unit);
    const double height = units.FromPixels(std::abs(run.Font.Height()), unit);
    JsonObject json;
    json.Integer("page", run.PageNumber).Raw("kind", "\"text\"");
    Bounds(json, run.X, run.Y, width, height)
        .Text("text", run.Text)
        .Text("font", run.Font.Name())
        .Text("fontResource", run.FontName)
        .Integer("size", run.Font.Size())
        .Bool("bold", (run.Font.Style() & pw::fsBold) != 0)
        .Bool("italic", (run.Font.Style() & pw::fsItalic) != 0)
        .Colour("color", run.Color)
        .Integer("chars", run.CharCount);
    return json.Close();
}

std::string ImageLine(const kp::TkpPDFImageElement& image) {
    // Any kind other than bitmap or JPEG is written as "none".
    const char* kind = image.ImageKind == kp::ikBitmap ? "bitmap" : image.ImageKind == kp::ikJPEG ? "jpeg" : "none";
    JsonObject json;
    json.Integer("page", image.PageNumber).Raw("kind", "\"image\"");
    Bounds(json, image.X, image.Y, image.Width, image.Height)
        .Text("name", image.Name)
        .Bool("inline", image.Inline)
        .Integer("imageWidth", image.ImageWidth)
        .Integer("imageHeight", image.ImageHeight)
        .Raw("imageKind", std::string("\"") + kind + "\"")
        .Number("angle", image.Angle);
    return json.Close();
}

// Each segment becomes one object in the segments array: a curve lists its points, a line or
// rectangle its two corners, and a segment of any other type is written as "{}". The bounds are
// the box around all those points and corners.
std::string PathLine(const kp::TkpPDFPathElement& path) {
    Extent extent;
    std::string segments = "[";
    for (int32_t i = 0; i < path.Segments.Count(); ++i) {
        const kp::TkpPDFPageElement* segment = path.Segments.Items(i);
        JsonObject json;
        if (const auto* curve = kp::ElementAs<kp::TkpPDFCurveElement>(segment)) {
            std::string points = "[";
            for (const kp::IntPoint& point : curve->Points) {
                if (points.size() > 1) points += ',';
                points += PointJson(point.X, point.Y);
                extent.Add(point.X, point.Y);
            }
            json.Raw("type", "\"curve\"").Raw("points", points + "]");
        } else if (const auto* shape = kp::ElementAs<kp::TkpPDFSimplePatternElement>(segment)) {
            // Every simple pattern that is not a line is written as "rect".
            const bool line = kp::ElementAs<kp::TkpPDFLineElement>(segment) != nullptr;
            json.Raw("type", line ? "\"line\"" : "\"rect\"")
                .Number("x1", shape->X)
                .Number("y1", shape->Y)
                .Number("x2", shape->X2)
                .Number("y2", shape->Y2);
            extent.Add(shape->X, shape->Y);
            extent.Add(shape->X2, shape->Y2);
        }
        if (segments.size() > 1) segments += ',';
        segments += json.Close();
    }
    JsonObject json;
    json.Integer("page", path.PageNumber).Raw("kind", "\"path\"");
    Bounds(json, extent)
        .Bool("filled", path.Filled)
        .Bool("stroked", path.Stroked)
        .Bool("closed", path.Closed)
        .Colour("fillColor", path.FillColor)
        .Colour("strokeColor", path.StrokeColor)
        .Number("lineWidth", path.LineWidth)
        .Raw("segments", segments + "]");
    return json.Close();
}

// The bounds come from the frame's two corners through an Extent, so x and y are the smaller
// coordinates whichever corner X and X2 hold.
std::string FieldLine(const kp::TkpPDFFormElement& field) {
    const kp::TkpPDFRectangleElement& frame = field.Frame;
    Extent extent;
    extent.Add(frame.X, frame.Y);
    extent.Add(frame.X2, frame.Y2);
    JsonObject json;
    json.Integer("page", field.PageNumber).Raw("kind", "\"field\"");
    Bounds(json, extent)
        .Text("name", field.FieldName)
        .Raw("fieldKind", std::string("\"") + (field.FieldKind < 6 ? kFieldKinds[field.FieldKind] : "unknown") + "\"")
        .Text("value", field.FieldValue)
        .Text("caption", field.Caption.Text)
        .Text("captionFont", field.Caption.Font.Name())
        .Raw("alignment", std::string("\"") + (field.Alignment < 3 ? kAlignments[field.Alignment] : "left") + "\"");
    return json.Close();
}

}  // namespace

// An unknown name rejects the whole list, and so does an empty one: "text," leaves "" after the
// comma. "text,path" reads "text", drops "text," and returns at "path", which has no comma. A
// repeated name only sets its bit again.
std::optional<kp::TkpPageElementKinds> ParseElementKinds(std::string_view list) {
    constexpr kp::TkpPageElementKinds kAll = kp::pekText | kp::pekImage | kp::pekPath | kp::pekField;
    if (list.empty() || list == "all") return kAll;
    kp::TkpPageElementKinds kinds = 0;
    while (true) {
        const size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name == "text") {
            kinds |= kp::pekText;
        } else if (name == "image") {
            kinds |= kp::pekImage;
        } else if (name == "path") {
            kinds |= kp::pekPath;
        } else if (name == "field") {
            kinds |= kp::pekField;
        } else {
            return std::nullopt;
        }
        if (comma == std::string_view::npos) return kinds;
        list.remove_prefix(comma + 1);
    }
}

// Names must match exactly, in lower case.
std::optional<kp::TkpMeasurementUnit> ParseElementUnit(std::string_view name) {
    if (name == "px") return kp::muPixels;
    if (name == "pt") return kp::muPoints;
    if (name == "in") return kp::muInches;
    if (name == "mm") return kp::muMM;
    if (name == "twips") return kp::muTwips;
    return std::nullopt;
}

std::string ElementLines(kp::TkpPDFDocument& document, kp::TkpPageElementKinds kinds, kp::TkpMeasurementUnit unit,
                         const std::optional<std::string>& pageRange, std::optional<uint64_t> outputBudget) {
    // The budget bounds the whole string: the thrown ENotEnoughMemory drops every line built so
    // far, and ConvertOne reports the document as failed.
    const uint64_t budget = outputBudget ? *outputBudget : app::OutputBudget(document, app::kElementBytesPerFileByte);
    std::string lines;
    for (const int32_t page : app::DocumentPages(document, pageRange)) {
        // The list is owned here and freed at the end of each page's pass.
        const std::unique_ptr<kp::TkpPDFPageElementList> elements = document.GetPageElements(page, kinds, unit);
        for (int32_t i = 0; i < elements->Count(); ++i) {
            const kp::TkpPDFPageElement* element = elements->Items(i);
            std::string line;
            // An inline image is in the list whatever was asked for: it is shown only with images.
            if (const auto* run = kp::ElementAs<kp::TkpPDFTextElement>(element)) {
                line = TextLine(document, *run, unit);
            } else if (const auto* image = kp::ElementAs<kp::TkpPDFImageElement>(element)) {
                if ((kinds & kp::pekImage) == 0) continue;
                line = ImageLine(*image);
            } else if (const auto* path = kp::ElementAs<kp::TkpPDFPathElement>(element)) {
                line = PathLine(*path);
            } else if (const auto* field = kp::ElementAs<kp::TkpPDFFormElement>(element)) {
                line = FieldLine(*field);
            } else {
                // Elements of any other type give no line.
                continue;
            }
            // The one counts the line feed added after the line.
            if (lines.size() + line.size() + 1 > budget) throw app::ENotEnoughMemory();
            lines += line;
            lines += '\n';
        }
    }
    return lines;
}

}  // namespace cli
