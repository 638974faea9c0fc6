// The export run of the main window: one job after another on the worker thread.
#include "app/window/MainWindow.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "app/window/ExportWorker.h"
#include "app/window/FormSupport.h"
#include "platform/Exception.h"

namespace app::window {

void TForm1::ExportFiles() { StartRun(false); }

void TForm1::StartRun(bool byMonitor) {
    if (busy_) return;
    // A run never starts under an open dialog: it starts when the dialog has closed.
    if (openDialogs_ > 0) {
        if (!runPending_) pendingRunByMonitor_ = byMonitor;
        runPending_ = true;
        return;
    }
    runPending_ = false;
    if (!driver_.BeginRun()) return;
    done_ = 0;
    cancelRequested_ = false;
    monitorRun_ = byMonitor;
    StartNextJob();
}

void TForm1::StartNextJob() {
    if (FileCount() == 0 || cancelRequested_) return FinishRun(FileCount() == 0);
    job_ = driver_.NextJob();
    progress_->setRange(0, done_ + FileCount());
    progress_->setValue(done_);
    progressFile_->setText(QFileInfo(Display(job_.Path)).fileName());
    progressFile_->setToolTip(Display(job_.Path));
    // No job runs now, so the document may be set up for the next one. The Unicode kind reads documents of
    // any version and repairs damaged ones whatever the two boxes say.
    const bool unicode = job_.Kind == TextKind::Unicode;
    document_->SetAcceptAnyVersion(unicode || acceptAnyVersion_->isChecked());
    document_->SetRepairDamaged(unicode || repairDamaged_->isChecked());
    worker_->Start(job_);
}

void TForm1::JobFinished(bool converted, const QString& message) {
    driver_.FinishJob(job_, converted);
    ++done_;
    if (jobArrivedAgain_) {
        jobArrivedAgain_ = false;
        AddPath(job_.Path);
    }
    if (!converted && monitorRun_) {
        // Nobody may be there to answer a box: the error is logged and the run goes on.
        Notice(Display(job_.Path) + ": " + message);
    } else if (!converted) {
        // The run ends at the first error: the window is usable again before the error is shown.
        FinishRun(false);
        return ShowError(Display(job_.Path) + ": " + message);
    }
    StartNextJob();
}

void TForm1::FinishRun(bool completed) {
    const bool stopped = !completed && cancelRequested_;
    driver_.EndRun(completed);
    if (stopped) SetStatusText(pw::FillMessage(caption::kRunStopped, FileCount()));
    cancelRequested_ = false;
    if (closeRequested_) QTimer::singleShot(0, this, &QWidget::close);
}

void TForm1::CancelExport() {
    if (!busy_) return;
    cancelRequested_ = true;
    cancelButton_->setEnabled(false);
}

std::optional<std::string> TForm1::AskPassword(const std::string& path, int attempt) {
    // A run the monitor started asks nobody: a dialog would hold up every file after this one until someone
    // came by. The document becomes that file's error, logged like any other.
    if (monitorRun_) return std::nullopt;
    std::optional<QString> password =
        Modal([&](IWindowDialogs& dialogs) { return dialogs.AskPassword(this, Display(path), attempt); });
    if (!password) return std::nullopt;
    return password->toStdString();
}

}  // namespace app::window
