// Truncation of lengths to whole tens of millimetres.
#include "design/code/roundten.h"

int IQZ_10(const int& n) {
    // Integer division truncates toward zero, as the drawings' lengths need.
    return n / 10 * 10;
}
