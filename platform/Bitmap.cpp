/*
 * Allocates width × height × 3 zeroed bytes; non-positive sizes leave an empty 0×0 bitmap.
 */
#include "platform/Bitmap.h"

namespace pw {

Bitmap::Bitmap(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
}

}  // namespace pw
