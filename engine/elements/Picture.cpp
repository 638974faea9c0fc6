/*
 * A Picture holds either a bitmap or JPEG bytes that are not yet decoded; decoded_ is false only
 * for a picture made by FromJpeg. Flip and mirror requests made before decoding toggle pending
 * flags, so two flips cancel each other out. Bitmap decodes the bytes once and then applies the
 * pending turns.
 */
#include "engine/elements/Picture.h"

#include <algorithm>
#include <cstring>

#include "engine/elements/JpegPicture.h"

namespace kp {

Picture::Picture(std::unique_ptr<pw::Bitmap> bitmap) : bitmap_(std::move(bitmap)) {}

std::unique_ptr<Picture> Picture::FromJpeg(std::string bytes) {
    std::unique_ptr<Picture> picture(new Picture());
    picture->jpeg_ = true;
    picture->jpegData_ = std::move(bytes);
    picture->decoded_ = false;
    return picture;
}

const pw::Bitmap* Picture::Bitmap() const {
    if (!decoded_) {
        // Set before decoding, so a JPEG that fails to decode is not tried again; later calls
        // return nullptr.
        decoded_ = true;
        bitmap_ = DecodeJpeg(jpegData_);
        // Flip and mirror commute, so applying them in this order gives the same pixels as the
        // reverse order.
        if (bitmap_ && flip_) bitmap_ = FlipImageVertical(*bitmap_);
        if (bitmap_ && mirror_) bitmap_ = MirrorImageHorizontal(*bitmap_);
    }
    return bitmap_.get();
}

void Picture::FlipVertical() {
    if (!decoded_) {
        flip_ = !flip_;
    } else if (bitmap_) {
        bitmap_ = FlipImageVertical(*bitmap_);
    }
}

void Picture::MirrorHorizontal() {
    if (!decoded_) {
        mirror_ = !mirror_;
    } else if (bitmap_) {
        bitmap_ = MirrorImageHorizontal(*bitmap_);
    }
}

std::unique_ptr<pw::Bitmap> FlipImageVertical(const pw::Bitmap& source) {
    auto target = std::make_unique<pw::Bitmap>(source.Width(), source.Height());
    const size_t rowBytes = source.RowBytes();
    for (int32_t y = 0; y < source.Height(); ++y) {
        std::memcpy(target->Row(source.Height() - 1 - y), source.Row(y), rowBytes);
    }
    return target;
}

std::unique_ptr<pw::Bitmap> MirrorImageHorizontal(const pw::Bitmap& source) {
    auto target = std::make_unique<pw::Bitmap>(source.Width(), source.Height());
    const int32_t width = source.Width();
    for (int32_t y = 0; y < source.Height(); ++y) {
        const uint8_t* in = source.Row(y);
        uint8_t* out = target->Row(y);
        // Each pixel is three bytes; pixel x lands at pixel width-1-x. For example, with width 4,
        // pixel 0 (bytes 0..2) goes to byte offset 9.
        for (int32_t x = 0; x < width; ++x) std::memcpy(out + 3 * (width - 1 - x), in + 3 * x, 3);
    }
    return target;
}

}  // namespace kp
