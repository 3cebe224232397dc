#pragma once
// The system's default beep.

#include <functional>

namespace zarnek::platform {

void Beep();

// The sound that Beep makes; the Qt layer installs the system beep, tests a counter.
void SetBeepSound(std::function<void()> sound);

} // namespace zarnek::platform
