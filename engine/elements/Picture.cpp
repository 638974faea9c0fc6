#include "engine/elements/Picture.h"

#include <algorithm>
#include <cstring>

#include "engine/elements/JpegPicture.h"

namespace kp {

TkpPicture::TkpPicture(std::unique_ptr<pw::TBitmap> bitmap) : bitmap_(std::move(bitmap)) {}

std::unique_ptr<TkpPicture> TkpPicture::FromJpeg(std::string bytes) {
    std::unique_ptr<TkpPicture> picture(new TkpPicture());
    picture->jpeg_ = true;
    picture->jpegData_ = std::move(bytes);
    picture->decoded_ = false;
    return picture;
}

const pw::TBitmap* TkpPicture::Bitmap() const {
    if (!decoded_) {
        decoded_ = true;
        bitmap_ = DecodeJpeg(jpegData_);
        if (bitmap_ && flip_) bitmap_ = FlipImageVertical(*bitmap_);
        if (bitmap_ && mirror_) bitmap_ = MirrorImageHorizontal(*bitmap_);
    }
    return bitmap_.get();
}

void TkpPicture::FlipVertical() {
    if (!decoded_) {
        flip_ = !flip_;
    } else if (bitmap_) {
        bitmap_ = FlipImageVertical(*bitmap_);
    }
}

void TkpPicture::MirrorHorizontal() {
    if (!decoded_) {
        mirror_ = !mirror_;
    } else if (bitmap_) {
        bitmap_ = MirrorImageHorizontal(*bitmap_);
    }
}

std::unique_ptr<pw::TBitmap> FlipImageVertical(const pw::TBitmap& source) {
    auto target = std::make_unique<pw::TBitmap>(source.Width(), source.Height());
    const size_t rowBytes = source.RowBytes();
    for (int32_t y = 0; y < source.Height(); ++y) {
        std::memcpy(target->Row(source.Height() - 1 - y), source.Row(y), rowBytes);
    }
    return target;
}

std::unique_ptr<pw::TBitmap> MirrorImageHorizontal(const pw::TBitmap& source) {
    auto target = std::make_unique<pw::TBitmap>(source.Width(), source.Height());
    const int32_t width = source.Width();
    for (int32_t y = 0; y < source.Height(); ++y) {
        const uint8_t* in = source.Row(y);
        uint8_t* out = target->Row(y);
        for (int32_t x = 0; x < width; ++x) std::memcpy(out + 3 * (width - 1 - x), in + 3 * x, 3);
    }
    return target;
}

}  // namespace kp
