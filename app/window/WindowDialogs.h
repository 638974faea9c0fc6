#pragma once
// Every dialog and message box the window opens, behind one interface: the program uses Qt's standard
// dialogs, tests answer them without a click (a real modal dialog would wait for ever offscreen).

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace app::window {

class IWindowDialogs {
public:
    virtual ~IWindowDialogs() = default;

    // Open-file dialog, several files selectable: the chosen files in the dialog's order, or nothing when
    // cancelled.
    virtual std::optional<QStringList> OpenFiles(QWidget* parent, const QString& title, const QString& folder,
                                                 const QString& filter) = 0;
    // Folder-browse dialog: the chosen folder (no trailing "/"), or nothing when cancelled.
    virtual std::optional<QString> BrowseFolder(QWidget* parent, const QString& title, const QString& folder) = 0;
    // A message box with an error's text.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // Asks for the password of an encrypted document; nothing when the user cancels. attempt counts from 1.
    virtual std::optional<QString> AskPassword(QWidget* parent, const QString& path, int attempt) = 0;
    // Closing during a run: true when the user wants the run stopped and the window closed.
    virtual bool ConfirmStopOnClose(QWidget* parent) = 0;
};

// Qt's standard dialogs.
class QtWindowDialogs : public IWindowDialogs {
public:
    std::optional<QStringList> OpenFiles(QWidget* parent, const QString& title, const QString& folder,
                                         const QString& filter) override;
    std::optional<QString> BrowseFolder(QWidget* parent, const QString& title, const QString& folder) override;
    void ShowError(QWidget* parent, const QString& text) override;
    std::optional<QString> AskPassword(QWidget* parent, const QString& path, int attempt) override;
    bool ConfirmStopOnClose(QWidget* parent) override;
};

}  // namespace app::window
