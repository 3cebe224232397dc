#pragma once
// Every modal question and message of the program goes through a Dialogs object handed to the
// windows, so that they can be driven by tests that answer in place of the user.

#include <optional>
#include <string>

namespace zarnek::platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Cancel, Yes, No };
enum class FileDialogKind { Open, Save };

struct Message {
    std::string caption;
    std::string text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

// A file dialog. Neither kind asks about overwriting or checks that the file exists: the
// commands that use them decide that themselves.
struct FileRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    // "description|pattern|description|pattern...", the first chosen at the start; a pattern of
    // several names separates them with ";": "*.ZRK;*.zarnek".
    std::string filter;
    std::string defaultExtension; // added to a name typed without extension
    std::string fileName;         // the name the dialog starts with
    int helpContext = 0;
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // Shows a modal message box and returns the button the user chose.
    virtual Answer Ask(const Message& message) = 0;
    // Shows a modal file dialog; the chosen path, nothing when the user cancelled.
    virtual std::optional<std::string> ChooseFile(const FileRequest& request) = 0;
};

// The application's title, which is also the caption of the error box.
inline constexpr const char* kApplicationTitle = "ザルネク";

// The error box for a failure that reaches the user: its message, the application's title.
void ShowErrorBox(Dialogs& dialogs, const std::string& text);

} // namespace zarnek::platform
