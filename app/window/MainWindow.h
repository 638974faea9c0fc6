#pragma once
// TForm1: the desktop program's main window. It collects PDF files in a list (file dialog, whole folders,
// drag-and-drop), keeps the output folder and its check boxes' choices in the settings file, and
// runs the batch export over the list. Conversions run on a worker thread, one file at a time, so the window
// repaints, shows progress and can stop a run after the current document; every other effect of a run
// (status text, list item removed after its file, the error box) happens on the window's thread in the
// order the batch driver gives.

#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

#include "app/BatchDriver.h"
#include "app/ConversionWindow.h"
#include "app/FileList.h"
#include "app/Settings.h"
#include "app/window/FolderWatch.h"
#include "app/window/WindowDialogs.h"

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace app::window {

class ExportWorker;
class PathLabel;

namespace caption {
inline constexpr const char* kWindow = "Pagewren 1.1";
inline constexpr const char* kAddFolder = "Add Folder";
inline constexpr const char* kAddFile = "Add File";
inline constexpr const char* kDeleteSelection = "Delete selection";
inline constexpr const char* kClearList = "Clear List";
inline constexpr const char* kExport = "Export to PDF";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kOutputSetting = "Output Setting";
inline constexpr const char* kOutputFolder = "Output Folder";
inline constexpr const char* kSelectDirectory = "Select Directory";
inline constexpr const char* kMonitorFolder = "Monitor Folder";
inline constexpr const char* kMonitorMode = "Monitor Mode";
inline constexpr const char* kPreserveTextFormat = "Preserve Text Format";
inline constexpr const char* kAcceptAnyVersion = "Accept PDF 1.7 and later";
inline constexpr const char* kRepairDamaged = "Repair damaged documents";
inline constexpr const char* kUnicodeText = "Unicode text (UTF-8)";
inline constexpr const char* kDelete = "Delete";
inline constexpr const char* kSelectAll = "Select All";
inline constexpr const char* kOpenTitle = "Open PDF File Files";
inline constexpr const char* kOpenFilter = "PDF File (*.pdf)";
inline constexpr const char* kSelectFolderTitle = "Select Folder";
inline constexpr const char* kSelectExportFolderTitle = "Select Export Folder";
inline constexpr const char* kSelectWatchFolderTitle = "Select Watch Folder";
inline constexpr const char* kStartMonitor = "Start Monitor : ";
inline constexpr const char* kStopMonitor = "Stop Monitor";
inline constexpr const char* kRunStopped = "Export stopped: %d file(s) left in the list";
inline constexpr const char* kProgress = "%v of %m";
}  // namespace caption

// What the window is started with: where its settings live, who answers its dialogs, and how often the
// folder monitor looks at its folder.
struct FormOptions {
    SettingsLocation Settings;
    std::shared_ptr<IWindowDialogs> Dialogs;  // Qt's dialogs when empty
    DirChangeOptions Monitor;
};

class TForm1 : public QMainWindow, public IConversionWindow {
    Q_OBJECT

public:
    explicit TForm1(FormOptions options, QWidget* parent = nullptr);
    ~TForm1() override;

    // The batch export: converts the listed files from the top. Returns at once when a run is going on or
    // the list is empty; while a dialog is open the run starts when it closes.
    void ExportFiles();
    // Stops the running export after the current document; the files not converted stay listed.
    void CancelExport();
    // Adds a file to the list (made absolute; only regular files, each once). True when added.
    bool AddPath(const std::string& path);
    void LoadSettings();
    void SaveSettings();
    // Switches the folder monitor on (watching the folder chosen last) or off, and shows its state.
    void SetMonitor(bool on);
    // A new file in the watched folder: a PDF file is listed and, unless a run is going on, converted.
    void OnChangeNew(const QString& fileName);

    bool SettingsChanged() const { return settingsChanged_; }
    const FileList& Files() const { return files_; }

    // The window state the batch driver reads and changes.
    std::string OutputFolder() const override { return outputFolder_; }
    void SetOutputFolder(const std::string& folder) override { outputFolder_ = folder; }
    void ShowOutputFolder(const std::string& folder) override;
    bool Busy() const override { return busy_; }
    void SetBusy(bool busy) override;
    int FileCount() const override { return files_.Count(); }
    std::string FirstFilePath() const override { return files_.Path(0); }
    void DeleteFirstFile() override;
    bool PreserveTextFormat() const override;
    bool UnicodeText() const override;
    void SetExportEnabled(bool enabled) override;
    void SetStatusText(const std::string& text) override;
    void ShowPreview(const std::string& path) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectControls();
    void CentreOnScreen();

    // Handlers.
    void AddFolderClick();
    void AddFileClick();
    void DeleteSelection();
    void ClearList();
    void SelectDirectoryClick();
    void SelectionChanged();
    void MonitorModeClick();
    void MonitorStopped(const QString& message);
    // A line in the window's notice log: what went wrong while nobody was asked.
    void Notice(const QString& text);

    // The run, one job after another.
    // Starts a run; one the monitor starts goes on past a failing file.
    void StartRun(bool byMonitor);
    void StartNextJob();
    void JobFinished(bool converted, const QString& message);
    void FinishRun(bool completed);
    std::optional<std::string> AskPassword(const std::string& path, int attempt);

    // Every handler runs inside Guarded: an error never reaches Qt's event loop; its text is shown.
    template <class Handler>
    void Guarded(Handler&& handler);
    // Runs a dialog; while one is open no run starts and no error box opens on top of it.
    template <class Dialog>
    auto Modal(Dialog&& dialog);
    // Shows an error box now, or once the open dialog has closed.
    void ShowError(const QString& text);
    void DialogsClosed();

    FormOptions options_;
    std::unique_ptr<kp::TkpPDFDocument> document_;
    BatchDriver driver_;
    ExportWorker* worker_ = nullptr;
    TDirChange* watch_ = nullptr;

    std::string outputFolder_;
    bool busy_ = false;
    bool settingsChanged_ = false;
    FileList files_;

    // The run going on.
    ExportJob job_;
    int done_ = 0;
    bool monitorRun_ = false;
    bool jobArrivedAgain_ = false;  // the monitor saw a new version of the file being converted
    bool cancelRequested_ = false;
    bool closeRequested_ = false;

    int openDialogs_ = 0;
    bool runPending_ = false;
    bool pendingRunByMonitor_ = false;
    std::vector<QString> pendingErrors_;

    QPushButton* addFolderButton_ = nullptr;
    QPushButton* addFileButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QTreeWidget* fileList_ = nullptr;
    QAction* deleteAction_ = nullptr;  // the list's context menu "Delete"
    QLabel* preview_ = nullptr;
    QPushButton* selectDirectoryButton_ = nullptr;
    PathLabel* outputFolderLabel_ = nullptr;
    QPushButton* monitorButton_ = nullptr;
    PathLabel* monitorLabel_ = nullptr;
    QCheckBox* preserveTextFormat_ = nullptr;
    QCheckBox* acceptAnyVersion_ = nullptr;
    QCheckBox* repairDamaged_ = nullptr;
    QCheckBox* unicodeText_ = nullptr;
    QPlainTextEdit* notices_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* progressFile_ = nullptr;  // the file being converted
    QProgressBar* progress_ = nullptr;
};

}  // namespace app::window
