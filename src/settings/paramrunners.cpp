// The runners of the parameter sheet and its pages: caller's values in, file over them, the sheet
// shown, values back and the file saved on OK.
#include "settings/beamprefix.h"
#include "settings/entries.h"
#include "settings/paramsheet.h"

#include "rt/numbers.h"

namespace {

constexpr float kDefaultCrackWidth = 0.3F;
constexpr float kCrackSelectionOff = 1.1F;

bool NotShown(int mode) {
    return mode == 12 || mode == 13;
}

} // namespace

void CrackWidthToPage(float designValue, int& autoOn, float& width) {
    if (designValue >= 1.0F || designValue <= 0.0F) {
        autoOn = 0;
        width = kDefaultCrackWidth;
    } else {
        autoOn = 1;
        width = designValue;
    }
}

float CrackWidthFromPage(int autoOn, float width) {
    if (autoOn == 0) {
        return kCrackSelectionOff;
    }
    return width >= 1.0F || width <= 0.0F ? kDefaultCrackWidth : width;
}

void RUNFBPARASHEET(int& status, int& stirrupSpacing, int& flangeBarDiameter, int& flangeBarSpacing,
                    int& tieDiameterIndex, int& beamStyle, int& sectionWithFlange,
                    float& mergeFactor, float& stirrupFactor, float& midSpanFactor,
                    float& supportFactor, int& nameWithDash, int& nameWithSpanCount,
                    int& onlyMidSpanBars, int& spacingSign, int& columns, int& pileCaps,
                    int& footings, int& elasticBeams, int& tieBeams, int& piles, int& raft,
                    int& stripFootings, int& walls, int& columnFill, int& raftFill,
                    int& postCastStrips, float& crackWidth, int& torsionToSideBars,
                    float& planScale, int& mode) {
    CDrawingParamSheetDlg sheet(2);
    CRebarLabelPage& r = *sheet.RebarPage();
    CDrawParamPage& d = *sheet.DrawPage();
    r.stirrupSpacing = static_cast<float>(stirrupSpacing);
    r.flangeBarDiameter = static_cast<float>(flangeBarDiameter);
    r.flangeBarSpacing = static_cast<float>(flangeBarSpacing);
    r.tieDiameterIndex = tieDiameterIndex;
    d.beamStyle = beamStyle;
    r.sectionWithFlange = sectionWithFlange;
    r.mergeFactor = mergeFactor;
    r.stirrupFactor = stirrupFactor;
    r.midSpanFactor = midSpanFactor;
    r.supportFactor = supportFactor;
    r.nameWithDash = nameWithDash;
    r.nameWithSpanCount = nameWithSpanCount;
    r.onlyMidSpanBars = onlyMidSpanBars;
    r.spacingSign = spacingSign;
    d.columns = columns;
    d.pileCaps = pileCaps;
    d.footings = footings;
    d.elasticBeams = elasticBeams;
    d.tieBeams = tieBeams;
    d.piles = piles;
    d.raft = raft;
    d.stripFootings = stripFootings;
    d.walls = walls;
    d.columnFill = columnFill;
    d.raftFill = raftFill;
    d.postCastStrips = postCastStrips;
    d.planScale = planScale;
    r.beamName = "JZL";
    CrackWidthToPage(crackWidth, r.autoByCrackWidth, r.crackWidth);
    r.torsionToSideBars = torsionToSideBars;

    sheet.LoadSettings();
    const bool accepted = NotShown(mode) || sheet.DoModal() == ui::IDOK;
    if (!accepted) {
        status = 1;
        return;
    }
    status = 0;
    stirrupSpacing = rt::Int(r.stirrupSpacing);
    flangeBarDiameter = rt::Int(r.flangeBarDiameter);
    flangeBarSpacing = rt::Int(r.flangeBarSpacing);
    tieDiameterIndex = r.tieDiameterIndex;
    beamStyle = d.beamStyle;
    sectionWithFlange = r.sectionWithFlange;
    mergeFactor = r.mergeFactor;
    stirrupFactor = r.stirrupFactor;
    midSpanFactor = r.midSpanFactor;
    supportFactor = r.supportFactor;
    nameWithDash = r.nameWithDash;
    nameWithSpanCount = r.nameWithSpanCount;
    onlyMidSpanBars = r.onlyMidSpanBars;
    spacingSign = r.spacingSign;
    columns = d.columns;
    pileCaps = d.pileCaps;
    footings = d.footings;
    elasticBeams = d.elasticBeams;
    tieBeams = d.tieBeams;
    piles = d.piles;
    raft = d.raft;
    stripFootings = d.stripFootings;
    walls = d.walls;
    columnFill = d.columnFill;
    raftFill = d.raftFill;
    postCastStrips = d.postCastStrips;
    crackWidth = CrackWidthFromPage(r.autoByCrackWidth, r.crackWidth);
    torsionToSideBars = r.torsionToSideBars;
    planScale = d.planScale;
    SetAnnotationBeamPrefix(r.beamName);
    sheet.SaveSettings();
}

void RUNDRAWPARASHEET(int& status, int& beamStyle, int& columns, int& pileCaps, int& footings,
                      int& elasticBeams, int& tieBeams, int& piles, int& raft, int& stripFootings,
                      int& walls, int& columnFill, int& raftFill, int& postCastStrips,
                      float& planScale, int& selector) {
    CDrawingParamSheetDlg sheet(1);
    CDrawParamPage& d = *sheet.DrawPage();
    d.beamStyle = beamStyle;
    d.columns = columns;
    d.pileCaps = pileCaps;
    d.footings = footings;
    d.elasticBeams = elasticBeams;
    d.tieBeams = tieBeams;
    d.piles = piles;
    d.raft = raft;
    d.stripFootings = stripFootings;
    d.walls = walls;
    d.columnFill = columnFill;
    d.raftFill = raftFill;
    d.postCastStrips = postCastStrips;
    d.planScale = planScale;
    if (selector == 0) {
        sheet.LoadSettings();
    } else if (selector == 1) {
        sheet.LoadPlanSettings();
    }
    if (sheet.DoModal() != ui::IDOK) {
        status = 1;
        return;
    }
    status = 0;
    // The beam drawing style is shown only; the design owns it.
    columns = d.columns;
    pileCaps = d.pileCaps;
    footings = d.footings;
    elasticBeams = d.elasticBeams;
    tieBeams = d.tieBeams;
    piles = d.piles;
    raft = d.raft;
    stripFootings = d.stripFootings;
    walls = d.walls;
    columnFill = d.columnFill;
    raftFill = d.raftFill;
    postCastStrips = d.postCastStrips;
    planScale = d.planScale;
    if (selector == 0) {
        sheet.SaveSettings();
    } else if (selector == 1) {
        sheet.SavePlanSettings();
    }
}

void READDRAWPARA(int& /*unused*/, int& /*beamStyle*/, int& columns, int& pileCaps, int& footings,
                  int& elasticBeams, int& tieBeams, int& piles, int& raft, int& stripFootings,
                  int& walls, int& columnFill, int& raftFill, int& postCastStrips,
                  float& planScale) {
    CDrawingParamSheetDlg sheet(1);
    CDrawParamPage& d = *sheet.DrawPage();
    // The defaults stand for a missing file and for whatever an incomplete file does not hold.
    for (int* on : {&d.columns, &d.pileCaps, &d.footings, &d.elasticBeams, &d.tieBeams, &d.piles,
                    &d.raft, &d.stripFootings, &d.walls, &d.raftFill, &d.postCastStrips}) {
        *on = 1;
    }
    d.columnFill = 0;
    d.planScale = 100.0F;
    sheet.LoadSettings();
    columns = d.columns;
    pileCaps = d.pileCaps;
    footings = d.footings;
    elasticBeams = d.elasticBeams;
    tieBeams = d.tieBeams;
    piles = d.piles;
    raft = d.raft;
    stripFootings = d.stripFootings;
    walls = d.walls;
    columnFill = d.columnFill;
    raftFill = d.raftFill;
    postCastStrips = d.postCastStrips;
    planScale = d.planScale;
}

void RUNDRAWPAGE(int& columnsWithFill, int& pileCaps, int& footings, int& elasticBeams,
                 int& tieBeams, int& piles, int& raft, int& stripFootings, int& walls,
                 int& raftFill, int& status) {
    CDrawParamPage d;
    d.columns = columnsWithFill == 1 || columnsWithFill == 2 ? 1 : 0;
    d.columnFill = columnsWithFill == 2 ? 1 : 0;
    d.pileCaps = pileCaps;
    d.footings = footings;
    d.elasticBeams = elasticBeams;
    d.tieBeams = tieBeams;
    d.piles = piles;
    d.raft = raft;
    d.stripFootings = stripFootings;
    d.walls = walls;
    d.raftFill = raftFill;
    if (d.DoModal() != ui::IDOK) {
        status = 1;
        return;
    }
    status = 0;
    columnsWithFill = d.columns == 0 ? 0 : (d.columnFill == 0 ? 1 : 2);
    pileCaps = d.pileCaps;
    footings = d.footings;
    elasticBeams = d.elasticBeams;
    tieBeams = d.tieBeams;
    piles = d.piles;
    raft = d.raft;
    stripFootings = d.stripFootings;
    walls = d.walls;
    raftFill = d.raftFill;
}

void RUNREBARLABELPAGE(int& status, int& stirrupSpacing, int& flangeBarDiameter,
                       int& flangeBarSpacing, int& tieDiameterIndex, int& sectionWithFlange,
                       float& mergeFactor, float& stirrupFactor, float& midSpanFactor,
                       float& supportFactor, int& nameWithDash, int& nameWithSpanCount,
                       int& onlyMidSpanBars, int& spacingSign) {
    CRebarLabelPage r;
    r.stirrupSpacing = static_cast<float>(stirrupSpacing);
    r.flangeBarDiameter = static_cast<float>(flangeBarDiameter);
    r.flangeBarSpacing = static_cast<float>(flangeBarSpacing);
    r.tieDiameterIndex = tieDiameterIndex;
    r.sectionWithFlange = sectionWithFlange;
    r.mergeFactor = mergeFactor;
    r.stirrupFactor = stirrupFactor;
    r.midSpanFactor = midSpanFactor;
    r.supportFactor = supportFactor;
    r.nameWithDash = nameWithDash;
    r.nameWithSpanCount = nameWithSpanCount;
    r.onlyMidSpanBars = onlyMidSpanBars;
    r.spacingSign = spacingSign;
    r.beamName = "JZL";
    r.LoadFile();
    if (r.DoModal() != ui::IDOK) {
        status = 1;
        return;
    }
    status = 0;
    stirrupSpacing = rt::Int(r.stirrupSpacing);
    flangeBarDiameter = rt::Int(r.flangeBarDiameter);
    flangeBarSpacing = rt::Int(r.flangeBarSpacing);
    tieDiameterIndex = r.tieDiameterIndex;
    sectionWithFlange = r.sectionWithFlange;
    mergeFactor = r.mergeFactor;
    stirrupFactor = r.stirrupFactor;
    midSpanFactor = r.midSpanFactor;
    supportFactor = r.supportFactor;
    nameWithDash = r.nameWithDash;
    nameWithSpanCount = r.nameWithSpanCount;
    onlyMidSpanBars = r.onlyMidSpanBars;
    spacingSign = r.spacingSign;
    SetAnnotationBeamPrefix(r.beamName);
    r.SaveFile();
}

void READPLANSCALE(float& planScale) {
    CDrawingParamSheetDlg sheet(1);
    sheet.DrawPage()->planScale = planScale;
    sheet.LoadSettings();
    planScale = sheet.DrawPage()->planScale;
}
