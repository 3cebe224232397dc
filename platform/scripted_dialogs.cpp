#include "scripted_dialogs.h"

namespace zarnek::platform {

Answer ScriptedDialogs::Ask(const Message& message) {
    asked_.push_back(message);
    if (answers_.empty())
        return defaultAnswer_;
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

} // namespace zarnek::platform
