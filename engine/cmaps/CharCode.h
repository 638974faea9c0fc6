#pragma once
// A character code taken from a show string: its value and its byte length (1 to 4). The same value at two
// lengths names two codes (<41> and <0041> differ), so both travel together.

#include <cstdint>

namespace kp {

struct CharCode {
    uint32_t value = 0;
    uint8_t length = 1;

    friend bool operator==(const CharCode&, const CharCode&) = default;
};

}  // namespace kp
