// The rebar notation read into numbers ("4B20+2B18,2/4", "A8-100(4)") and the writers of the
// notation from slots, lists and anchorage lengths.
#pragma once

#include <cstdint>

// Slot k of a longitudinal text: rows 1..3 hold slots 1-2, 3-4 and 5-6 (first and second group).
struct RebarLayer {
    std::int32_t count = 0;
    std::int32_t grade = 0;
    std::int32_t diameter = 0;
};

// A spaced-bar text's fields, in the order FormatStirrup takes them.
struct RebarHoop {
    std::int32_t diameter = 0;
    std::int32_t grade = 0;
    std::int32_t spacing = 0;
    std::int32_t legs = 0;
    std::int32_t spacing2 = 0;
    std::int32_t legs2 = 0;
};

// A value object made for one use. Texts longer than 39 characters are read up to their 39th
// character; rows past the third and groups past those the fields hold are not read.
class CRebarNotation {
public:
    CRebarNotation() = default;
    virtual ~CRebarNotation() = default;

    // Reads a longitudinal or side-bar text into m_nMark and m_layers. The buffer is upper-cased
    // in place. asWritten false puts the lowest row first. False (and nothing changed) for "".
    bool ParseBars(char* text, bool asWritten);
    // Reads a spaced-bar text into the hoop fields; false for "" or a text without "-".
    bool ParseStirrup(char* text);

    // The writers of the notation (no caller in the module).
    void FormatBars(const RebarLayer (&layers)[6]);
    void FormatBarsZero(const RebarLayer (&layers)[6]);
    void FormatStirrup(const RebarHoop& hoop);
    bool ParseList(const char* text);
    // Anchorage length (mm) of a bar of diameter d: concrete grade (15..40), bar kind (1 plain,
    // 2 grade II, 3 grade III) and seismic grade.
    static std::int32_t AnchorLength(std::int32_t d, std::int32_t concrete, std::int32_t kind,
                                     std::int32_t seismic);

    std::int32_t m_nMark = 0; // 1 "N", 0 "G", -1 none
    RebarLayer m_layers[6] = {};
    std::int32_t m_nHoopDia = 0;
    std::int32_t m_nHoopGrade = 0;
    std::int32_t m_nHoopSpacing = 0;
    std::int32_t m_nHoopLegs = 0;
    std::int32_t m_nHoopSpacing2 = 0;
    std::int32_t m_nHoopLegs2 = 0;
    std::int32_t m_nList[6] = {};
    char m_szBars[40] = {};
    char m_szHoop[40] = {};

private:
    void FormatSlots(const RebarLayer (&layers)[6], bool withZeroCounts);
};
