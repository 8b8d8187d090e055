// The design's hand-over of continuous beams and their spans to the annotation store. The
// annotation subsystem, which owns the store, defines these (annotation/build/buildentries.cpp);
// the design only calls them.
#pragma once

#include <cstdint>

// Appends the name record of continuous beam n.
void ADDFBPFWEIZHI(const int& n);

// The bars of one span as the design hands them over: 100 words, numbered from 1.
struct FbpfSpanRecord {
    std::int32_t words[100];

    std::int32_t& Word(int k) { return words[k - 1]; }
    std::int32_t Word(int k) const { return words[k - 1]; }
};
static_assert(sizeof(FbpfSpanRecord) == 400);

// First words of the record's parts (each group part holds bar groups 1..4 in turn).
namespace fbpfword {
inline constexpr int kLeftCounts = 1;   // then diameters at 5, through flags at 9
inline constexpr int kRightCounts = 13; // then diameters at 17, through flags at 21
inline constexpr int kMidCounts = 25;   // then diameters at 29
inline constexpr int kFlangeDia = 84;
inline constexpr int kFlangeSpacing = 85;
inline constexpr int kStirrupDia = 86;
inline constexpr int kSideCount = 87;
inline constexpr int kSideDia = 88;
inline constexpr int kTag = 89;
inline constexpr int kSpanLength = 90;
inline constexpr int kSection = 91;
inline constexpr int kOffset = 92;
inline constexpr int kSupportWidthStart = 93;
inline constexpr int kSupportWidthEnd = 94;
inline constexpr int kSupportStart = 95; // 0: the span's end is free
inline constexpr int kSupportEnd = 96;
inline constexpr int kCutLeft = 97;
inline constexpr int kCutRight = 98;
inline constexpr int kFirst = 99;
inline constexpr int kLast = 100;
} // namespace fbpfword

// Empties the store.
extern "C" void CLEARFBPF();
// Appends the records of the store's file ".//fbeam.gj".
void READFBPF();
// Builds the in-situ annotations of the n spans of a beam from its span records, then the beam's
// collective annotation.
void MAKEFBPFBEAM(const FbpfSpanRecord* spans, const int& beam, const int& n);
// Groups identical beams under one name.
void GROUPFBPFBEAMS();
// Sets the store's base elevation and the beams' and spans' elevations relative to it.
void SETFBPFBASEELEV();
