// The detail sheet: the beams that the last "LMBREDRAW" picked, the sheet settings and the
// switch record of the detail drawings, with the small routines around them.
#pragma once

#include <cstdint>

namespace detail {

inline constexpr int kMaxSheetBeams = 15;
inline constexpr int kMaxSheetSpans = 150;
inline constexpr int kMaxSheetBars = 150;
inline constexpr int kMaxSectionFigures = 50;
inline constexpr int kMaxTableRows = 600;
inline constexpr int kMaxDetailGroups = 100;
inline constexpr int kMaxDowelTypes = 50;
inline constexpr int kMaxDowelColumns = 6000;
inline constexpr int kSheetNameLength = 40;
// Choices of a drawing file that is open in the host before the choice is given up.
inline constexpr int kMaxDrawingFileChoices = 20;

#pragma pack(push, 1)

// CFBSHEET: lists from 1 (entry i at [i - 1]); two-index tables hold one row per entry.
struct alignas(4) SheetRecord {
    // Per bar mark: diameter (signed), shape code, count, three dimensions of the rebar table.
    std::int32_t SHEETBAR[kMaxSheetBars][6];
    // Per section number: type, bar kinds 1-13 as count * 1000 + bar mark, raft code.
    std::int32_t sectionTable[kMaxSectionFigures][15];
    // Cross sections cut at the supports and at mid-span, per entry of SHEETSPAN (0 none).
    std::int32_t supportSectionMarks[kMaxSheetSpans + 1];
    std::int32_t midSectionMarks[kMaxSheetSpans];
    std::int32_t tableRows[kMaxTableRows][2]; // bar mark and count
    std::int32_t tableFirstRows[kMaxSheetBeams + 1];
    // Per detail group: extent x1, y1, x2, y2, insertion point x, y, scale.
    float DETAILBOX[kMaxDetailGroups][7];
    std::int32_t NDETAILGRP;
    std::int32_t secondDiameters[kMaxSheetBars];
    std::int32_t partnerMarks[13];
    // Dowel bar types of the sheet's columns: the values of a SHEETBAR row and one of the
    // statistics' own.
    std::int32_t NDOWEL;
    std::int32_t dowelTypes[kMaxDowelTypes][7];
    std::int32_t COLDOWEL[kMaxDowelColumns][8];
    std::int32_t NOBARTABLE; // 1: no beam rebar tables on the sheet
    std::int32_t sectionGroups[kMaxSectionFigures];
    std::int32_t drawList[kMaxSectionFigures];
    std::int32_t partnerList[kMaxSectionFigures];
    char SHEETBEAMNAME[kMaxSheetBeams][kSheetNameLength];
    char tableTitles[kMaxSheetBeams][kSheetNameLength];
    // Per sheet beam: its span figure, first and last entry in SHEETSPAN.
    std::int32_t SHEETBEAM[kMaxSheetBeams][3];
    std::int32_t SHEETSPAN[kMaxSheetSpans]; // design span number per entry
    std::int32_t SPANSAME[kMaxSheetSpans];  // 1: drawn as a repeat of the span before
    std::int32_t NSHEETBEAM;                // 0: the sheet is empty
    std::int32_t NSHEETSPAN;
    std::int32_t sectionFigureCount;
    std::int32_t barCount;
    std::int32_t sectionGroupCount;
    // The bar detailing's entries: the span entries of SHEETSPAN followed by one end entry per
    // beam (carrying the bars at the beam's last support), and per span entry its end entry.
    std::int32_t NLPMENTRY;
    std::int32_t LPMEND[kMaxSheetSpans]; // 0: the span entry owns no end entry
};

// CLPMSET: the sheet settings, words 1 to 13.
struct alignas(4) SheetSettingsRecord {
    std::int32_t word1; // not read by the module; -1 from start-up
    std::int32_t unused2[7];
    std::int32_t LPMSHEETNO; // paper 0-5
    float LPMWIDEXT;         // lengthening factors; outside 0 < f < 1 they count as 0
    float LPMHIGHEXT;
    std::int32_t NRBTAB;      // sheet beams when the layout began: the beam rebar tables
    std::int32_t LPMAUTOJOIN; // 1: join continuous beams whose ends meet
};

// CLPMSCALE: always 0 and 0.0 outside the layout, so the detail drawings draw in full.
struct alignas(4) SheetScaleRecord {
    std::int32_t word1;
    float word2;
};

#pragma pack(pop)

} // namespace detail

extern "C" {
extern detail::SheetRecord CFBSHEET;
extern detail::SheetSettingsRecord CLPMSET;
extern detail::SheetScaleRecord CLPMSCALE;
}

// Empties the detail sheet (its beam count becomes 0); nothing else changes.
void FBEAMINIT();
// Puts the host's user coordinate system at (x, y) of the sheet with the scale 1:n, so that the
// item drawn next is in millimetres of the structure; the caller ends it with cfgApplyUcs.
void MYUSERCS(const float& x, const float& y, const float& n);
// Does nothing.
void GIVE_LAYER_NAME();
// Lets the user choose the drawing file of the sheet and opens it as the current drawing under a
// free drawing number (an old file of that name is replaced); drawing is that number, or -1 when
// the user cancelled. A file open in the host is refused with a message and the choice asked
// again, at most kMaxDrawingFileChoices times.
void SELECTT(int& drawing);
// The construction-drawing folder: the work path followed by "施工图\" in the 256-byte field,
// blank-padded; n its significant length (0 when the folder does not fit).
void GETSGTWORKPATH(char* path, int pathLen, int& n);
