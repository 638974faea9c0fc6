// Fuzz target: indexed colour expanded through a lookup table given as bytes and as hexadecimal text. The
// first byte says where the indices end and the table begins (as a share of the rest). Each index must give
// exactly three bytes, whatever the table holds or lacks; no exception is expected.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/elements/ImageSamples.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = rest.size() * data[0] / 255;
    const std::string_view indices = rest.substr(0, split);
    const std::string_view table = rest.substr(split);
    if (kp::ExpandIndexedStream(indices, table).size() != indices.size() * 3) std::abort();
    if (kp::ExpandIndexedHex(indices, table).size() != indices.size() * 3) std::abort();
    // What the image reader does next with the expanded samples of a picture one index high.
    if (!indices.empty()) {
        const auto bitmap = kp::SamplesToBitmap(kp::ExpandIndexedStream(indices, table), 1,
                                                static_cast<int32_t>(indices.size()), 8, true);
        if (!bitmap) std::abort();
    }
    return 0;
}
