/*
 * Maps a font face name to the Liberation family whose advances measure it, and lists the known
 * face names.
 */
#include "platform/ScreenFonts.h"

#include <algorithm>

namespace pw {
namespace {

constexpr std::string_view kSans = "Liberation Sans";
constexpr std::string_view kSerif = "Liberation Serif";
constexpr std::string_view kMono = "Liberation Mono";

struct FaceRow {
    std::string_view name;
    std::string_view family;
};

// Sorted by name; the faces not listed in a row of their own (every other name) are measured as Sans.
constexpr FaceRow kFaces[] = {
    {"Arial", kSans},          {"Arial Black", kSans},   {"Comic Sans MS", kSans},    {"Courier New", kMono},
    {"Georgia", kSerif},       {"Impact", kSans},        {"Lucida Console", kMono},   {"Segoe UI", kSans},
    {"Symbol", kSans},         {"Tahoma", kSans},        {"Times New Roman", kSerif}, {"Trebuchet MS", kSans},
    {"Verdana", kSans},        {"Webdings", kSans},      {"Wingdings", kSans},
};

constexpr bool SortedByName() {
    for (size_t i = 1; i < std::size(kFaces); ++i) {
        if (!(kFaces[i - 1].name < kFaces[i].name)) return false;
    }
    return true;
}
// The check runs at compile time, so an unsorted addition to kFaces stops the build and
// InstalledScreenFonts keeps its byte order.
static_assert(SortedByName(), "the face list is kept in the byte order of the names");

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters fold, so any other bytes must match exactly, and names of different lengths
// never match.
bool SameFaceName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

const std::vector<std::string>& InstalledScreenFonts() {
    // The list is built once, on the first call; C++ makes that initialization thread-safe, and
    // later calls return the same vector.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const FaceRow& row : kFaces) list.emplace_back(row.name);
        return list;
    }();
    return names;
}

std::string_view MetricCompatibleFamily(std::string_view faceName) {
    for (const FaceRow& row : kFaces) {
        if (SameFaceName(row.name, faceName)) return row.family;
    }
    // A linear scan over the fifteen rows; an empty or unknown name falls to Sans.
    return kSans;
}

}  // namespace pw
