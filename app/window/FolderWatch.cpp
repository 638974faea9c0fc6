/*
 * Implements the folder watch. Three triggers lead to Scan: the change notification through a
 * zero-delay single-shot timer, the poll timer and the settle timer. Scan lists the folder, feeds
 * snapshot_ and only then hands the arrivals to the handlers. generation_ changes with every
 * activation and deactivation, and each scan keeps the value it started with, so names from a
 * watching that a handler ended are dropped. scanning_ and scanWanted_ keep scans from nesting,
 * and QPointer guards notice a handler that deletes the object.
 */
#include "app/window/FolderWatch.h"

#include <QFile>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <exception>

namespace app::window {

namespace {

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

TDirChange::TDirChange(DirChangeOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)), snapshot_(options_.settleTime) {
    pollTimer_.setInterval(options_.pollInterval);
    settleTimer_.setSingleShot(true);
    // A precise timer, so the settle check does not fire before the moment snapshot_ named.
    settleTimer_.setTimerType(Qt::PreciseTimer);
    scanSoonTimer_.setSingleShot(true);
    // While this zero-interval timer is pending it absorbs further change signals (see ScanSoon).
    scanSoonTimer_.setInterval(0);
    connect(&pollTimer_, &QTimer::timeout, this, &TDirChange::Scan);
    connect(&settleTimer_, &QTimer::timeout, this, &TDirChange::Scan);
    connect(&scanSoonTimer_, &QTimer::timeout, this, &TDirChange::Scan);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &TDirChange::ScanSoon);
}

TDirChange::~TDirChange() = default;

bool TDirChange::SetDirectory(const QString& directory) {
    // An active component has had "/" appended, so "/data/in" counts as the same folder as a
    // watched "/data/in/".
    if (directory == directory_ || (active_ && directory + QLatin1Char('/') == directory_)) {
        return true;
    }
    const bool wasActive = active_;
    // An inactive component only stores the name and returns true; an active one is restarted on
    // the new folder.
    SetActive(false);
    directory_ = directory;
    return !wasActive || SetActive(true);
}

QString TDirChange::CannotWatch(const QString& reason) const {
    const QString text = QString::fromUtf8(msg::kCannotWatch).replace(QLatin1String("%s"), directory_);
    return reason.isEmpty() ? text : text + QLatin1String(": ") + reason;
}

bool TDirChange::SetActive(bool active) {
    if (active == active_) {
        return true;
    }
    // Either change of state starts a new generation, so a running Scan or ReportArrivals can tell
    // that its watching has ended.
    ++generation_;
    if (!active) {
        active_ = false;
        pollTimer_.stop();
        settleTimer_.stop();
        scanSoonTimer_.stop();
        if (!watcher_.directories().isEmpty()) {
            watcher_.removePaths(watcher_.directories());
        }
        return true;
    }
    if (directory_.isEmpty()) {
        lastError_ = QString::fromUtf8(msg::kNoFolderChosen);
        return false;
    }
    if (!directory_.endsWith(QLatin1Char('/'))) {
        directory_ += QLatin1Char('/');
    }
    // The first listing both proves the folder readable and becomes the baseline, so the entries
    // present now are not reported as they are.
    const app::FolderListing listing = options_.listFolder(QFile::encodeName(directory_).toStdString());
    if (!listing.Complete()) {
        lastError_ = CannotWatch(ErrorText(listing.error));
        return false;
    }
    if (!watcher_.addPath(directory_)) {
        lastError_ = CannotWatch(QString());
        return false;
    }
    // State is set only once everything has succeeded; on each early return above, active_ stays
    // false and lastError_ says why.
    snapshot_.Start(listing, std::chrono::system_clock::now());
    lastError_.clear();
    failedScans_ = 0;
    scanWanted_ = false;
    active_ = true;
    pollTimer_.start();
    return true;
}

void TDirChange::ScanSoon() {
    // A pending timer already covers this request, so a burst of directoryChanged signals gives
    // one scan.
    if (active_ && !scanSoonTimer_.isActive()) {
        scanSoonTimer_.start();
    }
}

void TDirChange::Scan() {
    if (!active_) {
        return;
    }
    if (scanning_) {
        scanWanted_ = true;  // a handler is running its own event loop: scan again once this scan is over
        return;
    }
    const QPointer<TDirChange> alive(this);
    const unsigned generation = generation_;
    scanning_ = true;
    std::vector<std::string> arrivals;
    bool rearmed = true;
    try {
        const app::FolderListing listing = options_.listFolder(QFile::encodeName(directory_).toStdString());
        if (!listing.Complete()) {
            // Cleared on each early return, since otherwise every later scan would only set
            // scanWanted_.
            scanning_ = false;
            ++failedScans_;
            // With the defaults, five failed polls two seconds apart (about ten seconds) stop the
            // watching; one complete listing resets the count.
            if (app::ListingFailureIsFinal(listing.error) || failedScans_ >= kFailedScansBeforeStop) {
                StopWatching(CannotWatch(ErrorText(listing.error)));
            }
            return;
        }
        failedScans_ = 0;
        arrivals = snapshot_.Observe(listing, std::chrono::system_clock::now());
        rearmed = RearmWatcher();
        ArmSettleCheck();
    } catch (const std::exception& error) {
        scanning_ = false;
        StopWatching(CannotWatch(QString::fromLocal8Bit(error.what())));
        return;
    }
    // scanning_ is still true here, so a scan triggered from a handler's own event loop waits,
    // through scanWanted_, until this one is over.
    ReportArrivals(arrivals, generation);
    if (!alive) {
        return;
    }
    scanning_ = false;
    // A lost watcher stops the watching only if no handler has already deactivated or restarted
    // it; a restart sets up its own watcher.
    if (!rearmed && active_ && generation_ == generation) {
        StopWatching(CannotWatch(QString()));
        return;
    }
    if (scanWanted_) {
        scanWanted_ = false;
        ScanSoon();
    }
}

void TDirChange::ReportArrivals(const std::vector<std::string>& names, unsigned generation) {
    const QPointer<TDirChange> alive(this);
    for (const std::string& name : names) {
        if (!alive || !active_ || generation_ != generation) {
            return;  // deactivated (or deleted) by a handler: the rest belongs to a watching that is over
        }
        if (!onChangeNew_) {
            continue;
        }
        const QString fileName = QFile::decodeName(QByteArray::fromStdString(name));
        QString failure;
        try {
            // A copy: the handler may set another handler while it runs.
            const ChangeNewHandler handler = onChangeNew_;
            handler(fileName);
        } catch (const std::exception& error) {
            failure = QString::fromLocal8Bit(error.what());
            if (failure.isEmpty()) {
                failure = QString::fromUtf8(msg::kUnknownError);
            }
        } catch (...) {
            failure = QString::fromUtf8(msg::kUnknownError);
        }
        // failure stays null when the handler returned normally; no error is reported once the
        // object is gone.
        if (!failure.isNull() && alive) {
            CallOnChangeNewError(fileName, failure);
        }
    }
}

bool TDirChange::RearmWatcher() {
    return watcher_.directories().contains(directory_) || watcher_.addPath(directory_);
}

void TDirChange::ArmSettleCheck() {
    const auto due = snapshot_.NextSettleCheck();
    if (!due) {
        settleTimer_.stop();
        return;
    }
    // Rounds up to whole milliseconds and adds one, so the timer fires just after the due time:
    // 2.3 ms left gives 3 + 1 = 4 ms, and a time already past gives 1 ms.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - std::chrono::system_clock::now());
    settleTimer_.start(std::max(wait, std::chrono::milliseconds(0)) + std::chrono::milliseconds(1));
}

void TDirChange::StopWatching(const QString& message) {
    // SetActive(false) leaves lastError_ alone, so the message is recorded after it, and OnStopped
    // sees an inactive component.
    SetActive(false);
    lastError_ = message;
    CallOnStopped(message);
}

void TDirChange::CallOnStopped(const QString& message) {
    if (!onStopped_) {
        return;
    }
    try {
        // A copy, so the handler may replace itself while it runs; nothing it throws reaches Qt's
        // event loop.
        const StoppedHandler handler = onStopped_;
        handler(message);
    } catch (...) {
        qWarning("Folder watch: the handler of a stopped watching failed");
    }
}

void TDirChange::CallOnChangeNewError(const QString& fileName, const QString& message) {
    if (!onChangeNewError_) {
        // With no error handler set, the failure still goes to the log.
        qWarning("Folder watch: %s: %s", qUtf8Printable(fileName), qUtf8Printable(message));
        return;
    }
    try {
        const ChangeNewErrorHandler handler = onChangeNewError_;
        handler(fileName, message);
    } catch (...) {
        qWarning("Folder watch: the error handler failed for %s", qUtf8Printable(fileName));
    }
}

}  // namespace app::window
