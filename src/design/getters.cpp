// Getters of the beam design's state for the annotation store.
#include "design/getters.h"

#include "drawkit/dimvars.h"

void GETJHGJINF_SGT(float& f) {
    f = static_cast<float>(CDIMVARS.IBZDONE);
}
