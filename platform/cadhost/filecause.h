// Why a file cannot be read or written, in words a user can act on ("it is a folder", "the
// folder ... does not exist"), for the messages of the host's drawing files and exports.
#pragma once

#include "rt/status.h"

#include <string>

namespace cadhost {

// The cause of a failed read of the (resolved) path; `err` is errno as the read left it.
std::string ReadCause(const std::string& path, rt::IoStatus status, int err);
// Empty when a file can be written at the (resolved) path: the path is no folder and its folder
// exists and takes new files. Else why not.
std::string WriteCause(const std::string& path);
// A system error number in words.
std::string SystemCause(int err);

} // namespace cadhost
