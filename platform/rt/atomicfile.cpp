// The atomic writer: temporary file beside the target, renamed into place on commit.
#include "rt/atomicfile.h"

#include "rt/filereport.h"
#include "rt/path.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

// The permissions a newly created file gets (0666 less the umask), or the existing target's.
mode_t TargetMode(const std::string& target) {
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    // umask can only be read by setting it, so it is put back at once. With a mask of 022 a new
    // file gets 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

IoStatus AtomicFile::Open(std::string_view name) {
    // Drops any unfinished file and clears the kept error, so one object can write several files
    // in turn.
    Abort();
    target_ = OsPath(name);
    if (target_.empty() || target_ == ".") {
        ReportFile(FileEvent::UNWRITTEN, name, "no file name");
        return IoStatus::NOT_FOUND;
    }
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    // A hidden name beside the target, so the rename stays within one file system.
    temp_ = folder + "." + base.substr(0, 200) + ".XXXXXX" + kTemporarySuffix;
    // mkostemps replaces the six X in place, so temp_ then holds the real name for the later
    // rename or unlink. The suffix length leaves out the terminating zero: 8 - 1 = 7.
    fd_ = mkostemps(temp_.data(), static_cast<int>(sizeof kTemporarySuffix - 1), O_CLOEXEC);
    if (fd_ < 0) {
        const int err = errno;
        const IoStatus status =
            err == ENOENT || err == ENOTDIR ? IoStatus::NOT_FOUND : SystemFailure(err);
        temp_.clear();
        ReportFile(FileEvent::UNWRITTEN, target_, std::strerror(err));
        return status;
    }
    // mkostemps creates the file with mode 0600; without this step the rename would leave the
    // target open to its owner only.
    fchmod(fd_, TargetMode(target_));
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    error_ = IoStatus::OK;
    return IoStatus::OK;
}

IoStatus AtomicFile::WriteAll(const char* data, std::size_t size) {
    std::size_t done = 0;
    // write may take only part of the bytes, so the loop goes on from done. Once error_ is set the
    // loop no longer runs, so a failure is reported once.
    while (error_ == IoStatus::OK && done < size) {
        const ssize_t r = write(fd_, data + done, size - done);
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            // A write that transfers nothing ran out of room.
            error_ = r < 0 ? SystemFailure(errno) : IoStatus::NO_SPACE;
            // Told now: a caller may abandon the file on this failure without a commit.
            ReportFile(FileEvent::UNWRITTEN, target_, std::strerror(r < 0 ? errno : ENOSPC));
        } else {
            done += static_cast<std::size_t>(r);
        }
    }
    return error_;
}

IoStatus AtomicFile::Flush() {
    WriteAll(buffer_.data(), buffer_.size());
    buffer_.clear();
    return error_;
}

IoStatus AtomicFile::Write(const void* data, std::size_t size) {
    if (fd_ < 0) {
        return IoStatus::NOT_OPEN;
    }
    if (error_ != IoStatus::OK) {
        return error_;
    }
    // With 60000 bytes held, 10000 more would make 70000, over 65536, so the 60000 go out first.
    // Flushing before the direct write below also keeps the bytes in order.
    if (buffer_.size() + size > kBufferSize && Flush() != IoStatus::OK) {
        return error_;
    }
    if (size >= kBufferSize) {
        return WriteAll(static_cast<const char*>(data), size);
    }
    buffer_.append(static_cast<const char*>(data), size);
    return IoStatus::OK;
}

IoStatus AtomicFile::Commit() {
    if (fd_ < 0) {
        return IoStatus::NOT_OPEN;
    }
    IoStatus status = Flush(); // a failed write was reported as it failed
    int err = 0;
    // The bytes must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (status == IoStatus::OK && fsync(fd_) != 0) {
        err = errno;
        status = SystemFailure(err);
    }
    if (close(fd_) != 0 && status == IoStatus::OK) {
        err = errno;
        status = SystemFailure(err);
    }
    // Cleared even when close fails, so that Abort does not close the descriptor again.
    fd_ = -1;
    if (status == IoStatus::OK && rename(temp_.c_str(), target_.c_str()) != 0) {
        status = IoStatus::IO_ERROR;
        err = errno;
    }
    if (status != IoStatus::OK) {
        unlink(temp_.c_str());
        // err stays 0 after a failed flush, which keeps that failure from being reported twice.
        if (err != 0)
            ReportFile(FileEvent::UNWRITTEN, target_, std::strerror(err));
    } else {
        ReportFile(FileEvent::WRITTEN, target_);
    }
    temp_.clear();
    buffer_.clear();
    return status;
}

void AtomicFile::Abort() {
    // After Commit the descriptor is -1, so the destructor's Abort removes nothing.
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
        unlink(temp_.c_str());
    }
    temp_.clear();
    buffer_.clear();
    error_ = IoStatus::OK;
}

IoStatus AtomicFile::WriteWhole(std::string_view name, std::string_view bytes) {
    AtomicFile file;
    IoStatus st = file.Open(name);
    if (st == IoStatus::OK)
        st = file.Write(bytes);
    if (st == IoStatus::OK)
        st = file.Commit();
    if (st != IoStatus::OK)
        file.Abort();
    return st;
}

} // namespace rt
