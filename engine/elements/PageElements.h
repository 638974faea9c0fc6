#pragma once
// The page element model: what one page shows, as the content interpreter finds it. Text runs, images,
// drawn shapes (lines, rectangles, curves, paths) and form fields, each positioned in a caller-chosen unit
// from the top left corner of the page (x to the right, y downwards).
//
// Ownership: TkpPDFPageElementList owns its elements; whoever receives a list owns it and, with it, every
// element. An element owns what it is made of: a text element its font, a path its segments, an image its
// picture, a form field its caption and frame. Kinds are told apart by run-time class tests (As<T>).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/elements/Picture.h"
#include "platform/Font.h"
#include "platform/StringList.h"

namespace kp {

// Elements derive from the platform's root object, so that a string list can carry one with a line.
class TkpPDFPageElement : public pw::AttachedObject {
public:
    int32_t PageNumber = 0;
    double Y = 0;  // top edge, in the unit
    double X = 0;  // left edge, in the unit
    // Rotation in degrees of the transformation in force (set for images; 0 otherwise).
    double Angle = 0;
    // Images: the displayed size in the unit. Text and lines: the vertical and horizontal scale factors of
    // the current transformation, unconverted.
    double Height = 0;
    double Width = 0;
};

// A rectangle in the unit; -1 on every side until set.
struct ElementBounds {
    double Left = -1;
    double Top = -1;
    double Right = -1;
    double Bottom = -1;
};

// One text-showing operation of the content.
class TkpPDFTextElement : public TkpPDFPageElement {
public:
    // The font starts as the platform's default font, sized for pixelsPerInch.
    explicit TkpPDFTextElement(int pixelsPerInch = pw::kDefaultFontPixelsPerInch) : Font(pixelsPerInch) {}

    double CharSpacing = 0;  // Tc in the unit
    double WordSpacing = 0;  // Tw in the unit
    std::string Text;        // Windows-1252 bytes of the run
    int32_t CharCount = 0;   // character codes read for the run (not always Text's length)
    int32_t Color = 0;       // fill colour R + 256 G + 65536 B
    int32_t RenderMode = 0;
    double HScale = 0;
    double TextAngle = 0;
    double VScale = 0;
    ElementBounds Bounds;
    pw::TFont Font;
    // One entry per character after the first of its string or array: the TJ number before it, or 0.
    std::vector<double> Adjustments;
    std::string FontName;  // the Tf resource name in force, without "/"
    bool InArray = false;  // the run came from a TJ array
};

// The common part of drawn shapes.
class TkpPDFPatternElement : public TkpPDFPageElement {
public:
    int32_t StrokeColor = 0;
    int32_t FillColor = 0;
    bool Filled = false;
    bool Stroked = false;
    double LineWidth = 0;  // w times the vertical scale of the transformation
};

// A shape with a second point: a line from (X, Y) to (X2, Y2), a rectangle with those corners.
class TkpPDFSimplePatternElement : public TkpPDFPatternElement {
public:
    double Y2 = 0;
    double X2 = 0;
};

class TkpPDFLineElement : public TkpPDFSimplePatternElement {};
class TkpPDFRectangleElement : public TkpPDFSimplePatternElement {};

struct IntPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

class TkpPDFCurveElement : public TkpPDFSimplePatternElement {
public:
    // Start point, first control point, second control point, end point, rounded in the unit.
    std::array<IntPoint, 4> Points{};
};

// A plain list of elements that owns them; positions count from 0.
class TkpPDFPageElementList {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // The element at index; EListError outside 0..Count-1.
    TkpPDFPageElement* Items(int32_t index) const;
    void Add(std::unique_ptr<TkpPDFPageElement> element) { items_.push_back(std::move(element)); }
    // Exchanges the elements at two positions (the layout's sorts).
    void Exchange(int32_t first, int32_t second);
    // Gives up the element at index, leaving an empty slot.
    std::unique_ptr<TkpPDFPageElement> Take(int32_t index);

private:
    std::vector<std::unique_ptr<TkpPDFPageElement>> items_;
};

class TkpPDFPathElement : public TkpPDFPatternElement {
public:
    // Line, rectangle and curve elements, owned.
    TkpPDFPageElementList Segments;
    bool Closed = false;  // closed by h, b or s
};

enum ImageKindCode : uint8_t { ikNone = 0, ikBitmap = 1, ikJPEG = 2 };

class TkpPDFImageElement : public TkpPDFPageElement {
public:
    std::string Name;  // the XObject name of an image drawn by Do
    // The picture, owned; nullptr when none was made. A JPEG picture is decoded when its pixels are first
    // asked for (Picture::Bitmap).
    std::unique_ptr<Picture> Image;
    uint8_t ImageKind = ikNone;
    int32_t ImageWidth = 0;
    int32_t ImageHeight = 0;
    // For an inline image: which decoder produced Image.
    bool IsFlate = false;
    bool IsJPEG = false;
    // Drawn between BI and EI rather than named in the resources.
    bool Inline = false;
};

class TkpPDFFormElement : public TkpPDFPageElement {
public:
    uint8_t FieldKind = 0;  // 0 push button, 1 radio group, 2 check box, 3 text, 4 choice, 5 signature
    TkpPDFTextElement Caption;
    TkpPDFRectangleElement Frame;
    std::string FieldName;
    uint8_t Alignment = 0;  // 0 left, 1 centred, 2 right
    // The field's value text (/V as its record holds it), whatever the caption shows.
    std::string FieldValue;
};

// Checked run-time class tests: nullptr when element is absent or of another kind.
template <typename T>
T* ElementAs(TkpPDFPageElement* element) {
    return dynamic_cast<T*>(element);
}
template <typename T>
const T* ElementAs(const TkpPDFPageElement* element) {
    return dynamic_cast<const T*>(element);
}

}  // namespace kp
