#include "engine/elements/InlineImageEmitter.h"

#include <memory>
#include <string>

#include "engine/elements/ImageSamples.h"
#include "engine/elements/Picture.h"
#include "engine/filters/DecodePipeline.h"
#include "engine/syntax/TextSearch.h"

namespace kp {

namespace {

// The picture of Flate-compressed samples; data that do not inflate give the element without a picture.
void InflatePicture(TkpPDFImageElement& element, const InlineImageData& image) {
    element.IsFlate = true;
    try {
        const pw::MemoryStream raw(image.Data);
        const TkpPDFNameObject flate("/FlateDecode");
        std::unique_ptr<pw::MemoryStream> samples = DecodeStreamData(raw, &flate);
        if (auto bitmap = SamplesToBitmap(samples->View(), image.Height, image.Width, 24, true)) {
            element.Image = std::make_unique<Picture>(std::move(bitmap));
            element.ImageKind = ikBitmap;
        }
    } catch (const pw::Exception&) {
    }
}

}  // namespace

void InlineImageEmitter::InlineImage(const InlineImageData& image, const GraphicsState& state) {
    auto element = std::make_unique<TkpPDFImageElement>();
    if (ContainsText(image.Filter, "Fl")) {
        InflatePicture(*element, image);
    } else if (ContainsText(image.Filter, "DCT")) {
        element->IsJPEG = true;
        // Decoded when its pixels are first asked for.
        element->Image = Picture::FromJpeg(std::string(image.Data));
        element->ImageKind = ikJPEG;
    } else {
        return;  // other filters give no element
    }
    element->ImageWidth = image.Width;
    element->ImageHeight = image.Height;
    element->PageNumber = page_;
    element->X = units_.FromPoints(state.Cx, unit_);
    element->Y = units_.FromPoints(static_cast<long double>(pageHeight_) - (static_cast<long double>(state.My) + state.Cy),
                                   unit_);
    element->Width = units_.FromPoints(state.Mx, unit_);
    element->Height = units_.FromPoints(state.My, unit_);
    element->Angle = state.Cm.Angle;
    list_.Add(std::move(element));
}

}  // namespace kp
