#include "StartUp.h"

#include "platform/dialogs.h"

#include <QApplication>

#include <chrono>
#include <thread>

namespace zarnek::ui {

ProgramWindows::ProgramWindows(const platform::Services& services) : services(services) {
    form.AttachWindows(&aboutBox, &zogenDlg);
    form.AttachPreview(&preview);
    aboutBox.PassKeysOnTo(&form);
}

// The splash stays for its time on a clock that only counts forward, so a start just before
// midnight or a change of the system time does not shorten or stretch it.
void WaitSplashTime() {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < end)
        std::this_thread::sleep_until(end);
}

// The main window stays hidden while the splash is shown: a window manager keeps part of any
// window on the screen, and a splash that took the activation could hand it back only after it
// was gone, leaving the keyboard with a hidden window.
void StartUp(ProgramWindows& windows, const std::function<void()>& waitSplash) {
    windows.aboutBox.ShowAsSplash();
    waitSplash();
    windows.aboutBox.EndSplash();
    QApplication::setApplicationName(QString::fromUtf8(platform::kApplicationTitle));
    windows.services.help.SetFile("Zarnek1.hlp");
    windows.form.ShowCentred();
}

} // namespace zarnek::ui
