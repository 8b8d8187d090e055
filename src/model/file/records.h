// The foundation model's shared records that the module exports by name (axis lines, project,
// model parameters, column formulas, sections, rafts, drawing sizes), beside the foundation main
// module's records that it imports; the numeric routines of every subsystem work on them.
#pragma once

// Layout rules (the same as for the imported records of zqmain/records.h): fields lie in the
// stated order at fixed byte offsets, without padding, because the suite's other modules address
// them by position; every field sits at a multiple of its own width, so references to fields
// are safe. Lists are numbered from 1: entry i is element [i - 1] (Nth below); entries beyond a
// list's count are undefined. Texts are blank-padded GBK fields. Byte ranges that belong to
// other routines are reserved arrays named by their offset.
// Each record is one process-wide instance, zero at load and never copied: code refers to it by
// name and passes its fields by reference.

#include "zqmain/records.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace model {

inline constexpr int kMaxAxisNodeList = 32000;
inline constexpr int kMaxAxisLines = 5000;
// Axis lines of one direction in the axis rows of the plan.
inline constexpr int kMaxAxisRow = 1250;
inline constexpr int kMaxGridSegments = 8000;
inline constexpr int kMaxColumns = 8000;
inline constexpr int kMaxColumnTypes = 300;
inline constexpr int kMaxFootings = 8000;
inline constexpr int kMaxFootingTypes = 300;
inline constexpr int kMaxStripSections = 2000;
// Strip footings the section numbering takes, and rows of its section table.
inline constexpr int kMaxNumberedStripFootings = 2000;
inline constexpr int kMaxStripSectionRows = 2000;
inline constexpr int kMaxBeamSections = 300; // tie-beam and ring-beam sections
inline constexpr int kMaxWallSections = 700;
// Wall openings the opening list of the plan labels holds.
inline constexpr int kMaxWallOpenings = 100;
inline constexpr int kMaxFormulas = 200;
inline constexpr int kMaxFormulaColumns = 4500;
inline constexpr int kMaxFoundationBeamSections = 500;
// Foundation beams a model may hold: the room the design's span tables have for plan beams.
inline constexpr int kMaxFoundationBeams = 8000;
inline constexpr int kMaxRafts = 51;
inline constexpr int kMaxRaftItems = 100;
inline constexpr int kMaxRaftItemEntries = 3000;
inline constexpr int kMaxRectSlabItems = 50;

// Entry i (from 1) of a fixed list; the index is a bug when it lies outside the list's room.
template <class T, std::size_t N> T& Nth(T (&list)[N], int i) {
    assert(i >= 1 && static_cast<std::size_t>(i) <= N);
    return list[i - 1];
}

#pragma pack(push, 1)

// CJAN: axis lines of the plan, 84028 bytes.
struct alignas(4) AxisLinesRecord {
    std::int32_t nodeListLength; // at most 32000
    // Per axis line, one after another: its number negated, its signed node count n (negative
    // for an arc, which then holds its centre node next), then |n| node numbers.
    std::int16_t nodeList[kMaxAxisNodeList];
    // Axis line k: the position in nodeList (from 1) of its signed node count.
    std::int32_t lineStart[kMaxAxisLines];
    std::int32_t lineCount; // at most 5000
    std::int32_t unused84008;
    std::int32_t currentSegment[3]; // node i, node j, axis line; filled by GETGRIDSEG's callers
    std::int32_t segmentCount;      // at most 8000
};

// The paper of the current plan drawing (the plan drawing's sheet-size fields).
struct alignas(4) SheetSize {
    std::int32_t paperNumber; // 0 A0 .. 4 A4
    float paperWidth;         // frame width + binding margin + margin, mm
    float paperHeight;        // frame height + 2 margins
    float bindingMargin;
    float margin;
    std::int32_t turned; // 1: turned by 90 degrees
    float widthFactor;   // lengthening of the width
    float heightFactor;
    float lengtheningStep;
};

// CPROJECT: the model's header, lists and names, besides plan-drawing data of other routines.
struct alignas(4) ProjectRecord {
    char header[20];
    char folder[256];
    std::int32_t folderLength;
    unsigned char reserved280[84136];
    // 84416: one word per tie-beam section, cleared at start-up for the other modules.
    std::int32_t tieSectionWords[kMaxBeamSections];
    unsigned char reserved85616[30800];
    char stripSectionNames[kMaxStripSections][20]; // 116416
    char footingTypeNames[kMaxFootingTypes][20];   // 156416
    char tieSectionNames[kMaxBeamSections][20];    // 162416
    char ringSectionNames[kMaxBeamSections][20];   // 168416
    unsigned char reserved174416[232];
    std::int32_t footingDetailValues[2]; // 174648: handed on by the isolated-footing details
    unsigned char flags300[300];         // 174656: one-byte flags kept for the other modules
    unsigned char flags2000[2000];       // 174956
    unsigned char reserved176956[4];
    // 176960: the ring-beam layout sketch: moving flag (-1 while dragged), numbers shown,
    // section sizes shown, sketch shown, sketch recorded as entities.
    std::int16_t sketchMoving;
    std::int16_t sketchNumbers;
    std::int16_t sketchSizes;
    std::int16_t sketchShown;
    std::int16_t sketchAsEntities;
    unsigned char reserved176970[10];
    float sketchCharSize1; // 176980: title character sizes, mm on paper
    float sketchCharSize2;
    float sketchScale;   // n of 1:n
    float sketchOriginX; // 176992: where the model origin lands on the plan
    float sketchOriginY;
    float sketchTitleX; // 177000: the point the title is placed under, model mm
    float sketchTitleY;
    std::int32_t sketchLayerWord; // 177008: 1 while the sketch's layer is on
    unsigned char reserved177012[12];
    std::int32_t labelPrefixLength; // 177024: footing label prefix
    char labelPrefix[8];
    char columnNames[kMaxColumns][8]; // 177036
    unsigned char reserved241036[20];
    std::int32_t textSizeNumber; // 241056: current size of the text commands
    // 241060: width and height (mm on paper) of sizes 1 to 7 and of the user's own size 8, and
    // the text angle (degrees).
    float textWidths[8];
    float textHeights[8];
    float textAngle;
    unsigned char reserved241128[24];
    // 241152: model parameters 1 to 7.
    float param1;
    float param2;
    float brickStepCode;      // parameter 3, strip-footing drawings
    std::int32_t param4;      // column detail drawings
    std::int32_t wallAddFlag; // parameter 5
    std::int32_t param6;
    std::int32_t param7; // column bar coordinates
    // 241180: the section numbering of the strip footings: per footing its section number (-n
    // the mirror image of n, 0 none), then per section number its row {section of the footing,
    // wall offset, first ring beam's section and offset, second ring beam's section and offset}.
    std::int32_t stripFootingSections[kMaxNumberedStripFootings];
    std::int32_t stripSectionTable[kMaxStripSectionRows][6]; // 249180
    std::int32_t stripSectionRows;                           // 297180
    // 297184: wall thickness (mm) per wall section, handed to the wall-opening entry; the module
    // does not fill it.
    float wallThicknesses[kMaxWallSections];
    unsigned char reserved299984[21232];
    SheetSize sheet; // 321216
    unsigned char reserved321252[48];
    // 321300: node, footing type, offset x, offset y (mm), rotation (degrees).
    std::int32_t footings[kMaxFootings][5];
    std::int32_t tieBeamCount;  // 481300: kind 4
    std::int32_t ringBeamCount; // kind 6
    std::int32_t wallCount;     // kind 2
    std::int32_t columnCount;
    std::int32_t footingCount;
    std::int32_t stripFootingCount; // kind 1
    unsigned char reserved481324[10];
    // 481334: node, column type, offset x, offset y (mm), rotation (degrees).
    std::int16_t columns[kMaxColumns][5];
    unsigned char reserved561334[18];
    float columnTypeSizes[kMaxColumnTypes][2]; // 561352: b, h in mm; h <= 0 round of size b
    unsigned char reserved563752[8164];
    // 571916: 40 values per type; value 2 the step count n, then three lists of n step values
    // from value 9.
    float footingTypes[kMaxFootingTypes][40];
    unsigned char reserved619916[20];
    std::int16_t columnTypeShapes[kMaxColumnTypes][10]; // 619936
    unsigned char reserved625936[304];
    std::int32_t columnTypeCount; // 626240
    std::int32_t tieSectionCount;
    std::int32_t ringSectionCount;
    std::int32_t wallSectionCount;
    std::int32_t footingTypeCount;
    std::int32_t stripSectionCount;
};

// CZQDAT: model parameters for the suite, 344 words (word n at 4 (n - 1)).
struct alignas(4) ModelParamsRecord {
    unsigned char reserved0[40];
    float columnDrawValue2; // word 11
    unsigned char reserved44[4];
    float modelItem7; // word 13: item 7 of the model parameters, as a real
    unsigned char reserved52[4];
    float param2; // word 15
    float param1; // word 16
    unsigned char reserved64[4];
    float brickStepCode;      // word 18: parameter 3
    std::int32_t param4;      // word 19
    std::int32_t wallAddFlag; // word 20: parameter 5
    unsigned char reserved80[24];
    std::int32_t axisNumbering1;   // word 27
    std::int32_t axisNumbering2;   // word 28
    float planValue;               // word 29: as read
    float paperWords[3];           // words 30-32: words 1-3 of CPAPERPARA as read
    float modelValue3;             // word 33
    std::int32_t columnDrawValue1; // word 34
    std::int32_t param7;           // word 35
    // Words 36-37: the text placement words p and q; 100 p or 100 q is added to the alignment
    // codes of the plan texts.
    std::int32_t textPlaceP;
    std::int32_t textPlaceQ;
    unsigned char reserved148[24];
    float modelValue5; // word 44
    unsigned char reserved176[896];
    // Words 269-272: cells of the beam sections: first and last bar position, top face, right
    // end of the flange.
    float barFirstX;
    float barLastX;
    float barTopY;
    float flangeRightX;
    unsigned char reserved1088[4];
    float supportOffset; // word 274: axis offset of the elevation's previous support
    unsigned char reserved1096[8];
    float sectionScale; // word 277
    unsigned char reserved1108[4];
    float sectionScale3; // word 279: 3 x the section scale
    // Words 280-283: the beam-label words: the label mode, the label text height and the point on
    // an arc member that the nearest-member search leaves for the label.
    std::int32_t labelMode;
    float labelHeight;
    float arcLabelX;
    float arcLabelY;
    unsigned char reserved1132[244];
};

// CS_KCL_STEL: column bar formulas.
struct alignas(4) ColumnFormulasRecord {
    // Corner bar (4), side bars 1 (12), side bars 2 (12), stirrup (4).
    char formulas[kMaxFormulas][32];
    std::int32_t formulaCount;                      // at most 200
    std::int32_t columnFormula[kMaxFormulaColumns]; // formula number of column i of CPROJECT
};

// CFBEAM: foundation-beam sections, 2502 words.
struct alignas(4) FoundationBeamSectionsRecord {
    std::int32_t sectionCount;
    char sectionNames[kMaxFoundationBeamSections][20];
    unsigned char reserved10004[4];
};

// CIFBEAM and CISLABBAND: the number of foundation beams (kind 3) or slab bands (kind 5).
struct alignas(4) ComponentCountRecord {
    std::int32_t count;
};

// CCOLWALLINEPOINT: columns and walls on the plan.
struct alignas(4) ColumnsWallsRecord {
    std::int32_t firstWord; // 5 from start-up, for the other modules
    unsigned char reserved4[4];
    std::int32_t nodeColumn[zqmain::kMaxPlanNodes]; // 8: column on or covering node n, 0 none
    // 32008: wall on grid segment s: > 0 a wall, < 0 minus a full wall, 0 none.
    std::int32_t segmentWall[kMaxGridSegments];
    std::int32_t columnColourFlag[kMaxColumns]; // 64008: 1 draws the column in colour 14
    unsigned char reserved96008[4];
    std::int32_t nodeFooting[zqmain::kMaxPlanNodes]; // 96012: node n at 96008 + 4 n
    unsigned char reserved128012[10];
    std::int16_t stripShort[kMaxGridSegments][5]; // 128022: one row per grid segment
    unsigned char reserved208022[2];              // rounds the record up to whole words
};

// CDRAWSIZE: sizes of the footing and column detail drawings, layer lists and axis labels.
struct alignas(4) DrawSizeRecord {
    unsigned char reserved0[32];
    // 32: the isolated-footing type being drawn.
    float stepLength[15]; // A(1..15)
    float stepWidth[15];  // B(1..15)
    float stepTop[16];    // H(0..15) at [0..15]
    float barCodeX;       // diameter + spacing / 1000
    float barCodeY;
    float offsetX; // upper-step offsets
    float offsetY;
    std::int32_t columnCount;
    float cupDepth; // mm
    std::int32_t stepCount;
    // 244: bottom elevation zb (mm); the model reader passes each strip-footing section's
    // bottom elevation through this word.
    float bottomElevation;
    std::int32_t footingKind;
    float columnX[10]; // 252
    float columnY[10];
    float columnAngle[10]; // radians, relative to the footing
    float columnWidth[10];
    float columnDepth[10];
    std::int32_t dimXCount; // 452
    std::int32_t dimYCount;
    std::int32_t extentCount;
    float dimX[99];               // 464
    float dimY[99];               // 860
    float extents[100];           // 1256
    std::int32_t columnOrder[10]; // 1656
    float px[100];                // 1696: point buffers of the outline and bar routines
    float py[100];                // 2096
    unsigned char reserved2496[400];
    float outlineMargin;               // 2896
    char columnFormulas[10][32];       // 2900
    std::int16_t columnShapes[10][10]; // 3220
    std::int32_t seismicGrade;         // 3420: column drawing value 1 of the model (2 by default)
    float concreteGrade;               // 3424: column drawing value 2 (20.0 by default)
    unsigned char reserved3428[4];
    float modelValue3; // 3432
    float modelValue4;
    float modelValue5;
    // 3444: the wall openings entered on the plan: distance of the first edge from the wall's
    // first node (m), width (m) and the wall's number as a real.
    std::int32_t openingCount;
    float openingDistance[kMaxWallOpenings];
    float openingWidth[kMaxWallOpenings];
    float openingWall[kMaxWallOpenings];
    unsigned char reserved4648[24];
    // 4672, words 1169-1176: the entity the host's entity walk has just delivered; word 1 its
    // layer, word 5 its tag code, word 8 its state.
    std::int32_t currentEntity[8];
    std::int32_t chosenLayers[100]; // 4704, words 1177-1276
    unsigned char reserved5104[16];
    unsigned char layerTable[9200]; // 5120, words 1281-3580: 100 entries of the layer copy
    std::int32_t layerTableCount;   // 14320, word 3581
    unsigned char reserved14324[34860];
    // 49184: the axes of the reopened plan. Axis k's ends (x1, y1 of its first node, x2, y2 of
    // its last) at [k - 1]; the axes between the outer vertical and horizontal axes, sorted by
    // position (x of the vertical axes, y-intercept of the horizontal ones) with their numbers.
    float axisEnds[kMaxAxisLines][4];
    float verticalPositions[kMaxAxisRow];   // 129184
    float horizontalPositions[kMaxAxisRow]; // 134184
    std::int32_t verticalAxes[kMaxAxisRow]; // 139184
    std::int32_t horizontalAxes[kMaxAxisRow];
    std::int32_t verticalCount; // 149184
    std::int32_t horizontalCount;
    float planValue; // 149192: 0.0 from the model becomes 4500.0
    unsigned char reserved149196[20];
    char axisNames[kMaxAxisLines][5];       // 149216: axis line k
    char xAxisEndLabels[kMaxAxisRow][2][5]; // 174216: line i, end j at [i - 1][j - 1]
    char yAxisEndLabels[kMaxAxisRow][2][5]; // 186716
    std::int32_t xBayCount;                 // 199216
    std::int32_t yBayCount;
    // 199224: axis numbering values 1 and 2: which ends of the x and y axis lines carry labels
    // (1 first, 2 second, 3 both).
    std::int32_t axisNumbering1;
    std::int32_t axisNumbering2;
};

// CRAFT: raft types, 1024 bytes.
struct alignas(4) Raft {
    float thickness;       // mm
    float bottomElevation; // m
    std::int32_t value3;
    float value4;
    float edgeThickness; // mm
};
struct alignas(4) RaftsRecord {
    std::int32_t raftCount;
    Raft rafts[kMaxRafts];
};

// CIRAFT: raft items, 36016 bytes each.
struct alignas(4) RaftItem {
    std::int32_t raft;       // its record in CRAFT
    std::int32_t entryCount; // at most 3000
    float slopeFactor;
    std::int32_t link; // -p: inside item p; > 0 the first item inside this one
    std::int32_t entries[kMaxRaftItemEntries];       // bounding grid segments, in order
    std::int32_t entryPairs[kMaxRaftItemEntries][2]; // edge distances on sides 1 and 2, mm
};
struct alignas(4) RaftItemsRecord {
    std::int32_t itemCount;
    RaftItem items[kMaxRaftItems];
};

// CPLASH: rectangular slab items, nine words each, no count in front.
struct alignas(4) RectSlabItem {
    std::int32_t sizeX; // mm
    std::int32_t sizeY;
    std::int32_t depth; // of its top below the top of the raft around it
    std::int32_t thickness;
    std::int32_t margin;
    float slopeFactor;
    float x;
    float y;
    float rotation; // radians
};
struct alignas(4) RectSlabItemsRecord {
    RectSlabItem items[kMaxRectSlabItems];
    std::int32_t itemCount; // 1800: slab regions numbered after the rafts
};

// CRAFTLOAD and CIFBEAMINRAFT: exported for the suite; the module neither fills nor reads them.
struct alignas(4) CarriedRecord {
    std::int32_t word1;
};

#pragma pack(pop)

} // namespace model

extern "C" {
extern model::AxisLinesRecord CJAN;
extern model::ProjectRecord CPROJECT;
extern model::ModelParamsRecord CZQDAT;
extern model::ColumnFormulasRecord CS_KCL_STEL;
extern model::FoundationBeamSectionsRecord CFBEAM;
extern model::ComponentCountRecord CIFBEAM;
extern model::ComponentCountRecord CISLABBAND;
extern model::ColumnsWallsRecord CCOLWALLINEPOINT;
extern model::DrawSizeRecord CDRAWSIZE;
extern model::RaftsRecord CRAFT;
extern model::RaftItemsRecord CIRAFT;
extern model::CarriedRecord CRAFTLOAD;
extern model::RectSlabItemsRecord CPLASH;
extern model::CarriedRecord CIFBEAMINRAFT;
}
