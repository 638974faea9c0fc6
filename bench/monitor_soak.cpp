// Soak run of the folder watch (not a test): PDF files arrive in bursts in a watched folder over a few
// minutes, written the ways real files arrive (at once, slowly in pieces, renamed in complete). Every report
// is counted and its file converted as the window would; at the end each file must have been reported and
// converted exactly once, with the text of the source document, and the resident memory must not have grown
// with the number of files.
//
//     monitor_soak SOURCE.pdf [FILES] [SECONDS] [remove]      (defaults: 500 files over 180 seconds)
//
// With "remove" each file is deleted once converted, as a user who empties the folder would: the folder then
// stays small, so any growth of the resident memory is a leak rather than the record the watch keeps of every
// entry of its folder. Prints a memory sample every ten seconds and a summary; exits 1 when a file was
// missed, reported twice or converted to the wrong text.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SoakSupport.h"
#include "app/DocumentConversion.h"
#include "app/window/FolderWatch.h"

using namespace soak;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: monitor_soak SOURCE.pdf [FILES] [SECONDS] [remove]\n");
        return 2;
    }
    const std::string source = argv[1];
    const int files = argc > 2 ? std::stoi(argv[2]) : 500;
    const auto duration = std::chrono::seconds(argc > 3 ? std::stoi(argv[3]) : 180);
    const bool removeConverted = argc > 4 && std::string(argv[4]) == "remove";

    const std::string pdf = ReadAll(source);
    kp::TkpPDFDocument document;
    const std::string expectedText = app::ConvertDocument(document, source, app::TextKind::Plain);

    QTemporaryDir temp;
    const std::string watched = temp.path().toStdString() + "/watched";
    const std::string staging = temp.path().toStdString() + "/staging";
    fs::create_directories(watched);
    fs::create_directories(staging);

    app::window::TDirChange watch;
    std::vector<int> reports(static_cast<size_t>(files));  // file number -> how often it was reported
    int reported = 0;
    int unexpected = 0;
    int wrongTexts = 0;
    // Milliseconds from a file's last byte to its report, by the way it arrived (file number % 3).
    const char* const arrivalKinds[3] = {"written at once", "renamed in", "written slowly"};
    std::vector<double> latenciesMs[3];
    for (auto& latencies : latenciesMs) {
        latencies.reserve(static_cast<size_t>(files));
    }
    Arrivals arrivals(files);
    watch.SetOnChangeNew([&](const QString& fileName) {
        const std::string name = fileName.toStdString();
        const auto now = Clock::now();
        const int number = FileNumber(name, files);
        if (number < 0) {
            ++unexpected;
            return;
        }
        reported += reports[static_cast<size_t>(number)]++ == 0 ? 1 : 0;
        {
            std::lock_guard lock(arrivals.mutex);
            if (const auto& completedAt = arrivals.completed[static_cast<size_t>(number)]) {
                latenciesMs[number % 3].push_back(std::chrono::duration<double, std::milli>(now - *completedAt).count());
            }
        }
        if (app::ConvertDocument(document, watched + "/" + name, app::TextKind::Plain) != expectedText) {
            ++wrongTexts;
        }
        if (removeConverted) {
            fs::remove(watched + "/" + name);
        }
    });
    watch.SetOnChangeNewError([](const QString& name, const QString& message) {
        std::printf("error %s: %s\n", qUtf8Printable(name), qUtf8Printable(message));
    });
    QString stopped;
    watch.SetOnStopped([&](const QString& message) {
        stopped = message;
        QCoreApplication::exit(1);
    });
    watch.SetDirectory(QString::fromStdString(watched));
    if (!watch.SetActive(true)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(watch.LastError()));
        return 1;
    }

    const auto start = Clock::now();
    std::vector<long> samples;
    samples.reserve(static_cast<size_t>(duration.count()) / 10 + 100);
    samples.push_back(ResidentKiB());
    std::printf("%d files over %lld s into %s (poll %lld ms, settle %lld ms)%s\n", files,
                static_cast<long long>(duration.count()), watched.c_str(),
                static_cast<long long>(app::window::kPollInterval.count()),
                static_cast<long long>(app::window::kSettleTime.count()),
                removeConverted ? ", each removed once converted" : "");
    std::printf("%8s %10s %10s\n", "seconds", "reported", "RSS KiB");
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        samples.push_back(ResidentKiB());
        std::printf("%8lld %10d %10ld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count()),
                    reported, samples.back());
        std::fflush(stdout);
    });
    sampler.start(10000);

    std::thread writer(WriteFiles, watched, staging, pdf, files, duration, std::ref(arrivals));
    // Ends once every file is reported, or a while after the writer finished.
    QTimer finisher;
    std::optional<Clock::time_point> writerDoneAt;
    QObject::connect(&finisher, &QTimer::timeout, [&] {
        if (arrivals.done && !writerDoneAt) {
            writerDoneAt = Clock::now();
        }
        if (reported >= files ||
            (writerDoneAt && Clock::now() - *writerDoneAt > std::chrono::seconds(30))) {
            QCoreApplication::quit();
        }
    });
    finisher.start(100);
    application.exec();
    writer.join();
    // A last look: nothing may be reported a second time after everything arrived.
    QTimer::singleShot(app::window::kSettleTime + 2 * app::window::kPollInterval, [] { QCoreApplication::quit(); });
    if (stopped.isEmpty()) {
        application.exec();
    }
    samples.push_back(ResidentKiB());

    int missing = 0;
    int repeated = 0;
    for (const int count : reports) {
        missing += count == 0 ? 1 : 0;
        repeated += count > 1 ? 1 : 0;
    }
    const long settledRss = samples.size() > 2 ? samples[1] : samples.front();
    std::printf("files %d, reported %d, missing %d, reported more than once %d, wrong text %d, unexpected %d\n",
                files, reported, missing, repeated, wrongTexts, unexpected);
    for (int kind = 0; kind < 3; ++kind) {
        auto& latencies = latenciesMs[kind];
        std::sort(latencies.begin(), latencies.end());
        if (!latencies.empty()) {
            std::printf("report after the last byte, %s: median %.0f ms, worst %.0f ms\n", arrivalKinds[kind],
                        latencies[latencies.size() / 2], latencies.back());
        }
    }
    std::printf("RSS KiB: at start %ld, first sample %ld, largest %ld, at end %ld\n", samples.front(), settledRss,
                *std::max_element(samples.begin(), samples.end()), samples.back());
    if (!stopped.isEmpty()) {
        std::printf("watching stopped: %s\n", qUtf8Printable(stopped));
    }
    return missing == 0 && repeated == 0 && wrongTexts == 0 && unexpected == 0 && stopped.isEmpty() ? 0 : 1;
}
