// Entries of the foundation plan drawing that the plug-in shell calls.
#pragma once

void CLSNFLOPENMAINFL();
void COPYLYR();
void DRAWOLD(const int& mode);
void EDITPARA(const int& mode, const int& selector);
void DRAW_FRAME();
void FUJIAGUJIN();
void ZQ7(const int& subCommand);
void READ_ZQPM_PARA();
