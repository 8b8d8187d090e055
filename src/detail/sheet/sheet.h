// The detail sheet: the beams that the last "LMBREDRAW" picked, the sheet settings and the
// switch record of the detail drawings, with the small routines around them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace detail {

inline constexpr int kMaxSheetBeams = 15;
inline constexpr int kMaxSheetSpans = 150;
inline constexpr int kMaxSheetBars = 150;
// Rows of side bars one web can hold: a web of 100 m (beyond it the results are refused) at
// 200 mm. A larger count in the bar table is a damaged value and is drawn as this many.
inline constexpr int kMaxSideBarRows = 500;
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
    // Per bar mark: diameter (signed), shape code 1-6 (6: flange bars along the span), count,
    // three dimensions of the rebar table. NMARK marks are used.
    std::int32_t SHEETBAR[kMaxSheetBars][6];
    // Per section: type, bar kinds 1-13 as count * 1000 + bar mark, element class (raft code).
    // NSECT are used.
    std::int32_t SECTAB[kMaxSectionFigures][15];
    // The sections cut along the spans, per entry of SHEETSPAN (0 none): SPANCODE[0] at the
    // support, SPANCODE[1] at mid-span.
    std::int32_t SPANCODE[2][kMaxSheetSpans + 1];
    // The beams' rebar-table rows: bar mark and count in that beam. Beam b owns rows
    // RTABSTART(b) + 1 to RTABSTART(b + 1); RTABSTART(1) is 1, so row 1 is never used.
    std::int32_t RTABMARK[kMaxTableRows];
    std::int32_t RTABCOUNT[kMaxTableRows];
    std::int32_t RTABSTART[kMaxSheetBeams + 1];
    float DETAILBOX[kMaxDetailGroups][7];
    std::int32_t NDETAILGRP;
    std::int32_t secondDiameters[kMaxSheetBars];
    std::int32_t partnerMarks[13];
    // The column dowel table: per entry the values of a SHEETBAR row (diameter, kind, count,
    // straight length, leg, second leg) and the weight in kg.
    std::int32_t NDOWEL;
    std::int32_t DOWELDIA[kMaxDowelTypes];
    std::int32_t DOWELKIND[kMaxDowelTypes];
    std::int32_t DOWELCOUNT[kMaxDowelTypes];
    std::int32_t DOWELLEN[kMaxDowelTypes];
    std::int32_t DOWELHOOK[kMaxDowelTypes];
    std::int32_t DOWELSPARE[kMaxDowelTypes];
    std::int32_t DOWELWEIGHT[kMaxDowelTypes];
    // Per plan node: the entries of its column's dowel kinds in the order made, 0 after the last.
    std::int32_t COLDOWEL[kMaxDowelColumns][8];
    std::int32_t NOBARTABLE; // 1: no beam rebar tables on the sheet
    // Per section its drawing number (sections that look alike share one), the sections drawn
    // in order, and the partner drawn in the same figure as each section (0 none).
    std::int32_t SECNUM[kMaxSectionFigures];
    std::int32_t SECORDER[kMaxSectionFigures];
    std::int32_t SECPAIR[kMaxSectionFigures];
    char SHEETBEAMNAME[kMaxSheetBeams][kSheetNameLength];
    char RTABNAME[kMaxSheetBeams][kSheetNameLength]; // the beam names when the layout began
    // Per sheet beam: its span figure, first and last entry in SHEETSPAN.
    std::int32_t SHEETBEAM[kMaxSheetBeams][3];
    std::int32_t SHEETSPAN[kMaxSheetSpans]; // design span number per entry
    std::int32_t SPANSAME[kMaxSheetSpans];  // 1: drawn as a repeat of the span before
    std::int32_t NSHEETBEAM;                // 0: the sheet is empty
    std::int32_t NSHEETSPAN;
    std::int32_t NSECDRAW; // section figures
    std::int32_t NMARK;    // bar marks of SHEETBAR
    std::int32_t NSECNUM;  // distinct drawing numbers of the sections
    std::int32_t NSECT;    // sections of SECTAB
    // The bar detailing's entries: the span entries of SHEETSPAN followed by one end entry per
    // beam (carrying the bars at the beam's last support), and per span entry its end entry.
    std::int32_t NLPMENTRY;
    std::int32_t LPMEND[kMaxSheetSpans]; // 0: the span entry owns no end entry
    // Per sheet beam, 1 when the layout split a longer beam after it: the beam goes on in the
    // next sheet beam.
    std::int32_t SHEETCONT[kMaxSheetBeams];
    // Per detail entry, the additional stirrups at the crossing beam whose diameter field 8 of
    // the entry's stirrups holds, as a piece of the bar detailing (fields 1 to 8: diameter signed
    // as the stirrups', mark, shape 3, count, cut length, inner width, inner height, 0).
    std::int32_t ADDSTIR[kMaxSheetSpans][8];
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
// free drawing number, empty (an old file of that name stays until the sheet is saved over it);
// drawing is that number, or -1 when the user cancelled. A file open in the host, or one that
// cannot step aside while its drawing opens, is refused with a message and the choice asked
// again, at most kMaxDrawingFileChoices times.
void SELECTT(int& drawing);
namespace detail {
// The file SELECTT opened last in this load, empty before.
const std::string& SheetFileName();
} // namespace detail
// The construction-drawing folder: the work path followed by "施工图\" in the 256-byte field,
// blank-padded; n its significant length (0 when the folder does not fit).
void GETSGTWORKPATH(char* path, int pathLen, int& n);

namespace detail {
// A file in the construction-drawing folder: GETSGTWORKPATH's folder, the file name and a zero
// byte in the field. Answers the folder's length (0 without a folder), or -1 when the name does
// not fit the field.
int ConstructionDrawingName(std::string_view file, char* field, int fieldLen);
} // namespace detail
