#pragma once
// A small INI file reader and writer: "[Section]" lines and "key=value" lines. Sections and keys are found
// without regard to letter case and values are written exactly as given: no quoting, no escapes, no lists,
// so that a folder name is stored byte for byte. Lines it does not understand (comments, blank lines) are
// kept as they are when the file is written back.

#include <string>
#include <string_view>
#include <vector>

namespace app {

namespace msg {
inline constexpr std::string_view kUnableToWrite = "Unable to write to %s";
}  // namespace msg

class TIniFile {
public:
    // Reads readPath (a missing or unreadable file reads as empty); writes go to writePath, which starts as
    // a copy of what was read, so that a per-user file can take over from a read-only one.
    explicit TIniFile(std::string readPath, std::string writePath = std::string());

    // The value after the first "=" of the key's line, without surrounding blanks; fallback when the
    // section or the key is absent.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    bool HasKey(std::string_view section, std::string_view key) const;
    // A decimal (or "0x"/"$" hexadecimal) integer; fallback when absent or not an integer.
    long long ReadInteger(std::string_view section, std::string_view key, long long fallback) const;
    // Any non-zero integer reads as true.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // Sets the key (adding the section and the key when missing) and writes the whole file at once. A
    // write the system refuses raises pw::Exception "Unable to write to %s" with the written path; the
    // file's folder is created when missing.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteBool(std::string_view section, std::string_view key, bool value) { WriteString(section, key, value ? "1" : "0"); }

    const std::string& WritePath() const { return writePath_; }

private:
    // Index of the section's header line, or npos.
    size_t FindSection(std::string_view section) const;
    // Index of the key's line within the section starting at header, or npos.
    size_t FindKey(size_t header, std::string_view key) const;
    void Save() const;

    std::string writePath_;
    std::vector<std::string> lines_;
};

}  // namespace app
