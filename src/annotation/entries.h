// Entries of the reinforcement annotation and bar editing that the plug-in shell calls.
#pragma once

#include "annotation/statefiles.h"

void EDITFBEAMGJ();
void EDITFBEAMGJ1();
void XGBZ(const int& mode);
void REPLACEBZ1();
void SNP_KRFL_NEF();
void TESTCBNO1();
void EDITYUANWEIBIAOZHU();
void EDITYUANWEIBIAOZHU_FOR_KUB();
void DELFUJIAGUJIN();
void DELFJGJALL();
void LABELBEAMTEXT_OLD_EDIT(const int& zero, const int& item);
void SHOWFGZ();
void LABELBEAMTEXT_UPDATE();
