#include "engine/document/RepairScan.h"

#include "engine/syntax/CharClasses.h"

namespace kp {

namespace {

// Object numbers and generations longer than this are not headers a writer made.
constexpr size_t kMaxNumberDigits = 10;
constexpr size_t kMaxGenerationDigits = 5;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWhite(char c) { return IsPDFWhitespace(static_cast<unsigned char>(c)) || c == '\f' || c == '\0'; }
// A keyword or header stands alone: white space, a delimiter or the start of the file before it.
bool StartsToken(std::string_view file, size_t at) {
    if (at == 0) return true;
    const char before = file[at - 1];
    return IsWhite(before) || IsNameDelimiter(static_cast<unsigned char>(before)) || before == '%';
}
bool EndsToken(std::string_view file, size_t at) {
    return at >= file.size() || IsWhite(file[at]) || IsNameDelimiter(static_cast<unsigned char>(file[at])) ||
           file[at] == '%';
}

// Digits from `at`, at most maxDigits of them, as a number; `at` moves past them. False when there are none
// or too many.
bool ReadDigits(std::string_view file, size_t& at, size_t maxDigits, int64_t& value) {
    const size_t start = at;
    value = 0;
    while (at < file.size() && IsDigit(file[at])) {
        if (at - start == maxDigits) return false;
        value = value * 10 + (file[at] - '0');
        ++at;
    }
    return at > start;
}

// At least one white-space byte from `at`; `at` moves past them.
bool SkipWhite(std::string_view file, size_t& at) {
    const size_t start = at;
    while (at < file.size() && IsWhite(file[at])) ++at;
    return at > start;
}

// "N G obj" at `at`; on success `at` is past "obj".
bool MatchObjectHeader(std::string_view file, size_t& at, RepairScan::Object& object) {
    size_t i = at;
    int64_t number = 0;
    int64_t generation = 0;
    if (!ReadDigits(file, i, kMaxNumberDigits, number) || !SkipWhite(file, i)) return false;
    if (!ReadDigits(file, i, kMaxGenerationDigits, generation) || !SkipWhite(file, i)) return false;
    if (file.substr(i, 3) != "obj" || !EndsToken(file, i + 3)) return false;
    object.Number = number;
    object.Generation = static_cast<int32_t>(generation);
    object.Offset = static_cast<int64_t>(at);
    at = i + 3;
    return true;
}

bool MatchKeyword(std::string_view file, size_t at, std::string_view keyword) {
    return file.substr(at, keyword.size()) == keyword && StartsToken(file, at) && EndsToken(file, at + keyword.size());
}

}  // namespace

RepairScan ScanForObjects(std::string_view file) {
    RepairScan scan;
    size_t at = 0;
    while (at < file.size()) {
        const char c = file[at];
        if (IsDigit(c) && StartsToken(file, at)) {
            RepairScan::Object object;
            if (MatchObjectHeader(file, at, object)) {
                scan.Objects.push_back(object);
                continue;
            }
            // Not a header: step over the whole run of digits, so that it is looked at once.
            while (at < file.size() && IsDigit(file[at])) ++at;
            continue;
        }
        if (c == 't' && MatchKeyword(file, at, "trailer")) {
            scan.Trailers.push_back(static_cast<int64_t>(at));
            at += 7;
            continue;
        }
        if (c == 's' && MatchKeyword(file, at, "stream")) {
            if (!scan.Objects.empty()) scan.Objects.back().Stream = true;
            // The data end at the next "endstream"; a file cut short inside them has nothing more to find.
            const size_t end = file.find("endstream", at + 6);
            if (end == std::string_view::npos) break;
            at = end + 9;
            continue;
        }
        ++at;
    }
    return scan;
}

}  // namespace kp
