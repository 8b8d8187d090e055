// Path resolution with case-insensitive lookup of existing names, and file tests by name.
#include "rt/path.h"

#include "rt/text.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

// Whether path names anything on disk (without following a final symbolic link's absence).
bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` that equals `name` but for case; "" when there is none.
std::string FindNoCase(const std::string& folder, std::string_view name) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return {};
    }
    std::string best;
    while (const dirent* e = readdir(dir)) {
        const std::string_view entry(e->d_name);
        if (EqualNoCase(entry, name) && (best.empty() || entry < best)) {
            best = entry;
        }
    }
    closedir(dir);
    return best;
}

} // namespace

std::string NormalizePath(std::string_view name) {
    name = name.substr(0, name.find('\0'));
    name = Trimmed(name);
    std::string out;
    out.reserve(name.size());
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    if (absolute) {
        out.push_back('/');
    }
    // Split on separators, character by character, so a trail byte 0x5C is never a separator.
    std::string component;
    auto endComponent = [&] {
        if (!component.empty() && component != ".") {
            if (!out.empty() && out.back() != '/') {
                out.push_back('/');
            }
            out += component;
        }
        component.clear();
    };
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t n = GbkCharLength(name, i);
        if (n == 1 && (name[i] == '/' || name[i] == '\\')) {
            endComponent();
        } else {
            component.append(name.substr(i, n));
        }
        i += n;
    }
    endComponent();
    if (out.empty() && !name.empty()) {
        out = "."; // the name was "." or "./" alone
    }
    return out;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    const std::string f = NormalizePath(folder);
    if (f.empty()) {
        return NormalizePath(name);
    }
    std::string joined = f;
    joined.push_back('/');
    joined.append(name);
    return NormalizePath(joined);
}

std::string ResolvePath(std::string_view name) {
    std::string path = NormalizePath(name);
    if (path.empty() || path == "." || Exists(path)) {
        return path;
    }
    std::string out = path[0] == '/' ? "/" : "";
    std::size_t pos = out.size();
    bool lookingUp = true;
    while (pos < path.size()) {
        std::size_t end = path.find('/', pos);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string_view component(path.data() + pos, end - pos);
        std::string candidate = out;
        if (!candidate.empty() && candidate.back() != '/') {
            candidate.push_back('/');
        }
        if (lookingUp && component != ".." && !Exists(candidate + std::string(component))) {
            const std::string found = FindNoCase(out, component);
            if (found.empty()) {
                lookingUp = false; // nothing below a missing folder can exist
                candidate.append(component);
            } else {
                candidate.append(found);
            }
        } else {
            candidate.append(component);
        }
        out = std::move(candidate);
        pos = end + 1;
    }
    return out;
}

bool FileExists(std::string_view name) {
    struct stat st {};
    return stat(ResolvePath(name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(std::string_view name) {
    struct stat st {};
    return stat(ResolvePath(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::int64_t FileSize(std::string_view name) {
    struct stat st {};
    if (stat(ResolvePath(name).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        return -1;
    }
    return st.st_size;
}

IoStatus MakeFolders(std::string_view name) {
    const std::string path = ResolvePath(name);
    if (path.empty())
        return IoStatus::IO_ERROR;
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        const std::string part = path.substr(0, at);
        struct stat st {};
        if (stat(part.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return IoStatus::IO_ERROR;
        } else if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            return IoStatus::IO_ERROR;
        }
        if (at == std::string::npos)
            return IoStatus::OK;
    }
}

IoStatus DeleteFile(std::string_view name) {
    const std::string path = ResolvePath(name);
    struct stat st {};
    if (path.empty() || lstat(path.c_str(), &st) != 0) {
        return IoStatus::NOT_FOUND;
    }
    if (S_ISDIR(st.st_mode)) {
        return IoStatus::IO_ERROR; // folders are not deleted through this
    }
    return unlink(path.c_str()) == 0 ? IoStatus::OK : IoStatus::IO_ERROR;
}

IoStatus ReadWholeFile(std::string_view name, std::string& bytes, std::size_t maxBytes) {
    const std::string path = ResolvePath(name);
    // Opened without waiting, so that a FIFO or a device under the name cannot block the read;
    // only a regular file is read (O_NONBLOCK does not change how one reads).
    const int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT || path.empty() ? IoStatus::NOT_FOUND : IoStatus::IO_ERROR;
    }
    struct stat st {};
    IoStatus status = IoStatus::OK;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        status = S_ISDIR(st.st_mode) ? IoStatus::NOT_FOUND : IoStatus::IO_ERROR;
    } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        status = IoStatus::TOO_LARGE;
    } else {
        std::string data(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t got = 0;
        // Read to the end even when the file grew since fstat, up to the limit.
        for (;;) {
            if (got == data.size()) {
                if (data.size() >= maxBytes) {
                    char probe = 0;
                    const ssize_t r = read(fd, &probe, 1);
                    status = r > 0 ? IoStatus::TOO_LARGE : r < 0 ? IoStatus::IO_ERROR : status;
                    break;
                }
                data.resize(std::min(maxBytes, data.size() + 4096));
            }
            const ssize_t r = read(fd, data.data() + got, data.size() - got);
            if (r < 0 && errno == EINTR) {
                continue;
            }
            if (r < 0) {
                status = IoStatus::IO_ERROR;
                break;
            }
            if (r == 0) {
                break;
            }
            got += static_cast<std::size_t>(r);
        }
        if (status == IoStatus::OK) {
            data.resize(got);
            bytes = std::move(data);
        }
    }
    close(fd);
    return status;
}

} // namespace rt
