/*
 * Answers the window's dialogs with Qt's static dialog functions. Each cancel becomes an empty
 * optional, so callers tell a choice from a cancel without looking at the returned text.
 */
#include "app/window/WindowDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace app::window {

std::optional<QStringList> QtWindowDialogs::OpenFiles(QWidget* parent, const QString& title, const QString& folder,
                                                       const QString& filter) {
    const QStringList files = QFileDialog::getOpenFileNames(parent, title, folder, filter);
    // getOpenFileNames returns an empty list on cancel, so a cancel gives nullopt here.
    if (files.isEmpty()) return std::nullopt;
    return files;
}

std::optional<QString> QtWindowDialogs::BrowseFolder(QWidget* parent, const QString& title, const QString& folder) {
    const QString chosen = QFileDialog::getExistingDirectory(parent, title, folder);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

void QtWindowDialogs::ShowError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QString(), text);
}

std::optional<QString> QtWindowDialogs::AskPassword(QWidget* parent, const QString& path, int attempt) {
    // The first attempt asks plainly, and any later attempt says the last password was refused;
    // only the file name is shown, not its folder.
    const QString prompt = attempt == 1
                               ? QObject::tr("%1 is protected by a password.\nPassword:").arg(QFileInfo(path).fileName())
                               : QObject::tr("The password was not accepted for %1.\nPassword:").arg(QFileInfo(path).fileName());
    bool accepted = false;
    const QString password =
        QInputDialog::getText(parent, QObject::tr("Password"), prompt, QLineEdit::Password, QString(), &accepted);
    // Testing accepted rather than the text keeps a cancel apart from an empty password, since OK
    // on an empty field returns an empty string.
    if (!accepted) return std::nullopt;
    return password;
}

bool QtWindowDialogs::ConfirmStopOnClose(QWidget* parent) {
    // No is the default button, so pressing Enter returns false.
    return QMessageBox::question(parent, QObject::tr("Export in progress"),
                                 QObject::tr("An export is in progress. Stop it after the current document and close?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace app::window
