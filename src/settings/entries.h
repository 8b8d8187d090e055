// Entries of the parameter sheet and the small dialogs in the calling form of the numeric
// routines: every argument by reference, texts as a field and its length.
#pragma once

#include <cstdint>

// ---- Parameter sheet (status 0 accepted, 1 cancelled) ----

// The design driver's sheet: rebar page and drawing page, ".//zqsgt.par". Modes 12 and 13 do not
// show it; they take the file's values and save the file again.
void RUNFBPARASHEET(int& status, int& stirrupSpacing, int& flangeBarDiameter, int& flangeBarSpacing,
                    int& tieDiameterIndex, int& beamStyle, int& sectionWithFlange,
                    float& mergeFactor, float& stirrupFactor, float& midSpanFactor,
                    float& supportFactor, int& nameWithDash, int& nameWithSpanCount,
                    int& onlyMidSpanBars, int& spacingSign, int& columns, int& pileCaps,
                    int& footings, int& elasticBeams, int& tieBeams, int& piles, int& raft,
                    int& stripFootings, int& walls, int& columnFill, int& raftFill,
                    int& postCastStrips, float& crackWidth, int& torsionToSideBars,
                    float& planScale, int& mode);

// The drawing page alone; selector 0 ".//zqsgt.par", 1 ".//zqzwpmt.par", other values no file.
void RUNDRAWPARASHEET(int& status, int& beamStyle, int& columns, int& pileCaps, int& footings,
                      int& elasticBeams, int& tieBeams, int& piles, int& raft, int& stripFootings,
                      int& walls, int& columnFill, int& raftFill, int& postCastStrips,
                      float& planScale, int& selector);

// Reads the drawing switches and the plan scale from ".//zqsgt.par" without showing anything;
// without a readable file: every switch 1 but the column fill 0, plan scale 100.
void READDRAWPARA(int& unused, int& beamStyle, int& columns, int& pileCaps, int& footings,
                  int& elasticBeams, int& tieBeams, int& piles, int& raft, int& stripFootings,
                  int& walls, int& columnFill, int& raftFill, int& postCastStrips,
                  float& planScale);

// The drawing page as a dialog of its own, without a file. columnsWithFill: 0 none, 1 columns,
// 2 columns filled. Status 0 on OK, 1 otherwise.
void RUNDRAWPAGE(int& columnsWithFill, int& pileCaps, int& footings, int& elasticBeams,
                 int& tieBeams, int& piles, int& raft, int& stripFootings, int& walls,
                 int& raftFill, int& status);

// The rebar page as a dialog of its own with its file ".//fbeam.par".
void RUNREBARLABELPAGE(int& status, int& stirrupSpacing, int& flangeBarDiameter,
                       int& flangeBarSpacing, int& tieDiameterIndex, int& sectionWithFlange,
                       float& mergeFactor, float& stirrupFactor, float& midSpanFactor,
                       float& supportFactor, int& nameWithDash, int& nameWithSpanCount,
                       int& onlyMidSpanBars, int& spacingSign);

// The plan scale of ".//zqsgt.par" (unchanged when the file holds none).
void READPLANSCALE(float& planScale);

// ---- Small dialogs ----

// Elevation and section parameters (2012); ok 1 on OK, else 0.
void RUNLPMPARADLG(int& ok, float& elevationScale, float& sectionScale, int& spliceMethod,
                   int& noBarTable, int& paperNumber, float& widthRatio, float& heightRatio,
                   int& autoJoin);
// Drawing name (2022): the field holds a text ended by a zero byte; ok 1 on OK with n its length.
void RUNNAMEDLG(char* name, const int& nameLength, int& n, int& ok);
// Paper size (2008): table row k (paper k, 0..5) holds length l, width b, margins a and c.
void RUNPAPERSIZEDLG(int& paperNumber, float (&table)[6][4], float& lengthRatio, float& widthRatio,
                     float& fifth, int& turned, float& b, float& l, float& c, float& a,
                     int& status);
// Source of analysis results (2009): 1 for the first button, 2 for any other end.
void RUNRESULTKINDDLG(int& choice);
// Text size (2010); ok 1 on OK, else 0.
void RUNCHARSIZEDLG(float& width, float& height, int& ok);

// One layer of the layer-copy dialog, as the caller's table holds it (92 bytes).
struct LayerCopyEntry {
    std::int32_t layer;
    char name[81]; // at most 80 bytes ended by a zero byte, blank-padded
    std::int32_t copy;
};
static_assert(sizeof(LayerCopyEntry) == 92, "layer entries are 23 words");
inline constexpr int kMaxLayerCopyEntries = 100;

// Layers to copy (2019): the check boxes write the entries' copy flags while the dialog runs.
// Status 0 on OK, 1 otherwise.
void RUNLAYERCOPYDLG(int& count, LayerCopyEntry* entries, int& status);

// Axis dimension parameters (2003): choices 1 "不标注", 2 "标注". Status 0 on OK, 1 on Cancel.
void RUNAXISDIMDLG(int& overall, int& axisNumbers, int& bothSides, int& gridLines, int& status);
