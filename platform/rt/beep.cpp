// The run-time's beep and its listener.
#include "rt/beep.h"

#include <utility>

namespace rt {

void Beep(int frequencyHz, int durationMs) {
    const BeepListener& listener = detail::CurrentBeepListener();
    // Calling an empty std::function would throw, so without a listener the beep is dropped.
    if (listener.hear)
        listener.hear(frequencyHz, durationMs);
}

BeepListener SetBeepListener(BeepListener listener) {
    return std::exchange(detail::CurrentBeepListener(), std::move(listener));
}

// Takes the listener SetBeepListener answered; if another owner has set its own since, `previous`
// is discarded.
void RestoreBeepListener(const void* owner, BeepListener previous) {
    BeepListener& current = detail::CurrentBeepListener();
    if (current.owner == owner)
        current = std::move(previous);
}

} // namespace rt
