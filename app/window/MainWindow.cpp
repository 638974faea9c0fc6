/*
 * Builds the converter's main window and routes its events: the file list, the output folder, the
 * option check boxes, runs and the folder monitor. Button, key and drop handlers run inside
 * Guarded, so an exception becomes an error box. Dialogs run inside Modal, which counts them in
 * openDialogs_: while any is open, errors wait in pendingErrors_, and DialogsClosed shows them,
 * then starts a waiting run, once the last one closes. busy_ marks a run in progress. While it is
 * set, the handlers that change the list or the output folder return at once, and SetBusy disables
 * their controls.
 */
#include "app/window/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "app/PdfFiles.h"
#include "app/window/ExportWorker.h"
#include "app/window/FormSupport.h"
#include "app/window/PathLabel.h"
#include "platform/Exception.h"
#include "platform/Screen.h"

namespace app::window {

namespace {

// The caption doubles as tooltip, and BuildControls later uses it as the button's object name.
QPushButton* ImageButton(const QString& caption, QStyle::StandardPixmap icon, QWidget* parent) {
    auto* button = new QPushButton(parent->style()->standardIcon(icon), caption, parent);
    button->setToolTip(caption);
    return button;
}

}  // namespace

TForm1::TForm1(FormOptions options, QWidget* parent)
    : QMainWindow(parent),
      options_(std::move(options)),
      document_(std::make_unique<kp::TkpPDFDocument>()),
      driver_(*this, *document_),
      outputFolder_(BatchDriver::DefaultOutputFolder()) {
    // Without dialogs passed in through the options, the window uses the Qt ones.
    if (!options_.Dialogs) options_.Dialogs = std::make_shared<QtWindowDialogs>();
    document_->SetPixelsPerInch(pw::PixelsPerInch());
    document_->SetOpenAfterSave(false);
    document_->SetMergeOptions(kp::moIncludeOutlines | kp::moIncludeFormFields);
    document_->SetShowSetupDialog(true);
    document_->SetEMailAfterSave(false);
    // Parented to the window but deleted in the destructor, ahead of document_. Its prompt calls
    // AskPassword on the window's thread while the worker waits.
    worker_ = new ExportWorker(
        *document_, [this](const std::string& path, int attempt) { return AskPassword(path, attempt); }, this);
    // Finished arrives queued on the window's thread; JobFinished runs inside Guarded, so a
    // failure while finishing becomes an error box.
    connect(worker_, &ExportWorker::Finished, this,
            [this](bool converted, const QString& message) { Guarded([&] { JobFinished(converted, message); }); });
    // The monitor is off at every start.
    watch_ = new TDirChange(options_.Monitor, this);
    watch_->SetOnChangeNew([this](const QString& fileName) { Guarded([&] { OnChangeNew(fileName); }); });
    watch_->SetOnStopped([this](const QString& message) { Guarded([&] { MonitorStopped(message); }); });
    watch_->SetOnChangeNewError([this](const QString& fileName, const QString& message) {
        // Goes to the notice log line rather than to an error box.
        Notice(fileName + ": " + message);
    });

    setWindowTitle(caption::kWindow);
    BuildControls();
    ConnectControls();
    // Start-up: a drop target; the output folder shown; centred; the settings read; nothing changed yet.
    setAcceptDrops(true);
    // Shows the default folder first; LoadSettings replaces it when saved settings load.
    ShowOutputFolder(outputFolder_);
    CentreOnScreen();
    LoadSettings();
    settingsChanged_ = false;
}

TForm1::~TForm1() {
    // The worker finishes its job before the document it reads is freed.
    delete worker_;
    worker_ = nullptr;
}

void TForm1::BuildControls() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* buttons = new QHBoxLayout;
    addFolderButton_ = ImageButton(caption::kAddFolder, QStyle::SP_DirOpenIcon, central);
    addFileButton_ = ImageButton(caption::kAddFile, QStyle::SP_FileIcon, central);
    deleteButton_ = ImageButton(caption::kDeleteSelection, QStyle::SP_TrashIcon, central);
    clearButton_ = ImageButton(caption::kClearList, QStyle::SP_DialogResetButton, central);
    exportButton_ = ImageButton(caption::kExport, QStyle::SP_DialogSaveButton, central);
    cancelButton_ = ImageButton(caption::kCancel, QStyle::SP_BrowserStop, central);
    // Cancel is usable only during a run; SetBusy switches it.
    cancelButton_->setEnabled(false);
    for (QPushButton* button : {addFolderButton_, addFileButton_, deleteButton_, clearButton_}) buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(exportButton_);
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);

    auto* listRow = new QHBoxLayout;
    fileList_ = new QTreeWidget(central);
    fileList_->setColumnCount(2);
    fileList_->setHeaderLabels({tr("Name"), tr("Folder")});
    fileList_->setRootIsDecorated(false);
    fileList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fileList_->header()->setStretchLastSection(true);
    fileList_->setColumnWidth(0, 180);
    // The right-click menu shows the actions that ConnectControls adds to fileList_ (Delete,
    // Select All).
    fileList_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Lets eventFilter take Delete and the keypad keys before the list acts on them.
    fileList_->installEventFilter(this);
    listRow->addWidget(fileList_, 1);
    preview_ = new QLabel(central);
    preview_->setFixedWidth(150);
    preview_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    preview_->setWordWrap(true);
    preview_->setFrameShape(QFrame::StyledPanel);
    listRow->addWidget(preview_);
    layout->addLayout(listRow, 1);
    // What went wrong in runs the monitor started: a log line each, so that an unattended window never
    // piles up message boxes. Shown from the first line on.
    notices_ = new QPlainTextEdit(central);
    notices_->setReadOnly(true);
    // Keeps only the last 1000 lines; older ones drop off the top.
    notices_->setMaximumBlockCount(1000);
    notices_->setMaximumHeight(70);
    notices_->hide();
    layout->addWidget(notices_);

    auto* tabs = new QTabWidget(central);
    auto* page = new QWidget(tabs);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(caption::kOutputFolder, page), 0, 0);
    selectDirectoryButton_ = ImageButton(caption::kSelectDirectory, QStyle::SP_DirIcon, page);
    grid->addWidget(selectDirectoryButton_, 0, 1);
    outputFolderLabel_ = new PathLabel(page);
    grid->addWidget(outputFolderLabel_, 0, 2);
    grid->addWidget(new QLabel(caption::kMonitorFolder, page), 1, 0);
    monitorButton_ = ImageButton(caption::kMonitorMode, QStyle::SP_FileDialogContentsView, page);
    grid->addWidget(monitorButton_, 1, 1);
    monitorLabel_ = new PathLabel(page);
    monitorLabel_->setStyleSheet("color: red");
    monitorLabel_->hide();
    grid->addWidget(monitorLabel_, 1, 2);
    preserveTextFormat_ = new QCheckBox(caption::kPreserveTextFormat, page);
    grid->addWidget(preserveTextFormat_, 2, 0, 1, 2);
    unicodeText_ = new QCheckBox(caption::kUnicodeText, page);
    unicodeText_->setToolTip(tr("Writes the text of the characters as UTF-8, in reading order (with \"Preserve Text "
                                "Format\": as laid out on the page), a form feed after each page; documents of "
                                "any PDF version are read and damaged ones repaired"));
    grid->addWidget(unicodeText_, 3, 0, 1, 2);
    acceptAnyVersion_ = new QCheckBox(caption::kAcceptAnyVersion, page);
    acceptAnyVersion_->setToolTip(tr("Reads documents whose header says PDF 1.7 or 2.0 as PDF 1.6 documents; "
                                     "what they use beyond 1.6 is left unread"));
    grid->addWidget(acceptAnyVersion_, 2, 2);
    repairDamaged_ = new QCheckBox(caption::kRepairDamaged, page);
    repairDamaged_->setToolTip(tr("Reads documents whose cross-reference data are damaged (a wrong startxref, "
                                  "a truncated file) from the objects found in the file"));
    grid->addWidget(repairDamaged_, 3, 2);
    grid->setColumnStretch(2, 1);
    tabs->addTab(page, caption::kOutputSetting);
    layout->addWidget(tabs);
    setCentralWidget(central);

    status_ = new QLabel(this);
    status_->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(status_, 1);
    progressFile_ = new QLabel(this);
    progressFile_->setTextFormat(Qt::PlainText);
    progressFile_->hide();
    statusBar()->addPermanentWidget(progressFile_);
    progress_ = new QProgressBar(this);
    progress_->setFormat(caption::kProgress);
    progress_->setMaximumWidth(220);
    progress_->hide();
    statusBar()->addPermanentWidget(progress_);

    for (QPushButton* button : {addFolderButton_, addFileButton_, deleteButton_, clearButton_, exportButton_,
                                cancelButton_, selectDirectoryButton_, monitorButton_}) {
        // Each button is named after its caption, so findChild can locate it by that text; the
        // other controls get fixed names below.
        button->setObjectName(button->text());
    }
    fileList_->setObjectName("FileList");
    preview_->setObjectName("Preview");
    outputFolderLabel_->setObjectName("OutputFolderLabel");
    monitorLabel_->setObjectName("MonitorLabel");
    preserveTextFormat_->setObjectName("PreserveTextFormat");
    notices_->setObjectName("Notices");
    acceptAnyVersion_->setObjectName("AcceptAnyVersion");
    repairDamaged_->setObjectName("RepairDamaged");
    unicodeText_->setObjectName("UnicodeText");
    status_->setObjectName("Status");
    progress_->setObjectName("Progress");
    progressFile_->setObjectName("ProgressFile");
    resize(613, 378);
}

void TForm1::ConnectControls() {
    auto on = [this](QPushButton* button, void (TForm1::*handler)()) {
        // The member pointer is captured by value, so each connection calls its own handler,
        // always inside Guarded.
        connect(button, &QPushButton::clicked, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    on(addFolderButton_, &TForm1::AddFolderClick);
    on(addFileButton_, &TForm1::AddFileClick);
    on(deleteButton_, &TForm1::DeleteSelection);
    on(clearButton_, &TForm1::ClearList);
    on(exportButton_, &TForm1::ExportFiles);
    on(cancelButton_, &TForm1::CancelExport);
    on(selectDirectoryButton_, &TForm1::SelectDirectoryClick);
    on(monitorButton_, &TForm1::MonitorModeClick);
    monitorButton_->setCheckable(true);
    // clicked fires only for user clicks, not for setChecked, so LoadSettings filling the boxes
    // does not count as a change to save.
    connect(preserveTextFormat_, &QCheckBox::clicked, this, [this] { settingsChanged_ = true; });
    connect(acceptAnyVersion_, &QCheckBox::clicked, this, [this] { settingsChanged_ = true; });
    connect(repairDamaged_, &QCheckBox::clicked, this, [this] { settingsChanged_ = true; });
    connect(unicodeText_, &QCheckBox::clicked, this, [this] { settingsChanged_ = true; });
    connect(fileList_, &QTreeWidget::itemSelectionChanged, this, [this] { Guarded([&] { SelectionChanged(); }); });

    // Kept in a member so SetBusy can disable it along with the buttons; Select All stays usable
    // during a run.
    deleteAction_ = new QAction(caption::kDelete, fileList_);
    connect(deleteAction_, &QAction::triggered, this, [this] { Guarded([&] { DeleteSelection(); }); });
    auto* selectAllAction = new QAction(caption::kSelectAll, fileList_);
    connect(selectAllAction, &QAction::triggered, fileList_, &QTreeWidget::selectAll);
    fileList_->addAction(deleteAction_);
    fileList_->addAction(selectAllAction);
}

void TForm1::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the window keeps its place.
    if (screen == nullptr) return;
    const QRect area = screen->geometry();
    move((area.width() - width()) / 2, (area.height() - height()) / 2);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Focus moves to Add File only on a show the program asked for, not on one the window system
    // sends.
    if (!event->spontaneous()) addFileButton_->setFocus();
}

// ---- Settings

void TForm1::LoadSettings() {
    // Used if nothing loads: the current output folder, text format preserved, any version and
    // repair off. Any field not listed keeps its own default.
    SettingsValues values{outputFolder_, true, false, false};
    // The folder is taken only on success, but the check boxes are set from values either way.
    if (app::LoadSettings(options_.Settings, values)) {
        outputFolder_ = values.OutputFolder;
        ShowOutputFolder(outputFolder_);
    }
    preserveTextFormat_->setChecked(values.FormatText);
    acceptAnyVersion_->setChecked(values.AcceptAnyVersion);
    repairDamaged_->setChecked(values.RepairDamaged);
    unicodeText_->setChecked(values.UnicodeText);
}

void TForm1::SaveSettings() {
    app::SaveSettings(options_.Settings,
                      {outputFolder_, preserveTextFormat_->isChecked(), acceptAnyVersion_->isChecked(),
                       repairDamaged_->isChecked(), unicodeText_->isChecked()});
}

// ---- The file list

bool TForm1::AddPath(const std::string& path) {
    // Add returns the path as listed, or empty when it did not add it. Then no row is made, so the
    // list rows and files_ stay in step.
    const std::string listed = files_.Add(path);
    if (listed.empty()) return false;
    const QFileInfo info(Display(listed));
    auto* item = new QTreeWidgetItem(fileList_, {info.fileName(), info.path()});
    // The raw bytes are kept in the item because the displayed name may not convert back to the
    // same path.
    item->setData(0, Qt::UserRole, QByteArray::fromStdString(listed));
    item->setToolTip(0, Display(listed));
    return true;
}

void TForm1::AddFileClick() {
    // The list handlers return during a run even though their controls are disabled, because the
    // keypad keys and drops still reach them.
    if (busy_) return;
    const std::optional<QStringList> chosen = Modal([&](IWindowDialogs& dialogs) {
        return dialogs.OpenFiles(this, caption::kOpenTitle, QDir::currentPath(), caption::kOpenFilter);
    });
    if (!chosen) return;
    for (const QString& file : *chosen) AddPath(Bytes(file));
}

void TForm1::AddFolderClick() {
    if (busy_) return;
    const std::optional<QString> folder = Modal([&](IWindowDialogs& dialogs) {
        return dialogs.BrowseFolder(this, caption::kSelectFolderTitle, Display(outputFolderLabel_->Path()));
    });
    settingsChanged_ = true;
    if (!folder) return;
    // Each path found goes through AddPath, so a refused one leaves no row.
    for (const std::string& file : FindPdfFiles(Bytes(*folder))) AddPath(file);
}

void TForm1::DeleteSelection() {
    if (busy_) return;
    std::vector<int> rows;
    for (QTreeWidgetItem* item : fileList_->selectedItems()) rows.push_back(fileList_->indexOfTopLevelItem(item));
    // Descending order keeps the rows still to be taken valid after each removal, and
    // files_.Remove gets the same order. For rows {1,3}: row 3 is taken, then row 1.
    std::sort(rows.rbegin(), rows.rend());
    files_.Remove(rows);
    for (int row : rows) delete fileList_->takeTopLevelItem(row);
}

void TForm1::ClearList() {
    if (busy_) return;
    files_.Clear();
    fileList_->clear();
}

void TForm1::SelectionChanged() {
    const QList<QTreeWidgetItem*> selected = fileList_->selectedItems();
    if (selected.isEmpty() || busy_) return;
    // Previews the first item selectedItems() returns; nothing changes during a run or when the
    // selection empties.
    ShowPreview(selected.front()->data(0, Qt::UserRole).toByteArray().toStdString());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fileList_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool keypad = key->modifiers().testFlag(Qt::KeypadModifier);
        // Delete or keypad minus removes the selection; returning true keeps the list from acting
        // on the key as well.
        if (key->key() == Qt::Key_Delete || (keypad && key->key() == Qt::Key_Minus)) {
            Guarded([&] { DeleteSelection(); });
            return true;
        }
        // Keypad plus opens the file dialog, as the Add File button does.
        if (keypad && key->key() == Qt::Key_Plus) {
            Guarded([&] { AddFileClick(); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // While a run goes on the list does not change.
    if (!busy_ && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    Guarded([&] {
        // Checked again because a run may have started between the drag entering and the drop.
        if (busy_) return;
        for (const QUrl& url : event->mimeData()->urls()) {
            if (!url.isLocalFile()) continue;
            const std::string path = Bytes(url.toLocalFile());
            if (IsPdfName(path)) AddPath(path);
        }
    });
    event->acceptProposedAction();
}

// ---- Output folder

void TForm1::SelectDirectoryClick() {
    if (busy_) return;
    const std::optional<QString> folder = Modal([&](IWindowDialogs& dialogs) {
        return dialogs.BrowseFolder(this, caption::kSelectExportFolderTitle, Display(outputFolderLabel_->Path()));
    });
    settingsChanged_ = true;
    if (!folder) return;
    outputFolder_ = Bytes(*folder);
    // Ends the folder with "/" so file names can be appended: "/home/out" becomes "/home/out/".
    if (outputFolder_.empty() || outputFolder_.back() != '/') outputFolder_ += '/';
    ShowOutputFolder(outputFolder_);
}

void TForm1::ShowOutputFolder(const std::string& folder) { outputFolderLabel_->SetPath(folder); }

// ---- The window state of a run

void TForm1::SetBusy(bool busy) {
    busy_ = busy;
    // These controls are off during a run; Export and the monitor button are not touched here.
    for (QWidget* control : std::initializer_list<QWidget*>{addFolderButton_, addFileButton_, deleteButton_, clearButton_,
                                                            selectDirectoryButton_, preserveTextFormat_,
                                                            acceptAnyVersion_, repairDamaged_, unicodeText_}) {
        control->setEnabled(!busy);
    }
    deleteAction_->setEnabled(!busy);
    cancelButton_->setEnabled(busy);
    progress_->setVisible(busy);
    progressFile_->setVisible(busy);
}

void TForm1::DeleteFirstFile() {
    // files_ and the list lose row 0 together, keeping them in step as AddPath and DeleteSelection
    // do.
    files_.Remove({0});
    delete fileList_->takeTopLevelItem(0);
}

bool TForm1::PreserveTextFormat() const { return preserveTextFormat_->isChecked(); }

bool TForm1::UnicodeText() const { return unicodeText_->isChecked(); }

void TForm1::SetExportEnabled(bool enabled) { exportButton_->setEnabled(enabled); }

void TForm1::SetStatusText(const std::string& text) { status_->setText(Display(text)); }

void TForm1::ShowPreview(const std::string& path) {
    const QFileInfo info(Display(path));
    preview_->setText(QString("%1\n\n%2\n\n%3")
                          .arg(info.fileName(), info.path(), QLocale().formattedDataSize(info.size())));
    preview_->setToolTip(Display(path));
}

// ---- Errors and dialogs

void TForm1::ShowError(const QString& text) {
    // While any dialog is open, the error waits in pendingErrors_, so boxes never stack;
    // DialogsClosed shows it later.
    if (openDialogs_ > 0) {
        pendingErrors_.push_back(text);
        return;
    }
    // Goes through Modal, so this box counts as open itself and errors raised meanwhile wait
    // behind it.
    Modal([&](IWindowDialogs& dialogs) {
        dialogs.ShowError(this, text);
        return 0;
    });
}

void TForm1::DialogsClosed() {
    if (pendingErrors_.empty() && !runPending_) return;
    // After the closing dialog's handler has returned: one error box at a time, then a waiting run.
    QTimer::singleShot(0, this, [this] {
        Guarded([&] {
            // Another dialog opened before the timer fired; its closing calls DialogsClosed again.
            if (openDialogs_ > 0) return;
            if (!pendingErrors_.empty()) {
                const QString text = pendingErrors_.front();
                pendingErrors_.erase(pendingErrors_.begin());
                // This box's own close calls DialogsClosed, which schedules the next error, so
                // waiting errors come one box at a time in the order raised.
                return ShowError(text);
            }
            // The run that waited for the dialogs starts now, with the flag recorded for it.
            if (runPending_) StartRun(pendingRunByMonitor_);
        });
    });
}

// ---- Closing

void TForm1::closeEvent(QCloseEvent* event) {
    // During a run the window never closes at once; the user is asked whether to stop.
    if (busy_) {
        event->ignore();
        // A stop was already asked for, so later close attempts are ignored until the run ends.
        if (closeRequested_) return;
        const bool stop = Modal([&](IWindowDialogs& dialogs) { return dialogs.ConfirmStopOnClose(this); });
        // busy_ is read again because the run may have ended while the dialog was open. If it is
        // still busy, the run is cancelled and the close remembered. If it is done, the close is
        // repeated from the event loop after this event returns.
        if (stop && busy_) {
            closeRequested_ = true;
            CancelExport();
        } else if (stop) {
            QTimer::singleShot(0, this, &QWidget::close);
        }
        return;
    }
    // The monitor's timers and watcher are stopped before the window goes away.
    watch_->SetActive(false);
    if (settingsChanged_) {
        Guarded([&] { SaveSettings(); });
        // Cleared whether saving succeeded or not: a failure shows an error box through Guarded,
        // and the window still closes.
        settingsChanged_ = false;
    }
    event->accept();
}

}  // namespace app::window
