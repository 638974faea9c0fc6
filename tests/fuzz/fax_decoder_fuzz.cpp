// Fuzz target: one-dimensional fax data decoded into gray pixels. The first two bytes give the picture's
// width and height (1 to 256 each); the rest are the coded data. The output must never hold more than
// width × height pixels, every pixel must be white (255) or black (0), and the image reader's path through
// SamplesToBitmap must give a bitmap of the picture's size. No exception is expected at all.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/elements/FaxDecoder.h"
#include "engine/elements/ImageSamples.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int32_t width = data[0] + 1;
    const int32_t height = data[1] + 1;
    const std::string_view coded(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string pixels = kp::DecodeFaxBits(coded, width, height);
    if (pixels.size() > static_cast<size_t>(width) * static_cast<size_t>(height)) std::abort();
    for (const char pixel : pixels) {
        if (pixel != '\0' && pixel != '\xFF') std::abort();
    }
    const auto bitmap = kp::SamplesToBitmap(pixels, height, width, 8, false);
    if (!bitmap || bitmap->Width() != width || bitmap->Height() != height) std::abort();
    return 0;
}
