// Fuzz target: the ToUnicode CMap scanner over arbitrary decoded stream bytes. Crashes, reads outside the
// data, hangs and undefined behaviour are failures, and so is a broken map: the code and value lists of
// equal length, within the pair limit, codes and values free of ">", Find giving the value of the first
// pair of each code, and a map left as it was when no section was found.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/ToUnicodeCMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    kp::ToUnicodeMap map;
    map.Add("earlier", "pair");
    const bool found = kp::ReadToUnicodeCMap(input, map);
    if (!found) {
        if (map.Count() != 1 || map.Codes()[0] != "earlier" || map.Values()[0] != "pair") std::abort();
        return 0;
    }
    if (input.find("begin") == std::string_view::npos) std::abort();
    const auto& codes = map.Codes();
    const auto& values = map.Values();
    if (codes.size() != values.size() || map.Count() != static_cast<int32_t>(codes.size())) std::abort();
    if (map.Count() > kp::kMaxToUnicodePairs) std::abort();
    std::unordered_map<std::string, size_t> first;
    for (size_t k = 0; k < codes.size(); ++k) {
        if (codes[k].find('>') != std::string::npos || values[k].find('>') != std::string::npos) std::abort();
        first.try_emplace(codes[k], k);
    }
    for (const auto& [code, k] : first) {
        if (map.Find(code) != &values[k]) std::abort();
    }
    // No code holds ">", so this one cannot be found.
    if (map.Find(">") != nullptr) std::abort();
    return 0;
}
