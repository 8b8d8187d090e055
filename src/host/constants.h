// The numbers the module's routines compute with, named once: the values of pi (and of a right
// angle and of a degree) that each routine writes, and the bounds on the host's answers and
// cursor reports to one interactive loop.
//
// The routines do not share one pi: each computes with the value its own text writes, and the
// drawings, the tables and the design results depend on it to the last bit. A name here stands
// for one float (or double) value; literals that round to the same float (3.1415927 and
// 3.14159265; 3.1415925 and 3.1415926; 3.1416 and 3.1415998) share a name. Do not replace one
// name by another to tidy up: the coordinates and the bar areas would move.
#pragma once

#include <numbers>

namespace host {

// pi as a float, written 3.1415927 or 3.14159265: the model's column, cap and footing rotations,
// the plan's axes, columns, piles, rafts, footings, dimensions and labels, the bar-area sums of
// the notation, the spans and supports of the beams, the text boxes and the sheet's measuring.
inline constexpr float kPi = 3.1415927F;

// pi as a double: the outline geometry, the component kinds' and anchors' angles, the drawing
// kit's marks and dimensions.
inline constexpr double kPiDouble = std::numbers::pi;

// pi cut after seven places, written 3.1415926 or 3.1415925 (the same float, one step below kPi):
// the crack-width check and the crack drawing, the collective-label layout, the arc lengths of
// the bars, the beam bar lists, the elevation, the axes' angles, the direction arrows, the
// preview.
inline constexpr float kPiCut = 3.1415925F;

// 3.1415925 as a double: the slab bars and their placing, which compute in double.
inline constexpr double kPiCutDouble = 3.1415925;

// pi to six places (3.141593): the beam labels' directions.
inline constexpr float kPiSixPlaces = 3.141593F;

// pi to five places (3.14159): the column angles of the beam supports, the in-situ texts' turn.
inline constexpr float kPiFivePlaces = 3.14159F;

// pi to four places, written 3.1416 or 3.1415998 (the same float): the bar areas and weights of
// the design and the rebar tables, the beam sketches, the crossing marks, the in-situ texts, the
// skeleton's member angles, the frame's rubber band, the name and beam labels' text angles, the
// polar dimension pairs.
inline constexpr float kPiFourPlaces = 3.1416F;

// 3.14156: the outer offset of the in-situ texts of the first style.
inline constexpr float kPiInSituOuter = 3.14156F;

// A right angle as a float, written 1.5707964 (kPi / 2): the raft outline, the pile, member and
// polyline dimensions.
inline constexpr float kHalfPi = 1.5707964F;

// A right angle to four places (1.5708): the crossing marks, the pile crosses, the frame's
// corners of the older placement, the beam labels, the raft beam outlines, the free and Chinese
// texts' turns, the polar dimension pairs.
inline constexpr float kHalfPiFourPlaces = 1.5708F;

// A right angle to six places (1.570796): the frame's rubber band, the automatic axes' markers.
inline constexpr float kHalfPiSixPlaces = 1.570796F;

// A right angle cut after seven places (1.5707963, one step below kHalfPi): the plan's moves,
// the preview, the name labels, the strip-footing section chains.
inline constexpr float kHalfPiCut = 1.5707963F;

// Degrees in a radian (57.29578): the arc lengths of the bars, the arc axes, the member search,
// the free and Chinese texts.
inline constexpr float kDegreesPerRadian = 57.29578F;

// A degree in radians worked out from kPi (kPi / 180, not the same float as kRadiansPerDegree):
// the sheet's measuring, the text boxes, the relabelling and the in-situ texts, the ring-beam
// sketch, the column plan, the axes' drags, the slab sections.
inline constexpr float kDegree = kPi / 180.0F;

// Degrees in a radian worked out from kPiDouble: the outline geometry, the component kinds' and
// anchors' angles.
inline constexpr double kDegreesPerRadianDouble = 180.0 / kPiDouble;

// A degree in radians to eight places (0.01745329): the plan queries' rotations, the free texts.
inline constexpr float kRadiansPerDegree = 0.01745329F;

// A degree in radians to six places (0.0174533): the openings' dimensions.
inline constexpr float kRadiansPerDegreeSixPlaces = 0.0174533F;

// The spellings the routines write that round to one of the values above.
static_assert(3.14159265F == kPi && 3.1415926F == kPiCut && 3.1415998F == kPiFourPlaces);
static_assert(kPi / 2.0F == kHalfPi && kPiCut < kPi && kHalfPiCut < kHalfPi);

// The most answers of the host (picks, points, questions, keys, menu showings, fences, texts
// placed) one interactive loop takes before it gives up as after Esc: far more than a user gives,
// so that a host that never says Esc cannot hold a command for ever.
inline constexpr int kMaxAnswers = 10000;

// The most cursor reports one drag or pointer loop takes before it gives up as after Esc: the
// host reports every move of the pointer, many a second, so a user's drag sends far more of them
// than answers.
inline constexpr int kMaxCursorReports = 1000000;

} // namespace host
