#pragma once
// Reading of a font's /ToUnicode CMap into the code and value lists that hexadecimal show-string codes are
// looked up in. The reading is a byte scanner over the decoded stream, not a parser of the CMap language:
// it collects the hexadecimal strings of the beginbfchar and begincidrange sections.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kp {

// The two parallel lists of a ToUnicode CMap: codes and values as the hexadecimal texts written between
// < and >, exactly as written (no case folding, no zero-filling, blanks kept).
class ToUnicodeMap {
public:
    const std::vector<std::string>& Codes() const { return codes_; }
    const std::vector<std::string>& Values() const { return values_; }
    int32_t Count() const { return static_cast<int32_t>(codes_.size()); }

    // The value of the first pair whose code text equals code exactly (case-sensitive), or nullptr. Looked
    // up in an index built as pairs are added, in which the first pair of a code wins.
    const std::string* Find(std::string_view code) const;

    void Add(std::string code, std::string value);
    void Clear();

private:
    // Hashes std::string and std::string_view alike, so that Find needs no temporary string.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::vector<std::string> codes_;
    std::vector<std::string> values_;
    // Code text -> position of its first pair in the lists.
    std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> firstIndex_;
};

// The most pairs one reading keeps; further pairs of the stream are ignored. Four times the 65,536 codes of
// a two-byte code space leaves room for every real CMap while bounding the memory a hostile stream can
// claim.
inline constexpr int32_t kMaxToUnicodePairs = 65536 * 4;

// Reads the beginbfchar and begincidrange sections of the decoded CMap bytes, all of them in order. When at
// least one section start is found, map is replaced by the pairs read (returns true); otherwise map is left
// unchanged (returns false). A bfchar line <code> <value> gives the pair (code, value); a cidrange line
// <low> <high> cid gives (low, high), the CID number being passed over. An unterminated code, value or
// section ends the reading with the pairs complete so far; a code without its value is dropped.
// beginbfrange sections are not read.
bool ReadToUnicodeCMap(std::string_view decoded, ToUnicodeMap& map);

}  // namespace kp
