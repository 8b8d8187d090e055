// The one path resolver of the module's file opens, and the file tests by name.
// Names come from the module as GBK bytes, often in fixed-length fields with trailing blanks and
// Windows separators; on disk they are used as those bytes.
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
// entry of its folder (in byte order) that equals it but for the case of ASCII letters is taken;
// when none does, that component and the rest stay as written. Nothing is created.
std::string ResolvePath(std::string_view name);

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
// Reads a whole file into `bytes`; TOO_LARGE (and nothing read) when it exceeds maxBytes.
IoStatus ReadWholeFile(std::string_view name, std::string& bytes,
                       std::size_t maxBytes = std::size_t{256} << 20);

} // namespace rt
