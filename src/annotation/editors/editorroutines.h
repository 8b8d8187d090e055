// Small routines of the annotation editor that no command reaches: the design's grade codes, the
// display flags, the user coordinate system, saving before opening, plane geometry, the editor
// origin and the annotation-record table. Every argument by reference.
#pragma once

#include <array>
#include <cstdint>

// The grade codes of the design: longitudinal bars, concrete, stirrups, the remaining bars.
void GETPARAMETER(int& longitudinal, int& concrete, int& stirrups, int& others);
// Marks the horizontal and the vertical annotation layers as shown (1.0). The host's layers are
// not switched: a layer switched off stays off until its display command runs twice.
void XGBZ_BER();
// Puts the user coordinate system with origin (x, y, 0) and the scale on all three axes in force.
void MYUCS(const float& x, const float& y, const float& scale);
// Saves the current drawing and opens drawing `id` from the file (n characters of the name, as
// the host's open takes it); a drawing that could not be saved is reported and nothing is opened.
void OPNWFL_SAVENOW(const int& id, const char* fileName, const int& n, int fileNameLen);
// The point at the distance from (x, y) in the direction (radians), in double precision.
void POLAR(const float& x, const float& y, const float& angle, const float& distance, float& px,
           float& py);
// The direction of (dx, dy) in degrees, in [0, 360); 0 for a vector shorter than 0.0001.
void GETANG(const float& dx, const float& dy, float& angle);
// A point relative to the editor origin, and back to the drawing.
void XYINOUT_M(float& x, float& y);
void XYOUTIN(float& x, float& y);

// Appends an annotation record with the code SignCodeBase + 100000000 and the kind word 200.
// rows texts of 80 characters; rows beyond the fifth are not kept.
void SIGN_BH(const int& lead1, const int& lead2, const int& lead3, const int& lead4,
             const int& fifth, const int& rows, const float& value, const float* first,
             const float* second, const float& further, const float* third, const float* fourth,
             const char* texts, int textsLen);
// As SIGN_BH with the code SignCodeBase + offset and the kind word given.
void SIGN_BH_NEW(const int& lead1, const int& lead2, const int& lead3, const int& lead4,
                 const int& fifth, const int& rows, const float& value, const float* first,
                 const float* second, const float& further, const float* third, const float* fourth,
                 const int& offset, const int& kindWord, const char* texts, int textsLen);

namespace annotation {

inline constexpr int kMaxSignRecords = 5000;
inline constexpr int kSignRows = 5;

// One record of the annotation-record table. Nothing reads the table; its leading values keep
// what the caller handed over.
struct SignRecord {
    std::array<std::int32_t, 4> lead;
    std::int32_t fifth;
    std::int32_t code;
    std::int32_t kindWord;
    std::int32_t editorWord; // the editor's text layer when the record was made
    std::int32_t rows;
    std::int32_t value; // the caller's real to the nearest integer
    std::array<float, kSignRows> first, second;
    float further;
    std::array<float, kSignRows> third, fourth;
    char text[kSignRows][80];
};

// Record i (1..kMaxSignRecords).
const SignRecord& SignRecordAt(int i);

// The editor origin (0, 0 at load).
struct EditorOrigin {
    float x = 0.0F, y = 0.0F;
};
EditorOrigin& Origin();

} // namespace annotation
