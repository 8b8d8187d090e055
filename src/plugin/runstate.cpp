// The state words of the run; start-up sets all three to 0.
#include "plugin/runstate.h"

int ISTATEFB = 0;
int IBZDONE = 0;
int IRESULTSRC = 0;
