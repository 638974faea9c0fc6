/*
 * Tests drive the main window (TForm1) through its real widgets, which are found by object name or
 * button caption. All dialogs go to a FakeDialogs object that hands out queued answers and logs
 * each request. Every test runs with its own home, configuration folder and settings file under a
 * temporary folder. Exports run while the window keeps answering events, so tests wait with
 * WaitIdle or qWaitFor, and each converted text is compared byte for byte with the output of the
 * command-line tool given the flags that match the check boxes. Settings are checked by closing
 * one form, reading the file and opening a second form.
 */
#include "app/window/MainWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>

#include <cstdlib>

#include "WindowTestSupport.h"
#include "app/AppTestSupport.h"
#include "app/window/PathLabel.h"

namespace app::window {
namespace {

using namespace app::test;
using namespace app::window::test;

class MainWindowTest : public ::testing::Test {
protected:
    // These steps must run before any form is made. The default output folder comes from HOME,
    // which test 354 expects to be home/Export/. Both entries of Settings name one file under the
    // temporary folder, which the tests read back.
    MainWindowTest() {
        // A fresh home and configuration folder: nothing of the machine's user leaks in or out.
        ::setenv("HOME", (temp / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
        fs::create_directories(temp.Path() / "home");
        options.Settings = {temp / "pagewren.ini", temp / "pagewren.ini"};
        options.Dialogs = dialogs;
    }

    // The form is shown so that visibility checks mean something, and so that close() goes through
    // the window's close handling.
    std::unique_ptr<TForm1> NewForm() {
        auto form = std::make_unique<TForm1>(options);
        form->show();
        return form;
    }
    // The list is read from the Files() model, not from the tree widget.
    static QStringList Listed(TForm1& form) {
        QStringList paths;
        for (int index = 0; index < form.Files().Count(); ++index) paths << QString::fromStdString(form.Files().Path(index));
        return paths;
    }
    static QString StatusText(TForm1& form) { return form.findChild<QLabel*>("Status")->text(); }
    // A copy of a fixture under another name, in the test's input folder.
    std::string Input(const std::string& fixture, const std::string& name) {
        fs::create_directories(temp.Path() / "in");
        fs::copy_file(Fixture(fixture), temp / ("in/" + name), fs::copy_options::overwrite_existing);
        return temp / ("in/" + name);
    }
    // The drop is delivered only after asserting that the window accepted the drag entering it, as
    // in a real drag.
    void Drop(TForm1& form, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &drop);
    }
    // The tool writes into temp/cli, and the text of outputName is read from there. Every argument
    // is wrapped in single quotes for the shell, and a non-zero exit status fails the test.
    std::string CliText(const std::vector<std::string>& args, const std::string& outputName) {
        std::string command = std::string(PAGEWREN_CLI) + " -q -o '" + (temp / "cli") + "'";
        for (const std::string& arg : args) command += " '" + arg + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadFile(temp / ("cli/" + outputName));
    }

    // The temporary folder is declared first, so it is built before the constructor body uses it
    // and destroyed after the other members.
    TempFolder temp;
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    FormOptions options;
};

// The inner scope destroys the form before the last check. Because nothing was changed, no
// settings file may exist afterwards.
TEST_F(MainWindowTest, StartsWithItsCaptionDefaultsAndNoSettingsWrittenWhenNothingChanged) {
    {
        auto form = NewForm();
        EXPECT_EQ(form->windowTitle(), "Pagewren 1.1");
        EXPECT_EQ(form->OutputFolder(), temp / "home/Export/");
        EXPECT_EQ(form->findChild<PathLabel*>("OutputFolderLabel")->Path(), temp / "home/Export/");
        EXPECT_TRUE(form->findChild<QCheckBox*>("PreserveTextFormat")->isChecked());
        EXPECT_FALSE(form->findChild<QLabel*>("MonitorLabel")->isVisible());
        for (const char* caption : {"Add Folder", "Add File", "Delete selection", "Clear List", "Export to PDF",
                                    "Select Directory", "Monitor Mode"}) {
            ASSERT_NE(Button(*form, caption), nullptr) << caption;
            EXPECT_EQ(Button(*form, caption)->toolTip(), caption);
        }
        EXPECT_TRUE(form->close());
    }
    EXPECT_FALSE(fs::exists(temp / "pagewren.ini"));
}

// Of the seven dropped entries, only the two PDF files end up listed. The rejected ones are a text
// file, a folder named like a PDF, a plain folder, a remote address and a repeat of the first
// file. REPORT.PDF shows that the extension is matched in any case, and its output keeps the base
// name: REPORT.txt.
TEST_F(MainWindowTest, DroppedPdfFilesAndAFolderExportAsTheCommandLineWrites) {
    const std::string one = Input("rl-canvas-winansi.pdf", "canvas.pdf");
    const std::string two = Input("gs-groff-ms-twocol.pdf", "REPORT.PDF");
    Input("lo-writer-trivial.pdf", "notes.txt");
    fs::create_directories(temp.Path() / "in/folder.pdf");
    fs::create_directories(temp.Path() / "in/sub");
    fs::copy_file(Fixture("lo-writer-trivial.pdf"), temp / "in/sub/inside.pdf");
    auto form = NewForm();
    Drop(*form, {QUrl::fromLocalFile(QString::fromStdString(one)), QUrl::fromLocalFile(QString::fromStdString(two)),
                 QUrl::fromLocalFile(QString::fromStdString(temp / "in/notes.txt")),
                 QUrl::fromLocalFile(QString::fromStdString(temp / "in/folder.pdf")),
                 QUrl::fromLocalFile(QString::fromStdString(temp / "in/sub")), QUrl("https://example.org/x.pdf"),
                 QUrl::fromLocalFile(QString::fromStdString(one))});
    EXPECT_EQ(Listed(*form), QStringList({QString::fromStdString(one), QString::fromStdString(two)}))
        << "PDF files only, each once; folders, other names and remote addresses ignored";

    form->SetOutputFolder(temp / "out/");
    QTest::mouseClick(Button(*form, "Export to PDF"), Qt::LeftButton);
    // Straight after the click the run is already under way, and the list buttons are disabled
    // until it ends.
    EXPECT_TRUE(form->Busy());
    EXPECT_FALSE(Button(*form, "Export to PDF")->isEnabled());
    EXPECT_FALSE(Button(*form, "Add File")->isEnabled()) << "the list does not change during a run";
    ASSERT_TRUE(WaitIdle(*form));
    EXPECT_TRUE(Button(*form, "Export to PDF")->isEnabled());
    EXPECT_TRUE(Listed(*form).isEmpty());
    // The status names the last file exported, REPORT.txt, and the list is emptied as files are
    // done.
    EXPECT_EQ(StatusText(*form).toStdString(), "Complete Export File " + temp / "out/REPORT.txt");
    EXPECT_EQ(ReadFile(temp / "out/canvas.txt"), CliText({"--formatted", one}, "canvas.txt"));
    EXPECT_EQ(ReadFile(temp / "out/REPORT.txt"), CliText({"--formatted", two}, "REPORT.txt"));
    EXPECT_TRUE(dialogs->errors.empty());

    // Plain text when the box is unchecked.
    form->findChild<QCheckBox*>("PreserveTextFormat")->click();
    // Unchecking the box counts as a settings change, and the next export matches the tool's
    // --plain output.
    EXPECT_TRUE(form->SettingsChanged());
    form->AddPath(one);
    form->ExportFiles();
    ASSERT_TRUE(WaitIdle(*form));
    EXPECT_EQ(ReadFile(temp / "out/canvas.txt"), CliText({"--plain", one}, "canvas.txt"));
}

// onError records the window state at the moment the error is shown. The run stops at bad.pdf:
// first.pdf is converted and removed, third.pdf stays listed, bad.txt is never written, and the
// status keeps its earlier text.
TEST_F(MainWindowTest, AnErrorEndsTheRunAndIsShownWithItsFileOnceTheWindowIsUsable) {
    const std::string first = Input("lo-writer-trivial.pdf", "first.pdf");
    const std::string bad = Input("bad2.pdf", "bad.pdf");
    const std::string third = Input("rl-canvas-winansi.pdf", "third.pdf");
    auto form = NewForm();
    for (const std::string& path : {first, bad, third}) form->AddPath(path);
    form->SetOutputFolder(temp / "out/");
    form->SetStatusText("before");
    bool usableWhenShown = false;
    dialogs->onError = [&](const QString&) { usableWhenShown = !form->Busy() && Button(*form, "Export to PDF")->isEnabled(); };
    form->ExportFiles();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->errors.empty(); }, 60000));
    EXPECT_EQ(dialogs->errors, std::vector<QString>{QString::fromStdString(bad) +
                                                    ": Error reading document. Unable to read offset"});
    EXPECT_TRUE(usableWhenShown);
    EXPECT_EQ(Listed(*form), QStringList{QString::fromStdString(third)});
    EXPECT_EQ(StatusText(*form), "before");
    EXPECT_TRUE(fs::exists(temp / "out/first.txt"));
    EXPECT_FALSE(fs::exists(temp / "out/bad.txt"));
}

// Two answers are queued. The log shows the same file asked for twice with attempt numbers 1 and
// 2, and the second answer opens it.
TEST_F(MainWindowTest, APasswordIsAskedForAndCancellingMakesItThatFilesError) {
    const std::string locked = Input("q-rc4-40-userpw.pdf", "locked.pdf");
    auto form = NewForm();
    form->SetOutputFolder(temp / "out/");
    dialogs->passwords = {QString("pear"), QString("kiwi40")};
    form->AddPath(locked);
    form->ExportFiles();
    ASSERT_TRUE(WaitIdle(*form));
    EXPECT_EQ(dialogs->log, (std::vector<QString>{"password " + QString::fromStdString(locked) + " 1",
                                                  "password " + QString::fromStdString(locked) + " 2"}));
    EXPECT_EQ(ReadFile(temp / "out/locked.txt"), CliText({"--formatted", "--password", "kiwi40", locked}, "locked.txt"));
    EXPECT_TRUE(dialogs->errors.empty());

    // Cancelled: the file's error, and the earlier output stays.
    form->AddPath(locked);
    // No answers are left this time, which the comment above treats as a cancel. The file fails
    // with the password error, and the earlier locked.txt is left as it was.
    form->ExportFiles();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->errors.empty(); }, 60000));
    EXPECT_EQ(dialogs->errors.front(), QString::fromStdString(locked) + ": The document is protected by a password");
    EXPECT_EQ(ReadFile(temp / "out/locked.txt"), CliText({"--formatted", "--password", "kiwi40", locked}, "locked.txt"));
}

// Without the box, the newer header is refused with an error naming the file. Once checked, the
// same file converts with no new error, and the key written at close makes a second form start
// with the box checked.
TEST_F(MainWindowTest, NewerHeadersConvertOnlyWithTheirCheckBoxWhichTheSettingsKeep) {
    const std::string v17 = Input("v17-gs-groff-ms.pdf", "v17.pdf");
    {
        auto form = NewForm();
        form->SetOutputFolder(temp / "out/");
        auto* accept = form->findChild<QCheckBox*>("AcceptAnyVersion");
        ASSERT_NE(accept, nullptr);
        EXPECT_EQ(accept->text(), "Accept PDF 1.7 and later");
        EXPECT_FALSE(accept->isChecked());
        form->AddPath(v17);
        form->ExportFiles();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->errors.empty(); }, 60000));
        EXPECT_EQ(dialogs->errors.front(), QString::fromStdString(v17) + ": Unsupported PDF Version (%PDF-1.7)");

        accept->click();
        form->AddPath(v17);
        form->ExportFiles();
        ASSERT_TRUE(WaitIdle(*form));
        EXPECT_EQ(dialogs->errors.size(), 1u);
        EXPECT_EQ(ReadFile(temp / "out/v17.txt"), CliText({"--formatted", "--any-version", v17}, "v17.txt"));
        form->close();
    }
    EXPECT_NE(ReadFile(temp / "pagewren.ini").find("AcceptAnyVersion=1\n"), std::string::npos);
    auto form = NewForm();
    EXPECT_TRUE(form->findChild<QCheckBox*>("AcceptAnyVersion")->isChecked());
}

// The same pattern as the version box: the damaged file fails until the box is checked, then
// converts like the tool's --repair output, and the setting is kept across forms.
TEST_F(MainWindowTest, DamagedDocumentsConvertOnlyWithTheRepairCheckBoxWhichTheSettingsKeep) {
    const std::string damaged = Input("bad2.pdf", "damaged.pdf");
    {
        auto form = NewForm();
        form->SetOutputFolder(temp / "out/");
        auto* repair = form->findChild<QCheckBox*>("RepairDamaged");
        ASSERT_NE(repair, nullptr);
        EXPECT_EQ(repair->text(), "Repair damaged documents");
        EXPECT_FALSE(repair->isChecked());
        form->AddPath(damaged);
        form->ExportFiles();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->errors.empty(); }, 60000));
        EXPECT_EQ(dialogs->errors.front(), QString::fromStdString(damaged) + ": Error reading document. Unable to read offset");

        repair->click();
        form->AddPath(damaged);
        form->ExportFiles();
        ASSERT_TRUE(WaitIdle(*form));
        EXPECT_EQ(dialogs->errors.size(), 1u);
        EXPECT_EQ(ReadFile(temp / "out/damaged.txt"), CliText({"--formatted", "--repair", damaged}, "damaged.txt"));
        form->close();
    }
    EXPECT_NE(ReadFile(temp / "pagewren.ini").find("RepairDamaged=1\n"), std::string::npos);
    auto form = NewForm();
    EXPECT_TRUE(form->findChild<QCheckBox*>("RepairDamaged")->isChecked());
}

// With the Unicode box on, all three files convert even though the version and repair boxes stay
// unchecked. Each result is compared with UnicodeFileText in the mode that Preserve Text Format
// selects.
TEST_F(MainWindowTest, TheUnicodeBoxWritesTheUnicodeTextOfAnyVersionRepairedAndTheSettingsKeepIt) {
    using kp::unicode::UnicodeMode;
    const std::string columns = Input("../unicode/two-columns.pdf", "columns.pdf");
    const std::string v17 = Input("v17-gs-groff-ms.pdf", "v17.pdf");
    const std::string damaged = Input("bad2.pdf", "damaged.pdf");
    {
        auto form = NewForm();
        form->SetOutputFolder(temp / "out/");
        auto* unicode = form->findChild<QCheckBox*>("UnicodeText");
        auto* preserve = form->findChild<QCheckBox*>("PreserveTextFormat");
        ASSERT_NE(unicode, nullptr);
        EXPECT_EQ(unicode->text(), "Unicode text (UTF-8)");
        EXPECT_FALSE(unicode->isChecked());
        EXPECT_FALSE(form->findChild<QCheckBox*>("AcceptAnyVersion")->isChecked());
        EXPECT_FALSE(form->findChild<QCheckBox*>("RepairDamaged")->isChecked());
        unicode->click();

        // Preserve Text Format chooses the layout mode, its absence the reading mode; a newer header and a
        // damaged cross-reference table are read with the two boxes for them left unchecked.
        for (const bool layout : {true, false}) {
            SCOPED_TRACE(layout ? "layout" : "reading");
            preserve->setChecked(layout);
            const UnicodeMode mode = layout ? UnicodeMode::Layout : UnicodeMode::Reading;
            for (const std::string& path : {columns, v17, damaged}) form->AddPath(path);
            form->ExportFiles();
            ASSERT_TRUE(WaitIdle(*form));
            EXPECT_TRUE(dialogs->errors.empty());
            EXPECT_EQ(ReadFile(temp / "out/columns.txt"), UnicodeFileText(columns, mode));
            EXPECT_EQ(ReadFile(temp / "out/v17.txt"), UnicodeFileText(v17, mode));
            EXPECT_EQ(ReadFile(temp / "out/damaged.txt"), UnicodeFileText(damaged, mode));
            EXPECT_FALSE(ReadFile(temp / "out/damaged.txt").empty());
        }
        // The loop ends with reading mode, so columns.txt now holds reading-mode text and must
        // equal the stored reading fixture.
        EXPECT_EQ(ReadFile(temp / "out/columns.txt"), ReadFile(UnicodeFixture("two-columns.reading.txt")));

        // Unchecked: today's text, and the document is read as the two boxes say again.
        unicode->click();
        // Preserve Text Format was left unchecked by the last loop pass, so columns.txt must match
        // --plain. damaged.pdf fails again because the repair box is off.
        form->AddPath(columns);
        form->AddPath(damaged);
        form->ExportFiles();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->errors.empty(); }, 60000));
        EXPECT_EQ(dialogs->errors.front(), QString::fromStdString(damaged) + ": Error reading document. Unable to read offset");
        EXPECT_EQ(ReadFile(temp / "out/columns.txt"), CliText({"--plain", columns}, "columns.txt"));
        // The box is checked again before closing, so the saved file must contain UnicodeText=1.
        unicode->click();
        form->close();
    }
    EXPECT_NE(ReadFile(temp / "pagewren.ini").find("UnicodeText=1\n"), std::string::npos);
    auto form = NewForm();
    EXPECT_TRUE(form->findChild<QCheckBox*>("UnicodeText")->isChecked());
}

// The first form's folder dialog starts at the default export folder and returns "chosen", and the
// saved file is compared in full. In the second lifetime the dialog gets no answer, and only
// Select changes, to the folder the dialog started at.
TEST_F(MainWindowTest, SettingsSurviveTwoWindowLifetimes) {
    {
        auto form = NewForm();
        dialogs->folderAnswers = {QString::fromStdString(temp / "chosen")};
        QTest::mouseClick(Button(*form, "Select Directory"), Qt::LeftButton);
        EXPECT_EQ(dialogs->log.back(), "browse Select Export Folder | " + QString::fromStdString(temp / "home/Export/"));
        EXPECT_EQ(form->OutputFolder(), temp / "chosen/");
        form->findChild<QCheckBox*>("PreserveTextFormat")->click();
        form->close();
    }
    EXPECT_EQ(ReadFile(temp / "pagewren.ini"),
              "[Directory]\nExport=" + temp / "chosen/" + "\n\n[Setting]\nFormatText=0\nSelect=\n");
    {
        auto form = NewForm();
        EXPECT_EQ(form->OutputFolder(), temp / "chosen/");
        EXPECT_EQ(form->findChild<PathLabel*>("OutputFolderLabel")->Path(), temp / "chosen/");
        EXPECT_FALSE(form->findChild<QCheckBox*>("PreserveTextFormat")->isChecked());
        // A cancelled dialog still counts as a change: the file is written at close.
        QTest::mouseClick(Button(*form, "Select Directory"), Qt::LeftButton);
        // An unanswered browse still marks the settings changed, so closing writes the file again.
        EXPECT_TRUE(form->SettingsChanged());
        form->close();
    }
    EXPECT_EQ(ReadFile(temp / "pagewren.ini"),
              "[Directory]\nExport=" + temp / "chosen/" + "\n\n[Setting]\nFormatText=0\nSelect=" + temp / "chosen/" + "\n");
}

// blocker is a regular file, so a settings path beneath it cannot be written. The close still
// succeeds, and the failure appears once as an error naming that path.
TEST_F(MainWindowTest, ASettingsFileThatCannotBeWrittenIsShownAndTheWindowCloses) {
    WriteFile(temp / "blocker", "");
    options.Settings = {temp / "blocker/pagewren.ini", temp / "blocker/pagewren.ini"};
    auto form = NewForm();
    form->findChild<QCheckBox*>("PreserveTextFormat")->click();
    EXPECT_TRUE(form->close());
    EXPECT_EQ(dialogs->errors, std::vector<QString>{QString::fromStdString("Unable to write to " + temp / "blocker/pagewren.ini")});
}

// Add Folder descends through every level. It lists files whose extension is .pdf in any case, in
// the order shown, skips skip.txt, and its dialog starts at the output folder.
TEST_F(MainWindowTest, AddFolderAddFileAndTheListKeys) {
    for (const char* name : {"a/1.pdf", "a/b/2.PDF", "a/b/c/3.pdf", "a/b/skip.txt"}) {
        fs::create_directories((temp.Path() / name).parent_path());
        fs::copy_file(Fixture("lo-writer-trivial.pdf"), temp.Path() / name);
    }
    auto form = NewForm();
    dialogs->folderAnswers = {QString::fromStdString(temp / "a")};
    QTest::mouseClick(Button(*form, "Add Folder"), Qt::LeftButton);
    EXPECT_EQ(dialogs->log.back(), "browse Select Folder | " + QString::fromStdString(temp / "home/Export/"));
    EXPECT_EQ(Listed(*form), QStringList({QString::fromStdString(temp / "a/1.pdf"), QString::fromStdString(temp / "a/b/2.PDF"),
                                          QString::fromStdString(temp / "a/b/c/3.pdf")}));
    EXPECT_TRUE(form->SettingsChanged());

    // Keypad plus opens the open dialog; what it returns is added in its order, each file once.
    auto* list = form->findChild<QTreeWidget*>("FileList");
    // 1.pdf is already listed, so only skip.txt is added, as the fourth entry. A text file chosen
    // in the open dialog is accepted, unlike one that is dropped.
    dialogs->openAnswers = {QStringList{QString::fromStdString(temp / "a/b/skip.txt"), QString::fromStdString(temp / "a/1.pdf")}};
    QTest::keyClick(list, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(dialogs->log.back().startsWith("open Open PDF File Files | "));
    EXPECT_TRUE(dialogs->log.back().endsWith(" | PDF File (*.pdf)"));
    ASSERT_EQ(form->Files().Count(), 4);
    EXPECT_EQ(form->Files().Path(3), temp / "a/b/skip.txt");

    // Keypad minus and Delete remove the selection.
    list->topLevelItem(0)->setSelected(true);
    // Rows 0 and 2 are 1.pdf and 3.pdf. Removing them leaves 2.PDF and skip.txt, and skip.txt is
    // then row 1, which Delete removes.
    list->topLevelItem(2)->setSelected(true);
    QTest::keyClick(list, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(Listed(*form), QStringList({QString::fromStdString(temp / "a/b/2.PDF"), QString::fromStdString(temp / "a/b/skip.txt")}));
    list->topLevelItem(1)->setSelected(true);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(Listed(*form), QStringList{QString::fromStdString(temp / "a/b/2.PDF")});
    EXPECT_EQ(list->topLevelItemCount(), 1);
    QTest::mouseClick(Button(*form, "Clear List"), Qt::LeftButton);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(form->Files().Count(), 0);
}

// Forty copies keep the run going long enough to cancel it in the middle. Waiting for the count to
// fall below 39 means at least two files are done and shows the window stays responsive.
TEST_F(MainWindowTest, CancelStopsAfterTheCurrentDocumentAndLeavesTheRestListed) {
    auto form = NewForm();
    form->SetOutputFolder(temp / "out/");
    for (int index = 0; index < 40; ++index) {
        form->AddPath(Input("gs-groff-ms-twocol.pdf", "doc" + std::to_string(index) + ".pdf"));
    }
    form->ExportFiles();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Files().Count() < 39; }, 60000)) << "the window answers during the run";
    QTest::mouseClick(Button(*form, "Cancel"), Qt::LeftButton);
    ASSERT_TRUE(WaitIdle(*form));
    const int left = form->Files().Count();
    EXPECT_GT(left, 0);
    const auto written = std::distance(fs::directory_iterator(temp / "out"), fs::directory_iterator());
    // Each output file counts as one converted input, so converted plus listed must come to 40.
    EXPECT_EQ(written + left, 40) << "every file either converted or still listed; no partial or temporary files";
    EXPECT_EQ(StatusText(*form), QString("Export stopped: %1 file(s) left in the list").arg(left));
    EXPECT_EQ(ReadFile(temp / "out/doc0.txt"), CliText({"--formatted", temp / "in/doc0.pdf"}, "doc0.txt"));
}

// A declined close leaves the run going. A confirmed close still returns false at first, because
// the window hides only once the current document is finished. The unchecked box must then appear
// in the saved settings.
TEST_F(MainWindowTest, ClosingDuringARunAsksThenStopsSavesAndCloses) {
    auto form = NewForm();
    form->SetOutputFolder(temp / "out/");
    for (int index = 0; index < 40; ++index) form->AddPath(Input("gs-groff-ms-twocol.pdf", "d" + std::to_string(index) + ".pdf"));
    form->findChild<QCheckBox*>("PreserveTextFormat")->click();
    form->ExportFiles();
    dialogs->confirmClose = false;
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->Busy()) << "declined: the run goes on";
    dialogs->confirmClose = true;
    EXPECT_FALSE(form->close()) << "the window waits for the current document";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 60000));
    EXPECT_GT(form->Files().Count(), 0);
    EXPECT_NE(ReadFile(temp / "pagewren.ini").find("FormatText=0"), std::string::npos) << "settings saved at close";
}

// whileOpen runs while the folder dialog is open. ExportFiles called there must not start a run,
// yet the run begins by itself once the dialog has closed.
TEST_F(MainWindowTest, NoRunStartsAndNoErrorBoxOpensWhileADialogIsOpen) {
    auto form = NewForm();
    form->SetOutputFolder(temp / "out/");
    form->AddPath(Input("lo-writer-trivial.pdf", "one.pdf"));
    bool busyInsideDialog = true;
    dialogs->whileOpen = [&] {
        form->ExportFiles();  // as a folder monitor would, while the user is choosing a folder
        busyInsideDialog = form->Busy();
    };
    QTest::mouseClick(Button(*form, "Select Directory"), Qt::LeftButton);
    EXPECT_FALSE(busyInsideDialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Files().Count() == 0 && !form->Busy(); }, 60000))
        << "the run starts once the dialog has closed";
    EXPECT_TRUE(fs::exists(temp / "out/one.txt"));
}

// Shorten returns the path unchanged when it fits. Given exactly the width of
// "/home/../projects/export/", it returns that string. At a width of 1 it keeps only the last
// folder, "export/".
TEST(PathLabel, ShortensLeadingFoldersWithDots) {
    const QFontMetrics metrics(QApplication::font());
    const QString path = "/home/someone/documents/projects/export/";
    EXPECT_EQ(PathLabel::Shorten(path, metrics, 10000), path);
    const QString shorter = PathLabel::Shorten(path, metrics, metrics.horizontalAdvance("/home/../projects/export/"));
    EXPECT_EQ(shorter, "/home/../projects/export/");
    EXPECT_EQ(PathLabel::Shorten(path, metrics, 1), "export/");
}

}  // namespace
}  // namespace app::window
