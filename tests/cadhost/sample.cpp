// The sample drawing of the host tests.
#include "sample.h"

#include "headlessfixture.h"
#include "host/cfg.h"

namespace sample {

const char* const TITLE = "基础梁平法施工图";
// The literal is split because a hex escape takes in all the hex digits that follow: written
// together, the "20" would become part of the escape.
const char* const BAR_TEXT = "4\x83"
                             "20";
const char* const FRAME_LAYER_NAME = "基础梁水平集中标注";

void Draw() {
    // 9999 asks for the pen in use instead of setting one. The five values received are put back
    // at the end, so the caller's pen survives the sample.
    int layer = 9999, lineType = 0, width = 0, colour = 0, tag = 0;
    cfgSetPen(layer, lineType, width, colour, tag);

    cfgSetPen(FRAME_LAYER, 1, 2, 7, 5);
    cfgDrawLine(0.0F, 0.0F, 6000.0F, 0.0F);
    cfgDrawLine(6000.0F, 0.0F, 6000.0F, 3000.0F);
    cfgDrawLine(6000.0F, 3000.0F, 0.0F, 3000.0F);
    cfgDrawLine(0.0F, 3000.0F, 0.0F, 0.0F);
    const Field80 title(TITLE);
    // The length without the padding, in bytes; the text calls take it beside the field's full 80.
    const int nTitle = title.Significant();
    cfgDrawChineseText(nTitle, title.bytes, 80, 3000.0F, 1500.0F, 300.0F, 300.0F, 2, 1, 30.0F);

    cfgSetPen(TEXT_LAYER, 1, 1, 3, 0);
    const Field80 bar(BAR_TEXT);
    const int nBar = bar.Significant();
    cfgDrawText(nBar, bar.bytes, 80, 600.0F, 2500.0F, 150.0F, 200.0F, 3, 1, 0.0F);
    cfgDrawArc(4500.0F, 1000.0F, 500.0F, 0.0F, 180.0F);

    cfgSetPen(DIM_LAYER, 1, 180, 7, 0);
    const float record[10] = {150.0F, 200.0F, 70.71F, -600.0F, 500.0F,
                              100.0F, 0.0F,   500.0F, 100.0F,  0.0F};
    const Field80 dim("6000");
    cfgDrawDimension(4, dim.bytes, 20, record, 0.0F, 0.0F, 6000.0F, 0.0F, 0.0F, 0.0F, 0.0F,
                     1000001001);

    // A rubber band: recording off and XOR on, the line drawn, dragged, drawn again to remove
    // it, everything restored.
    int recording = 9999, xorMode = 9999;
    // The current modes are read before they are changed, so the band can put back what it found
    // instead of assuming defaults.
    cfgSetEntityRecording(recording);
    cfgSetXorMode(xorMode);
    cfgSetEntityRecording(0);
    cfgSetXorMode(1);
    cfgDrawLine(0.0F, 0.0F, 1000.0F, 1000.0F);
    float x = 0.0F, y = 0.0F;
    int status = 2;
    // Point, move or Esc, the answer makes no difference: x, y and status are not used afterwards,
    // and the line is removed in each case.
    cfgDragRubberBand(0, 0.0F, 0.0F, x, y, status);
    // Must have the same ends as the line above and come before the modes are restored; otherwise
    // the band would stay in the drawing.
    cfgDrawLine(0.0F, 0.0F, 1000.0F, 1000.0F);
    cfgSetXorMode(xorMode);
    cfgSetEntityRecording(recording);

    cfgSetPen(layer, lineType, width, colour, tag);
}

} // namespace sample
