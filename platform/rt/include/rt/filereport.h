// What became of the files a run writes, and the inputs it could not do without, for the program
// that runs the module: every whole-file write (rt::AtomicFile) is reported, written or not, and
// the module reports the model or the analysis results when it had to go without them. The
// headless host lists them at the end of a session and fails the session on them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt {

enum class FileEvent {
    WRITTEN,    // a file was written whole
    UNWRITTEN,  // a file could not be written (cause: why)
    NO_MODEL,   // the model could not be read (cause: why)
    NO_RESULTS, // a design could not read the analysis results (cause: why)
    REFUSED,    // an edit the user typed was refused and nothing changed (cause: the message)
};

struct FileListener {
    const void* owner = nullptr; // who set it, so that only its owner takes it away
    // name: the path as the file system spells it (UTF-8); cause: English, empty for WRITTEN.
    std::function<void(FileEvent event, const std::string& name, const std::string& cause)> hear;
};

namespace detail {
// Inline, so that its static is one object however many shared libraries link the run-time.
inline FileListener& CurrentFileListener() {
    static FileListener listener;
    return listener;
}
} // namespace detail

// Tells the listener, when one is set.
void ReportFile(FileEvent event, std::string_view name, std::string_view cause = {});

// Sets the listener; answers the one it replaces.
FileListener SetFileListener(FileListener listener);
// Puts `previous` back when the listener in force is the owner's; another owner's stays.
void RestoreFileListener(const void* owner, FileListener previous);

} // namespace rt
