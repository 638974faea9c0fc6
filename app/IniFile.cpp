/*
 * Holds an INI file as its lines, read once at construction with any trailing CR removed, and
 * answers reads by scanning them: sections match case-insensitively, and keys are searched only up
 * to the next header. Writes change the lines in memory, then Save rewrites the whole file to
 * writePath_ (the read path when none is given) with LF line ends. A missing or unreadable file
 * gives no lines, so every read returns its fallback.
 */
#include "app/IniFile.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/TextFile.h"
#include "platform/Ansi.h"
#include "platform/Exception.h"

namespace app {

namespace {

constexpr size_t npos = std::string::npos;

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == npos) return {};
    // find_last_not_of cannot be npos here, since a non-blank was found; for "  ab " first is 2
    // and last is 3, giving length 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool SameName(std::string_view a, std::string_view b) { return pw::AnsiLowerCase(std::string(a)) == pw::AnsiLowerCase(std::string(b)); }

// The section name of a "[Name]" line, or nothing.
bool SectionName(std::string_view line, std::string_view& name) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') return false;
    // Text after the closing bracket is ignored, so "[Main] ; note" still names Main.
    const size_t close = line.find(']');
    if (close == npos) return false;
    name = Trim(line.substr(1, close - 1));
    return true;
}

// The key of a "key=value" line (blanks trimmed), or nothing for comments and other lines.
bool KeyName(std::string_view line, std::string_view& key) {
    const size_t equals = line.find('=');
    if (equals == npos) return false;
    key = Trim(line.substr(0, equals));
    // A line whose key starts with ';' or '#' is a comment even when it holds '='.
    return !key.empty() && key.front() != ';' && key.front() != '#';
}

}  // namespace

TIniFile::TIniFile(std::string readPath, std::string writePath)
    : writePath_(writePath.empty() ? readPath : std::move(writePath)) {
    std::ifstream in(readPath, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(std::move(line));
    }
}

size_t TIniFile::FindSection(std::string_view section) const {
    for (size_t index = 0; index < lines_.size(); ++index) {
        std::string_view name;
        if (SectionName(lines_[index], name) && SameName(name, section)) return index;
    }
    return npos;
}

size_t TIniFile::FindKey(size_t header, std::string_view key) const {
    for (size_t index = header + 1; index < lines_.size(); ++index) {
        std::string_view name;
        // The search stops at the next section header, so a key belongs only to the section above
        // it.
        if (SectionName(lines_[index], name)) break;
        if (KeyName(lines_[index], name) && SameName(name, key)) return index;
    }
    return npos;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const size_t header = FindSection(section);
    if (header == npos) return std::string(fallback);
    const size_t line = FindKey(header, key);
    if (line == npos) return std::string(fallback);
    const std::string& text = lines_[line];
    // The value is everything after the first '=', trimmed: "a = b=c" reads as "b=c".
    return std::string(Trim(std::string_view(text).substr(text.find('=') + 1)));
}

bool TIniFile::HasKey(std::string_view section, std::string_view key) const {
    const size_t header = FindSection(section);
    return header != npos && FindKey(header, key) != npos;
}

long long TIniFile::ReadInteger(std::string_view section, std::string_view key, long long fallback) const {
    const std::string text = ReadString(section, key, "");
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    int base = 10;
    // A leading '$' or "0x" selects hex, so "-$1F" gives -31; the size checks leave a lone "$" or
    // "0x" to fail as decimal.
    if (digits.size() > 1 && digits.front() == '$') {
        base = 16;
        digits.remove_prefix(1);
    } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // Empty digits, a value past the range of long long, or trailing characters give the fallback.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return fallback;
    return negative ? -value : value;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    // Any nonzero integer is true; text that is not an integer, such as "true", gives the
    // fallback.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    size_t header = FindSection(section);
    if (header == npos) {
        // A blank line separates a new section from a nonblank last line.
        if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(entry);
    } else if (const size_t line = FindKey(header, key); line != npos) {
        lines_[line] = entry;
    } else {
        // After the section's last key, before the blank lines that separate it from the next section.
        size_t insert = header + 1;
        // insert follows the last nonblank line before the next header, comment lines included;
        // with none, the entry goes right after the header.
        for (size_t index = header + 1; index < lines_.size(); ++index) {
            std::string_view name;
            if (SectionName(lines_[index], name)) break;
            if (!Trim(lines_[index]).empty()) insert = index + 1;
        }
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert), entry);
    }
    // Each write saves at once, rewriting the whole file.
    Save();
}

void TIniFile::Save() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += '\n';
    }
    try {
        const std::filesystem::path folder = std::filesystem::path(writePath_).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder);
        WriteTextFile(writePath_, text);
    } catch (const std::exception&) {
        // Any failure, including one from create_directories, becomes one message naming the write
        // path.
        throw pw::Exception(pw::FillMessage(msg::kUnableToWrite, writePath_));
    }
}

}  // namespace app
