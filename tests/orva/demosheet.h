// The demo designed as "DRAWFBGJBZ" designs it, its annotation store built, and continuous beams
// of it put on the detail sheet, span by span, as the picking of "LMBREDRAW" leaves them.
#pragma once

#include "annotation/build/buildentries.h"
#include "annotation/store/storeentries.h"
#include "design/beams/spanrecords.h"
#include "design/driver/driver.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "detail/bars/bardetailing.h"
#include "detail/sheet/sheet.h"
#include "detail/sheet/sheetcommand.h"

#include "demoplanhost.h"
#include "derivefixture.h"
#include "resultsfixture.h"

#include <gtest/gtest.h>

#include <vector>

class DemoSheet : public DemoPlanHost {
protected:
    void TearDown() override { EntryPoint(HOST_UNLOAD, nullptr); }

    // The demo designed and its annotation store built, as the annotation run prepares them.
    void Prepare() {
        fixtures::WriteResults(fixtures::DeriveResults(DemoModel(), fixtures::DeriveOptions{}),
                               ".");
        ASSERT_NE(DrawPlan(), nullptr);
        RD_EFDATA();
        int cancel = -1;
        KUB_MYMAIN(12, cancel);
        ASSERT_EQ(cancel, 0);
        CLEARFBPF();
        GETBEAMGJ(12);
        // Axes A to D are beams 1 to 4, axes 1 to 4 beams 5 to 8.
        ASSERT_EQ(CCFBSPAN.NCFB, 8);
    }

    // The demo prepared and its beams on axes A, 1 and B (beams 1, 5 and 2) detailed on the sheet,
    // from the element table as "LMBREDRAW" restores it.
    void DetailAxesA1AndB() {
        Prepare();
        if (HasFatalFailure())
            return;
        detail::RestoreElementTable();
        PutOnSheet({1, 5, 2});
        BEAMGJ();
    }

    // The continuous beams on the sheet, each span by its first element.
    static void PutOnSheet(const std::vector<int>& beams) {
        using design::At;
        CFBSHEET = {};
        int k = 0;
        for (std::size_t i = 0; i < beams.size(); ++i) {
            const int b = beams[i];
            CFBSHEET.SHEETBEAM[i][1] = k + 1;
            for (int s = 1; s <= At(CCFBSPAN.NCFBSPAN, b); ++s)
                CFBSHEET.SHEETSPAN[k++] = At(CCFBSPAN.ICFBSPAN, 1, b, s);
            CFBSHEET.SHEETBEAM[i][2] = k;
            CFBSHEET.SHEETBEAM[i][0] = At(CCFBSPAN.NCFBSPAN, b);
        }
        CFBSHEET.NSHEETBEAM = static_cast<int>(beams.size());
        CFBSHEET.NSHEETSPAN = k;
    }
};
