// The one path resolver of the module's file opens, and the file tests by name.
// Names come from the module as GBK bytes, often in fixed-length fields with trailing blanks and
// Windows separators; the file system takes UTF-8 names.
//
// The encoding changes here, at the system's edge, and nowhere else: inside the module every name
// stays GBK; each name component is converted to UTF-8 on its way to the system (OsPath and the
// file tests below), and names coming from the system (the current folder, folder listings) are
// converted back to GBK (ModuleName). ASCII names are the same in both.
// A component that is not wholly GBK (a stray byte, a grade code, a pair GBK leaves unassigned)
// goes to the system as its bytes stand, so a name that reaches a file today still does.
// A system name component that is not UTF-8, or holds a character GBK has no code for, reaches
// the module as its bytes stand; such a name is found by the case-insensitive lookup, but handed
// back to the system it may name another file.
#pragma once

#include "rt/status.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// The name in the form the file system takes: the text ends at a zero byte and loses its trailing
// blanks; "\" becomes "/" (never the trail byte of a double-byte character); "." components
// (".//", "./") and repeated or trailing separators go. "" stays "" and "." for the current folder.
std::string NormalizePath(std::string_view name);

// folder + "/" + name, normalised; an empty folder gives the name alone.
std::string JoinPath(std::string_view folder, std::string_view name);

// The normalised name with each component matched against the file system, so that "FBPF.T"
// finds an existing "Fbpf.T": a component that exists as written is kept; otherwise the first
// entry of its folder (in byte order) that equals it but for the case of ASCII letters (compared
// as GBK) is taken;
// when none does, that component and the rest stay as written. Nothing is created.
std::string ResolvePath(std::string_view name);

// The resolved name as the bytes the file system takes (UTF-8), for the system's own calls.
std::string OsPath(std::string_view name);

// A name the file system gave, as the module's GBK.
std::string ModuleName(std::string_view osName);

// The current folder as the module's GBK; "" when the system cannot tell it.
std::string CurrentFolder();

// Whether the resolved name is an existing file (folders do not count).
bool FileExists(std::string_view name);
// Whether the resolved name is an existing folder.
bool FolderExists(std::string_view name);
// The size in bytes of an existing file, -1 when there is none.
std::int64_t FileSize(std::string_view name);
// Makes the folder and the folders on its way that are missing: OK when the folder exists
// afterwards, IO_ERROR when one cannot be made (or a file stands in the way).
IoStatus MakeFolders(std::string_view name);
// Deletes a file: OK, NOT_FOUND, or IO_ERROR when the system refuses.
IoStatus DeleteFile(std::string_view name);
// Gives a file a new name: OK, NOT_FOUND, EXISTS when the new name is taken (nothing changes),
// or IO_ERROR when the system refuses.
IoStatus RenameFile(std::string_view from, std::string_view to);
// Most bytes a file read through the run-time may hold, unless the reader says otherwise.
inline constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

// A regular file read a block at a time, so that a large file need not be held whole.
class FileReader {
public:
    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    // NOT_FOUND when there is no such file (or it is a folder), IO_ERROR when it is no regular
    // file or the system refuses it, TOO_LARGE when it holds more than maxBytes.
    IoStatus Open(std::string_view name, std::size_t maxBytes = kMaxReadBytes);
    // The file's size when it was opened.
    std::size_t Size() const { return size_; }
    // Reads at most n (at least 1) bytes into `into`; `got` 0 at the end of the file. TOO_LARGE
    // once the file has grown past maxBytes, IO_ERROR when the system refuses.
    IoStatus Read(char* into, std::size_t n, std::size_t& got);

private:
    int fd_ = -1;
    std::size_t size_ = 0;
    std::size_t read_ = 0;
    std::size_t maxBytes_ = 0;
};

// Reads a whole file into `bytes`; TOO_LARGE (and nothing read) when it exceeds maxBytes.
IoStatus ReadWholeFile(std::string_view name, std::string& bytes,
                       std::size_t maxBytes = kMaxReadBytes);

} // namespace rt
