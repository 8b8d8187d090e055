// The design records as they are at load (all zero), for the tests of the design.
#pragma once

#include "design/results/records.h"
#include "zqmain/records.h"

#include <cstring>

namespace designtest {

inline void ClearRecords() {
    std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
    std::memset(&CFBSPAN, 0, sizeof CFBSPAN);
    std::memset(&CFBDESIGN, 0, sizeof CFBDESIGN);
    std::memset(&CFBSECGJ, 0, sizeof CFBSECGJ);
    std::memset(&CSLABGJ, 0, sizeof CSLABGJ);
    CPAPERPARA = zqmain::PaperRecord{};
}

} // namespace designtest
