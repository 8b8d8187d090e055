// Folders the tests need: the repository (suite/, examples/) and the built programs (orva).
#pragma once

#include <filesystem>

namespace testpaths {

std::filesystem::path SourceDir();
std::filesystem::path BinDir();

} // namespace testpaths
