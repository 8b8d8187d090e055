// Isolated footings on the plan: labelled outlines or stacked and tapered solids, and the names of
// the footing kinds written at the nodes.
#pragma once

// Every argument by reference. n = 0 every node, n > 0 node n, n < 0 node -n erased (drawn again
// in colour 0); a single node is followed by a regeneration of the display.
extern "C" {
void DRW_DJ(const int& n);
// n = 0 redraws the whole drawing, otherwise DRW_DJ(-n).
void ERASE_DJ(const int& n);
// The footing kind name at each node where a column stands on a footing or a pile cap.
void DRW_DJKIND(const int& n);
}

// The name of footing kind 0-7 or 100 (four GBK characters) and blanks into the field; another
// kind leaves the field as it was. length: the significant length of the whole field.
void DJKINDCHAR(const int& kind, char* text, int textLen, int& length);
