// The ToUnicode CMap byte scanner: the hexadecimal strings of beginbfchar and begincidrange sections, read
// pair by pair in one forward pass over the decoded stream.
#include "engine/text/ToUnicodeCMap.h"

#include <utility>

namespace kp {

const std::string* ToUnicodeMap::Find(std::string_view code) const {
    const auto found = firstIndex_.find(code);
    return found == firstIndex_.end() ? nullptr : &values_[found->second];
}

void ToUnicodeMap::Add(std::string code, std::string value) {
    firstIndex_.try_emplace(code, codes_.size());
    codes_.push_back(std::move(code));
    values_.push_back(std::move(value));
}

void ToUnicodeMap::Clear() {
    codes_.clear();
    values_.clear();
    firstIndex_.clear();
}

namespace {

// The six letters after "begin" or "end" of a recognised section keyword: each position takes the letter of
// either bfchar or cidrange ([bc][fi][cd][hr]a[rn]), so mixtures of the two keywords count as well.
bool IsSectionWord(std::string_view data, size_t at) {
    if (data.size() - at < 6) return false;
    const auto either = [&](size_t k, char one, char other) { return data[at + k] == one || data[at + k] == other; };
    return either(0, 'b', 'c') && either(1, 'f', 'i') && either(2, 'c', 'd') && either(3, 'h', 'r') &&
           data[at + 4] == 'a' && either(5, 'r', 'n');
}

// beginbfchar or begincidrange at position at. beginbfrange, begincidchar, begincodespacerange and
// beginnotdefrange are not section starts.
bool IsSectionStart(std::string_view data, size_t at) {
    return data.size() - at >= 11 && data.substr(at, 5) == "begin" && IsSectionWord(data, at + 5);
}

// endbfchar or endcidrange at position at.
bool IsSectionEnd(std::string_view data, size_t at) {
    return data.size() - at >= 9 && data.substr(at, 3) == "end" && IsSectionWord(data, at + 3);
}

}  // namespace

bool ReadToUnicodeCMap(std::string_view decoded, ToUnicodeMap& map) {
    ToUnicodeMap read;
    bool sectionFound = false;
    const size_t size = decoded.size();
    size_t at = 0;
    // Set when the data ends inside a section or a string, or the pair limit is reached: nothing after that
    // point is read.
    bool stopped = false;
    while (at < size && !stopped) {
        if (!IsSectionStart(decoded, at)) {
            ++at;
            continue;
        }
        sectionFound = true;
        // Pairs from the section keyword on, up to the section end.
        bool sectionEnded = false;
        while (at < size) {
            if (IsSectionEnd(decoded, at)) {
                ++at;  // The outer scan goes on one byte after the "e" of the end keyword.
                sectionEnded = true;
                break;
            }
            if (decoded[at] != '<') {
                ++at;
                continue;
            }
            // The code up to the next ">", then the value: the text between the next "<" and its ">", with
            // whatever stands between the two passed over.
            const size_t codeEnd = decoded.find('>', at + 1);
            if (codeEnd == std::string_view::npos) break;
            const size_t valueStart = decoded.find('<', codeEnd + 1);
            if (valueStart == std::string_view::npos) break;
            const size_t valueEnd = decoded.find('>', valueStart + 1);
            if (valueEnd == std::string_view::npos) break;
            read.Add(std::string(decoded.substr(at + 1, codeEnd - at - 1)),
                     std::string(decoded.substr(valueStart + 1, valueEnd - valueStart - 1)));
            at = valueEnd + 1;
            if (read.Count() >= kMaxToUnicodePairs) break;
        }
        stopped = !sectionEnded;
    }
    if (sectionFound) map = std::move(read);
    return sectionFound;
}

}  // namespace kp
