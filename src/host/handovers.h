// The hand-overs upward: the calls through which the parameter sheet and the design hand their
// values, continuous beams and span records to the annotation store, which lies above them. They
// are declared here, in the lowest subsystem that the callers, the annotation subsystem and the
// plug-in shell all see, and reach the store through a table of its implementations that the
// plug-in shell registers when the host loads the module (plugin::RegisterHandovers).
//
// Until then (or for an entry registered as null), a call shows an internal error on the prompt
// line and does nothing: every hand-over passes values on and gives nothing back, so a skipped
// one leaves the store as it was and its caller's own work stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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

// A beam's name (prefix and number) passes to the drawing routines in a field of 8 bytes, the last
// one the terminating zero; beam numbers take up to 3 digits (at most 500 continuous beams), so a
// prefix of up to 4 bytes (two Chinese characters) always leaves room for the number.
namespace host {
inline constexpr std::size_t kBeamNameBytes = 7;
inline constexpr std::size_t kMaxBeamPrefixBytes = 4;
} // namespace host

// The parameter sheet's beam-name prefix (GBK) for the store, which names the continuous beams as
// the prefix followed by the beam's number.
void SetAnnotationBeamPrefix(std::string_view prefix);
// The design's grade indices, stirrup spacing and flange distribution bar for the builders.
void SETFBPFSTYLE(const int& gradeMain, const int& gradeStirrup, const int& gradeFlange,
                  const int& styleFlag, const int& stirrupSpacing, const int& flangeDistDia,
                  const int& flangeDistSpacing);
// Appends the name record of continuous beam n.
void ADDFBPFWEIZHI(const int& n);
// Builds the in-situ annotations of the n spans of a beam from its span records, then the beam's
// collective annotation.
void MAKEFBPFBEAM(const FbpfSpanRecord* spans, const int& beam, const int& n);
// Groups identical beams under one name.
void GROUPFBPFBEAMS();
// Sets the store's base elevation and the beams' and spans' elevations relative to it.
void SETFBPFBASEELEV();
// The generic keyword "CPYOTRDRW": copies layers of another drawing into the current one (the
// plan subsystem's layer copy).
void CopyLayersFromOtherDrawing();

namespace host {

// The implementations of the hand-overs above, one entry each, with their signatures.
struct StoreHandovers {
    void (*setBeamPrefix)(std::string_view prefix) = nullptr;
    void (*setStyle)(const int& gradeMain, const int& gradeStirrup, const int& gradeFlange,
                     const int& styleFlag, const int& stirrupSpacing, const int& flangeDistDia,
                     const int& flangeDistSpacing) = nullptr;
    void (*addBeamName)(const int& n) = nullptr;
    void (*makeBeam)(const FbpfSpanRecord* spans, const int& beam, const int& n) = nullptr;
    void (*groupBeams)() = nullptr;
    void (*setBaseElevations)() = nullptr;
    void (*copyLayers)() = nullptr;
};

// Puts these implementations in place of those registered before (a null entry unregisters its
// hand-over).
void RegisterStoreHandovers(const StoreHandovers& handovers);
// The implementations registered now (all null before the first registration).
const StoreHandovers& RegisteredStoreHandovers();

} // namespace host
