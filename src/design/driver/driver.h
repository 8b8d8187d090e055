// KUB_MYMAIN: one design run of all foundation beams on the results that RD_EFDATA has just read.
#pragma once

// Mode 12 ("DRAWFBGJBZ") and 13 (start-up, reopening) apply the saved parameters without a
// dialog, 999 ("FBPARA") shows the parameter sheet. cancel: 1 when there are no results to design
// on or they hold nothing to design (MWT_ 0; the user has been told why) or the sheet was
// cancelled in mode 999, else 0.
extern "C" void KUB_MYMAIN(const int& mode, int& cancel);

namespace design {
// Whether the last design run stopped on results it refused (either source: "EF_DATA.ef" or the
// beam table "BEAMEF.ZJ") or that hold nothing to design; the records then hold no bars, and
// nothing may be drawn from them.
bool LastDesignRefused();
// Forgets the last run: a model read afresh has not been designed yet.
void ForgetLastDesign();
} // namespace design
