#include "engine/elements/InlineImageEmitter.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/elements/FaxDecoder.h"
#include "engine/elements/ImageSamples.h"
#include "engine/elements/InlineFilters.h"
#include "engine/elements/Picture.h"

namespace kp {

namespace {

bool Contains(const TkpDecodeFilters& kinds, TkpDecodeFilter kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The picture of the image's data decoded through its filters: a JPEG picture when the last filter is DCT, the
// fax pixels when it is CCITT fax, otherwise the samples as a 24-bit bitmap. Data that do not decode give the
// element without a picture.
void SetPicture(TkpPDFImageElement& element, const InlineImageData& image, const TkpDecodeFilters& kinds) {
    element.Inline = true;
    element.IsFlate = Contains(kinds, ftFlateDecode) && kinds.back() != ftDCTDecode;
    element.IsJPEG = kinds.back() == ftDCTDecode;
    try {
        const std::string data = DecodeInlineData(image.Data, kinds);
        if (element.IsJPEG) {
            // Decoded when its pixels are first asked for.
            element.Image = Picture::FromJpeg(data);
            element.ImageKind = ikJPEG;
            return;
        }
        std::unique_ptr<pw::Bitmap> bitmap;
        if (kinds.back() == ftCCITTFaxDecode) {
            if (BitmapSizeAllowed(image.Width, image.Height)) {
                bitmap = SamplesToBitmap(DecodeFaxBits(data, image.Width, image.Height), image.Height, image.Width, 8,
                                         false);
            }
        } else {
            bitmap = SamplesToBitmap(data, image.Height, image.Width, 24, true);
        }
        if (bitmap) {
            element.Image = std::make_unique<Picture>(std::move(bitmap));
            element.ImageKind = ikBitmap;
        }
    } catch (const pw::Exception&) {
    }
}

}  // namespace

void InlineImageEmitter::InlineImage(const InlineImageData& image, const GraphicsState& state) {
    TkpDecodeFilters kinds;
    // Unfiltered data, and filters the engine does not decode, give no element.
    if (!ReadInlineFilters(image.Filter, kinds) || kinds.empty()) return;
    auto element = std::make_unique<TkpPDFImageElement>();
    SetPicture(*element, image, kinds);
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
