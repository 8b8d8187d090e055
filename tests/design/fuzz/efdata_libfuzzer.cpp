// libFuzzer entry for "EF_DATA.ef" as the design reads it: each input is written as the result
// store in a folder of this process, read into the design's records and designed with (the
// elastic-foundation results chosen as the source). A store that is refused stops the design;
// one that is designed with leaves only finite end moments, shears and required areas, and on
// every element of a beam line a length that is not negative, cut-offs within half of it, bar
// sets of the bar table and a stirrup of the table.
#include "design/bars/barsets.h"
#include "design/driver/driver.h"
#include "design/results/elementdata.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "drawkit/dimvars.h"

#include "fuzzfolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kProgram = "efdata_libfuzzer";

constexpr int kTableSize = 12;

bool Finite(float v) {
    return std::isfinite(v);
}

// A set of no bars, or N bars of table entry I (with DIA(I + 1)) in up to four groups.
bool SetInTable(const design::BarSet& set) {
    if (set.N == 0)
        return set.I >= 0 && set.I <= kTableSize && set.M >= 0 && set.M <= 4;
    return set.N > 0 && set.W > 0 && set.I >= 1 && set.I <= kTableSize && set.M >= 0 && set.M <= 4;
}

// The design's checks on element e of a beam line.
void CheckBeamElement(int e) {
    const float gl = design::At(CFBSPAN.GL, e);
    if (!Finite(gl) || gl < 0.0f)
        fuzzfolder::Fail(kProgram, "a designed element's length is negative or not finite");
    // Every cut-off is made at most half the element, whatever the support bars ask for.
    for (int c = 1; c <= 6; ++c) {
        const int cut = design::At(CFBGJ.LCUT, e, c);
        if (cut < 0 || static_cast<double>(cut) > static_cast<double>(gl) / 2.0)
            fuzzfolder::Fail(kProgram, "a cut-off length is negative or beyond half the element");
    }
    if (!SetInTable(design::SupportSet(e, 1)) || !SetInTable(design::SupportSet(e, 2)) ||
        !SetInTable(design::MidSet(e)))
        fuzzfolder::Fail(kProgram, "a bar set is outside the bar table");
    const int stirrup = design::At(CFBGJ.STIRD, e);
    bool inTable = stirrup == 0;
    for (int i = 1; i <= kTableSize; ++i)
        inTable = inTable || stirrup == DIA(i);
    if (!inTable)
        fuzzfolder::Fail(kProgram, "a stirrup diameter is not one of the bar table");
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
    const int lines = std::clamp(CFBCTRL.NZX_ + CFBCTRL.NYH_, 0, design::kMaxBeamGroups);
    for (int k = 1; k <= lines; ++k) {
        const int n = std::clamp(std::abs(design::Beamseg(k, 0)), 0, design::kMaxSpans);
        for (int m = 1; m <= n; ++m)
            if (const int e = std::abs(design::Beamseg(k, m)); e >= 1 && e <= elements)
                CheckBeamElement(e);
    }
    return 0;
}
