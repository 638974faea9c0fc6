// The folder watch over real files in a temporary folder, with short intervals.
#include "app/window/FolderWatch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>
#include <stdexcept>

#include "QtPrinters.h"

namespace app::window {
namespace {

using namespace std::chrono_literals;

// Both durations go into DirChangeOptions. The tests treat the first as the scan interval and the
// second as how long a file must stay unchanged before it is reported.
constexpr auto kPoll = 150ms;
constexpr auto kSettle = 500ms;
// The bound of every wait for something that must happen (a report comes after about one settle time).
constexpr int kBoundMs = 8000;
// Long enough for anything still to come to be reported: a settle time and a few polls.
constexpr int kQuietMs = static_cast<int>((kSettle + 3 * kPoll).count());

// Each test gets its own temporary folder and a fresh watch pointed at it but not yet active.
// Every callback only appends to one of the three lists, so a test checks what happened by reading
// those lists after spinning the event loop.
class FolderWatchTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends the test before its body runs. The watch is only configured, so
    // each test calls SetActive(true) itself, after setting up whatever should already be in the
    // folder.
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        folder_ = temp_.path();
        Create(DirChangeOptions{kPoll, kSettle});
    }

    // Replacing watch_ destroys the previous watch. The handlers capture this, so reported_,
    // stopped_ and errors_ keep their contents across a re-creation, as the listing-failure test
    // relies on.
    void Create(DirChangeOptions options) {
        watch_ = std::make_unique<TDirChange>(std::move(options));
        watch_->SetOnChangeNew([this](const QString& name) { reported_ << name; });
        watch_->SetOnStopped([this](const QString& message) { stopped_ << message; });
        watch_->SetOnChangeNewError(
            [this](const QString& name, const QString& message) { errors_ << name + " | " + message; });
        watch_->SetDirectory(folder_);
    }

    // temp_.path() has no trailing separator, so one is added here.
    QString PathOf(const QString& name) const { return folder_ + "/" + name; }

    // The QFile closes when it goes out of scope, so the bytes are on disk before the next step.
    // WriteOnly truncates an existing file, while Append lets the slow-writer test grow one. A
    // failing ASSERT only returns from this helper, not from the calling test.
    void Write(const QString& name, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly) {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(mode)) << name.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // qWaitFor keeps the event loop running, which the watch's timers need in order to scan and
    // report. It gives up and returns false after kBoundMs.
    bool WaitForReports(qsizetype count) {
        return QTest::qWaitFor([&] { return reported_.size() >= count; }, kBoundMs);
    }

    // Files written together may be reported in any order, so tests that write several at once
    // compare sorted copies.
    QStringList SortedReports() const {
        QStringList sorted = reported_;
        sorted.sort();
        return sorted;
    }

    // temp_ is declared first and so destroyed last, after watch_ is gone.
    QTemporaryDir temp_;
    QString folder_;
    std::unique_ptr<TDirChange> watch_;
    QStringList reported_;
    QStringList stopped_;
    QStringList errors_;
};

// The same watch is refused three times and then accepted, which shows that a refusal leaves it
// usable. The expected messages end in "/", so the separator is appended even to paths that fail.
TEST_F(FolderWatchTest, ActivationThatCannotWatchLeavesItInactiveAndSaysWhy) {
    Write("file", "x");
    const struct {
        QString directory;
        QString error;
    } cases[] = {
        {"", "No folder chosen to watch"},
        {folder_ + "/missing", "Cannot watch " + folder_ + "/missing/: No such file or directory"},
        {folder_ + "/file", "Cannot watch " + folder_ + "/file/: Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory.toStdString());
        watch_->SetDirectory(c.directory);
        EXPECT_FALSE(watch_->SetActive(true));
        EXPECT_FALSE(watch_->Active());
        EXPECT_EQ(watch_->LastError(), c.error);
    }
    // After the three refusals, a good folder activates the watch and clears LastError to empty.
    watch_->SetDirectory(folder_);
    EXPECT_TRUE(watch_->SetActive(true));
    EXPECT_TRUE(watch_->Active());
    EXPECT_EQ(watch_->Directory(), folder_ + "/") << "activation appends the separator";
    EXPECT_EQ(watch_->LastError(), "");
    EXPECT_TRUE(stopped_.isEmpty()) << "a refused activation is answered by SetActive, not by OnStopped";
}

// Retargeting while active keeps the watch active. A file written into the old folder afterwards
// must not be reported.
TEST_F(FolderWatchTest, AnotherFolderSetWhileActiveIsWatchedInstead) {
    ASSERT_TRUE(QDir(folder_).mkdir("other"));
    ASSERT_TRUE(watch_->SetActive(true));

    EXPECT_TRUE(watch_->SetDirectory(folder_ + "/other"));
    EXPECT_TRUE(watch_->Active());
    EXPECT_EQ(watch_->Directory(), folder_ + "/other/");
    Write("first.pdf", "x");
    Write("other/second.pdf", "x");
    ASSERT_TRUE(WaitForReports(1));
    // The quiet wait gives any extra report, such as first.pdf, time to arrive before the list is
    // compared.
    QTest::qWait(kQuietMs);
    EXPECT_EQ(reported_, QStringList{"second.pdf"});

    // A folder that cannot be watched, set while active, is refused and turns the watch off.
    EXPECT_FALSE(watch_->SetDirectory(folder_ + "/missing"));
    EXPECT_FALSE(watch_->Active());
    EXPECT_EQ(watch_->LastError(), "Cannot watch " + folder_ + "/missing/: No such file or directory");
}

// present.pdf exists before activation and sub/inner.pdf sits one level down. The expected list
// has neither, so only new files directly in the folder count.
TEST_F(FolderWatchTest, FilesCopiedAtOnceAreEachReportedOnceAndNothingElse) {
    Write("present.pdf", "there before");
    ASSERT_TRUE(QDir(folder_).mkdir("sub"));
    ASSERT_TRUE(watch_->SetActive(true));

    for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "notes.txt", "sub/inner.pdf"}) {
        Write(name, QByteArray(3000, 'x'));
    }

    ASSERT_TRUE(WaitForReports(4));
    QTest::qWait(kQuietMs);
    // Every kind of file is reported; choosing the PDF files is the window's business.
    EXPECT_EQ(SortedReports(), (QStringList{"a.pdf", "b.pdf", "c.pdf", "notes.txt"}));
    EXPECT_TRUE(watch_->Active());
}

// The handler is swapped after activation and records the file size at the moment of the report.
// This proves the report waits for the last append: 20 pieces × 1000 bytes = 20000.
TEST_F(FolderWatchTest, SlowWriterIsReportedOnceAfterItIsComplete) {
    ASSERT_TRUE(watch_->SetActive(true));
    qint64 sizeWhenReported = -1;
    watch_->SetOnChangeNew([&](const QString& name) {
        reported_ << name;
        sizeWhenReported = QFileInfo(PathOf(name)).size();
    });

    // Twenty pieces over two seconds, each well inside the settle time of the previous one.
    const QByteArray piece(1000, 'p');
    for (int i = 0; i < 20; ++i) {
        Write("slow.pdf", piece, QIODevice::Append);
        QTest::qWait(100);
    }
    // By this point about 20 × 100 = 2000 ms have passed with no gap as long as kSettle (500 ms),
    // so nothing may have been reported yet.
    EXPECT_TRUE(reported_.isEmpty()) << "reported while still being written";

    ASSERT_TRUE(WaitForReports(1));
    QTest::qWait(kQuietMs);
    EXPECT_EQ(reported_, QStringList{"slow.pdf"});
    EXPECT_EQ(sizeWhenReported, 20 * piece.size());
}

// The second write truncates the file and writes a longer text over a name that was already
// reported. The test expects the name to be reported once more.
TEST_F(FolderWatchTest, ReplacedFileIsReportedAgain) {
    ASSERT_TRUE(watch_->SetActive(true));
    Write("a.pdf", "first version");
    ASSERT_TRUE(WaitForReports(1));

    Write("a.pdf", "second, longer version");

    ASSERT_TRUE(WaitForReports(2));
    QTest::qWait(kQuietMs);
    EXPECT_EQ(reported_, (QStringList{"a.pdf", "a.pdf"}));
}

// The watched folder itself is removed. The watch must notice on its own, report through
// OnStopped, and turn inactive with the same message in LastError.
TEST_F(FolderWatchTest, FolderDeletedWhileWatchedStopsTheWatchingAndSaysSo) {
    ASSERT_TRUE(watch_->SetActive(true));

    ASSERT_TRUE(QDir(folder_).removeRecursively());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !stopped_.isEmpty(); }, kBoundMs));
    const QString expected = "Cannot watch " + folder_ + "/: No such file or directory";
    EXPECT_EQ(stopped_, QStringList{expected});
    EXPECT_FALSE(watch_->Active());
    EXPECT_EQ(watch_->LastError(), expected);

    // Nothing is watched any more, even when the folder comes back.
    ASSERT_TRUE(QDir().mkpath(folder_));
    // The folder was recreated at the same path, yet this file must never be reported, because the
    // stop is final until SetActive is called again.
    Write("late.pdf", "x");
    QTest::qWait(kQuietMs);
    EXPECT_TRUE(reported_.isEmpty());
}

// waiting.pdf is seen by one scan but has not settled when the watch turns off. After reactivation
// neither it nor while-off.pdf is reported; only files written after the new activation are.
TEST_F(FolderWatchTest, DeactivationStopsReportsAndWhatArrivedMeanwhileIsNeverReported) {
    ASSERT_TRUE(watch_->SetActive(true));
    Write("waiting.pdf", "still settling");
    QTest::qWait(static_cast<int>(kPoll.count()));  // seen by a scan, not settled yet

    ASSERT_TRUE(watch_->SetActive(false));
    Write("while-off.pdf", "x");
    QTest::qWait(kQuietMs);
    EXPECT_TRUE(reported_.isEmpty());

    ASSERT_TRUE(watch_->SetActive(true));
    Write("after.pdf", "x");
    ASSERT_TRUE(WaitForReports(1));
    QTest::qWait(kQuietMs);
    EXPECT_EQ(reported_, QStringList{"after.pdf"});
}

// Both kinds of throw reach OnChangeNewError. The message is what() for a std::exception and
// "Unknown error" for anything else. later.pdf, written after the throws, proves that scanning
// goes on.
TEST_F(FolderWatchTest, ThrowingHandlerNeitherStopsTheWatchingNorRepeatsAReport) {
    ASSERT_TRUE(watch_->SetActive(true));
    watch_->SetOnChangeNew([this](const QString& name) {
        reported_ << name;
        if (name == "bad.pdf") {
            throw std::runtime_error("Invalid PDF file");
        }
        if (name == "odd.pdf") {
            throw 42;
        }
    });

    Write("bad.pdf", "x");
    Write("odd.pdf", "x");
    Write("good.pdf", "x");
    ASSERT_TRUE(WaitForReports(3));
    Write("later.pdf", "x");
    ASSERT_TRUE(WaitForReports(4));
    QTest::qWait(kQuietMs);

    EXPECT_EQ(SortedReports(), (QStringList{"bad.pdf", "good.pdf", "later.pdf", "odd.pdf"}));
    errors_.sort();
    EXPECT_EQ(errors_, (QStringList{"bad.pdf | Invalid PDF file", "odd.pdf | Unknown error"}));
    EXPECT_TRUE(watch_->Active());
    EXPECT_TRUE(stopped_.isEmpty());
}

// depth counts nested handler calls, so deepest stays 1 only if second.pdf is reported after the
// first call returns, not from within its event loop.
TEST_F(FolderWatchTest, HandlerRunningAnEventLoopGetsNoReportInsideIt) {
    ASSERT_TRUE(watch_->SetActive(true));
    int depth = 0;
    int deepest = 0;
    watch_->SetOnChangeNew([&](const QString& name) {
        reported_ << name;
        deepest = std::max(deepest, ++depth);
        if (name == "first.pdf") {
            // As a modal message box would: the event loop runs while another file arrives and settles.
            Write("second.pdf", "x");
            // 950 ms of event loop is enough for second.pdf to settle, so reporting it here would
            // raise depth to 2.
            QTest::qWait(kQuietMs);
        }
        --depth;
    });

    Write("first.pdf", "x");
    ASSERT_TRUE(WaitForReports(2));
    QTest::qWait(kQuietMs);

    EXPECT_EQ(reported_, (QStringList{"first.pdf", "second.pdf"}));
    EXPECT_EQ(deepest, 1);
}

// listFolder replaces the real listing. While failuresToCome is positive, each scan returns EIO
// instead of the real result.
TEST_F(FolderWatchTest, PassingListingFailuresAreRetriedUntilTheyLastTooLong) {
    int failuresToCome = 0;
    DirChangeOptions options{kPoll, kSettle};
    options.listFolder = [&failuresToCome](const std::string& folder) {
        if (failuresToCome > 0) {
            --failuresToCome;
            app::FolderListing failed;
            failed.error = EIO;
            return failed;
        }
        return app::ListFolder(folder);
    };
    Create(options);
    ASSERT_TRUE(watch_->SetActive(true));

    // One scan short of the limit in a row: these failures must be tolerated, and a.pdf is still
    // reported once they run out.
    failuresToCome = kFailedScansBeforeStop - 1;
    Write("a.pdf", "x");
    ASSERT_TRUE(WaitForReports(1));
    EXPECT_EQ(failuresToCome, 0);
    EXPECT_TRUE(watch_->Active());

    // From here every scan fails, so the limit is reached. The stop message is the text of EIO
    // ("Input/output error").
    failuresToCome = 1000000;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stopped_.isEmpty(); }, kBoundMs));
    EXPECT_EQ(stopped_, QStringList{"Cannot watch " + folder_ + "/: Input/output error"});
    EXPECT_FALSE(watch_->Active());
    EXPECT_EQ(reported_, QStringList{"a.pdf"});
}

}  // namespace
}  // namespace app::window
