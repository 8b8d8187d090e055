// Module start-up (message 1282) and leaving the module's drawings ("RETURNMAIN").
#pragma once

void INITIAL_CFG();
void EXIT_CFG();
