// Entries of the reinforcement annotation and bar editing that the plug-in shell calls.
#pragma once

#include "annotation/store/statefiles.h"

// "FBEDITGJ": runs the table editor on each picked beam until Esc and draws again, in place, the
// beam and every other beam whose records the store changed.
void EDITFBEAMGJ();
// "IDM_SBEAMGJ_EDIT": collects spans by picks and, after [TAB], by windows until Esc, and hands
// them to the single-beam dialog (nothing collected: nothing shown).
void EDITFBEAMGJ1();
// The display commands: 2 and 3 switch the horizontal or vertical annotation layers off and on,
// 4 moves annotations, 5 asks for the annotation text size and lays every annotation out afresh.
void XGBZ(const int& mode);
// "REPLACEBZ": each picked beam grouped under another takes over the group's full annotation,
// and both are drawn afresh; any answer without a point ends it.
void REPLACEBZ1();
// "MOVEFBBZ": moves picked annotations; a collective annotation as a whole.
void SNP_KRFL_NEF();
// Labels of the foundation-beam elements and plan nodes on layer 88, for checking.
void TESTCBNO1();
// A line per foundation-beam element on layer 998 (group 1000000 + element), offsets applied.
void FRAME_ZQ();
// "EDITFJGJ": edits picked bar texts until Esc, in the store (kinds 1..6) and on the drawing.
void EDITYUANWEIBIAOZHU();
// "EDITOLDGJ" (the command of the bar-editing view): as "EDITFJGJ", and lists each edited beam
// once in CBZEDIT's edited-beam list.
void EDITYUANWEIBIAOZHU_FOR_KUB();
// "FUJIAGUJIN": the additional stirrups checked, and drawn where needed, at both ends and every
// inner support of every continuous foundation beam (annotation/plan/supportchecks.h).
void FUJIAGUJIN();
// "DELFJGJ": deletes the lines and callout of each picked additional-stirrup callout's group.
void DELFUJIAGUJIN();
// "DELALLFJGJ": erases the layer of the additional-stirrup lines; their callouts stay.
void DELFJGJALL();
// The relabel commands of the bar-editing view: layer 999 erased, then item k (1 top bars, 2 and 4
// bottom bars at the left and right supports, 3 bottom through bars, 5 stirrups, 6 side bars) of
// every span of every beam as temporary texts.
void LABELBEAMTEXT_OLD_EDIT(const int& zero, const int& item);
// "SHOWFGZ": shows the kind digit of each picked text's group code on the prompt line.
void SHOWFGZ();
// Leaving the bar-editing view: rebuilds the edited beams of CBZEDIT's list and their groups in
// the store and relabels them in mode 0.
void LABELBEAMTEXT_UPDATE();
