// The folders of testpaths.h, given by the build. They are compiled here alone, so that no other
// test source depends on where the clone lies (a compiler cache then shares them between clones).
#include "testpaths.h"

namespace testpaths {

std::filesystem::path SourceDir() {
    return SORVEL_SOURCE_DIR;
}
std::filesystem::path BinDir() {
    return SORVEL_BIN_DIR;
}

} // namespace testpaths
