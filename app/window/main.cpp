// pagewren [PDF...]: the desktop program; the files given are listed at start.
#include <QApplication>
#include <QFile>

#include "app/Settings.h"
#include "app/UserFolders.h"
#include "app/window/MainWindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The title of the program; it also names the per-user settings folder.
    QApplication::setApplicationName("Pagewren");
    app::window::FormOptions options;
    options.Settings = app::ChooseSettingsLocation(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(),
                                                   app::UserConfigFolder());
    app::window::TForm1 form(options);
    // Files named on the command line (an "open with" from a file manager) start out listed.
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype index = 1; index < arguments.size(); ++index) form.AddPath(QFile::encodeName(arguments[index]).toStdString());
    form.show();
    return QApplication::exec();
}
