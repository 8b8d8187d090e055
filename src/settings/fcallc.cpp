// The runner routines of the numeric code's parameter dialogs.
#include "settings/fcallc.h"

#include "settings/entries.h"

// Joins the numeric code's dialog calls to the settings runners and lets the remaining calls
// return with their arguments untouched. Arguments travel by reference, so whatever a runner
// writes, the status included, lands in the caller's own variables.
void INPUTPAPERSIZE(int& paperNumber, float (&table)[6][4], float& lengthRatio, float& widthRatio,
                    float& fifth, int& turned, float& b, float& l, float& c, float& a,
                    int& status) {
    RUNPAPERSIZEDLG(paperNumber, table, lengthRatio, widthRatio, fifth, turned, b, l, c, a, status);
}

void DRAWINGSWITCH(int& columnsWithFill, int& pileCaps, int& footings, int& elasticBeams,
                   int& tieBeams, int& piles, int& raft, int& stripFootings, int& walls,
                   int& raftFill, int& status) {
    // The page's check box asks the opposite question of the caller's switch.
    int shown = 1 - raftFill;
    RUNDRAWPAGE(columnsWithFill, pileCaps, footings, elasticBeams, tieBeams, piles, raft,
                stripFootings, walls, shown, status);
    // Holds after a cancel too: the runner then leaves shown alone, so a raftFill of 1 went in as
    // 0 and comes back as 1.
    raftFill = 1 - shown;
}

void PILEDRAWTOTALPARAMETER(int&, int&, int&, int&, int&) {}
void STEELTABLEPARA(int&, int&, int&, int&, int&) {}
void PUTDATA(int*) {}
void DLGTEXTPILEPARA(int&, int&) {}
void INPUTSMALLDETAILDATA(int&, int&, int&, int&, int&, int&) {}
void INPUTLINKBEAMSECTION(int*) {}
void LIFTWALLDLG(int&, int&) {}
void GROOVEDLG(int&, int&) {}
void SETQLNODEPARA() {}
void GETQLNODEGOUZAO(int&, int&, int&, int&, int&) {}
