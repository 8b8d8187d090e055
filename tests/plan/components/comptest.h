// A small plan for the component-drawing tests: the dimension tests' plan (nodes, axis lines,
// components, piles, pile caps) with columns, column sections and the rest of the records the
// component drawing reads, and a call log in front of the headless host.
#pragma once

#include "../dims/dimtest.h"
#include "cadhost/calllog.h"
#include "model/stores/colcapstore.h"
#include "model/stores/plancmp.h"
#include "plan/components/displaystate.h"
#include "results/loads/keyedrecords.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace comptest {

using Ent = drawn::Ent;
using cadhost::EntityKind;
using dimtest::Clear;

// The dimension tests' plan with a call log in front of its host.
class ComponentTest : public dimtest::DimTest {
protected:
    // Also what the dimension tests' plan leaves out: cap types, column sections and formulas,
    // rafts, full walls, the column-cap store's column boxes and the display state.
    static void ClearPlan() {
        Empty();
        Clear(CDAIS);
        Clear(CPMGJ);
        Clear(CS_KCL_STEL);
        Clear(CIRAFT);
        Clear(CRAFT);
        Clear(CFULLWALL);
        CIFBEAM.count = 0;
        CPROJECT.columnCount = 0;
        CPROJECT.labelPrefixLength = 0;
        NEF_ZQPMSGT_PARA.switches[2] = 0;
        g_ColCapStore.SetColumnBox(nullptr);
        CCMPDRAW.displayState = 2;
    }
    void SetUp() override {
        DimTest::SetUp();
        ClearPlan();
        CPLANCMP.textScale = 100.0F;
        CPLANCMP.textSize1 = 3.5F; // height
        CPLANCMP.textSize2 = 2.5F; // width
    }
    void TearDown() override {
        ClearPlan();
        DimTest::TearDown();
    }

    static int Component(int kind, int i, int j, int key, int section) {
        return DimTest::Component(kind, i, j, key, 0, section);
    }
    // A column of a new rectangular (h > 0) or round (h = 0, diameter b) section at the node, in
    // the plan list and the model's column list alike; its number.
    static int Column(int node, int b, int h, int degrees = 0, const char* name = "") {
        const int c = ++CPMGJBZ.columnCount;
        CPROJECT.columnCount = c;
        const int section = c;
        CPMGJBZ.columns[c - 1][0] = static_cast<std::int16_t>(node);
        CPMGJBZ.columns[c - 1][1] = static_cast<std::int16_t>(section);
        CPMGJBZ.columns[c - 1][4] = static_cast<std::int16_t>(degrees);
        std::memcpy(CPROJECT.columns[c - 1], CPMGJBZ.columns[c - 1], sizeof CPROJECT.columns[0]);
        CPMGJ.sizes[section - 1][0] = static_cast<float>(b);
        CPMGJ.sizes[section - 1][1] = static_cast<float>(h);
        CPROJECT.columnTypeSizes[section - 1][0] = static_cast<float>(b);
        CPROJECT.columnTypeSizes[section - 1][1] = static_cast<float>(h);
        std::int16_t* shape = CPMGJ.shapes[section - 1];
        if (h > 0) {
            shape[0] = 1;
            shape[1] = static_cast<std::int16_t>(b);
            shape[2] = static_cast<std::int16_t>(h);
        } else {
            shape[0] = 2;
            shape[1] = static_cast<std::int16_t>(b);
        }
        std::strncpy(CPMGJBZ.columnNames[c - 1], name, sizeof CPMGJBZ.columnNames[0]);
        CCOLWALLINEPOINT.nodeColumn[node - 1] = c;
        return c;
    }
    // A pile type of sizes a and b and a shape code (0 round of diameter a, 1 rectangular).
    static int PileType(int a, int b = 0, int shape = 0) {
        const int t = DimTest::PileType(a);
        CTYPEPILE.types[t - 1].size2 = b;
        CTYPEPILE.types[t - 1].shape = shape;
        return t;
    }
    static int Pile(int type, float x, float y, float length = 10.0F, float rotation = 0.0F) {
        const int p = DimTest::Pile(type, x, y);
        CPILE.piles[p - 1].rotation = rotation;
        CPILE.pileValues[p - 1] = length;
        return p;
    }
    static int Cap(int type, int node, float ox = 0.0F, float oy = 0.0F, float rotation = 0.0F) {
        return DimTest::Cap(type, node, ox, oy, rotation);
    }
    int Calls(const char* name) const { return static_cast<int>(log_.CallsOf(name).size()); }

    cadhost::CCallLogHost log_{&host_};
    ScopedHost useLog_{&log_};
};

} // namespace comptest
