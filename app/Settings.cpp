/*
 * Picks the settings file's read and write paths and moves the window's settings between that INI
 * file and SettingsValues. ChooseSettingsLocation comes first; LoadSettings reads only ReadPath,
 * while SaveSettings reads ReadPath and writes WritePath, so the first save to the per-user file
 * carries over the lines of the file it read.
 */
#include "app/Settings.h"

#include <unistd.h>

#include <filesystem>
#include <utility>

#include "app/IniFile.h"

namespace app {

namespace {

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Whether the file can be written, or created when it does not exist yet.
bool Writable(const std::string& path) {
    // An existing file needs write permission itself; a missing one needs a writable existing
    // folder, the current one when the path has no folder part.
    if (Exists(path)) return ::access(path.c_str(), W_OK) == 0;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    return std::filesystem::is_directory(folder.empty() ? "." : folder, error) &&
           ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

}  // namespace

SettingsLocation ChooseSettingsLocation(const std::string& executablePath, const std::string& configFolder) {
    std::string beside = executablePath;
    beside += ".ini";
    if (Writable(beside)) return {beside, beside};
    std::string own = configFolder;
    own += "/Pagewren/pagewren.ini";
    // For an executable "/opt/p/pagewren" with an unwritable "/opt/p/pagewren.ini" and no per-user
    // file yet, reading uses "/opt/p/pagewren.ini" while writing goes to the per-user file, which
    // is read from then on.
    return {Exists(own) || !Exists(beside) ? own : beside, own};
}

bool LoadSettings(const SettingsLocation& location, SettingsValues& values) {
    const TIniFile file(location.ReadPath);
    const std::string folder = file.ReadString(ini::kDirectory, ini::kExport, "");
    if (!folder.empty()) values.OutputFolder = folder;
    values.FormatText = file.ReadBool(ini::kSetting, ini::kFormatText, true);
    values.AcceptAnyVersion = file.ReadBool(ini::kSetting, ini::kAnyVersion, false);
    values.RepairDamaged = file.ReadBool(ini::kSetting, ini::kRepairDamaged, false);
    values.UnicodeText = file.ReadBool(ini::kSetting, ini::kUnicodeText, false);
    return !folder.empty();
}

void SaveSettings(const SettingsLocation& location, const SettingsValues& values) {
    TIniFile file(location.ReadPath, location.WritePath);
    const std::string old = file.ReadString(ini::kDirectory, ini::kExport, "");
    // An Export equal to the value read back is not rewritten.
    if (old != values.OutputFolder) file.WriteString(ini::kDirectory, ini::kExport, values.OutputFolder);
    file.WriteBool(ini::kSetting, ini::kFormatText, values.FormatText);
    // Select gets old, the Export value read before this save, not the new folder.
    file.WriteString(ini::kSetting, ini::kSelect, old);
    // Options beyond the first version's: written only once used.
    for (const auto& [key, on] : {std::pair{ini::kAnyVersion, values.AcceptAnyVersion},
                                  std::pair{ini::kRepairDamaged, values.RepairDamaged},
                                  std::pair{ini::kUnicodeText, values.UnicodeText}}) {
        // A key already present is written even when off, so a true can go back to 0; an absent
        // key that is off stays absent and loads as false anyway.
        if (on || file.HasKey(ini::kSetting, key)) file.WriteBool(ini::kSetting, key, on);
    }
}

}  // namespace app
