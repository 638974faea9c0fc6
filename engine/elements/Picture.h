#pragma once
// Picture: the picture an image element holds. Either a 24-bit bitmap made from the image's samples, or
// the bytes of a JPEG picture that are decoded (DecodeJpeg) the first time its pixels are asked for, so that
// callers that only want to know where the images are never pay for decoding them.
//
// A picture placed with a negative scale is flipped top to bottom, mirrored left to right, or both. A bitmap
// is turned at once; a JPEG picture remembers the turn and applies it when it is decoded. Turning moves
// whole pixels: the bytes of each pixel stay blue, green, red.

#include <memory>
#include <string>

#include "platform/Bitmap.h"

namespace kp {

class Picture {
public:
    // A picture of an existing bitmap (which may be nullptr: a picture without pixels).
    explicit Picture(std::unique_ptr<pw::Bitmap> bitmap);
    // A JPEG picture of the bytes, not yet decoded.
    static std::unique_ptr<Picture> FromJpeg(std::string bytes);

    bool IsJpeg() const { return jpeg_; }
    // The JPEG bytes as found in the file (empty for a bitmap picture).
    const std::string& JpegData() const { return jpegData_; }
    // The pixels: for a JPEG picture decoded (and turned) on the first call. nullptr when there are none (a
    // JPEG that does not decode, a bitmap that was refused for its size).
    const pw::Bitmap* Bitmap() const;

    void FlipVertical();
    void MirrorHorizontal();

private:
    Picture() = default;

    bool jpeg_ = false;
    std::string jpegData_;
    bool flip_ = false;    // pending for an undecoded JPEG picture
    bool mirror_ = false;  // pending for an undecoded JPEG picture
    mutable bool decoded_ = true;
    mutable std::unique_ptr<pw::Bitmap> bitmap_;
};

// A new bitmap with the rows of source in reverse order (row r goes to row height - 1 - r).
std::unique_ptr<pw::Bitmap> FlipImageVertical(const pw::Bitmap& source);
// A new bitmap with the columns of source in reverse order (column c goes to column width - 1 - c).
std::unique_ptr<pw::Bitmap> MirrorImageHorizontal(const pw::Bitmap& source);

}  // namespace kp
