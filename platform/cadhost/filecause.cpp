// Causes of failed reads and writes of the host's files, looked up on the file system.
#include "filecause.h"

#include "rt/path.h"
#include "rt/strcat.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace cadhost {

// Puts failed file access into phrases that the host's messages can end with. ReadCause explains a
// read that has already failed, from its status and saved errno, while WriteCause probes the path
// itself and can run before anything is written. Both look for a folder at the path first and fall
// back on SystemCause for plain error numbers.
std::string SystemCause(int err) {
    switch (err) {
    case EISDIR:
        return "it is a folder";
    case ENOENT:
        return "it does not exist";
    case ENOTDIR:
        return "a part of its path is not a folder";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EROFS:
        return "the file system is read-only";
    case ENOSPC:
        return "no space is left on the device";
    case ENAMETOOLONG:
        return "its name is too long";
    // No error number was recorded, and strerror(0) would describe success.
    case 0:
        return "input/output error";
    default:
        return std::strerror(err);
    }
}

std::string ReadCause(const std::string& path, rt::IoStatus status, int err) {
    struct stat st {};
    if (stat(rt::OsPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return "it is a folder, not a file";
    if (status == rt::IoStatus::TOO_LARGE)
        return "it is larger than the host reads";
    // With no errno kept, SystemCause would call a missing file an input/output error, so ENOENT
    // stands in.
    if (status == rt::IoStatus::NOT_FOUND)
        return SystemCause(err == 0 ? ENOENT : err);
    return SystemCause(err);
}

std::string WriteCause(const std::string& path) {
    struct stat st {};
    if (stat(rt::OsPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return "it is a folder";
    const std::size_t slash = path.rfind('/');
    // "a.dxf" gives ".", "/a.dxf" keeps "/" and "/tmp/a.dxf" gives "/tmp".
    const std::string folder =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    if (stat(rt::OsPath(folder).c_str(), &st) != 0) {
        // Copied at once, since later library calls may change errno.
        const int err = errno;
        if (err == ENOENT)
            return rt::StrCat("the folder ", folder, " does not exist");
        return rt::StrCat("the folder ", folder, ": ", SystemCause(err));
    }
    if (!S_ISDIR(st.st_mode))
        return rt::StrCat(folder, " is not a folder");
    // Making a file in a folder takes both the write and the search right on it.
    if (access(rt::OsPath(folder).c_str(), W_OK | X_OK) != 0)
        return rt::StrCat("the folder ", folder, ": ", SystemCause(errno));
    return {};
}

} // namespace cadhost
