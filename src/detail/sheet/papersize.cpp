// Sizes of the detail sheets, papers A0 to A5.
#include "detail/sheet/papersize.h"

namespace {

struct SheetSize {
    float width;
    float height;
};

// The paper number indexes this table directly, so the rows must stay in order from 0 to 5.
constexpr SheetSize kSheetSizes[] = {{1154.0F, 821.0F}, {806.0F, 574.0F}, {559.0F, 400.0F},
                                     {390.0F, 287.0F},  {287.0F, 200.0F}, {200.0F, 143.0F}};

} // namespace

void PAPSIZ_LM(const int& paper, float& frameWidth, float& frameHeight, float& margin,
               float& widthFactor, float& heightFactor) {
    if (paper < 0 || paper > 5)
        return;
    const SheetSize& row = kSheetSizes[paper];
    // The negated test also catches NaN, and the reset is written back to the caller's variable.
    if (!(widthFactor > 0.0F && widthFactor < 1.0F))
        widthFactor = 0.0F;
    if (!(heightFactor > 0.0F && heightFactor < 1.0F))
        heightFactor = 0.0F;
    // Paper 2 with a width factor of 0.25 becomes 559 * 1.25 = 698.75 wide.
    frameWidth = row.width * (1.0F + widthFactor);
    frameHeight = row.height * (1.0F + heightFactor);
    margin = paper >= 3 ? 5.0F : 10.0F;
}
