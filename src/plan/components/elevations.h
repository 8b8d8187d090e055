// The bottom elevations of the solids on the plan: every column, wall, full-height wall and
// column cap stands on what lies under it (an isolated footing, a pile cap, a line component or
// a raft); the table lies in CPLANCMP and its slices are handed to the component store.
#pragma once

// Every argument by reference; slices and node elevations are REAL arrays from 1 (element k at
// [k - 1]); elevations in mm.

namespace plan {

// A value above this counts as unset.
inline constexpr float kUnsetLimit = 9999998.0F;
inline constexpr float kUnsetElevation = 10000000.0F;

} // namespace plan

// Recomputes the slice bases; mode 0 empties the table (state word -1), mode 1 computes it and
// hands the wall, full-wall and column-cap slices to the component store, mode 2 sets the state
// word to 0. More values than the table holds (24,000) are refused with a message.
void CBELV(const int& mode);
// Fills the four slices.
void COUNTELVB(float* columns, float* walls, float* fullWalls, float* caps);
// One pass over the line components of a kind (1 to 7): the columns at their nodes, the walls
// and the first full wall on their line that cover them, and their nodes, each where its switch
// is 1.
void COUNTBOTELVBYHZCMP(const int& kind, float* columns, float* walls, float* fullWalls,
                        float* nodes, const int& setColumns, const int& setWalls,
                        const int& setFullWalls, const int& setNodes, const float& unset);
// The nesting level of every raft (1 on the ground); levels the deepest. A raft whose chain of
// containing rafts loops or names no raft keeps level 0.
void RAFTLEVEL(int& levels, int* level);
// The bottom elevation of column i (the table's word 1 + i).
float GETCOLUMNBASEQ(const int& i);
