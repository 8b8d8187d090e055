// Stand-in of the foundation plan module's plan drawing.
#include "zqpm/zqpm.h"

namespace {

int& Count() {
    static int count = 0;
    return count;
}

} // namespace

extern "C" int ZQPM_HPM() {
    ++Count();
    return 0;
}

namespace zqpm {

int DrawCount() {
    return Count();
}

} // namespace zqpm
