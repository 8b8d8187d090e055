// The dashed line of the beam elevation.
#include "detail/elevation/dashline.h"

#include "detail/sheet/sheet.h"
#include "host/cfg.h"

namespace {

// The host's dashed line type ("DASHED" in a DXF file): dashes of 4 and gaps of 2 paper mm.
constexpr int kDashedLineType = 3;
constexpr int kQueryPen = 9999;

} // namespace

void DASHL(const float& x1, const float& y1, const float& x2, const float& y2, const float& half) {
    if (CLPMSCALE.word2 == 1.0F)
        cfgSetLayer(200);
    if (!(half > 0.0F)) {
        cfgDrawLine(x1, y1, x2, y2);
        return;
    }
    // One line in the dashed line type, so that another program reads one entity it can edit,
    // then the pen as it was.
    int layer = kQueryPen, lineType = 0, width = 0, colour = 0, tag = 0;
    cfgSetPen(layer, lineType, width, colour, tag);
    cfgSetPen(layer, kDashedLineType, width, colour, tag);
    cfgDrawLine(x1, y1, x2, y2);
    cfgSetPen(layer, lineType, width, colour, tag);
}
