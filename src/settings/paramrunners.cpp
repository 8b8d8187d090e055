// The runners of the parameter sheet and its pages: caller's values in, file over them, the sheet
// shown, values back and the file saved on OK.
#include "settings/entries.h"
#include "settings/paramsheet.h"

#include "host/handovers.h"
#include "rt/numbers.h"

namespace {

// Carries parameters between the caller's variables and the dialog pages. A runner binds the
// caller's references into RebarArgs or DrawArgs, copies them to the page, lets a settings file
// overwrite them if it uses one, and shows the dialog. The order decides which value wins: caller,
// then file, then user. A cancel sets status 1 and changes neither the caller's parameters nor the
// file. READDRAWPARA and READPLANSCALE take the same route without a dialog.
constexpr float kDefaultCrackWidth = 0.3F;
// Must stay at 1 or above: CrackWidthToPage would take a value between 0 and 1 as a real width and
// switch the selection on.
constexpr float kCrackSelectionOff = 1.1F;

// For these modes the sheet counts as accepted without being opened, so the loaded values go to
// the caller and are saved again.
bool NotShown(int mode) {
    return mode == 12 || mode == 13;
}

// The caller's variables of the rebar page, as the runners receive them.
struct RebarArgs {
    // The members are references, so CopyOut can write to the caller through a const RebarArgs.
    // The runners fill the struct by position, and neighbours of the same type could be swapped
    // without a compile error: keep this order and the brace lists in step.
    int& stirrupSpacing;
    int& flangeBarDiameter;
    int& flangeBarSpacing;
    int& tieDiameterIndex;
    int& sectionWithFlange;
    float& mergeFactor;
    float& stirrupFactor;
    float& midSpanFactor;
    float& supportFactor;
    int& nameWithDash;
    int& nameWithSpanCount;
    int& onlyMidSpanBars;
    int& spacingSign;
};

void CopyIn(const RebarArgs& a, CRebarLabelPage& r) {
    r.stirrupSpacing = static_cast<float>(a.stirrupSpacing);
    r.flangeBarDiameter = static_cast<float>(a.flangeBarDiameter);
    r.flangeBarSpacing = static_cast<float>(a.flangeBarSpacing);
    r.tieDiameterIndex = a.tieDiameterIndex;
    r.sectionWithFlange = a.sectionWithFlange;
    r.mergeFactor = a.mergeFactor;
    r.stirrupFactor = a.stirrupFactor;
    r.midSpanFactor = a.midSpanFactor;
    r.supportFactor = a.supportFactor;
    r.nameWithDash = a.nameWithDash;
    r.nameWithSpanCount = a.nameWithSpanCount;
    r.onlyMidSpanBars = a.onlyMidSpanBars;
    r.spacingSign = a.spacingSign;
    // The caller passes no beam name, so the page starts from this prefix until a file or the user
    // replaces it.
    r.beamName = "JZL";
}

void CopyOut(const CRebarLabelPage& r, const RebarArgs& a) {
    a.stirrupSpacing = rt::Int(r.stirrupSpacing);
    a.flangeBarDiameter = rt::Int(r.flangeBarDiameter);
    a.flangeBarSpacing = rt::Int(r.flangeBarSpacing);
    a.tieDiameterIndex = r.tieDiameterIndex;
    a.sectionWithFlange = r.sectionWithFlange;
    a.mergeFactor = r.mergeFactor;
    a.stirrupFactor = r.stirrupFactor;
    a.midSpanFactor = r.midSpanFactor;
    a.supportFactor = r.supportFactor;
    a.nameWithDash = r.nameWithDash;
    a.nameWithSpanCount = r.nameWithSpanCount;
    a.onlyMidSpanBars = r.onlyMidSpanBars;
    a.spacingSign = r.spacingSign;
}

// The caller's variables of the drawing page's plan switches and scale (the beam style is
// passed on its own: not every runner hands it back).
struct DrawArgs {
    // Filled by position from the runners' brace lists, as RebarArgs is, so a new member needs its
    // place in each of them.
    int& columns;
    int& pileCaps;
    int& footings;
    int& elasticBeams;
    int& tieBeams;
    int& piles;
    int& raft;
    int& stripFootings;
    int& walls;
    int& columnFill;
    int& raftFill;
    int& postCastStrips;
    float& planScale;
};

void CopyIn(const DrawArgs& a, CDrawParamPage& d) {
    d.columns = a.columns;
    d.pileCaps = a.pileCaps;
    d.footings = a.footings;
    d.elasticBeams = a.elasticBeams;
    d.tieBeams = a.tieBeams;
    d.piles = a.piles;
    d.raft = a.raft;
    d.stripFootings = a.stripFootings;
    d.walls = a.walls;
    d.columnFill = a.columnFill;
    d.raftFill = a.raftFill;
    d.postCastStrips = a.postCastStrips;
    d.planScale = a.planScale;
}

void CopyOut(const CDrawParamPage& d, const DrawArgs& a) {
    a.columns = d.columns;
    a.pileCaps = d.pileCaps;
    a.footings = d.footings;
    a.elasticBeams = d.elasticBeams;
    a.tieBeams = d.tieBeams;
    a.piles = d.piles;
    a.raft = d.raft;
    a.stripFootings = d.stripFootings;
    a.walls = d.walls;
    a.columnFill = d.columnFill;
    a.raftFill = d.raftFill;
    a.postCastStrips = d.postCastStrips;
    a.planScale = d.planScale;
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
    // Mode 2 is the one that creates the rebar page, which the next line dereferences.
    CDrawingParamSheetDlg sheet(2);
    CRebarLabelPage& r = *sheet.RebarPage();
    CDrawParamPage& d = *sheet.DrawPage();
    const RebarArgs rebar{stirrupSpacing,    flangeBarDiameter, flangeBarSpacing,  tieDiameterIndex,
                          sectionWithFlange, mergeFactor,       stirrupFactor,     midSpanFactor,
                          supportFactor,     nameWithDash,      nameWithSpanCount, onlyMidSpanBars,
                          spacingSign};
    const DrawArgs draw{columns,  pileCaps,       footings,      elasticBeams, tieBeams,
                        piles,    raft,           stripFootings, walls,        columnFill,
                        raftFill, postCastStrips, planScale};
    CopyIn(rebar, r);
    CopyIn(draw, d);
    // The beam style, crack width and torsion switch stay outside the two structs because other
    // runners that share these do not take or return them.
    d.beamStyle = beamStyle;
    CrackWidthToPage(crackWidth, r.autoByCrackWidth, r.crackWidth);
    r.torsionToSideBars = torsionToSideBars;

    // Has to follow the copies above: the file's values replace the caller's, which remain for
    // whatever the file does not hold.
    sheet.LoadSettings();
    const bool accepted = NotShown(mode) || sheet.DoModal() == ui::IDOK;
    if (!accepted) {
        status = 1;
        return;
    }
    status = 0;
    CopyOut(r, rebar);
    CopyOut(d, draw);
    beamStyle = d.beamStyle;
    crackWidth = CrackWidthFromPage(r.autoByCrackWidth, r.crackWidth);
    torsionToSideBars = r.torsionToSideBars;
    // The beam name has no argument to go back through, so it is handed over here, and only after
    // acceptance.
    SetAnnotationBeamPrefix(r.beamName);
    sheet.SaveSettings();
}

void RUNDRAWPARASHEET(int& status, int& beamStyle, int& columns, int& pileCaps, int& footings,
                      int& elasticBeams, int& tieBeams, int& piles, int& raft, int& stripFootings,
                      int& walls, int& columnFill, int& raftFill, int& postCastStrips,
                      float& planScale, int& selector) {
    // Mode 1 builds no rebar page. A rebar block met while loading is kept aside, so that saving
    // the sheet writes it back.
    CDrawingParamSheetDlg sheet(1);
    CDrawParamPage& d = *sheet.DrawPage();
    const DrawArgs draw{columns,  pileCaps,       footings,      elasticBeams, tieBeams,
                        piles,    raft,           stripFootings, walls,        columnFill,
                        raftFill, postCastStrips, planScale};
    d.beamStyle = beamStyle;
    CopyIn(draw, d);
    // Selector 0 works with the full settings and 1 with the plan settings. With another value no
    // file is read or written, and the dialog edits the caller's values alone.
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
    CopyOut(d, draw);
    // Saves to the same settings that were loaded, since the sheet holds the rebar block of the
    // file it has read.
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
    // The scale is the number after "1:", so this is 1:100. A drawing block of version 12 holds no
    // scale and leaves 100 standing; one of version 13 has the scale but not the post-cast strips,
    // which stay on.
    d.planScale = 100.0F;
    sheet.LoadSettings();
    // The caller's incoming values are not used: the thirteen variables are overwritten with the
    // file's values or the defaults, and the first two arguments stay untouched.
    CopyOut(d, DrawArgs{columns, pileCaps, footings, elasticBeams, tieBeams, piles, raft,
                        stripFootings, walls, columnFill, raftFill, postCastStrips, planScale});
}

void RUNDRAWPAGE(int& columnsWithFill, int& pileCaps, int& footings, int& elasticBeams,
                 int& tieBeams, int& piles, int& raft, int& stripFootings, int& walls,
                 int& raftFill, int& status) {
    CDrawParamPage d;
    // The caller passes the column switch and its fill as one value, and neither the post-cast
    // strips nor the scale: the page keeps its own for those.
    int columns = columnsWithFill == 1 || columnsWithFill == 2 ? 1 : 0;
    // 0 becomes columns off, 1 columns without fill, 2 columns with fill. Any other value counts
    // as 0 and is returned as 0 after OK.
    int columnFill = columnsWithFill == 2 ? 1 : 0;
    // DrawArgs holds references only, so these two need variables to bind to. They start from the
    // page's own values and end with this call.
    int postCastStrips = d.postCastStrips;
    float planScale = d.planScale;
    const DrawArgs draw{columns,  pileCaps,       footings,      elasticBeams, tieBeams,
                        piles,    raft,           stripFootings, walls,        columnFill,
                        raftFill, postCastStrips, planScale};
    CopyIn(draw, d);
    if (d.DoModal() != ui::IDOK) {
        status = 1;
        return;
    }
    status = 0;
    CopyOut(d, draw);
    // CopyOut wrote to the two locals, so the caller's value is rebuilt here: columns 1 with fill
    // 1 gives 2, and columns 0 gives 0 whatever the fill.
    columnsWithFill = columns == 0 ? 0 : (columnFill == 0 ? 1 : 2);
}

void RUNREBARLABELPAGE(int& status, int& stirrupSpacing, int& flangeBarDiameter,
                       int& flangeBarSpacing, int& tieDiameterIndex, int& sectionWithFlange,
                       float& mergeFactor, float& stirrupFactor, float& midSpanFactor,
                       float& supportFactor, int& nameWithDash, int& nameWithSpanCount,
                       int& onlyMidSpanBars, int& spacingSign) {
    CRebarLabelPage r;
    const RebarArgs rebar{stirrupSpacing,    flangeBarDiameter, flangeBarSpacing,  tieDiameterIndex,
                          sectionWithFlange, mergeFactor,       stirrupFactor,     midSpanFactor,
                          supportFactor,     nameWithDash,      nameWithSpanCount, onlyMidSpanBars,
                          spacingSign};
    CopyIn(rebar, r);
    // Reads the page's own file, not the sheet's. A ranged value outside its limits is replaced by
    // its default and named to the user.
    r.LoadFile();
    if (r.DoModal() != ui::IDOK) {
        status = 1;
        return;
    }
    status = 0;
    // The page's crack width and torsion switch have no argument here; they are kept through the
    // file saved below.
    CopyOut(r, rebar);
    SetAnnotationBeamPrefix(r.beamName);
    r.SaveFile();
}

void READPLANSCALE(float& planScale) {
    CDrawingParamSheetDlg sheet(1);
    // The caller's scale goes in first as the fallback: with no file, 150 comes back as 150.
    sheet.DrawPage()->planScale = planScale;
    sheet.LoadSettings();
    planScale = sheet.DrawPage()->planScale;
}
