// A list of texts in the host's screen-menu window, picked by pointer or digit key.
#pragma once

// Shows the n items (80 characters each, blank-padded) from row `top`, one every `step` rows,
// at column `left` + 1, `width` columns wide, in colour `colour` with the item under the pointer
// highlighted in the next colour. selected: the picked item 1..n (1 when none was picked, 0 when
// there are no items); result: the ending key's code - 1, 1 when the user left with Esc or the
// answers ran out. A digit key "0".."9" moves the pointer to item 1..10; Enter or the pointer
// button takes the item under the pointer.
void MENWIN1(const int& step, const int& top, const int& left, const int& colour, const char* items,
             const int& n, const int& width, int& selected, int& result, int itemsLen);
