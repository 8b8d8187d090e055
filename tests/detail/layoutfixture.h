// A small detail sheet for the layout's tests: section types, sheet beams of given spans with
// their rebar tables, section figures, and LIGBZ called with the fixture's arrays.
#pragma once

#include "cadhost/headless.h"
#include "design/results/records.h"
#include "detail/layout/layout.h"
#include "detail/sheet/sheet.h"
#include "hostguard.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

namespace layouttest {

using design::At;

class LayoutTest : public ::testing::Test {
protected:
    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
    ui::CScriptedDriver driver_;

    float es_ = 50.0F;
    float scale_ = 20.0F;
    int ns_ = 0;
    int faceDowels_ = 2;
    int nt_ = 0;
    int nrbtab_ = 0;
    float L_ = 0.0F, B_ = 0.0F, m_ = 0.0F;
    float pos_[detail::kMaxLayoutItems][2] = {};
    float tpos_[detail::kMaxSheetTables][2] = {};
    std::int32_t trows_[detail::kMaxSheetTables] = {};
    float ext_[detail::kMaxLayoutItems][4] = {};
    detail::SpanInts lengths_ = {};
    int elements_ = 0;
    int mark_ = 0;

    // Also called within a test to start a case afresh.
    void SetUp() override {
        ui::SetCurrentDriver(&driver_);
        driver_.ClearQueue();
        driver_.ClearLog();
        host_.ClearMessages();
        es_ = 50.0F;
        scale_ = 20.0F;
        ns_ = 0;
        faceDowels_ = 2;
        nt_ = 0;
        nrbtab_ = 0;
        L_ = B_ = m_ = 0.0F;
        std::memset(pos_, 0, sizeof pos_);
        std::memset(tpos_, 0, sizeof tpos_);
        std::memset(trows_, 0, sizeof trows_);
        std::memset(ext_, 0, sizeof ext_);
        std::memset(lengths_, 0, sizeof lengths_);
        elements_ = 0;
        mark_ = 0;
        CFBSHEET = {};
        CLPMSET = {};
        CLPMSET.LPMSHEETNO = 1; // 806 x 574
        CLPMSCALE = {};
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        std::memset(&CFBSPAN, 0, sizeof CFBSPAN);
        CFBSHEET.RTABSTART[0] = 1; // row 1 is never used
        Type(1, 0.5F, 1.2F);
    }
    void TearDown() override { ui::SetCurrentDriver(nullptr); }

    // Section type t in metres: web width and height, flange width and its two thicknesses.
    static void Type(int t, float web, float height, float flange = 0.0F, float t1 = 0.0F,
                     float t2 = 0.0F) {
        const float values[] = {web, height, flange, t1, t2};
        for (int j = 1; j <= 5; ++j)
            At(CFBSPAN.BEE, t, j) = values[j - 1];
    }

    // Appends a sheet beam of the spans (mm) on section type `type`, picked as the names say,
    // with a rebar table of `rows` rows of marks counted on from the last beam's.
    void Beam(std::initializer_list<int> spans, int type = 1, int rows = 2,
              const char* name = "JL1") {
        const int b = ++CFBSHEET.NSHEETBEAM;
        int& k = CFBSHEET.NSHEETSPAN;
        CFBSHEET.SHEETBEAM[b - 1][0] = static_cast<int>(spans.size());
        CFBSHEET.SHEETBEAM[b - 1][1] = k + 1;
        for (int length : spans) {
            ++elements_;
            At(CFBSPAN.IBEM1, elements_, 4) = type;
            lengths_[elements_ - 1] = length;
            CFBSHEET.SHEETSPAN[k++] = elements_;
        }
        CFBSHEET.SHEETBEAM[b - 1][2] = k;
        std::memset(CFBSHEET.SHEETBEAMNAME[b - 1], ' ', detail::kSheetNameLength);
        std::memcpy(CFBSHEET.SHEETBEAMNAME[b - 1], name, std::strlen(name));
        const int start = CFBSHEET.RTABSTART[b - 1];
        for (int r = 1; r <= rows; ++r) {
            CFBSHEET.RTABMARK[start + r - 1] = ++mark_;
            CFBSHEET.RTABCOUNT[start + r - 1] = 2;
        }
        CFBSHEET.RTABSTART[b] = start + rows;
    }

    // ns figures, each showing one section of type `type`.
    void Figures(int ns, int type) {
        ns_ = ns;
        for (int k = 1; k <= ns; ++k) {
            CFBSHEET.SECTAB[k - 1][0] = type;
            CFBSHEET.SECORDER[k - 1] = k;
        }
    }

    int Run() {
        const int unused = 0;
        return LIGBZ(es_, scale_, pos_, tpos_, trows_, CFBSHEET.NSHEETBEAM, CFBSHEET.SHEETBEAM,
                     CFBSHEET.SHEETSPAN, L_, B_, m_, CFBSHEET.SPANSAME, ns_, CFBSHEET.SECTAB,
                     CFBSHEET.SHEETBAR, CFBSPAN.BEE, CFBSPAN.IBEM1[3], lengths_, unused, ext_,
                     faceDowels_, unused, nt_, nrbtab_);
    }

    std::string Name(int b) const { return {CFBSHEET.SHEETBEAMNAME[b - 1], 3}; }
    std::string Title(int t) const { return {CFBSHEET.RTABNAME[t - 1], 3}; }
};

} // namespace layouttest
