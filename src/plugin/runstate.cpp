// The state words of the run; start-up sets all three to 0.
#include "plugin/runstate.h"

#include "drawkit/dimvars.h"

int& ISTATEFB = CDIMVARS.ISTATEFB;
int& IBZDONE = CDIMVARS.IBZDONE;
int& IRESULTSRC = CDIMVARS.IRESULTSRC;
