// The window tests' main: Qt's offscreen platform, set before the application exists, so that no test needs
// a display; one QApplication for every test.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    QApplication::setApplicationName("Pagewren");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
