#pragma once
// Dialogs for tests: records every message and answers with what the test queued, or with the
// default answer once the queue is empty.

#include "dialogs.h"

#include <deque>
#include <vector>

namespace zarnek::platform {

class ScriptedDialogs : public Dialogs {
  public:
    explicit ScriptedDialogs(Answer defaultAnswer = Answer::Ok) : defaultAnswer_(defaultAnswer) {}

    Answer Ask(const Message& message) override;

    void QueueAnswer(Answer answer) { answers_.push_back(answer); }
    const std::vector<Message>& Asked() const { return asked_; }
    void Forget() { asked_.clear(); }

  private:
    Answer defaultAnswer_;
    std::deque<Answer> answers_;
    std::vector<Message> asked_;
};

} // namespace zarnek::platform
