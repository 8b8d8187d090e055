// Getters through which other subsystems read the state of the beam design. An index outside
// the records' bounds (beam 1..500, span 1..150, plan node 1..8000) answers 0.
#pragma once

// f = IBZDONE as a real: 0 until the first annotation run since the module was loaded.
void GETJHGJINF_SGT(float& f);
// d = the tie-bar diameter (mm) chosen by the seventh annotation switch; 0 for no bar.
void GETLJJZJ_SGT(int& d);
// The start and end plan nodes of span s of continuous beam b.
void GETFBSPANJDZB(const int& b, const int& s, int& ni, int& nj);
// The start plan node of beam b's first span and the end plan node of its last; x is not read.
void GETFBJDZB(const int& b, int& x, int& ni, int& nj);
// The coordinates of plan node n.
void GETJDZB(const int& n, float& x, float& y);
// n = the number of continuous beams.
void GETFBNUM(int& n);
// n = the number of spans of continuous beam b.
void GETFBSPNUM(const int& b, int& n);
// v = the kind of analysis M2_.
void GETCOMMONDATA_M2(int& v);
// v = the column-dowel splice mode LJFF_.
void GETCOMMONDATA_LJFF(int& v);
