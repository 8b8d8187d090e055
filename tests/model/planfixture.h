// A small plan for the outline tests: nodes, arc axis lines, sections, columns and components
// in the component store, with a headless host installed for the geometry helpers.
#pragma once

#include "cadhost/headless.h"
#include "hostguard.h"
#include "model/geometry/outline.h"
#include "model/stores/componentkind.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

class PlanTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new plan node at (x, y); its number.
    int Node(float x, float y);
    // Makes axis line key an arc about the centre node.
    void ArcLine(int key, int centre);
    // A foundation-beam section of the width (web and bottom alike) under the number.
    static void FBeamSection(int number, int width, int bottomWidth = 0);
    static void TieSection(int number, int width);
    // A rectangular column section and a column of it on the node.
    void Column(int node, int b, int h, int offsetX = 0, int offsetY = 0, int rotation = 0);
    // Adds a component; its index within the kind.
    static int Add(model::ComponentKind kind, int nodeI, int nodeJ, int key, int section,
                   int extra = 0);
    // Builds the node stars of every kind.
    static void Stars();
    static model::Outline OutlineOf(model::ComponentKind kind, int index);

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
    std::vector<float> nodeXY_ = std::vector<float>(std::size_t{2} * 8000, 0.0F);
    std::vector<std::int16_t> shortList_ = std::vector<std::int16_t>(32000, 0);
    std::vector<std::int32_t> longList_ = std::vector<std::int32_t>(5000, 0);
    std::vector<std::int32_t> columnOfNode_ = std::vector<std::int32_t>(8000, 0);
    std::vector<std::int32_t> columns_;
    std::vector<std::int32_t> columnSizes_;
    int columnCount_ = 0;
    int columnSizeCount_ = 0;
    int nodes_ = 0;
    int shortUsed_ = 0;
};

// Corners of a straight outline in pair order 1 to 4, for comparisons.
struct CornerPt {
    float x, y;
};
::testing::AssertionResult CornersNear(const model::Outline& o,
                                       const std::array<CornerPt, 4>& expected,
                                       float tolerance = 0.5F);
// True when the straight outline c1 c2 c4 c3 is a simple polygon of positive area.
bool IsSimpleBand(const model::Outline& o);
