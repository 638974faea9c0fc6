#pragma once
// Bitmap: a 24-bit picture in memory, rows top to bottom, each pixel three bytes in the order blue, green,
// red (the platform's bitmap order). Rows are packed: no padding between them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw {

class Bitmap {
public:
    Bitmap() = default;
    // A width × height picture of black pixels; sizes below 1 give an empty picture.
    Bitmap(int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // The bytes of row y (0 at the top), width × 3 of them.
    uint8_t* Row(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * RowBytes(); }
    const uint8_t* Row(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * RowBytes(); }
    size_t RowBytes() const { return static_cast<size_t>(width_) * 3; }
    std::vector<uint8_t>& Pixels() { return pixels_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace pw
