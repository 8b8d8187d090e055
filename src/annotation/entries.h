// Entries of the reinforcement annotation and bar editing that the plug-in shell calls.
#pragma once

#include "annotation/store/statefiles.h"

void EDITFBEAMGJ();
void EDITFBEAMGJ1();
void XGBZ(const int& mode);
void REPLACEBZ1();
void SNP_KRFL_NEF();
// Labels of the foundation-beam elements and plan nodes on layer 88, for checking.
void TESTCBNO1();
// A line per foundation-beam element on layer 998 (group 1000000 + element), offsets applied.
void FRAME_ZQ();
void EDITYUANWEIBIAOZHU();
void EDITYUANWEIBIAOZHU_FOR_KUB();
void DELFUJIAGUJIN();
void DELFJGJALL();
void LABELBEAMTEXT_OLD_EDIT(const int& zero, const int& item);
void SHOWFGZ();
void LABELBEAMTEXT_UPDATE();
