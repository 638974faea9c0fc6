#pragma once
// Helpers shared by the element tests.

#include <cstdlib>
#include <string>
#include <string_view>

namespace kp::test {

// Bytes from hexadecimal digits; spaces are for reading only.
inline std::string Hex(std::string_view digits) {
    std::string bytes;
    std::string pair;
    for (char c : digits) {
        if (c == ' ') continue;
        pair += c;
        if (pair.size() == 2) {
            bytes += static_cast<char>(std::strtoul(pair.c_str(), nullptr, 16));
            pair.clear();
        }
    }
    return bytes;
}

}  // namespace kp::test
