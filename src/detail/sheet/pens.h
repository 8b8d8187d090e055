// Pens, scales and small helpers shared by the drawing primitives of the detail sheet.
#pragma once

namespace detail {

// A host pen: layer, line type, width, colour, flag.
struct Pen {
    int layer, lineType, width, colour, flag;
};

inline constexpr Pen kBarPen{22, 1, 350, 12, 1};     // bar dots, stirrups, tie bars
inline constexpr Pen kLeaderPen{4, 1, 180, 7, 1};    // leaders and callout texts
inline constexpr Pen kCaptionPen{7, 1, 2, 15, 1};    // the section caption
inline constexpr Pen kLevelMarkPen{5, 1, 180, 7, 1}; // elevation marks

// How far above its row the tie bars' leader runs out to the right of a section (paper mm).
inline constexpr float kTieLeaderRise = 3.5F;

// Host layer numbers of 999 and above leave the current layer.
inline constexpr int kKeepLayer = 999;

void UsePen(const Pen& pen);
// The section scale denominator s that the sections store before their first figure.
float SectionScale();
// True when the sheet has rebar tables, so bars are identified by bar-mark circles.
bool SheetHasBarTable();
// The grade symbol of a steel class: 130 for class 1, 131 for class 2, 132 for any other.
char GradeCharacter(int steelClass);
// The callouts of bars and stirrups: characters 3.5 paper mm high, two thirds as wide.
inline constexpr float kCalloutHeight = 3.5F;
inline constexpr float kCalloutWidth = kCalloutHeight * 2.0F / 3.0F;

// The largest text height of the standard series (2.5, 3.5, 5 and 7 paper mm) that is not
// above h, at the scale s (k paper mm drawn as k * s); 2.5 paper mm when h is below all of them.
float StandardTextHeight(float h, float s);
// A bar dot: a solid circle of radius 0.5 paper mm.
void DrawBarDot(float x, float y, float s);
// One-line text with its own length (no field padding).
void DrawPlainText(const char* text, int n, float x, float y, float w, float h, int hAlign,
                   int vAlign, float angle);

} // namespace detail
