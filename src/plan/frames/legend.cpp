// The legend drawing of the foundation beams.
#include "plan/entries.h"

void BZT() {}
