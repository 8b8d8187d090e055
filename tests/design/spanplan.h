// A small plan for the span builder's tests: a four-node line of foundation beams read as a
// model file, with analysis elements standing on its nodes, under a headless host.
#pragma once

#include "design/results/records.h"

#include "annotation/store/mainfbpf.h"
#include "cadhost/headless.h"
#include "clearrecords.h"
#include "hostguard.h"
#include "model/file/modelreader.h"
#include "modelfixture.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace spantest {

using design::At;
using nlohmann::json;

struct Element {
    int i, j, axis; // plan nodes; the axis negative for an arc
};

// Plan nodes 1..4 at x = 0, 6000, 12000, 18000 on axis 1, with three foundation beams of
// section 1 (500 wide) between them; a second foundation-beam section of 400.
inline json Base() {
    return json{
        {"nodes", {{0, 0}, {6000, 0}, {12000, 0}, {18000, 0}}},
        {"axes", {{{"nodes", {1, 2, 3, 4}}}}},
        {"fbeamSections",
         {{{"b", 500}, {"h", 1200}, {"bottomWidth", 1500}}, {{"b", 400}, {"h", 1000}}}},
        {"fbeams",
         {{{"section", 1}, {"i", 1}, {"j", 2}, {"axis", 1}},
          {{"section", 1}, {"i", 2}, {"j", 3}, {"axis", 1}},
          {{"section", 1}, {"i", 3}, {"j", 4}, {"axis", 1}}}},
    };
}

inline const std::vector<Element> kLine = {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}};

// A column of b x h turned by the rotation (degrees) on the node, dx 30 and dy 50 off it.
inline void AddColumn(json& p, int node, int b, int h, int rotation = 0) {
    p["columnTypes"].push_back({{"b", b}, {"h", h}});
    p["columns"].push_back({{"node", node},
                            {"type", p["columnTypes"].size()},
                            {"dx", 30},
                            {"dy", 50},
                            {"rotation", rotation}});
}

class SpanPlanTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        designtest::ClearRecords();
        std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
        model::ClearModel();
        g_MainFbpf.RemoveAll();
    }

    // Reads the plan as a model file; the analysis nodes stand on the plan nodes.
    void Load(const json& plan) {
        fixtures::WriteModel(plan, folder_.Path());
        const model::ModelReadResult read = model::ReadModelFile((folder_ / "zqdat.zq").string());
        ASSERT_EQ(read.status, 0) << read.message;
        const auto& nodes = plan["nodes"];
        CFBCTRL.NJJ_ = static_cast<int>(nodes.size());
        for (int n = 1; n <= CFBCTRL.NJJ_; ++n) {
            At(CFBSPAN.JXY, n, 1) = static_cast<int>(std::lround(nodes[n - 1][0].get<double>()));
            At(CFBSPAN.JXY, n, 2) = static_cast<int>(std::lround(nodes[n - 1][1].get<double>()));
        }
    }
    static void Elements(const std::vector<Element>& elements,
                         std::vector<std::pair<int, int>> groups) {
        CFBCTRL.NB_ = static_cast<int>(elements.size());
        for (int e = 1; e <= CFBCTRL.NB_; ++e) {
            const Element& el = elements[static_cast<std::size_t>(e - 1)];
            At(CFBSPAN.IBEM1, e, 2) = el.i;
            At(CFBSPAN.IBEM1, e, 3) = el.j;
            At(CFBSPAN.IBEM1, e, 4) = 1;
            At(CFBSPAN.IBEM1, e, 5) = el.axis;
        }
        if (groups.empty())
            groups = {{1, CFBCTRL.NB_}};
        CFBSPAN.IZH_ = static_cast<int>(groups.size());
        for (int g = 1; g <= CFBSPAN.IZH_; ++g) {
            At(CFBSPAN.IGROP, g, 1) = groups[static_cast<std::size_t>(g - 1)].first;
            At(CFBSPAN.IGROP, g, 2) = groups[static_cast<std::size_t>(g - 1)].second;
        }
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& m : host_.Messages())
            if (m.kind == cadhost::MessageKind::PROMPT)
                out.push_back(m.text);
        return out;
    }

    TempFolder folder_;
    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

} // namespace spantest
