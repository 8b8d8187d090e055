// The state words of the run, shared by the commands of every subsystem. They are fields of the
// toolkit's record CDIMVARS; these names refer to them.
#pragma once

// 0 until the beam data has been prepared; 1 after "DRAWFBGJBZ" or the start-up preparation,
// 2 after the plan drawing was reopened.
extern int& ISTATEFB;
// 1 after an annotation run, raised by 1 by each reopening of the plan.
extern int& IBZDONE;
// Source of the analysis results: 0 not chosen, 1 elastic-foundation beams, 2 raft finite elements.
extern int& IRESULTSRC;
