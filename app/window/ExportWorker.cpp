/*
 * Runs one conversion job on its own thread and reports its end through a queued call back to the
 * object's thread. When a password is needed, the request is posted to that thread while the
 * worker blocks on answered_. mutex_ guards answer_ and abandoned_, and the destructor sets
 * abandoned_ before it wakes the waiters and joins.
 */
#include "app/window/ExportWorker.h"

#include <QMetaObject>

#include "app/FailureMessage.h"

namespace app::window {

ExportWorker::ExportWorker(kp::TkpPDFDocument& document, PasswordPrompt prompt, QObject* parent)
    : QObject(parent), document_(document), prompt_(std::move(prompt)) {}

ExportWorker::~ExportWorker() {
    {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    answered_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ExportWorker::Start(const ExportJob& job) {
    thread_ = std::thread([this, job] {
        bool converted = false;
        std::string message;
        try {
            BatchDriver::ConvertJob(document_, job, [this, &job](int attempt) { return AskPassword(job.Path, attempt); });
            converted = true;
        } catch (...) {
            message = CurrentFailureMessage();
        }
        const QString text = QString::fromUtf8(message);
        // Queued to this object: dropped, with nothing left to report to, when the worker is gone.
        QMetaObject::invokeMethod(
            this,
            [this, converted, text] {
                // This runs only after the job's work is done, so the join waits just for the
                // thread's last steps and Running() is already false when Finished is seen.
                if (thread_.joinable()) thread_.join();
                emit Finished(converted, text);
            },
            Qt::QueuedConnection);
    });
}

std::optional<std::string> ExportWorker::AskPassword(const std::string& path, int attempt) {
    std::unique_lock lock(mutex_);
    if (abandoned_) return std::nullopt;
    answer_.reset();
    QMetaObject::invokeMethod(
        this,
        [this, path, attempt] {
            std::optional<std::string> answer = prompt_ ? prompt_(path, attempt) : std::nullopt;
            {
                std::lock_guard inner(mutex_);
                answer_ = std::move(answer);
            }
            answered_.notify_all();
        },
        Qt::QueuedConnection);
    // The outer optional marks that the prompt has answered at all, so a declined prompt (an empty
    // inner answer) still ends the wait.
    answered_.wait(lock, [this] { return answer_.has_value() || abandoned_; });
    if (!answer_) return std::nullopt;
    return *answer_;
}

}  // namespace app::window
