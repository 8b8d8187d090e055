// The module's bitmap resources: the table editor's group icons (136 expanded, 137 collapsed,
// 16 x 16) and its toolbar strip (159, six images of 40 x 30 side by side).
#pragma once

#include "ui/bitmap.h"

namespace res {

// The bitmap of that id; an empty bitmap (no pixels) for an id the module does not hold.
const ui::CBitmap& LoadBitmap(int id);

} // namespace res
