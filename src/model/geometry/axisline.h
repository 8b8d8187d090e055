// Whether an axis line of the plan is an arc, from the axis lists of CJAN.
#pragma once

// Axis line i of CJAN: its signed node count n; arc 1 and its centre node for an arc line, else
// 0 and 0. A line number outside the table answers zeros.
void ARCDATA_NOARC_I0(const int& i, int& n, int& centre, int& arc);
