// The argument lists of the sheet runners as small records, so that tests can run them in one call.
#pragma once

#include "settings/entries.h"

// Passes its members straight to the runners, so whatever a runner writes lands back in the record
// and the next call starts from it. Tests change a few members, run, and compare whole records.
// That comparison includes status and takes floats exactly, so an expected record needs its status
// set first.
struct FbSheetArgs {
    // Neither 0 (accepted) nor 1 (cancelled), so a run that leaves it unset is noticed.
    int status = -1;
    int stirrupSpacing = 200;
    int flangeBarDiameter = 12;
    int flangeBarSpacing = 150;
    int tieDiameterIndex = 2;
    int beamStyle = 1;
    int sectionWithFlange = 1;
    float mergeFactor = 0.1F;
    float stirrupFactor = 1.0F;
    float midSpanFactor = 1.05F;
    float supportFactor = 1.1F;
    int nameWithDash = 0;
    int nameWithSpanCount = 1;
    int onlyMidSpanBars = 0;
    int spacingSign = 1;
    int columns = 1;
    int pileCaps = 0;
    int footings = 1;
    int elasticBeams = 1;
    int tieBeams = 0;
    int piles = 1;
    int raft = 0;
    int stripFootings = 1;
    int walls = 0;
    int columnFill = 1;
    int raftFill = 0;
    int postCastStrips = 1;
    // Above 0 and below 1 the selection by crack width is on; 1.1 stands for off.
    float crackWidth = 0.2F;
    int torsionToSideBars = 1;
    float planScale = 100.0F;

    // Arguments go by position and many neighbours share a type, so a swap would still compile.
    // Mode 999 shows the sheet; 12 and 13 do not.
    void Run(int mode) {
        RUNFBPARASHEET(status, stirrupSpacing, flangeBarDiameter, flangeBarSpacing,
                       tieDiameterIndex, beamStyle, sectionWithFlange, mergeFactor, stirrupFactor,
                       midSpanFactor, supportFactor, nameWithDash, nameWithSpanCount,
                       onlyMidSpanBars, spacingSign, columns, pileCaps, footings, elasticBeams,
                       tieBeams, piles, raft, stripFootings, walls, columnFill, raftFill,
                       postCastStrips, crackWidth, torsionToSideBars, planScale, mode);
    }
    bool operator==(const FbSheetArgs&) const = default;
};

struct DrawArgs {
    int status = -1;
    int beamStyle = 0;
    int columns = 0;
    int pileCaps = 0;
    int footings = 0;
    int elasticBeams = 0;
    int tieBeams = 0;
    int piles = 0;
    int raft = 0;
    int stripFootings = 0;
    int walls = 0;
    int columnFill = 0;
    int raftFill = 0;
    int postCastStrips = 0;
    float planScale = 0.0F;

    // Selector 0 uses zqsgt.par, 1 uses zqzwpmt.par and 7 no file; a stored scale of 50 replaces a
    // caller's 75.
    void RunSheet(int selector) {
        RUNDRAWPARASHEET(status, beamStyle, columns, pileCaps, footings, elasticBeams, tieBeams,
                         piles, raft, stripFootings, walls, columnFill, raftFill, postCastStrips,
                         planScale, selector);
    }
    // Shows no dialog and leaves beamStyle as it was: a caller's 7 stays 7.
    void Read() {
        READDRAWPARA(status, beamStyle, columns, pileCaps, footings, elasticBeams, tieBeams, piles,
                     raft, stripFootings, walls, columnFill, raftFill, postCastStrips, planScale);
    }
    bool operator==(const DrawArgs&) const = default;
};
