/*
 * Beeps through one shared, replaceable function, silent until it is set.
 */
#include "beep.h"

namespace zarnek::platform {

namespace {
std::function<void()>& Sound() {
    static std::function<void()> sound;
    return sound;
}
} // namespace

void Beep() {
    // Calling an empty std::function would throw std::bad_function_call.
    if (Sound())
        Sound()();
}

void SetBeepSound(std::function<void()> sound) {
    Sound() = std::move(sound);
}

} // namespace zarnek::platform
