#pragma once
// Dialogs answered by the test, and helpers to drive the main window on the offscreen platform.

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/DocumentConversion.h"
#include "app/window/MainWindow.h"
#include "app/window/WindowDialogs.h"
#include "platform/Screen.h"

namespace app::window::test {

// Every dialog answered from a queue of prepared answers (nothing left: cancelled), with a log of the calls.
struct FakeDialogs : IWindowDialogs {
    std::optional<QStringList> OpenFiles(QWidget*, const QString& title, const QString& folder,
                                         const QString& filter) override {
        log.push_back("open " + title + " | " + folder + " | " + filter);
        return Next(openAnswers);
    }
    std::optional<QString> BrowseFolder(QWidget*, const QString& title, const QString& folder) override {
        log.push_back("browse " + title + " | " + folder);
        if (whileOpen) whileOpen();
        return Next(folderAnswers);
    }
    void ShowError(QWidget*, const QString& text) override {
        errors.push_back(text);
        if (onError) onError(text);
    }
    std::optional<QString> AskPassword(QWidget*, const QString& path, int attempt) override {
        log.push_back("password " + path + " " + QString::number(attempt));
        if (whileAsked) whileAsked();
        return Next(passwords);
    }
    bool ConfirmStopOnClose(QWidget*) override {
        log.push_back("confirm close");
        return confirmClose;
    }

    template <class T>
    static std::optional<T> Next(std::deque<std::optional<T>>& answers) {
        std::optional<T> answer;
        if (!answers.empty()) {
            answer.swap(answers.front());
            answers.pop_front();
        }
        return answer;
    }

    std::deque<std::optional<QStringList>> openAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    std::deque<std::optional<QString>> passwords;
    bool confirmClose = true;
    std::function<void()> whileOpen;                 // runs while a folder dialog is open
    std::function<void()> whileAsked;                // runs while a conversion waits for a password
    std::function<void(const QString&)> onError;     // runs while an error box is open
    std::vector<QString> log;
    std::vector<QString> errors;
};

inline QPushButton* Button(TForm1& form, const char* caption) { return form.findChild<QPushButton*>(caption); }

// Waits, with a bound, for the run to end.
inline bool WaitIdle(TForm1& form, int milliseconds = 60000) {
    return QTest::qWaitFor([&] { return !form.Busy(); }, milliseconds);
}

// The Unicode text of a document as the command line writes it (what `pagewren-cli --unicode --layout` or
// `--reading` calls): the default UnicodeOutput in the given mode, documents of any version read and damaged
// ones repaired, as the window's "Unicode text (UTF-8)" box does.
inline std::string UnicodeFileText(const std::string& pdf, kp::unicode::UnicodeMode mode) {
    kp::TkpPDFDocument document;
    document.SetPixelsPerInch(pw::PixelsPerInch());
    document.SetAcceptAnyVersion(true);
    document.SetRepairDamaged(true);
    UnicodeOutput output;
    output.Mode = mode;
    return ConvertDocument(document, pdf, TextKind::Unicode, {}, std::nullopt, output);
}

inline std::string UnicodeFixture(const std::string& name) { return std::string(PAGEWREN_FIXTURES) + "/unicode/" + name; }

}  // namespace app::window::test
