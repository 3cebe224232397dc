// The desktop program: a three-second splash, then the main window and the message loop; a data
// file given on the command line opens once the window is in its place.

#include "platform/qt/application.h"
#include "platform/qt/fonts.h"
#include "platform/qt/guard.h"
#include "platform/qt/help_window.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/services.h"
#include "section/memory.h"
#include "ui/StartUp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <exception>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The one data file the program may be started with (a double-click or the desktop entry's
// %f), as an absolute path in the file system's encoding. Wrong usage ends the program here.
std::optional<std::string> FileArgument(const QApplication& application) {
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(u"ファイル"_s, u"開く断面諸元データ (*.ZRK, *.zarnek)"_s,
                                 u"[ファイル]"_s);
    parser.process(application);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        parser.showHelp(2);
    if (files.isEmpty())
        return std::nullopt;
    return QFile::encodeName(QFileInfo(files.front()).absoluteFilePath()).toStdString();
}

} // namespace

int main(int argc, char* argv[]) {
    zarnek::section::KeepFreedMemory();
    QApplication application(argc, argv);
    const std::optional<std::string> file = FileArgument(application);
    // Ties the windows to the installed menu entry, whose icon and name the desktop shows.
    QApplication::setDesktopFileName(u"org.zarnek.Zarnek"_s);
    zarnek::platform::qt::InstallTranslations(application);
    zarnek::platform::qt::InstallFontSubstitutions();
    QApplication::setWindowIcon(zarnek::ui::ProgramIcon());
    zarnek::platform::qt::QtDialogs dialogs;
    zarnek::platform::Help help(dialogs, zarnek::platform::qt::ShowBuiltInHelp);
    const zarnek::platform::Services services{dialogs, [] { QApplication::beep(); }, help};
    try {
        zarnek::ui::ProgramWindows windows(services);
        zarnek::ui::StartUp(windows, zarnek::ui::WaitSplashTime);
        zarnek::ui::TForm1& form = windows.form;
        // A message about the file takes the activation, so the window is placed first.
        if (file)
            QTimer::singleShot(0, &form, zarnek::platform::qt::Guarded(dialogs, [&form, &file] {
                                   form.FormActivate();
                                   form.OpenDataFile(*file);
                               }));
        application.exec();
    } catch (const std::exception& failure) {
        zarnek::platform::ShowErrorBox(dialogs, failure.what());
    }
    return 0;
}
