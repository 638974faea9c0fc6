#pragma once
// TDirChange: watches one folder and reports each regular file that arrives in it, once it is complete.
//
// Use (all on the GUI thread, where the component lives):
//     TDirChange watch;
//     watch.SetOnChangeNew([&](const QString& fileName) { ... watch.Directory() + fileName ... });
//     watch.SetOnStopped([&](const QString& message) { ... show message, monitor is off ... });
//     watch.SetDirectory(folder);
//     if (!watch.SetActive(true)) { ... show watch.LastError() ... }
//
// What it reports: every regular file (or link to one) that arrives in the folder itself, never what happens
// in its subfolders; the entries present at activation are not reported as they are then. A file still
// being written is reported once its size and modification time stay unchanged for the settle time; a file
// renamed into the folder with an older modification time is reported at once; a file replaced later (new
// size or time, also one present at activation) is reported again, as a new arrival; each arrival exactly
// once. It reports every kind of file: choosing the ".pdf" files is the caller's business. The name is
// decoded with QFile::decodeName (a name that is not valid UTF-8 does not survive the round trip to a path).
//
// How: a QFileSystemWatcher on the folder starts a scan at once; a QTimer poll (kPollInterval) is the safety
// net, since change notifications miss what other machines write to a network share and can overflow. Each
// scan lists the folder and feeds the one FolderSnapshot. A scan never runs inside another (a handler that
// opens a modal dialog lets the event loop run; the scan asked for meanwhile runs after the current one).
// Listing happens on the GUI thread: a folder on a network share that hangs holds up the window while it does.
//
// Notifications are plain callbacks, called only when set, on the GUI thread from the event loop (never
// from within SetActive or SetDirectory). The component records what it has seen and re-arms its watching
// before it calls OnChangeNew, so a handler that fails can neither stop the watching nor bring the same file
// again. An exception thrown by OnChangeNew is caught: the remaining files of the scan are still reported and
// the error goes to OnChangeNewError (file name, message); nothing escapes into Qt's event loop. A handler may
// deactivate the component (the rest of that scan is then not reported); to delete it from a handler, use
// deleteLater().

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/FolderListing.h"
#include "app/FolderSnapshot.h"

namespace app::window {

namespace msg {
// The watching failed or ended; %s is the folder. A reason may follow after ": ".
inline constexpr char kCannotWatch[] = "Cannot watch %s";
inline constexpr char kNoFolderChosen[] = "No folder chosen to watch";
inline constexpr char kUnknownError[] = "Unknown error";
}  // namespace msg

// The safety-net listing interval, and how long an arriving file must stay unchanged to count as complete.
inline constexpr std::chrono::milliseconds kPollInterval{2000};
inline constexpr std::chrono::milliseconds kSettleTime{1000};
// Listings that fail with a passing fault (an I/O error on a network share, no file descriptor free) are
// retried at every poll; after this many failures in a row, about ten seconds, the watching stops. A folder
// that is gone or closed to us (ListingFailureIsFinal) stops it at the first failure.
inline constexpr int kFailedScansBeforeStop = 5;

struct DirChangeOptions {
    std::chrono::milliseconds pollInterval = kPollInterval;
    std::chrono::milliseconds settleTime = kSettleTime;
    // Lists the folder (its name as bytes); tests put failing listings here.
    std::function<app::FolderListing(const std::string& folder)> listFolder = app::ListFolder;
};

class TDirChange : public QObject {
    Q_OBJECT
public:
    // The name of the new file, without a path (Directory() + fileName is its path).
    using ChangeNewHandler = std::function<void(const QString& fileName)>;
    // The watching ended by itself (the folder failed or disappeared): the component is inactive now.
    using StoppedHandler = std::function<void(const QString& message)>;
    // OnChangeNew threw for fileName; the watching goes on.
    using ChangeNewErrorHandler = std::function<void(const QString& fileName, const QString& message)>;

    explicit TDirChange(DirChangeOptions options = {}, QObject* parent = nullptr);
    ~TDirChange() override;

    // The watched folder. Activation appends "/" when it is missing. Setting another folder while active
    // restarts the watching on it, as SetActive(false) and SetActive(true) would, and returns what that
    // activation returned (false: the component is inactive, LastError() says why); otherwise returns true.
    QString Directory() const { return directory_; }
    bool SetDirectory(const QString& directory);

    bool Active() const { return active_; }
    // true: remembers the folder's entries as they are and starts watching; returns false, leaving the
    // component inactive, when there is no folder, or it does not exist, cannot be listed or cannot be
    // watched: LastError() says why ("Cannot watch /path/: No such file or directory"). Activating an active
    // component changes nothing. false: stops the watching; whatever arrived and was not reported yet is never
    // reported. Always returns true then.
    bool SetActive(bool active);
    // Why the last activation failed or the watching stopped by itself; empty after a successful activation.
    QString LastError() const { return lastError_; }

    void SetOnChangeNew(ChangeNewHandler handler) { onChangeNew_ = std::move(handler); }
    void SetOnStopped(StoppedHandler handler) { onStopped_ = std::move(handler); }
    void SetOnChangeNewError(ChangeNewErrorHandler handler) { onChangeNewError_ = std::move(handler); }

private:
    // Starts a scan from the event loop as soon as it is free (several triggers make one scan).
    void ScanSoon();
    // Lists the folder, records the arrivals, re-arms, then reports them.
    void Scan();
    void ReportArrivals(const std::vector<std::string>& names, unsigned generation);
    // Starts the change watch on the folder again when it lost it (the folder was replaced); false on failure.
    bool RearmWatcher();
    void ArmSettleCheck();
    // Deactivates, records message as LastError() and calls OnStopped.
    void StopWatching(const QString& message);
    QString CannotWatch(const QString& reason) const;
    void CallOnStopped(const QString& message);
    void CallOnChangeNewError(const QString& fileName, const QString& message);

    DirChangeOptions options_;
    QString directory_;
    bool active_ = false;
    QString lastError_;
    // Counts activations and deactivations: a report from before one belongs to a watching that is over.
    unsigned generation_ = 0;
    bool scanning_ = false;
    bool scanWanted_ = false;
    int failedScans_ = 0;
    app::FolderSnapshot snapshot_;
    QFileSystemWatcher watcher_;
    QTimer pollTimer_;
    QTimer settleTimer_;
    QTimer scanSoonTimer_;
    ChangeNewHandler onChangeNew_;
    StoppedHandler onStopped_;
    ChangeNewErrorHandler onChangeNewError_;
};

}  // namespace app::window
