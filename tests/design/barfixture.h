// Small beam models in the design records for the bar-design tests: records zeroed, sections,
// elements chained on one beam line, a call-log host for the warnings and prompts.
#pragma once

#include "design/results/elementdata.h"
#include "design/results/records.h"
#include "hostfixture.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

class BarDesignTest : public HostTest {
protected:
    void SetUp() override {
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        std::memset(&CFBSPAN, 0, sizeof CFBSPAN);
        std::memset(&CFBDESIGN, 0, sizeof CFBDESIGN);
        std::memset(&CFBSECGJ, 0, sizeof CFBSECGJ);
        std::memset(&CFBGJ, 0, sizeof CFBGJ);
        std::memset(&CSLABGJ, 0, sizeof CSLABGJ);
        CFBCTRL.IR_ = 30;
        CFBCTRL.IG0_ = 2;
        CFBCTRL.IG1_ = 1;
        CFBCTRL.ZKDL_ = 1.0f;
        CFBCTRL.SKDL_ = 1.0f;
        CFBCTRL.IDESMODE = 12;
        CFBSPAN.ES0 = 2.0e5f;
        CFBSPAN.FTK0 = 2.01f;
        CFBSECGJ.WLIM = 1.1f;
    }

    // Section J of width b and height h in both section tables.
    static void Section(int J, float b, float h) {
        design::At(CFBSECGJ.BEEC, J, 1) = b;
        design::At(CFBSECGJ.BEEC, J, 2) = h;
        design::At(CFBSPAN.BEE, J, 1) = b;
        design::At(CFBSPAN.BEE, J, 2) = h;
    }
    // Element e of section J (signed) and length gl, a beam element.
    static void Element(int e, int J, float gl) {
        design::Secseg(e) = J;
        design::At(CFBSPAN.IBEM1, e, 4) = J;
        design::At(CFBSPAN.GL, e) = gl;
        design::Elkind(e) = 1;
        if (CFBCTRL.NB_ < e)
            CFBCTRL.NB_ = e;
    }
    // Beam line k holding the elements in order, chained by PREVSEG and NEXTSEG.
    static void Line(int k, std::initializer_list<int> elements) {
        const std::vector<int> list(elements);
        design::Beamseg(k, 0) = static_cast<int>(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            design::Beamseg(k, static_cast<int>(i) + 1) = list[i];
            design::Prevseg(list[i]) = i > 0 ? list[i - 1] : 0;
            design::Nextseg(list[i]) = i + 1 < list.size() ? list[i + 1] : 0;
        }
        if (CFBCTRL.NZX_ < k)
            CFBCTRL.NZX_ = k;
    }
    // One-layer (column 2 + j) and two-layer (13 + j) areas of stations 1..9.
    static void Stations(int e, std::initializer_list<float> areas) {
        int j = 1;
        for (float a : areas) {
            design::Ag(e, 2 + j) = a;
            design::Ag(e, 13 + j) = a;
            ++j;
        }
    }
    std::vector<std::string> Prompts() const { return log_.CallsOf("ShowPrompt"); }
    std::vector<std::string> Messages() const { return log_.CallsOf("ShowMessage"); }
};
