// Getters through which other subsystems read the state of the beam design.
#pragma once

// f = IBZDONE as a real: 0 until the first annotation run since the module was loaded.
void GETJHGJINF_SGT(float& f);
