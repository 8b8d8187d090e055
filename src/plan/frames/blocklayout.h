// The layout of the plan's drawing block on a sheet: the frame of the sheet record, another paper
// chosen in the paper dialog, the block's size from the plan with the paper lengthened to fit,
// a layout sketch of the block on a sheet drawing of its own, and moving the block on it. Every
// argument by reference; paper sizes in millimetres on paper.
#pragma once

#include <cstdint>

// The frame of the sheet record (CPROJECT.sheet): frame width = paper width - margin - binding
// margin, frame height = paper height - 2 margins; the others as stored.
void GETXZYX(float& frameWidth, float& frameHeight, float& margin, float& bindingMargin,
             int& turned, float& lengtheningStep);
// Lets the user choose the sheet's paper in the paper dialog (2008) and returns the frame of the
// sheet record, whatever the dialog's outcome.
void CHANGENOPAPER(float& frameWidth, float& frameHeight, float& margin, float& bindingMargin,
                   int& turned, float& lengtheningStep);
// The drawing block of the plan: the extents of the members counted (records 1..memberCount of
// `members`, value 1 the node, value 2 > 0 counted) and of the walls' end nodes, 1000 around
// them, name bands by the two switches. The frame width grows by the lengthening step, at most
// three times, while the block is wider. Block sizes come back in model units, margins in paper
// millimetres; a plan with nothing counted gives an empty block at the origin.
void BLOSIZ(const std::int16_t (*members)[5], const int& memberCount, const int& wallCount,
            const float (*xy)[2], const int& heightSwitch, const int& widthSwitch,
            const float& nameBand, const float& scale, float& frameWidth, const float& frameHeight,
            const float& lengtheningStep, float& blockWidth, float& blockHeight, float& xMargin,
            float& yMargin, float& minX, float& minY);
// The layout sketch: a fresh drawing "bzbm.t" (number 88) with the sheet frame and the block's
// rectangle, returned in rect and rectCopy.
void BZBM_ORIGINALITY(const float& blockWidth, const float& blockHeight, const float& xMargin,
                      const float& yMargin, const float& minX, const float& minY, float* rect,
                      float* rectCopy, const float& originX, const float& originY);
// Moves the block rectangles (two, four values each) by picks until the user ends; the origin
// follows the first corner of each rectangle moved.
void EDITBLOKCOORD(float& originX, float& originY, float (*newRects)[4], float (*oldRects)[4]);
