// Folders the tests need: the repository (suite/, examples/) and the built programs (orva).
#pragma once

#include <filesystem>

namespace testpaths {

inline std::filesystem::path SourceDir() {
    return SORVEL_SOURCE_DIR;
}
inline std::filesystem::path BinDir() {
    return SORVEL_BIN_DIR;
}

} // namespace testpaths
