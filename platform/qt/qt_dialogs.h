#pragma once
// Message boxes on QMessageBox, parented to the window that is active.

#include "platform/dialogs.h"

namespace zarnek::platform::qt {

class QtDialogs : public Dialogs {
  public:
    Answer Ask(const Message& message) override;
};

} // namespace zarnek::platform::qt
