// Writing a whole file safely: the bytes go to a temporary file in the target's folder, which is
// renamed over the target on Commit. A crash or an abort never leaves half a file behind. A
// failed Open, write or Commit, and a whole file written, are reported (rt/filereport.h).
#pragma once

#include "rt/status.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// The end of the name of a temporary file beside its target ".NAME.XXXXXX.saving", so that a
// later start can tell the writer's own leftovers from the user's files.
inline constexpr char kTemporarySuffix[] = ".saving";

class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile() { Abort(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Starts writing the (resolved) name. NOT_FOUND when its folder does not exist.
    IoStatus Open(std::string_view name);
    // Buffered; the first failure is kept and returned again by Commit.
    IoStatus Write(const void* data, std::size_t size);
    IoStatus Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
    // Flushes, syncs and renames the temporary file over the target. On any failure the temporary
    // file is removed and the target keeps its old content.
    IoStatus Commit();
    // Drops what was written; the target is untouched. Safe to call at any time.
    void Abort();

    bool IsOpen() const { return fd_ >= 0; }

    // Open, Write and Commit of a whole file at once.
    static IoStatus WriteWhole(std::string_view name, std::string_view bytes);
    // The target as the file system spells it (UTF-8).
    const std::string& Target() const { return target_; }

private:
    IoStatus Flush();
    IoStatus WriteAll(const char* data, std::size_t size);

    int fd_ = -1;
    std::string target_;
    std::string temp_;
    std::string buffer_;
    IoStatus error_ = IoStatus::OK;
};

} // namespace rt
