// The run-time's file report and its listener.
#include "rt/filereport.h"

#include <utility>

namespace rt {

void ReportFile(FileEvent event, std::string_view name, std::string_view cause) {
    const FileListener& listener = detail::CurrentFileListener();
    // The views are copied into strings, which the listener's signature takes; with no listener
    // nothing is copied.
    if (listener.hear)
        listener.hear(event, std::string(name), std::string(cause));
}

FileListener SetFileListener(FileListener listener) {
    return std::exchange(detail::CurrentFileListener(), std::move(listener));
}

// Pass the same owner that was given to SetFileListener; on a mismatch the current listener stays
// and `previous` is discarded.
void RestoreFileListener(const void* owner, FileListener previous) {
    FileListener& current = detail::CurrentFileListener();
    if (current.owner == owner)
        current = std::move(previous);
}

} // namespace rt
