#include "dialogs.h"

#include <stdexcept>

namespace zarnek::platform {

namespace {
Dialogs* installed = nullptr;
}

Dialogs& CurrentDialogs() {
    if (!installed)
        throw std::logic_error("no dialogs installed");
    return *installed;
}

void InstallDialogs(Dialogs* dialogs) {
    installed = dialogs;
}

void ShowErrorBox(const std::string& text) {
    CurrentDialogs().Ask({kApplicationTitle, text, Buttons::Ok, Icon::Error});
}

} // namespace zarnek::platform
