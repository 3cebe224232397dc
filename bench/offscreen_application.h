#pragma once
// Painting needs a GUI application; the benchmarks run it on the offscreen platform.

#include "platform/qt/fonts.h"

#include <QGuiApplication>

namespace zarnek {

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "zarnek_bench";
    static char* argv[] = {name, nullptr};
    static const bool ready = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
        InstallFontSubstitutions();
        return true;
    }();
    (void)ready;
}

} // namespace zarnek
