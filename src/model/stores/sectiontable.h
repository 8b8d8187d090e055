// The section table: every section value of the model's plan line components (strip-footing
// sections, wall thicknesses, foundation-beam, tie-beam and ring-beam sections) behind one
// interface, with the model arrays the component kinds read.
#pragma once

#include "model/stores/stripfootingsection.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace model {

// Capacities of the tables; section numbers are their indices, and the numeric routines number
// from 1, so entry 0 stays empty.
inline constexpr int kWallSectionRoom = 700;
inline constexpr int kFBeamSectionRoom = 300;
inline constexpr int kTieSectionRoom = 200;
inline constexpr int kRingSectionRoom = 200;

// The module's own split of a combined size code (a brick step code): from
// kCombinedSizeThreeDigitsFrom on, the code is split into thousands and its last three digits,
// below it into hundreds and its last two digits; the larger part comes first; a first part of 30
// or less becomes 60, a second of 1 or less takes the first's value, and a second of 30 or less
// then becomes 60. (The host's step-code outline splits three-digit parts only from 100000 on.)
inline constexpr int kCombinedSizeThreeDigitsFrom = 10000;
void SplitCombinedSize(float x, int& first, int& second);

// Zeros n values of an array.
void ZeroValues(std::int32_t* values, int n);

// The line routine: -(a v + c) / a of the line a x + b y + c = 0 through two points, as the
// host gives its coefficients.
float LineValueAt(float x1, float y1, float x2, float y2, float v);

// References to the model arrays that the model reader hands over for the component kinds.
// Arrays are kept by the address of their first element (element k of the caller at [k - 1]).
struct ModelArrayRefs {
    const std::int32_t* columns = nullptr;     // 5 values per column
    const std::int32_t* columnSizes = nullptr; // (b, h) pairs
    const std::int32_t* columnCount = nullptr;
    const std::int32_t* columnSizeCount = nullptr;
    const std::int32_t* footings = nullptr;     // 5 values per isolated footing
    const std::int32_t* footingTypes = nullptr; // 23 four-byte values per type
    const std::int32_t* footingCount = nullptr;
    const std::int32_t* footingTypeCount = nullptr;
};

} // namespace model

// A foundation-beam section, in the order of SETFBEAMDATA.
struct CFBeamSection {
    std::int32_t b = 0;           // web width, mm
    std::int32_t h = 0;           // height
    std::int32_t bottomWidth = 0; // flanges included: the width the table reports
    std::int32_t flange1 = 0;
    std::int32_t flange2 = 0;
    float bottomElevation = 0.0F; // m
    std::int32_t value7 = 0;

    void Clear() { *this = CFBeamSection{}; }
    void CopyFrom(const CFBeamSection& other) { *this = other; }
    bool IsEqual(const CFBeamSection& other) const;
};

// A tie-beam or ring-beam section, in the order of SETLBEAMDATA and SETQBEAMDATA.
struct CBeamSection {
    std::int32_t b = 0; // width, mm
    std::int32_t h = 0; // height
    std::int32_t bar1 = 0;
    std::int32_t bar2 = 0;
    float elevation = 0.0F; // m: top of a tie beam, bottom of a ring beam

    void Clear() { *this = CBeamSection{}; }
    void CopyFrom(const CBeamSection& other) { *this = other; }
    bool IsEqual(const CBeamSection& other) const;
};

class CHzSectionTable {
public:
    CHzSectionTable() = default;
    CHzSectionTable(const CHzSectionTable&) = delete;
    CHzSectionTable& operator=(const CHzSectionTable&) = delete;
    virtual ~CHzSectionTable() = default;

    // ---- Strip-footing sections
    // Polygonal numbers are looked up among the polygonal sections, the others in this table;
    // nullptr when there is no such section.
    CTjSectionBase* FindTjSection(int number) const;
    // The parametric section under the number (nullptr when none).
    CTjSection* FindParametric(int number) const;
    // Creates or overwrites a parametric section, resets its EXTRA to 1 and recomputes it.
    // A polygonal number is refused with a message (it could never be found again).
    bool SetTjSection(int number, const model::TjSectionValues& values);
    // Section i becomes a copy of parametric section j; nothing when i == j or j is absent.
    void CopyTjSection(int i, int j);
    // 1 when both sections exist and have equal values (the same section for polygonal ones).
    int TjSectionsEqual(int i, int j) const;
    void RemoveAllTjSections() { tjSections_.clear(); }

    // ---- Walls and full walls (numbers 0 to 699; outside that, set is refused, get answers 0)
    void SetWallThickness(int i, float value);
    float GetWallThickness(int i) const;
    void SetFullWallThickness(int i, float value);
    float GetFullWallThickness(int i) const;
    void CopyFullWallThickness(int i, int j);

    // ---- Beam tables: nullptr for a number outside the table (a message for the setters)
    CFBeamSection* FBeam(int i);
    const CFBeamSection* FBeam(int i) const;
    CBeamSection* TieBeam(int i);
    const CBeamSection* TieBeam(int i) const;
    CBeamSection* RingBeam(int i);
    const CBeamSection* RingBeam(int i) const;
    // The same, reporting a number outside the table on the prompt line.
    CFBeamSection* FBeamForWrite(int i);
    CBeamSection* TieBeamForWrite(int i);
    CBeamSection* RingBeamForWrite(int i);

    // ---- Values by component kind (1 strip footing .. 7 full wall); 0 for an absent section
    int GetSectionWidth(int kind, int number) const;
    int GetSectionHeight(int kind, int number) const;
    float GetTopElevation(int kind, int number) const;
    int GetTjWidth(int kind, int number) const;

    // ---- Model arrays for the component kinds
    void SetModelArrays(const model::ModelArrayRefs& refs) { arrays_ = refs; }
    const model::ModelArrayRefs& ModelArrays() const { return arrays_; }

    // Empties every table (the model is read afresh).
    void Reset();

private:
    std::map<int, std::unique_ptr<CTjSection>> tjSections_;
    std::array<float, model::kWallSectionRoom> walls_{};
    std::array<float, model::kWallSectionRoom> fullWalls_{};
    std::array<CFBeamSection, model::kFBeamSectionRoom> fbeams_{};
    std::array<CBeamSection, model::kTieSectionRoom> tieBeams_{};
    std::array<CBeamSection, model::kRingSectionRoom> ringBeams_{};
    model::ModelArrayRefs arrays_;
};

extern CHzSectionTable g_SectionTable;
