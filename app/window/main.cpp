// pagewren: the desktop program.
#include <QApplication>
#include <QFile>

#include "app/Settings.h"
#include "app/UserFolders.h"
#include "app/window/MainWindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The title of the program; it also names the per-user settings folder.
    QApplication::setApplicationName("Pagewren");
    app::window::TFormOptions options;
    options.Settings = app::ChooseSettingsLocation(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(),
                                                   app::UserConfigFolder());
    app::window::TForm1 form(options);
    form.show();
    return QApplication::exec();
}
