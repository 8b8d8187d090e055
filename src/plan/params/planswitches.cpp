// The plan-drawing switches and the plan scale from ".//zqsgt.par" (command "FBDLL_RDBLP" and
// start-up).
#include "plan/entries.h"
#include "settings/entries.h"
#include "zqmain/records.h"

void READ_ZQPM_PARA() {
    // The block's words: 1 columns, 2 walls, 3 piles, 4 raft, 5 pile caps, 6 isolated footings,
    // 7 strip footings, 8 tie beams, 9 elastic-foundation beams, 10 post-cast strips, 11 column
    // fill, 12 raft section filled. The beam drawing style is not read.
    std::int32_t* w = NEF_ZQPMSGT_PARA.switches;
    int unused = 0;
    int beamStyle = 0;
    READDRAWPARA(unused, beamStyle, w[0], w[4], w[5], w[8], w[7], w[2], w[3], w[6], w[1], w[10],
                 w[11], w[9], CPAPERPARA.planScale);
}
