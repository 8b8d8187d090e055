// The layout record of a collective annotation (CBZEDIT) and the routines that fill it: rows laid
// out along a leader, an annotation read back from the drawing, a point projected onto a line.
#pragma once

#include <cstdint>

namespace annotation {

inline constexpr int kRows = 6;
inline constexpr int kRowChars = 80;
inline constexpr int kMaxEditedBeams = 2000;
inline constexpr int kMaxUcs = 6;
// Group codes of the plan annotations.
inline constexpr int kCollectiveBase = 100000000;
inline constexpr int kInSituBase = 200000000;
inline constexpr int kStirrupBase = 300000000;

// The layout of the collective annotation being drawn or edited. Reals are millimetres of the
// plan; the anchor is absolute, the leader vector and the row positions relative to it.
struct LayoutRecord {
    std::int32_t SignCodeBase;
    std::int32_t SignCount; // records of the annotation-record table (editors/signrecords.h)
    // The drag state of the dimension and text drags: the picked point, 1 while a user
    // coordinate system is in force, the current system (1..UcsCount) and the systems.
    float PickX, PickY, PickZ;
    std::int32_t UcsInForce;
    std::int32_t UcsIndex;
    std::int32_t UcsCount;
    float Ucs[kMaxUcs][9];
    char RowText[kRows][kRowChars];
    std::int32_t IsHorizontal; // 1: the leader runs within 45 degrees of the vertical
    float LeaderAngle;         // radians
    std::int32_t RowLength[kRows];
    float RowDx[kRows];
    float RowDy[kRows];
    float TextWidth;
    float TextHeight;
    float TextAngle; // degrees
    float LeaderDx;
    float LeaderDy;
    float AnchorX;
    float AnchorY;
    std::int32_t TextLayer;
    std::int32_t ScanCursor;
    std::int32_t RowCount;
    std::int32_t RowKind[kRows]; // 2 Chinese-text entity, 1 Western-text entity
    std::int32_t PartCode[kRows + 1];
    std::int32_t EditedBeamCount;
    std::int32_t EditedBeam[kMaxEditedBeams];
};

// The leader code of beam n's collective annotation.
inline constexpr int LeaderCode(int beam) {
    return kCollectiveBase + 100 * beam + 1;
}
// The code of an in-situ text of beam n, span s, kind t.
inline constexpr int InSituCode(int beam, int span, int kind) {
    return kInSituBase + 100000 * beam + 10 * span + kind;
}

// A text size the annotations can be drawn at: width and height finite and above 0.
bool IsTextSize(float width, float height);

} // namespace annotation

extern annotation::LayoutRecord CBZEDIT;

// Lays the rows out for a leader from the anchor (ax, ay) to the text end (ex, ey); six rows
// when RowCount is 0.
void JSZB(const float& ax, const float& ay, const float& ex, const float& ey);
// Reads the collective annotation of the code's group back from the drawing.
void GETJZBZBYFGZ(const int& code);
// Foot (fx, fy) of the perpendicular from (px, py) onto the line through (x, y) in direction
// angle (radians), and the distance the host reports.
void LINVP_NEF(const float& x, const float& y, const float& angle, const float& px, const float& py,
               float& fx, float& fy, float& d);
