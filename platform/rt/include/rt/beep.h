// The run-time's beep: a tone of a frequency and a duration. No sound device is driven here;
// the program that runs the module may listen for the beeps (the headless host logs them).
#pragma once

#include <functional>

namespace rt {

struct BeepListener {
    const void* owner = nullptr; // who set it, so that only its owner takes it away
    std::function<void(int frequencyHz, int durationMs)> hear;
};

namespace detail {
// Inline, so that its static is one object however many shared libraries link the run-time.
inline BeepListener& CurrentBeepListener() {
    static BeepListener listener;
    return listener;
}
} // namespace detail

// Sounds a beep: the listener, when one is set, hears it.
void Beep(int frequencyHz, int durationMs);

// Sets the listener; answers the one it replaces.
BeepListener SetBeepListener(BeepListener listener);
// Puts `previous` back when the listener in force is the owner's; another owner's stays.
void RestoreBeepListener(const void* owner, BeepListener previous);

} // namespace rt
