// The plan-drawing library's routines that put the line components of the component store on
// the plan, one draw and one erase routine per component kind, and the texts of the footing
// parameters at the nodes and of the strip-footing materials along the grid segments.
#pragma once

// n = 0 draws every component of the kind, n > 0 component n, n < 0 erases component -n
// (drawn again in colour 0).
extern "C" {
void DRW_TJ(const int& n);
void DRW_WA(const int& n);
void DRW_FBEAM(const int& n);
void DRW_DL(const int& n);
void DRW_SLABBAND(const int& n);
void DRW_QL(const int& n);
void DRW_FWA(const int& n);

// n = 0 redraws the whole drawing; otherwise the draw routine with -n.
void ERASE_TJ(const int& n);
void ERASE_WA(const int& n);
void ERASE_FBEAM(const int& n);
void ERASE_DL(const int& n);
void ERASE_SLABBAND(const int& n);
void ERASE_QL(const int& n);
void ERASE_FWA(const int& n);

// Value k (1 to 9) of each node's footing parameters, written at the node; n over the nodes as
// above. A node the parameter store holds no record for, or whose value 8 is 0 for k = 7, gets
// no text.
void DRW_CS(const int& k, const int& n);
// The strip-footing material of each grid segment, along the segment; a segment whose kind is
// outside 1 to 7 gets no text.
void DRW_TJKIND(const int& n);
}
