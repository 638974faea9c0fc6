// The folder monitor end to end: files arriving in a watched folder are listed and converted by the window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "WindowTestSupport.h"
#include "app/AppTestSupport.h"
#include "app/window/PathLabel.h"

namespace app::window {
namespace {

using namespace std::chrono_literals;
using namespace app::test;
using namespace app::window::test;

// Upper bound, 30 seconds, for every wait on conversions or status changes; qWaitFor returns false
// when it is reached, so an ASSERT fails instead of the test hanging.
constexpr int kBoundMs = 30000;
// Long enough for an arrival to be reported and converted: a settle time, a few polls and a small conversion.
constexpr int kQuietMs = 1500;

// Each test gets a fresh temporary folder, HOME, settings file and window, and starts with the
// monitor already on and watching temp/watched, with one browse entry in the dialog log.
class MonitorTest : public ::testing::Test {
protected:
    MonitorTest() {
        ::setenv("HOME", (temp / "home").c_str(), 1);
        fs::create_directories(temp.Path() / "home");
        fs::create_directories(temp.Path() / "watched");
        // Both settings paths name one file inside the temporary folder, so no test reads or
        // writes settings outside it.
        options.Settings = {temp / "pagewren.ini", temp / "pagewren.ini"};
        options.Dialogs = dialogs;
        // Short poll and settle times keep the tests quick; kQuietMs and the 250 ms pauses of the
        // slow-writer test are sized against these two values.
        options.Monitor.pollInterval = 150ms;
        options.Monitor.settleTime = 500ms;
        form = std::make_unique<TForm1>(options);
        form->show();
        form->SetOutputFolder(temp / "out/");
        // The only queued answer, so this click's folder dialog gets the watched folder and any
        // later browse finds the queue empty and is cancelled.
        dialogs->folderAnswers = {QString::fromStdString(temp / "watched")};
        QTest::mouseClick(Button(*form, "Monitor Mode"), Qt::LeftButton);
    }
    // The window goes before the fake dialogs it was given are released and the temporary folder
    // is removed.
    ~MonitorTest() override { form.reset(); }

    QString Status() const { return form->findChild<QLabel*>("Status")->text(); }
    QString Notices() const { return form->findChild<QPlainTextEdit*>("Notices")->toPlainText(); }
    // A visible monitor label is how the window shows that a folder is being watched.
    bool LabelShown() const { return !form->findChild<PathLabel*>("MonitorLabel")->isHidden(); }
    // Reference text from the command-line tool, quiet and formatted, written to temp/cli as the
    // PDF's base name plus .txt; a non-zero exit fails the test but the file is still read.
    std::string CliText(const std::string& pdf) {
        const std::string command =
            std::string(PAGEWREN_CLI) + " -q --formatted -o '" + (temp / "cli") + "' '" + pdf + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadFile(temp / ("cli/" + OutputBaseName(pdf) + ".txt"));
    }
    // True once no run is busy, the file list is empty and temp/out holds at least count entries.
    // With an error code, a missing out folder gives an end iterator and so a distance of 0
    // instead of an exception.
    bool WaitOutputs(int count) {
        return QTest::qWaitFor(
            [&] {
                std::error_code error;
                return !form->Busy() && form->Files().Count() == 0 &&
                       std::distance(fs::directory_iterator(temp.Path() / "out", error), fs::directory_iterator()) >= count;
            },
            kBoundMs);
    }

    TempFolder temp;
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    FormOptions options;
    std::unique_ptr<TForm1> form;
};

TEST_F(MonitorTest, ModeButtonStartsAndStopsWithTheStatusShowingTheState) {
    EXPECT_EQ(dialogs->log.back(), "browse Select Watch Folder | " + QString::fromStdString(temp / "home/Export/"));
    // The status shows the chosen folder with a trailing slash added.
    EXPECT_EQ(Status().toStdString(), "Start Monitor : " + temp / "watched/");
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(form->findChild<PathLabel*>("MonitorLabel")->Path(), temp / "watched");
    const size_t asked = dialogs->log.size();
    // The second click stops monitoring; the log size shows that no dialog opened.
    QTest::mouseClick(Button(*form, "Monitor Mode"), Qt::LeftButton);
    EXPECT_EQ(dialogs->log.size(), asked) << "stopping opens no dialog";
    EXPECT_EQ(Status(), "Stop Monitor");
    EXPECT_FALSE(LabelShown());

    // A cancelled choice changes nothing; a folder that does not exist is not watched, and says so.
    QTest::mouseClick(Button(*form, "Monitor Mode"), Qt::LeftButton);
    EXPECT_EQ(Status(), "Stop Monitor");
    // The folder queue is empty here, so the dialog is cancelled and the button is left unchecked.
    EXPECT_FALSE(Button(*form, "Monitor Mode")->isChecked());
    dialogs->folderAnswers = {QString::fromStdString(temp / "missing")};
    QTest::mouseClick(Button(*form, "Monitor Mode"), Qt::LeftButton);
    // The status carries the system error text for the missing folder.
    EXPECT_EQ(Status().toStdString(), "Cannot watch " + temp / "missing/" + ": No such file or directory");
    EXPECT_FALSE(LabelShown());
    EXPECT_FALSE(Button(*form, "Monitor Mode")->isChecked());
}

TEST_F(MonitorTest, ThreePdfFilesArrivingAtOnceAreAllConvertedAndATextFileChangesNothing) {
    // b.PDF checks that an upper-case extension is still taken as a PDF.
    const char* names[] = {"a.pdf", "b.PDF", "c.pdf"};
    const char* fixtures[] = {"lo-writer-trivial.pdf", "rl-canvas-winansi.pdf", "gs-groff-ms-twocol.pdf"};
    for (int index = 0; index < 3; ++index) fs::copy_file(Fixture(fixtures[index]), temp / (std::string("watched/") + names[index]));
    // Written alongside the PDFs; it must produce no output and no notice.
    WriteFile(temp / "watched/notes.txt", "text");
    ASSERT_TRUE(WaitOutputs(3));
    EXPECT_EQ(ReadFile(temp / "out/a.txt"), CliText(temp / "watched/a.pdf"));
    EXPECT_EQ(ReadFile(temp / "out/b.txt"), CliText(temp / "watched/b.PDF"));
    EXPECT_EQ(ReadFile(temp / "out/c.txt"), CliText(temp / "watched/c.pdf"));
    // Waits past one more settle and poll cycle, so a late fourth output, for notes.txt, would be
    // counted.
    QTest::qWait(kQuietMs);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path() / "out"), fs::directory_iterator()), 3) << "nothing for notes.txt";
    EXPECT_EQ(form->Files().Count(), 0);
    EXPECT_TRUE(Notices().isEmpty());
}

TEST_F(MonitorTest, WithTheUnicodeBoxCheckedArrivingFilesGiveTheirUnicodeTextRepairedIfDamaged) {
    // Checking the Unicode box must also leave the formatted-text box checked, and the expected
    // text is Layout mode with damaged documents repaired.
    form->findChild<QCheckBox*>("UnicodeText")->click();
    ASSERT_TRUE(form->findChild<QCheckBox*>("PreserveTextFormat")->isChecked());
    fs::copy_file(UnicodeFixture("two-columns.pdf"), temp / "watched/columns.pdf");
    // bad2.pdf is the file that fails in the next tests; with the Unicode box on it must be
    // repaired and give text.
    fs::copy_file(Fixture("bad2.pdf"), temp / "watched/damaged.pdf");
    ASSERT_TRUE(WaitOutputs(2));
    EXPECT_EQ(ReadFile(temp / "out/columns.txt"), UnicodeFileText(temp / "watched/columns.pdf", kp::unicode::UnicodeMode::Layout));
    EXPECT_EQ(ReadFile(temp / "out/damaged.txt"), UnicodeFileText(temp / "watched/damaged.pdf", kp::unicode::UnicodeMode::Layout));
    EXPECT_TRUE(Notices().isEmpty()) << Notices().toStdString();
}

TEST_F(MonitorTest, ASlowWriterIsConvertedOnceWhenComplete) {
    const std::string bytes = ReadFile(Fixture("rl-canvas-winansi.pdf"));
    {
        std::ofstream out(temp / "watched/slow.pdf", std::ios::binary);
        // Ten pieces at most: for 1000 bytes, piece is 101, offsets run 0, 101, ..., 909, and the
        // last write is 91 bytes.
        const size_t piece = bytes.size() / 10 + 1;
        for (size_t offset = 0; offset < bytes.size(); offset += piece) {
            out.write(bytes.data() + offset, static_cast<std::streamsize>(std::min(piece, bytes.size() - offset)));
            // Flushing puts each piece on disk, so the monitor sees the file grow between pauses.
            out.flush();
            QTest::qWait(250);  // a writer slower than the settle time is long: 2.5 seconds in all
        }
    }
    ASSERT_TRUE(WaitOutputs(1));
    // The extra wait would let a second conversion, of a partial copy, show up as a notice or an
    // overwritten output.
    QTest::qWait(kQuietMs);
    EXPECT_EQ(ReadFile(temp / "out/slow.txt"), CliText(temp / "watched/slow.pdf"));
    EXPECT_TRUE(Notices().isEmpty()) << "no conversion of a partial file failed: " << Notices().toStdString();
    EXPECT_TRUE(dialogs->errors.empty());
}

TEST_F(MonitorTest, ABadFileDoesNotStallTheMonitorAndOpensNoBox) {
    fs::copy_file(Fixture("bad2.pdf"), temp / "watched/bad.pdf");
    fs::copy_file(Fixture("lo-writer-trivial.pdf"), temp / "watched/good.pdf");
    // Only good.pdf can give an output; the bad file ends in a notice, not an error box.
    ASSERT_TRUE(WaitOutputs(1));
    EXPECT_EQ(ReadFile(temp / "out/good.txt"), CliText(temp / "watched/good.pdf"));
    EXPECT_TRUE(dialogs->errors.empty());
    EXPECT_NE(Notices().indexOf(QString::fromStdString(temp / "watched/bad.pdf") +
                                ": Error reading document. Unable to read offset"),
              -1)
        << Notices().toStdString();
    // A locked document asks nobody in a run the monitor started: it is logged, and later arrivals convert.
    fs::copy_file(Fixture("q-rc4-40-userpw.pdf"), temp / "watched/locked.pdf");
    fs::copy_file(Fixture("rl-canvas-winansi.pdf"), temp / "watched/later.pdf");
    // Two outputs are good.txt and later.txt; the locked file gives none, so its notice is waited
    // for separately below.
    ASSERT_TRUE(WaitOutputs(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Notices().contains("locked.pdf"); }, kBoundMs));
    EXPECT_NE(Notices().indexOf(QString::fromStdString(temp / "watched/locked.pdf") +
                                ": The document is protected by a password"),
              -1)
        << Notices().toStdString();
    // The single entry is the browse from the constructor.
    EXPECT_TRUE(dialogs->log.size() == 1) << "no password dialog, only the folder choice";
    EXPECT_TRUE(dialogs->errors.empty());
}

TEST_F(MonitorTest, TheFolderDeletedWhileWatchedSwitchesTheMonitorOff) {
    // Removing the watched folder must turn monitoring off without any click.
    fs::remove_all(temp.Path() / "watched");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Status().startsWith("Cannot watch "); }, kBoundMs)) << Status().toStdString();
    EXPECT_FALSE(LabelShown());
    EXPECT_FALSE(Button(*form, "Monitor Mode")->isChecked());
}

TEST_F(MonitorTest, MonitorOffStopsConversions) {
    QTest::mouseClick(Button(*form, "Monitor Mode"), Qt::LeftButton);
    ASSERT_EQ(Status(), "Stop Monitor");
    // Copied after the stop; the quiet wait gives a running monitor time it would need to pick the
    // file up.
    fs::copy_file(Fixture("lo-writer-trivial.pdf"), temp / "watched/after.pdf");
    QTest::qWait(kQuietMs);
    EXPECT_EQ(form->Files().Count(), 0);
    EXPECT_FALSE(fs::exists(temp / "out/after.txt"));
}

TEST_F(MonitorTest, ANewVersionOfTheFileBeingConvertedIsConvertedAgain) {
    // The monitor off, so that only the arrival reported below counts; its folder stays the watched one.
    QTest::mouseClick(Button(*form, "Monitor Mode"), Qt::LeftButton);
    const std::string path = temp / "watched/report.pdf";
    fs::copy_file(Fixture("q-rc4-40-userpw.pdf"), path);
    // While the conversion of the first version waits for its password, a second version arrives.
    dialogs->passwords = {QString("kiwi40")};
    dialogs->whileAsked = [&] {
        fs::copy_file(Fixture("rl-canvas-winansi.pdf"), path, fs::copy_options::overwrite_existing);
        form->OnChangeNew("report.pdf");
    };
    // The run is started directly, not by the monitor.
    form->AddPath(path);
    form->ExportFiles();
    ASSERT_TRUE(WaitOutputs(1));
    // The output must match the command-line text of the file's final contents, the second
    // version.
    EXPECT_EQ(ReadFile(temp / "out/report.txt"), CliText(path)) << "the text of the version that arrived last";
}

}  // namespace
}  // namespace app::window
