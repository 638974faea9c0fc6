// Soak run of the desktop window's folder monitor (not a test): PDF files arrive in bursts in the watched
// folder of a real main window on the offscreen platform, over a few minutes, written the ways real files
// arrive. The window lists and converts them as it would for a user; every write of an output file is
// counted (outputs appear by a rename, seen through inotify on the output folder). At the end each file
// must have been converted exactly once, to the text of its source, with no notice and no message box, the
// list empty, and the resident memory flat.
//
//     window_soak SOURCE.pdf [FILES] [SECONDS]      (defaults: 500 files over 180 seconds)
#include <QApplication>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "SoakSupport.h"
#include "app/DocumentConversion.h"
#include "app/window/MainWindow.h"

using namespace soak;

namespace {

// Answers the one dialog the run opens (the watch folder's choice) and counts message boxes.
struct SoakDialogs : app::window::IWindowDialogs {
    explicit SoakDialogs(QString folder) : folder(std::move(folder)) {}
    std::optional<QStringList> OpenFiles(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> BrowseFolder(QWidget*, const QString&, const QString&) override { return folder; }
    void ShowError(QWidget*, const QString& text) override {
        ++errors;
        std::printf("message box: %s\n", qUtf8Printable(text));
    }
    std::optional<QString> AskPassword(QWidget*, const QString&, int) override { return {}; }
    bool ConfirmStopOnClose(QWidget*) override { return true; }
    QString folder;
    int errors = 0;
};

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_soak SOURCE.pdf [FILES] [SECONDS]\n");
        return 2;
    }
    const std::string source = argv[1];
    const int files = argc > 2 ? std::stoi(argv[2]) : 500;
    const auto duration = std::chrono::seconds(argc > 3 ? std::stoi(argv[3]) : 180);
    const std::string pdf = ReadAll(source);
    kp::TkpPDFDocument document;
    const std::string expectedText = app::ConvertDocument(document, source, app::TextKind::Formatted);

    QTemporaryDir temp;
    const std::string root = temp.path().toStdString();
    const std::string watched = root + "/watched";
    const std::string staging = root + "/staging";
    const std::string output = root + "/out";
    for (const std::string& folder : {watched, staging, output}) fs::create_directories(folder);

    // Every complete write of an output file: a rename into the folder, or a close after writing in place.
    std::map<std::string, int> writes;
    const int inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify < 0 || ::inotify_add_watch(inotify, output.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
        std::perror("inotify");
        return 1;
    }
    QSocketNotifier outputs(inotify, QSocketNotifier::Read);
    QObject::connect(&outputs, &QSocketNotifier::activated, [&] {
        alignas(inotify_event) char buffer[65536];
        ssize_t size;
        while ((size = ::read(inotify, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                const std::string name = event->len > 0 ? event->name : "";
                if (!name.empty() && name[0] != '.') ++writes[name];  // ".name.XXXXXX": the temporary files
                at += sizeof(inotify_event) + event->len;
            }
        }
    });

    auto dialogs = std::make_shared<SoakDialogs>(QString::fromStdString(watched));
    app::window::FormOptions options;
    options.Settings = {root + "/pagewren.ini", root + "/pagewren.ini"};
    options.Dialogs = dialogs;
    app::window::TForm1 form(options);
    form.show();
    form.SetOutputFolder(output + "/");
    form.findChild<QPushButton*>("Monitor Mode")->click();
    const auto* notices = form.findChild<QPlainTextEdit*>("Notices");

    const auto start = Clock::now();
    std::vector<long> samples{ResidentKiB()};
    std::printf("%d files over %lld s into %s, converted by the window into %s\n", files,
                static_cast<long long>(duration.count()), watched.c_str(), output.c_str());
    std::printf("%8s %10s %10s\n", "seconds", "converted", "RSS KiB");
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        samples.push_back(ResidentKiB());
        std::printf("%8lld %10zu %10ld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count()),
                    writes.size(), samples.back());
        std::fflush(stdout);
    });
    sampler.start(10000);

    Arrivals arrivals(files);
    std::thread writer(WriteFiles, watched, staging, pdf, files, duration, std::ref(arrivals));
    std::optional<Clock::time_point> writerDoneAt;
    QTimer finisher;
    QObject::connect(&finisher, &QTimer::timeout, [&] {
        if (arrivals.done && !writerDoneAt) writerDoneAt = Clock::now();
        const bool allDone = static_cast<int>(writes.size()) >= files && !form.Busy();
        // Once everything is converted, a last look of a few polls: nothing may be converted twice.
        if ((allDone && writerDoneAt && Clock::now() - *writerDoneAt > std::chrono::seconds(8)) ||
            (writerDoneAt && Clock::now() - *writerDoneAt > std::chrono::seconds(60))) {
            QApplication::quit();
        }
    });
    finisher.start(100);
    QApplication::exec();
    writer.join();
    samples.push_back(ResidentKiB());

    int missing = 0;
    int repeated = 0;
    int wrongTexts = 0;
    for (int number = 0; number < files; ++number) {
        const std::string name = FileName(number).substr(0, FileName(number).find('.')) + ".txt";
        const auto found = writes.find(name);
        missing += found == writes.end() ? 1 : 0;
        repeated += found != writes.end() && found->second > 1 ? 1 : 0;
        if (found != writes.end() && ReadAll(output + "/" + name) != expectedText) ++wrongTexts;
    }
    const int unexpected = static_cast<int>(writes.size()) - (files - missing);
    std::printf("files %d, missing %d, converted more than once %d, wrong text %d, unexpected outputs %d, "
                "still listed %d, notices %d, message boxes %d\n",
                files, missing, repeated, wrongTexts, unexpected, form.Files().Count(),
                notices->document()->isEmpty() ? 0 : notices->document()->blockCount(), dialogs->errors);
    std::printf("RSS KiB: at start %ld, first sample %ld, largest %ld, at end %ld\n", samples.front(),
                samples.size() > 2 ? samples[1] : samples.front(), *std::max_element(samples.begin(), samples.end()),
                samples.back());
    ::close(inotify);
    const bool clean = missing == 0 && repeated == 0 && wrongTexts == 0 && unexpected == 0 && form.Files().Count() == 0 &&
                       notices->document()->isEmpty() && dialogs->errors == 0;
    return clean ? 0 : 1;
}
