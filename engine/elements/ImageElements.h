#pragma once
// The image reader: an image XObject named in a page's resources becomes an image element with its picture
// (GetImageElement). The content interpreter asks for it at each Do when image elements are wanted, and
// places the element itself.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/elements/PageElements.h"
#include "engine/text/Page.h"

namespace kp {

// The image element of the XObject `name` (slash included, compared exactly with the keys of the page's
// /Resources /XObject dictionary), with Name, Image, ImageKind, ImageWidth and ImageHeight set; nullptr when
// the page has no such resource or the XObject is not an image (a form XObject). Position and size are
// left to the caller.
//
// The picture follows the image's /Filter and /ColorSpace:
//  - no filter or /FlateDecode: the (inflated) samples through SamplesToBitmap with /BitsPerComponent;
//    /Indexed with a lookup stream or string: the indices expanded to red, green, blue bytes first;
//    /DeviceGray: one byte per pixel; anything else: three bytes per pixel (colour spaces are not
//    converted). ImageKind ikBitmap.
//  - /DCTDecode: a JPEG picture of the stream's bytes, decoded when first asked for; ImageKind ikJPEG.
//  - /CCITTFaxDecode: one-dimensional fax data (DecodeFaxBits) as gray pixels; ImageKind ikBitmap.
//  - a filter array: /CCITTFaxDecode as above; /DCTDecode a JPEG picture of the raw bytes; /FlateDecode
//    decodes with the whole array, the result being a JPEG picture when /DCTDecode comes next; other names
//    are passed over.
//  - any other filter name: an element without picture and without Name.
// A /Width or /Height that is not a positive integer, or a picture larger than kMaxBitmapBytes (ImageSamples.h),
// gives an element without picture:
// nothing is decoded or allocated for it. Resolution and decoding errors reach the caller.
std::unique_ptr<TkpPDFImageElement> GetImageElement(const Page& page, std::string_view name);

}  // namespace kp
