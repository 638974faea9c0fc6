#pragma once
// What the content scan hands on: one event per text-showing operator, path operator, inline image and
// XObject Do, with the state in force. The scan fans each event out to every attached sink in the order of
// attachment; a sink overrides the events it wants and inherits doing nothing for the others. The element
// list is built by one sink per element kind (TextRunEmitter.h, PathEmitter.h, InlineImageEmitter.h,
// XObjectEmitter.h); another consumer of the same scan attaches its own sink beside them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/elements/GraphicsState.h"
#include "engine/elements/PathBuilder.h"
#include "platform/Font.h"

namespace kp {

// The run of one text-showing operator (Tj, TJ, ', "): its text, and where and in which font the scan
// placed it.
struct ShownText {
    std::string_view Text;                  // the decoded Windows-1252 bytes
    const std::vector<double>& Adjustments;  // one per character after the first of each string: the TJ number or 0
    int32_t CharCount = 0;                  // character codes read (not always the text's length)
    bool InArray = false;                   // the run came from a TJ array
    const pw::TFont& Font;                  // the run font: face, style and size
    long double X = 0;                      // the run's left, in points
    long double CharSpacing = 0;            // Tc, in points
};

// An inline image between BI and EI, as far as its dictionary was read.
struct InlineImageData {
    int32_t Width = 0;
    int32_t Height = 0;
    std::string_view Filter;  // the /F value as written
    std::string_view Data;    // the bytes between ID and EI
};

class ContentSink {
public:
    virtual ~ContentSink() = default;

    virtual void TextShown(const ShownText&, const GraphicsState&) {}

    // m, to the transformed point; the state is the one before the current point moves.
    virtual void PathMove(PathPoint, const GraphicsState&) {}
    // l from the current point.
    virtual void PathLine(PathPoint, PathPoint, const GraphicsState&) {}
    // re: a corner and the far corner.
    virtual void PathRectangle(PathPoint, PathPoint) {}
    // c, v, y: start, two control points, end.
    virtual void PathCurve(PathPoint, PathPoint, PathPoint, PathPoint) {}
    // h, and b and s before they paint.
    virtual void PathClose() {}
    // f F b B s S.
    virtual void PathPaint(bool /*fill*/, bool /*stroke*/, const GraphicsState&) {}
    // n, and the end of the content.
    virtual void PathDiscard() {}

    virtual void InlineImage(const InlineImageData&, const GraphicsState&) {}
    // Do with the XObject's resource name ("/" included).
    virtual void XObjectDo(std::string_view, const GraphicsState&) {}
};

// The sinks attached to one scan.
class ContentSinks {
public:
    void Attach(ContentSink& sink) { sinks_.push_back(&sink); }
    // Calls event(sink) for each attached sink in order.
    template <typename Event>
    void Each(Event&& event) const {
        for (ContentSink* sink : sinks_) event(*sink);
    }

private:
    std::vector<ContentSink*> sinks_;
};

}  // namespace kp
