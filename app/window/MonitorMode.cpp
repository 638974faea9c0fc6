// The main window's monitor mode: the watched folder, its state on screen, and the files that arrive.
#include "app/window/MainWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>

#include "app/PdfFiles.h"
#include "app/window/FormSupport.h"
#include "app/window/PathLabel.h"

namespace app::window {

void TForm1::MonitorModeClick() {
    if (watch_->Active()) return SetMonitor(false);
    const std::optional<QString> folder = Modal([&](IWindowDialogs& dialogs) {
        return dialogs.BrowseFolder(this, caption::kSelectWatchFolderTitle, Display(outputFolderLabel_->Path()));
    });
    if (!folder) {
        monitorButton_->setChecked(false);  // cancelled: nothing changes
        return;
    }
    watch_->SetDirectory(*folder);
    monitorLabel_->SetPath(Bytes(*folder));
    SetMonitor(true);
}

void TForm1::SetMonitor(bool on) {
    // The display follows what is watched, not what was asked for: a folder that cannot be watched says so.
    const bool watching = watch_->SetActive(on) && on;
    monitorLabel_->setVisible(watching);
    if (watching) {
        SetStatusText(caption::kStartMonitor + Bytes(watch_->Directory()));
    } else if (on) {
        SetStatusText(Bytes(watch_->LastError()));
    } else {
        SetStatusText(caption::kStopMonitor);
    }
    monitorButton_->setChecked(watching);
    monitorButton_->update();
}

void TForm1::MonitorStopped(const QString& message) {
    monitorLabel_->hide();
    monitorButton_->setChecked(false);
    status_->setText(message);
}

void TForm1::OnChangeNew(const QString& fileName) {
    const std::string path = Bytes(watch_->Directory() + fileName);
    if (!IsPdfName(path)) return;
    // A new version of the file being converted now is listed again once that conversion ends; a file
    // listed and not started yet is read as it is when its turn comes.
    if (busy_ && path == job_.Path) jobArrivedAgain_ = true;
    AddPath(path);
    // During a run the file is listed and the run converts it after the files before it.
    if (!busy_) StartRun(true);
}

void TForm1::Notice(const QString& text) {
    notices_->appendPlainText(QTime::currentTime().toString("HH:mm:ss ") + text);
    notices_->show();
}

}  // namespace app::window
