// Module start-up (message 1282) and leaving the module's drawings ("RETURNMAIN"), with the
// start-up helpers that place the plan's columns, footings and paper.
#pragma once

#include <cstdint>

void INITIAL_CFG();
void EXIT_CFG();
// Closes the host's graphics and drawings.
void FILE_CLOSE();
// Gives every plan node the number of the isolated footing whose rectangle contains it (the
// first footing listed wins), 0 for none.
void COUNT_JD_DJ();
// Copies the model's columns (five 16-bit values each) and column-type sizes (b, h) into the
// plan member records CPMGJBZ and CPMGJ; what exceeds their room is dropped.
void ICOMTOZQSRARRAY(const int& columnCount, const std::int16_t* columns,
                     const int& columnTypeCount, const float* columnTypeSizes);
// Fills the paper of the plan drawing from CPAPERPARA and the host's paper table.
void FILLPAPERDATA();

namespace plugin {

// What the last start-up found: whether "zqdat.zq" was there and the reader's status (0 read,
// 1 refused: the model set-up after the reader was skipped).
struct StartUpOutcome {
    bool modelFileFound = false;
    int readerStatus = 0;
};
const StartUpOutcome& LastStartUp();

// Registers the annotation subsystem's implementations of the hand-overs upward
// (host/handovers.h): the parameter sheet's beam-name prefix, the design's style values, beam
// names and span records, grouping and base elevations. The entry does it when the host loads the
// module, before any command or start-up can call them.
void RegisterHandovers();

} // namespace plugin
