/*
 * Tests the settings file. LoadSettings fills a SettingsValues from ReadPath, keeps the caller's
 * output folder and text format when those keys are absent or invalid, and returns whether a file
 * was read. SaveSettings rewrites WritePath: it keeps unknown lines in place, moves the previous
 * Export into Select, and writes the optional flags only once they are on or already stored.
 * ChooseSettingsLocation puts both paths beside the program when that folder can take the file,
 * and otherwise under a folder in the given config path.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "AppTestSupport.h"
#include "app/IniFile.h"
#include "platform/Exception.h"
#include "support/ErrorMatchers.h"

namespace app {
namespace {

using namespace app::test;

class SettingsTest : public ::testing::Test {
protected:
    // Reads and writes one file in the test's own folder, so no real settings are touched.
    SettingsLocation Beside() const { return {temp / "pagewren.ini", temp / "pagewren.ini"}; }
    TempFolder temp;
};

TEST_F(SettingsTest, AMissingFileGivesTheDefaults) {
    SettingsValues values{"/home/u/Export/", true};
    // Returns false for a missing file and leaves the values as they were passed in.
    EXPECT_FALSE(LoadSettings(Beside(), values));
    EXPECT_EQ(values.OutputFolder, "/home/u/Export/");
    EXPECT_TRUE(values.FormatText);
    EXPECT_FALSE(fs::exists(temp / "pagewren.ini")) << "reading creates nothing";
}

TEST_F(SettingsTest, SavedValuesAreWrittenByteForByteAndReadBack) {
    // A folder with a comma, a backslash, a leading "@" and blanks inside: no quoting, no lists, no escapes.
    SettingsValues saved{"/data/@in, out\\x/A B/", false};
    SaveSettings(Beside(), saved);
    // Select is empty because the file held no Export before this save, and a blank line separates
    // the two sections.
    EXPECT_EQ(ReadFile(temp / "pagewren.ini"), "[Directory]\nExport=/data/@in, out\\x/A B/\n\n[Setting]\nFormatText=0\nSelect=\n");

    SettingsValues read{"/elsewhere/", true};
    EXPECT_TRUE(LoadSettings(Beside(), read));
    EXPECT_EQ(read.OutputFolder, saved.OutputFolder);
    EXPECT_FALSE(read.FormatText);

    // A second save: "Select" holds what "Export" held before it; the unchanged parts keep their places.
    SaveSettings(Beside(), {"/out/", true});
    EXPECT_EQ(ReadFile(temp / "pagewren.ini"),
              "[Directory]\nExport=/out/\n\n[Setting]\nFormatText=1\nSelect=/data/@in, out\\x/A B/\n");
}

TEST_F(SettingsTest, ValuesWrittenByHand) {
    struct Case {
        std::string file;
        std::string folder;
        bool formatText;
    };
    // As these cases show, -1 counts as non-zero and "0x0" reads as zero, while a value that is
    // not an integer leaves the passed-in default.
    const Case cases[] = {
        {"[Directory]\r\nExport=/mnt/out\r\n[Setting]\r\nFormatText=0\r\n", "/mnt/out", false},  // CR LF, no "/"
        {"[setting]\n formattext = 7 \n", "/default/", true},       // any non-zero integer; case and blanks
        {"[Setting]\nFormatText=-1\n", "/default/", true},
        {"[Setting]\nFormatText=yes\n", "/default/", true},         // not an integer: the default
        {"[Setting]\nFormatText=0x0\n", "/default/", false},
        {"[Directory]\nExport=\n", "/default/", true},               // empty: the folder stays
        {"; comment\n[Other]\nExport=/no/\n", "/default/", true},     // another section's key
    };
    for (const Case& c : cases) {
        WriteFile(temp / "pagewren.ini", c.file);
        SettingsValues values{"/default/", true};
        // The return value is not checked, since every case has a file.
        LoadSettings(Beside(), values);
        EXPECT_EQ(values.OutputFolder, c.folder) << c.file;
        EXPECT_EQ(values.FormatText, c.formatText) << c.file;
    }
}

TEST_F(SettingsTest, AcceptingNewerVersionsIsOffUnlessTheFileSaysSoAndWrittenOnlyWhenUsed) {
    // AcceptAnyVersion is passed in as true to show that an absent key turns it off rather than
    // keeping the caller's value, unlike the folder and the format.
    SettingsValues values{"/o/", true, true};
    LoadSettings(Beside(), values);
    EXPECT_FALSE(values.AcceptAnyVersion) << "absent means off";

    // Off and never stored: the file holds only the keys it always held.
    SaveSettings(Beside(), {"/o/", true, false});
    EXPECT_EQ(ReadFile(temp / "pagewren.ini"), "[Directory]\nExport=/o/\n\n[Setting]\nFormatText=1\nSelect=\n");
    // Select=/o/ because the file saved just before held Export=/o/; the new key is added after
    // Select, at the end of its section.
    SaveSettings(Beside(), {"/o/", true, true});
    EXPECT_EQ(ReadFile(temp / "pagewren.ini"),
              "[Directory]\nExport=/o/\n\n[Setting]\nFormatText=1\nSelect=/o/\nAcceptAnyVersion=1\n");
    LoadSettings(Beside(), values);
    EXPECT_TRUE(values.AcceptAnyVersion);
    SaveSettings(Beside(), {"/o/", true, false});
    EXPECT_NE(ReadFile(temp / "pagewren.ini").find("AcceptAnyVersion=0\n"), std::string::npos) << "once stored, kept";
    LoadSettings(Beside(), values);
    EXPECT_FALSE(values.AcceptAnyVersion);
}

TEST_F(SettingsTest, RepairIsOffUnlessTheFileSaysSoAndWrittenOnlyWhenUsed) {
    // RepairDamaged is the fourth member; even when passed in as true, it loads as off when its
    // key is absent.
    SettingsValues values{"/o/", true, false, true};
    LoadSettings(Beside(), values);
    EXPECT_FALSE(values.RepairDamaged) << "absent means off";

    SaveSettings(Beside(), {"/o/", true, false, false});
    EXPECT_EQ(ReadFile(temp / "pagewren.ini"), "[Directory]\nExport=/o/\n\n[Setting]\nFormatText=1\nSelect=\n");
    SaveSettings(Beside(), {"/o/", true, false, true});
    EXPECT_EQ(ReadFile(temp / "pagewren.ini"),
              "[Directory]\nExport=/o/\n\n[Setting]\nFormatText=1\nSelect=/o/\nRepairDamaged=1\n");
    LoadSettings(Beside(), values);
    EXPECT_TRUE(values.RepairDamaged);
    EXPECT_FALSE(values.AcceptAnyVersion) << "each option keeps its own key";
    SaveSettings(Beside(), {"/o/", true, false, false});
    EXPECT_NE(ReadFile(temp / "pagewren.ini").find("RepairDamaged=0\n"), std::string::npos) << "once stored, kept";
    LoadSettings(Beside(), values);
    EXPECT_FALSE(values.RepairDamaged);
}

TEST_F(SettingsTest, UnicodeTextIsOffUnlessTheFileSaysSoAndWrittenOnlyWhenUsed) {
    // A settings file of a user who never touched the box, as today's window writes it.
    const std::string untouched =
        "[Directory]\nExport=/o/\n\n[Setting]\nFormatText=1\nSelect=/o/\nAcceptAnyVersion=1\nRepairDamaged=0\n";
    WriteFile(temp / "pagewren.ini", untouched);
    // UnicodeText, the fifth member, starts true; the file lacks the key, so loading clears it.
    SettingsValues values{"/o/", true, false, false, true};
    LoadSettings(Beside(), values);
    EXPECT_FALSE(values.UnicodeText) << "absent means off";
    SaveSettings(Beside(), values);
    // Saving unchanged values keeps every line in the same order, including RepairDamaged=0, and
    // Select stays /o/ because the previous Export was /o/ as well.
    EXPECT_EQ(ReadFile(temp / "pagewren.ini"), untouched) << "byte for byte as before";

    values.UnicodeText = true;
    SaveSettings(Beside(), values);
    // The new key goes at the end of the Setting section, which is also the end of the file here.
    EXPECT_EQ(ReadFile(temp / "pagewren.ini"), untouched + "UnicodeText=1\n");
    SettingsValues read;
    LoadSettings(Beside(), read);
    EXPECT_TRUE(read.UnicodeText);
    EXPECT_TRUE(read.AcceptAnyVersion);
    EXPECT_FALSE(read.RepairDamaged) << "each option keeps its own key";
    read.UnicodeText = false;
    SaveSettings(Beside(), read);
    EXPECT_EQ(ReadFile(temp / "pagewren.ini"), untouched + "UnicodeText=0\n") << "once stored, kept";
    LoadSettings(Beside(), read);
    EXPECT_FALSE(read.UnicodeText);
}

TEST_F(SettingsTest, WritingKeepsWhatItDoesNotKnow) {
    WriteFile(temp / "pagewren.ini", "; kept\n[Setting]\nFormatText=1\nOther=x\n\n[Extra]\nKey=v\n");
    SaveSettings(Beside(), {"/o/", false});
    EXPECT_EQ(ReadFile(temp / "pagewren.ini"),
              "; kept\n[Setting]\nFormatText=0\nOther=x\nSelect=\n\n[Extra]\nKey=v\n\n[Directory]\nExport=/o/\n");
}

TEST_F(SettingsTest, ARefusedWriteNamesThePathTried) {
    // A parent that is a regular file refuses even root.
    WriteFile(temp / "file", "");
    const std::string path = temp / "file/pagewren.ini";
    // The error names the full write path, file name included.
    EXPECT_ERROR(SaveSettings({path, path}, {"/o/", true}), pw::Exception, "Unable to write to " + path);
}

TEST_F(SettingsTest, TheLocationIsBesideTheProgramWhenWritableOtherwisePerUser) {
    const std::string config = temp / "config";
    // The program's folder, temp, can take files, so the settings file goes beside the program,
    // named after it with .ini added.
    EXPECT_EQ(ChooseSettingsLocation(temp / "pagewren", config).WritePath, temp / "pagewren.ini");

    // A program in a folder that cannot take a file: the per-user file, read from beside the program until
    // it exists.
    WriteFile(temp / "notafolder", "");
    const SettingsLocation none = ChooseSettingsLocation(temp / "notafolder/pagewren", config);
    EXPECT_EQ(none.ReadPath, config + "/Pagewren/pagewren.ini");
    EXPECT_EQ(none.WritePath, config + "/Pagewren/pagewren.ini");

    if (::geteuid() != 0) {
        // A read-only file beside the program (root writes it all the same, so only checked as a user).
        fs::create_directories(temp.Path() / "ro");
        WriteFile(temp / "ro/pagewren.ini", "[Directory]\nExport=/shared/\n");
        ::chmod((temp / "ro/pagewren.ini").c_str(), 0444);
        SettingsLocation location = ChooseSettingsLocation(temp / "ro/pagewren", config);
        // The read-only file is still read, while writes go to the per-user file.
        EXPECT_EQ(location.ReadPath, temp / "ro/pagewren.ini");
        EXPECT_EQ(location.WritePath, config + "/Pagewren/pagewren.ini");
        SaveSettings(location, {"/mine/", true});
        // Select=/shared/ comes from the Export in the file read beside the program, so the first
        // save carries the shared folder over.
        EXPECT_EQ(ReadFile(config + "/Pagewren/pagewren.ini"),
                  "[Directory]\nExport=/mine/\n\n[Setting]\nFormatText=1\nSelect=/shared/\n");
        location = ChooseSettingsLocation(temp / "ro/pagewren", config);
        EXPECT_EQ(location.ReadPath, config + "/Pagewren/pagewren.ini") << "the per-user file, once it exists";
    }
}

}  // namespace
}  // namespace app
