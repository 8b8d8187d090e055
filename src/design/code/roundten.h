// Lengths truncated to whole tens of millimetres for the anchorage, dowel and elevation lengths.
#pragma once

// n truncated toward zero to a multiple of 10 (673 gives 670, -15 gives -10); n is not changed.
int IQZ_10(const int& n);
