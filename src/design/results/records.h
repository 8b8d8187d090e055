// The beam design's shared records: analysis results read by name, control words, the span table,
// per-element design values, bar sets and slab data. The numeric routines work on them directly.
#pragma once

// Layout rules: each record is one process-wide instance, zero at load and never copied. Fields
// lie in the stated order; every field is 4 bytes wide or a text of a multiple of 4 bytes, so the
// records have no padding. Lists are numbered from 1; a table (i, j) is stored with its first
// index running fastest, that is as [j - 1][i - 1] in C++ (use At). A field's capacity is a
// hard limit: data read from files is checked against it before it is stored.

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace design {

inline constexpr int kMaxElements = 3500;           // analysis elements (3501 rows where said)
inline constexpr int kMaxNodes = 6000;              // analysis nodes (6001 rows for JXY)
inline constexpr int kMaxSections = 201;            // rows of the section table
inline constexpr int kMaxBeamGroups = 1100;         // beam groups of the analysis; axis lines
inline constexpr int kMaxBeams = 500;               // continuous beams
inline constexpr int kMaxSpans = 150;               // spans of a continuous beam
inline constexpr int kSpanWords = 11;               // words of a span record
inline constexpr int kMaxPlanNodes = 8000;          // plan nodes (the node map)
inline constexpr int kMaxPlanBeamComponents = 8000; // plan foundation-beam components
inline constexpr int kMaxSlabBands = 20;            // rows of IBLK, IBLX, IBLY
inline constexpr int kMaxSlabBandRows = 40;         // rows of TEX_25, TEY_25, JBZ
inline constexpr int kMaxOutlinePoints = 400;       // rows of XIB_10, YIB_10
inline constexpr int kMaxHolePoints = 200;          // rows of XJH_10, YJH_10
inline constexpr int kMaxJointElements = 401;       // rows of IBEM_JH
inline constexpr int kMaxColumnTypes = 201;         // rows of NZ
inline constexpr int kMaxBarRows = 80;              // rows of JGJ
inline constexpr int kMaxDetailEntries = 150;       // entries of the detail record BAR
inline constexpr int kDetailPieceKinds = 13;
inline constexpr int kDetailFields = 8;
inline constexpr int kA5BlockValues = 11 * 30; // one element's "A_5" block: 11 x NHZS_ (<= 30)

// Entry i (from 1) of a list; an index outside the list's room is a bug.
template <class T, std::size_t N> T& At(T (&list)[N], int i) {
    assert(i >= 1 && static_cast<std::size_t>(i) <= N);
    return list[i - 1];
}
// Entry (i, j) of a table stored with i running fastest.
template <class T, std::size_t Cols, std::size_t Rows> T& At(T (&table)[Cols][Rows], int i, int j) {
    assert(i >= 1 && static_cast<std::size_t>(i) <= Rows);
    assert(j >= 1 && static_cast<std::size_t>(j) <= Cols);
    return table[j - 1][i - 1];
}
// Entry (i, j, k) of a three-index table stored with i running fastest.
template <class T, std::size_t K, std::size_t Cols, std::size_t Rows>
T& At(T (&table)[K][Cols][Rows], int i, int j, int k) {
    assert(i >= 1 && static_cast<std::size_t>(i) <= Rows);
    assert(j >= 1 && static_cast<std::size_t>(j) <= Cols);
    assert(k >= 1 && static_cast<std::size_t>(k) <= K);
    return table[k - 1][j - 1][i - 1];
}

// The seven annotation and drawing switches' defaults: four-line beams with flange, flange not
// in the size text, no hyphen in the name, span count after the name, support and mid-span bars
// both annotated, hyphen as spacing symbol, 8 mm tie bars.
inline constexpr std::int32_t kLabelSwitchDefaults[7] = {2, 0, 0, 1, 0, 0, 1};

// CFBCTRL: scalar analysis results, the design driver's copies, switches and warning counters.
struct ControlRecord {
    std::int32_t NJJCOPY;
    float RG1COPY;
    float GBXSL_, SKDL_, ZKDL_, FDBG_;
    std::int32_t LGJJJ_;
    std::int32_t M2_; // kind of analysis; 2 and 3 store no beam groups
    std::int32_t NBARGROUP;
    std::int32_t KBM_, NB_, NJJ_;
    float FM_, RG_, RG1_, RG2_;
    std::int32_t IR_, IG0_, IG1_, IG2_;
    float GBXS_, GLX_;
    std::int32_t NBL_;
    std::int32_t NUG_;
    std::int32_t JWQ_;
    float BLL_, BLC_;
    std::int32_t LJFF_, KZDJ_, IHZL_;
    float ZKD_, SKD_;
    std::int32_t NBO_;
    std::int32_t NZX_, MWT_, MZJ_, NYH_, LZT_, NGB_;
    std::int32_t NBL1_, BZPJMS_;
    std::int32_t LABELSW[7];
    std::int32_t ITORSIDE;
    std::int32_t NWARN[6];
    std::int32_t IDESMODE; // 12, 13 or 999
    std::int32_t IDIMWORD; // handed to the plan's dimension menu (GETEFNBE_M2); nothing writes it
};

// CFBSPAN: analysis results per node, element, section and beam group; per-element design values.
struct SpanResultsRecord {
    float FTK0, ES0;
    float MEND[3][kMaxElements];
    std::int32_t K_30[kMaxElements];
    float XCYH[100], YCYH[100]; // the design driver's copies; later flange area and type per beam
    float FLGDIA[50], FLGSPC[50], FLGLIM[50];
    std::int32_t JXY[2][kMaxNodes + 1];
    float BEE[8][kMaxSections]; // columns 1..5 in mm; column 8 is column 6 of "BBE"
    std::int32_t IBEM1[6][kMaxElements + 1];
    float GL[kMaxElements + 1]; // mm
    std::int32_t IZH_;
    std::int32_t IGROJ_;
    std::int32_t IGROP[5][kMaxBeamGroups];
    char ZFSU[kMaxBeamGroups][8];
};

// CCFBSPAN: the continuous beams and their spans.
struct ContinuousBeamsRecord {
    std::int32_t NCFB;
    std::int32_t ICFBSPAN[kMaxSpans][kMaxBeams][kSpanWords]; // (word, beam, span)
    std::int32_t NCFBSPAN[kMaxBeams];
    std::int32_t ICFBCODE[kMaxPlanBeamComponents]; // beam * 10000 + span, 0 for none
};

// CFBDESIGN: per-element and per-node design values and model data from the store.
struct DesignValuesRecord {
    std::int32_t NGC[kMaxElements];
    std::int32_t LWT[kMaxElements];
    std::int32_t ELCLASS[kMaxElements];
    float VEND[2][kMaxElements];
    float A_5[kA5BlockValues];      // one element's block of "A_5", 11 rows of NHZS_ columns
    float AG[22][kMaxElements + 1]; // column 12 becomes FLGTYPE
    std::int32_t JBEM[6][kMaxNodes];
    std::int32_t NELNODE[kMaxNodes];
    std::int32_t TEY_25[4][kMaxSlabBandRows];
    std::int32_t ELAXIS0[kMaxElements];
    std::int32_t FDISTDIA, FDISTSPC;
    std::int32_t ELECC[4][kMaxElements + 1];
    char X123[kMaxBeamGroups][5];        // 5-character axis names, packed as the store hands them
    std::int32_t LTYPE[2][kMaxElements]; // the design driver's copy; column 2 is ELKIND
    float DBBG_10[11], TMS[11];
    std::int32_t NBZ_;
    std::int32_t NZ[8][kMaxColumnTypes];
    std::int32_t LZ[4][kMaxNodes];
    float DWS_, BLP_;
};

// CFBSECGJ: the element chain and section data of the bar design.
struct SectionBarsRecord {
    char TEXT[256]; // working text of the section and crack-width drawings
    float WLIM;     // allowed crack width, mm
    float ASUP[4][kMaxElements];
    std::int32_t PREVSEGD[kMaxElements], NEXTSEGD[kMaxElements], SECSEGD[kMaxElements];
    std::int32_t AXISSEG[kMaxElements], POSSEG[kMaxElements];
    // The element chain, a table (3501, 6) by columns: direction, node i and j, signed section
    // (negative: free cantilever end), preceding and following element on the beam line.
    std::int32_t ANGSEG[kMaxElements + 1];
    std::int32_t NODESEG[2][kMaxElements + 1];
    std::int32_t SECSEG[kMaxElements + 1];
    std::int32_t PREVSEG[kMaxElements + 1];
    std::int32_t NEXTSEG[kMaxElements + 1];
    float BEEC[8][kMaxSections];
    std::int32_t JGJ[8][kMaxBarRows];
    // Beside the eight columns of JGJ, per row its label flag: 1 once a slab bar of the row
    // carries the row's label on the plan. Cleared by every read of the results.
    std::int32_t JGJLABEL[kMaxBarRows];
    std::int32_t BEAMSEG[kMaxSpans + 1][kMaxBeamGroups]; // (axis line, 0..150), column 0 count
};

// CFBGJ: the chosen bar sets, cut-off lengths and the detail record.
struct BarsRecord {
    std::int32_t SIDEN[kMaxElements], SIDED[kMaxElements];
    std::int32_t BAR[kDetailFields][kDetailPieceKinds][kMaxDetailEntries];
    std::int32_t LCUT[6][kMaxElements + 1];
    std::int32_t NSUP[2][kMaxElements], NSUP1[2][kMaxElements];
    std::int32_t ISUP[2][kMaxElements], MSUP[2][kMaxElements];
    std::int32_t NMID[kMaxElements], NMID1[kMaxElements];
    std::int32_t IMID[kMaxElements], MMID[kMaxElements];
    std::int32_t TOPTHRU[kMaxElements];
    std::int32_t STIRD[kMaxElements];
};

// CSLABGJ: slab and slab-band data read with the analysis results.
struct SlabRecord {
    float XCYH[kMaxBeamGroups], YCYH[kMaxBeamGroups];
    std::int32_t NSLAB_;
    std::int32_t LTYPE[2][kMaxElements];
    std::int32_t NUG1_, LDH_;
    float XIB_10[10][kMaxOutlinePoints], YIB_10[10][kMaxOutlinePoints];
    std::int32_t IBHD[10], IBJHD[10];
    float XJH_10[10][kMaxHolePoints], YJH_10[10][kMaxHolePoints];
    float DBBG_10[11];
    std::int32_t NBJ_10[10], NJH_10[10];
    std::int32_t IDXS[11];
    std::int32_t IAREA;
    std::int32_t IBLX[200][kMaxSlabBands], IBLY[200][kMaxSlabBands];
    std::int32_t IBLK[5][kMaxSlabBands];
    std::int32_t IBEM_JH[2][kMaxJointElements];
    std::int32_t TEX_25[4][kMaxSlabBandRows];
    std::int32_t JBZ[2][kMaxSlabBandRows];
    std::int32_t NBJ_;
    // The outline, closed by repeating its first point: one more room than it has points.
    float XOUTLINE[kMaxOutlinePoints + 1], YOUTLINE[kMaxOutlinePoints + 1];
};

} // namespace design

extern "C" {
extern design::ControlRecord CFBCTRL;
extern design::SpanResultsRecord CFBSPAN;
extern design::ContinuousBeamsRecord CCFBSPAN;
extern design::DesignValuesRecord CFBDESIGN;
extern design::SectionBarsRecord CFBSECGJ;
extern design::BarsRecord CFBGJ;
extern design::SlabRecord CSLABGJ;
// The node map of the span builder: the plan node of each analysis node, and IBEM1 with its
// end nodes replaced by plan nodes.
extern std::int32_t NODEMAP[design::kMaxPlanNodes];
extern std::int32_t IBEMPLAN[6][design::kMaxElements + 1];
}

namespace design {
// Sets the seven annotation and drawing switches to their defaults.
void SetLabelSwitchDefaults();
} // namespace design
