// libFuzzer entry for "EF_DATA.ef" as the design reads it: each input is written as the result
// store in a folder of this process, read into the design's records and designed with (the
// elastic-foundation results chosen as the source). A store that is refused stops the design;
// one that is designed with leaves only finite end moments, shears and required areas.
#include "design/driver/driver.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "drawkit/dimvars.h"

#include "fuzzfolder.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kProgram = "efdata_libfuzzer";

bool Finite(float v) {
    return std::isfinite(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzfolder::Session session(kProgram);
    const fuzzfolder::InFolder inFolder(session.Dir());
    if (!fuzzfolder::WriteFile("EF_DATA.ef", data, size))
        fuzzfolder::Fail(kProgram, "cannot write the result store");
    CDIMVARS.IRESULTSRC = 1;
    const int read = RD_EFDATA();
    if (read != 0 && design::ResultsReadWhole())
        fuzzfolder::Fail(kProgram, "a refused store counts as read whole");
    int cancel = 0;
    KUB_MYMAIN(12, cancel);
    if (read != 0 && cancel == 0)
        fuzzfolder::Fail(kProgram, "a refused store was designed with");
    if (cancel != 0)
        return 0;
    const int elements = std::clamp(CFBCTRL.NB_, 0, design::kMaxElements);
    for (int e = 1; e <= elements; ++e) {
        for (int k = 1; k <= 3; ++k)
            if (!Finite(design::At(CFBSPAN.MEND, e, k)))
                fuzzfolder::Fail(kProgram, "an end moment designed with is not finite");
        for (int k = 1; k <= 2; ++k)
            if (!Finite(design::At(CFBDESIGN.VEND, e, k)))
                fuzzfolder::Fail(kProgram, "an end shear designed with is not finite");
        for (int k = 1; k <= 22; ++k)
            if (!Finite(design::At(CFBDESIGN.AG, e, k)))
                fuzzfolder::Fail(kProgram, "a required area designed with is not finite");
    }
    return 0;
}
