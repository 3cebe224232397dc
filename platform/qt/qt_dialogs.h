#pragma once
// Message boxes on QMessageBox and file dialogs on QFileDialog, parented to the window that is
// active.

#include "platform/dialogs.h"

namespace zarnek::platform::qt {

class QtDialogs : public Dialogs {
  public:
    Answer Ask(const Message& message) override;
    std::optional<std::string> ChooseFile(const FileRequest& request) override;
};

} // namespace zarnek::platform::qt
