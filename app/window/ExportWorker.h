#pragma once
// Converts one file of an export run on a thread of its own, so that the window keeps answering while a
// long document is read. The window starts one job at a time and hears of its end on its own thread.
// A password that an encrypted document needs is asked on the window's thread, while the worker waits.

#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/BatchDriver.h"

namespace app::window {

class ExportWorker : public QObject {
    Q_OBJECT

public:
    // Called on the window's thread; nothing stops the asking.
    using PasswordPrompt = std::function<std::optional<std::string>(const std::string& path, int attempt)>;

    // The document is used by the worker alone while a job runs.
    ExportWorker(kp::TkpPDFDocument& document, PasswordPrompt prompt, QObject* parent = nullptr);
    // Waits for a running job; a password question still open is answered with nothing.
    ~ExportWorker() override;

    // Starts the job; the window calls it only when no job is running.
    void Start(const ExportJob& job);
    bool Running() const { return thread_.joinable(); }

signals:
    // On the window's thread, once the job's thread has ended: the error's message, or converted.
    void Finished(bool converted, const QString& message);

private:
    std::optional<std::string> AskPassword(const std::string& path, int attempt);

    kp::TkpPDFDocument& document_;
    PasswordPrompt prompt_;
    std::thread thread_;

    std::mutex mutex_;
    std::condition_variable answered_;
    std::optional<std::optional<std::string>> answer_;
    bool abandoned_ = false;
};

}  // namespace app::window
