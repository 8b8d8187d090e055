// Path resolution with case-insensitive lookup of existing names, and file tests by name.
#include "rt/path.h"

#include "rt/text.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One component of a module name as the system takes it: UTF-8 when the component is wholly
// GBK (its UTF-8 converts back to the same bytes), else its bytes as they stand.
std::string ComponentToOs(std::string_view gbk) {
    if (IsAscii(gbk)) {
        return std::string(gbk);
    }
    std::string utf8 = GbkToUtf8(gbk);
    return Utf8ToGbk(utf8) == gbk ? utf8 : std::string(gbk);
}

// One component of a system name as the module's GBK: converted when it is UTF-8 that GBK holds
// (and converts back to the same bytes), else its bytes as they stand.
std::string ComponentToModule(std::string_view os) {
    if (IsAscii(os)) {
        return std::string(os);
    }
    std::string gbk = Utf8ToGbk(os);
    return GbkToUtf8(gbk) == os ? gbk : std::string(os);
}

// Applies convert to each component between "/" (never a byte of a multi-byte character in
// GBK or UTF-8), keeping the separators.
template <typename Convert> std::string EachComponent(std::string_view path, Convert convert) {
    if (IsAscii(path)) {
        return std::string(path);
    }
    std::string out;
    out.reserve(path.size() + path.size() / 2);
    for (std::size_t pos = 0;;) {
        const std::size_t end = path.find('/', pos);
        out += convert(path.substr(pos, end == std::string_view::npos ? end : end - pos));
        if (end == std::string_view::npos) {
            return out;
        }
        out.push_back('/');
        pos = end + 1;
    }
}

// Whether path (a system name) names anything on disk (a dangling symbolic link counts).
bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// The entry of the system folder `folder` whose module name equals `name` but for case, as the
// system spells it; "" when there is none.
std::string FindNoCase(const std::string& folder, std::string_view name) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return {};
    }
    std::string best;
    while (const dirent* e = readdir(dir)) {
        const std::string_view entry(e->d_name);
        if (EqualNoCase(ComponentToModule(entry), name) && (best.empty() || entry < best)) {
            best = entry;
        }
    }
    closedir(dir);
    return best;
}

// A module name resolved against the file system, in both spellings.
struct Resolved {
    std::string module; // GBK
    std::string os;     // the bytes the system takes
};

Resolved Resolve(std::string_view name) {
    std::string path = NormalizePath(name);
    std::string os = EachComponent(path, ComponentToOs);
    if (path.empty() || path == "." || Exists(os)) {
        return {std::move(path), std::move(os)};
    }
    Resolved out;
    if (path[0] == '/') {
        out = {"/", "/"};
    }
    std::size_t pos = out.module.size();
    bool lookingUp = true;
    while (pos < path.size()) {
        std::size_t end = path.find('/', pos);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string_view component(path.data() + pos, end - pos);
        const std::string osComponent = ComponentToOs(component);
        Resolved next = out;
        if (!next.module.empty() && next.module.back() != '/') {
            next.module.push_back('/');
            next.os.push_back('/');
        }
        std::string found;
        if (lookingUp && component != ".." && !Exists(next.os + osComponent)) {
            found = FindNoCase(out.os, component);
            lookingUp = !found.empty(); // nothing below a missing folder can exist
        }
        if (found.empty()) {
            next.module.append(component);
            next.os.append(osComponent);
        } else {
            next.module.append(ComponentToModule(found));
            next.os.append(found);
        }
        out = std::move(next);
        pos = end + 1;
    }
    return out;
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
    return Resolve(name).module;
}

std::string OsPath(std::string_view name) {
    return Resolve(name).os;
}

std::string ModuleName(std::string_view osName) {
    return EachComponent(osName, ComponentToModule);
}

std::string CurrentFolder() {
    std::error_code ec;
    const std::string cwd = std::filesystem::current_path(ec).string();
    return ec ? std::string() : ModuleName(cwd);
}

bool FileExists(std::string_view name) {
    struct stat st {};
    return stat(OsPath(name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(std::string_view name) {
    struct stat st {};
    return stat(OsPath(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::int64_t FileSize(std::string_view name) {
    struct stat st {};
    if (stat(OsPath(name).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        return -1;
    }
    return st.st_size;
}

IoStatus MakeFolders(std::string_view name) {
    const std::string path = OsPath(name);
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
    const std::string path = OsPath(name);
    struct stat st {};
    if (path.empty() || lstat(path.c_str(), &st) != 0) {
        return IoStatus::NOT_FOUND;
    }
    if (S_ISDIR(st.st_mode)) {
        return IoStatus::IO_ERROR; // folders are not deleted through this
    }
    return unlink(path.c_str()) == 0 ? IoStatus::OK : IoStatus::IO_ERROR;
}

IoStatus RenameFile(std::string_view from, std::string_view to) {
    const std::string source = OsPath(from);
    const std::string target = OsPath(to);
    struct stat st {};
    if (source.empty() || lstat(source.c_str(), &st) != 0)
        return IoStatus::NOT_FOUND;
    // A link made under the new name refuses an existing one; the old name then goes.
    if (target.empty() || link(source.c_str(), target.c_str()) != 0)
        return errno == EEXIST ? IoStatus::EXISTS : IoStatus::IO_ERROR;
    if (unlink(source.c_str()) != 0) {
        unlink(target.c_str());
        return IoStatus::IO_ERROR;
    }
    return IoStatus::OK;
}

FileReader::~FileReader() {
    if (fd_ >= 0)
        close(fd_);
}

IoStatus FileReader::Open(std::string_view name, std::size_t maxBytes) {
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    size_ = read_ = 0;
    maxBytes_ = maxBytes;
    const std::string path = OsPath(name);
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
    }
    if (status != IoStatus::OK) {
        close(fd);
        return status;
    }
    fd_ = fd;
    size_ = static_cast<std::size_t>(st.st_size);
    return status;
}

IoStatus FileReader::Read(char* into, std::size_t n, std::size_t& got) {
    got = 0;
    if (fd_ < 0)
        return IoStatus::NOT_OPEN;
    // At the limit one byte more is asked for: a file that grew past it is refused.
    const std::size_t ask = read_ < maxBytes_ ? std::min(n, maxBytes_ - read_) : 1;
    for (;;) {
        const ssize_t r = read(fd_, into, ask);
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r < 0) {
            return IoStatus::IO_ERROR;
        }
        got = static_cast<std::size_t>(r);
        read_ += got;
        return read_ > maxBytes_ ? IoStatus::TOO_LARGE : IoStatus::OK;
    }
}

IoStatus ReadWholeFile(std::string_view name, std::string& bytes, std::size_t maxBytes) {
    FileReader file;
    IoStatus status = file.Open(name, maxBytes);
    if (status != IoStatus::OK) {
        return status;
    }
    std::string data(file.Size(), '\0');
    std::size_t got = 0;
    // Read to the end even when the file grew since it was opened, up to the limit.
    for (;;) {
        std::size_t n = 0;
        if (got == data.size()) {
            // Whether more follows is asked with a small buffer: growing the whole file's
            // buffer first would copy it once more just to find its end.
            char more[4096];
            status = file.Read(more, sizeof more, n);
            if (status != IoStatus::OK || n == 0) {
                break;
            }
            data.append(more, n);
            got = data.size();
            continue;
        }
        status = file.Read(data.data() + got, data.size() - got, n);
        if (status != IoStatus::OK || n == 0) {
            break;
        }
        got += n;
    }
    if (status == IoStatus::OK) {
        data.resize(got);
        bytes = std::move(data);
    }
    return status;
}

} // namespace rt
