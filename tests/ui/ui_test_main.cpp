// Runs the window tests inside a QApplication on the offscreen platform, with the same
// application services as the program.

#include "platform/qt/application.h"
#include "platform/qt/fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    zarnek::platform::qt::InstallServices(application);
    zarnek::InstallFontSubstitutions();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
