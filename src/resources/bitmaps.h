// The module's bitmap resources: the table editor's group icons (136 expanded, 137 collapsed,
// 16 x 16) and its toolbar strip (159, six images of 40 x 30 side by side); the icons of the block
// dialog's pick buttons (143 pick a point, 144 select entities) and the splitter bar's cursors
// (133 up and down, 134 sideways), 32 x 32 each.
#pragma once

#include "ui/bitmap.h"

namespace res {

// The bitmap of that id; an empty bitmap (no pixels) for an id the module does not hold.
const ui::CBitmap& LoadBitmap(int id);
// The icon or cursor of that id; an empty one (no pixels, id 0) for an id the module does not
// hold.
const ui::CIcon& LoadIcon(int id);
const ui::CIcon& LoadCursor(int id);

} // namespace res
