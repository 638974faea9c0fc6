#pragma once
// What the main window's source files share: path conversions and the two wrappers every handler and dialog
// goes through.

#include <QFile>
#include <QString>

#include <exception>
#include <string>

#include "app/FailureMessage.h"
#include "app/window/MainWindow.h"

namespace app::window {

// Paths are bytes on Linux: shown decoded, handed to the engine as they are.
inline QString Display(const std::string& path) { return QFile::decodeName(path.c_str()); }
inline std::string Bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

template <class Handler>
void TForm1::Guarded(Handler&& handler) {
    try {
        handler();
    } catch (...) {
        ShowError(QString::fromUtf8(CurrentFailureMessage()));
    }
}

template <class Dialog>
auto TForm1::Modal(Dialog&& dialog) {
    ++openDialogs_;
    struct Closed {
        TForm1& form;
        ~Closed() {
            if (--form.openDialogs_ == 0) form.DialogsClosed();
        }
    } closed{*this};
    return dialog(*options_.Dialogs);
}

}  // namespace app::window
