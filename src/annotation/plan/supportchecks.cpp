// The command "FUJIAGUJIN": every support of every continuous beam handed to the additional-
// stirrup check of the annotation.
#include "annotation/plan/supportchecks.h"
#include "annotation/entries.h"

#include "annotation/plan/crossings.h"
#include "annotation/plan/textboxes.h"
#include "design/beams/spanplan.h"
#include "design/results/records.h"
#include "host/prompt.h"
#include "rt/strcat.h"

#include <algorithm>

namespace annotation {

void SupportChecks(std::vector<annotation::SupportCheck>& checks, std::vector<int>& skipped) {
    using design::At;
    checks.clear();
    skipped.clear();
    const int beams = std::clamp(CCFBSPAN.NCFB, 0, design::kMaxBeams);
    for (int b = 1; b <= beams; ++b) {
        int first = 0, start = 0, last = 0, end = 0;
        GETFBBAGINEND(b, first, start, last, end);
        if (start == 0 || end == 0) {
            skipped.push_back(b);
            continue;
        }
        const int spans = std::clamp(At(CCFBSPAN.NCFBSPAN, b), 1, design::kMaxSpans);
        checks.push_back({first, 0, start, 1, 0, 0, 0, 0, b, 1});
        checks.push_back({last, 0, end, 2, 0, 0, 0, 0, b, spans});
        for (int k = 1; k < spans; ++k)
            checks.push_back({At(CCFBSPAN.ICFBSPAN, 2, b, k), At(CCFBSPAN.ICFBSPAN, 1, b, k + 1),
                              At(CCFBSPAN.ICFBSPAN, 11, b, k), 0, 0, 0, 0, 0, b, k});
    }
}

} // namespace annotation

void FUJIAGUJIN() {
    // The checks look up the elements at each node and along each grid line many times.
    const design::ScopedPlanIndex index;
    std::vector<annotation::SupportCheck> checks;
    std::vector<int> skipped;
    annotation::SupportChecks(checks, skipped);
    for (const int b : skipped)
        host::ShowMessage(rt::StrCat("连续梁", b, "首尾相连, 找不到梁端, 未查其附加箍筋"));
    if (checks.empty())
        return;
    // The plan's texts and annotations, gathered once, keep the callouts apart.
    const annotation::HeldTexts texts(annotation::kCalloutsFrom);
    const int zero = 0;
    for (const annotation::SupportCheck& c : checks)
        CHECKFUJIAGUJIN(c.element1, c.element2, c.node, c.position, zero, zero, zero, zero, zero,
                        c.beam, c.span);
}
