// The demo's plan, entity for entity: the demo model written by the fixture writer, the module
// loaded and started on it, and the suite's plan module drawing the plan, as the demo script
// does; the plan's entities are compared with their golden dump.
#include "demoplanhost.h"
#include "entitydump.h"
#include "golden.h"

#include "cadhost/export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

using DemoPlan = DemoPlanHost;

TEST_F(DemoPlan, EntitiesMatchTheirGolden) {
    const cadhost::CDrawing* plan = DrawPlan();
    ASSERT_NE(plan, nullptr);
    ASSERT_GT(plan->LiveCount(), 0U);
    // The picture, left in the build's bin folder to look at when the golden changes.
    std::string error;
    EXPECT_TRUE(cadhost::ExportDrawing(host_, *plan,
                                       (testpaths::BinDir() / "demoplan.png").string(), error))
        << error;
    EXPECT_TRUE(golden::MatchesGolden(golden::DumpEntities(*plan),
                                      testpaths::SourceDir() / "tests/orva/golden/demoplan.txt"));
    EntryPoint(HOST_UNLOAD, nullptr);
}

TEST_F(DemoPlan, BubblesNameTheAxesInRowsAndTheColumnsStandOnTheirNodes) {
    const cadhost::CDrawing* plan = DrawPlan();
    ASSERT_NE(plan, nullptr);
    // The bubbles' texts by centre: the model names its axes along x A to D (at y 0, 6600,
    // 13200, 19800) and those along y 1 to 4 (at x 0, 6000, 13200, 19200).
    std::map<std::string, std::pair<float, float>> bubbles;
    std::vector<std::vector<float>> columns;
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        const auto v = plan->Values(e);
        if (e.kind == cadhost::EntityKind::TEXT && plan->Attr(e).layer == 2)
            bubbles[std::string(plan->Text(e))] = {v[0], v[1]};
        if (plan->Attr(e).layer == 31)
            columns.emplace_back(v.begin(), v.end());
    }
    const std::map<std::string, std::pair<float, float>> want = {
        {"A", {-1900.0F, 0.0F}},     {"B", {-1900.0F, 6600.0F}},  {"C", {-1900.0F, 13200.0F}},
        {"D", {-1900.0F, 19800.0F}}, {"1", {0.0F, -3700.0F}},     {"2", {6000.0F, -3700.0F}},
        {"3", {13200.0F, -3700.0F}}, {"4", {19200.0F, -3700.0F}},
    };
    // One column of bubbles 400 (a bubble's radius) left of the axes' start 1500 before the
    // leftmost node; one row below the lowest node (y -1800, the cantilever of axis 1).
    EXPECT_EQ(bubbles, want);
    // 16 columns: 500 x 500 (KZ1) and 600 x 600 (KZ2) rectangles centred on their nodes.
    ASSERT_EQ(columns.size(), 16U);
    for (const auto& c : columns) {
        ASSERT_EQ(c.size(), 8U);
        const float w = c[2] - c[0], h = c[5] - c[3];
        EXPECT_TRUE((w == 500.0F && h == 500.0F) || (w == 600.0F && h == 600.0F)) << w << " " << h;
    }
    EXPECT_EQ(columns[5], (std::vector<float>{5700, 6300, 6300, 6300, 6300, 6900, 5700, 6900}));
    EntryPoint(HOST_UNLOAD, nullptr);
}
