#pragma once
// The settings file of the desktop program: where it lives, and what is read at start-up and written at
// close. The output folder and the window's check boxes are kept.

#include <string>
#include <string_view>

namespace app {

namespace ini {
inline constexpr std::string_view kDirectory = "Directory";
inline constexpr std::string_view kExport = "Export";
inline constexpr std::string_view kSetting = "Setting";
inline constexpr std::string_view kFormatText = "FormatText";
inline constexpr std::string_view kSelect = "Select";
// "Accept PDF 1.7 and later": absent means off, so settings files written before it keep their meaning.
inline constexpr std::string_view kAnyVersion = "AcceptAnyVersion";
// "Repair damaged documents": absent means off, likewise.
inline constexpr std::string_view kRepairDamaged = "RepairDamaged";
// "Unicode text (UTF-8)": absent means off, likewise.
inline constexpr std::string_view kUnicodeText = "UnicodeText";
}  // namespace ini

// The file read at start-up and the file written at close.
struct SettingsLocation {
    std::string ReadPath;
    std::string WritePath;
};

// The program's own path with ".ini" appended, when that file can be written or created there (a build tree,
// a portable copy); otherwise configFolder + "/Pagewren/pagewren.ini", which is written, and read once it
// exists; until then the file beside the program is read when there is one.
SettingsLocation ChooseSettingsLocation(const std::string& executablePath, const std::string& configFolder);

// The settings as the window holds them.
struct SettingsValues {
    std::string OutputFolder;
    bool FormatText = true;
    bool AcceptAnyVersion = false;
    bool RepairDamaged = false;
    bool UnicodeText = false;
};

// Reads the file: a non-empty "Export" becomes OutputFolder exactly as stored (true when it did); "FormatText"
// (default true, any non-zero integer is true) sets FormatText; "AcceptAnyVersion" (default false) sets
// AcceptAnyVersion; "RepairDamaged" (default false) sets RepairDamaged; "UnicodeText" (default false) sets
// UnicodeText. A missing file or key leaves the defaults.
bool LoadSettings(const SettingsLocation& location, SettingsValues& values);

// Writes OutputFolder to "Export" when it differs from the value the file holds, the check box state to
// "FormatText" (1 or 0), and the value "Export" held before to "Select"; "AcceptAnyVersion", "RepairDamaged"
// and "UnicodeText" (1 or 0) each only when it is on or the file holds it already, so that a file of a user who never used it
// stays as it was. A refused write raises "Unable to write to %s" with the path written.
void SaveSettings(const SettingsLocation& location, const SettingsValues& values);

}  // namespace app
