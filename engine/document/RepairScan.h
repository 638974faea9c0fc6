#pragma once
// One pass over the bytes of a damaged file, finding what a rebuilt cross-reference table needs: every
// "N G obj" header with its offset and whether stream data follow it, and every "trailer" keyword. Stream
// data are stepped over up to their "endstream", so that bytes inside compressed data are never taken for
// headers; each byte is looked at a bounded number of times, whatever the file holds.

#include <cstdint>
#include <string_view>
#include <vector>

namespace kp {

struct RepairScan {
    struct Object {
        int64_t Number = 0;
        int32_t Generation = 0;
        int64_t Offset = 0;   // where the object number begins
        bool Stream = false;  // "stream" follows the object's header before the next object
    };
    std::vector<Object> Objects;    // in file order; a number may appear more than once
    std::vector<int64_t> Trailers;  // offsets of "trailer" keywords, in file order
};

RepairScan ScanForObjects(std::string_view file);

}  // namespace kp
