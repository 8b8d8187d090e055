// A small plan of axes for the axis-labelling tests: nodes, axes with their segments, node-list
// entries and labels, nodes marked used by columns, and readers of what the host drew.
#pragma once

#include "cadhost/headless.h"
#include "drawkit/dimvars.h"
#include "hostguard.h"
#include "liveentities.h"
#include "model/file/records.h"
#include "plan/axes/axislabels.h"
#include "plan/axes/axisparts.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace axistest {

// Layers of the suite's table (suite/layers.txt).
inline constexpr int kAxisLayer = 6;        // "轴线"
inline constexpr int kAxisLabelLayer = 100; // "轴线标注"

struct PlanData {
    float xy[zqmain::kMaxPlanNodes][2] = {};
    float segments[plan::kMaxGroupedAxes + 100][4] = {};
    std::int16_t list[20000] = {};
    plan::AxisLabel labels[plan::kMaxGroupedAxes + 100] = {};
    int nodes = 0;
    int axes = 0;
    int length = 0;

    int Node(float x, float y) {
        xy[nodes][0] = x;
        xy[nodes][1] = y;
        return ++nodes;
    }
    // A straight axis through the nodes (its segment from the first to the last), labelled.
    int Axis(const std::vector<int>& through, const char* label) {
        const int a = ++axes;
        std::memset(labels[a - 1], ' ', 5);
        std::memcpy(labels[a - 1], label, std::min<std::size_t>(std::strlen(label), 5));
        const auto& p = xy[through.front() - 1];
        const auto& q = xy[through.back() - 1];
        segments[a - 1][0] = p[0];
        segments[a - 1][1] = p[1];
        segments[a - 1][2] = q[0];
        segments[a - 1][3] = q[1];
        list[length++] = static_cast<std::int16_t>(-a);
        list[length++] = static_cast<std::int16_t>(through.size());
        for (int n : through)
            list[length++] = static_cast<std::int16_t>(n);
        return a;
    }
    // An axis from (x1, y1) to (x2, y2) with new nodes at its ends.
    int Axis(float x1, float y1, float x2, float y2, const char* label) {
        const int a = Node(x1, y1);
        const int b = Node(x2, y2);
        return Axis({a, b}, label);
    }
    // An arc axis about the centre node: negative count, the centre, then its nodes.
    int ArcAxis(int centre, const std::vector<int>& through, const char* label) {
        const int a = Axis(through, label);
        length -= static_cast<int>(through.size()) + 1;
        list[length++] = static_cast<std::int16_t>(-static_cast<int>(through.size()));
        list[length++] = static_cast<std::int16_t>(centre);
        for (int n : through)
            list[length++] = static_cast<std::int16_t>(n);
        return a;
    }
};

class AxisTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        plan_ = std::make_unique<PlanData>();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        CDIMVARS = {};
        CDIMVARS.IDIMSTEP = 5;
        CPROJECT.columnCount = 0;
        CPROJECT.wallCount = 0;
        CIFBEAM.count = 0;
        plan::axes::RememberedAxisGroup(1);
        plan::axes::SetAxisDimChoices(2, 2, 0, 0);
        CAXISPICK = {};
    }
    // A column stands on each node, so plan members use it.
    static void Use(const std::vector<int>& nodes) {
        for (int n : nodes) {
            CPROJECT.columns[CPROJECT.columnCount][0] = static_cast<std::int16_t>(n);
            ++CPROJECT.columnCount;
        }
    }
    void UseAll() {
        for (int n = 1; n <= plan_->nodes; ++n)
            Use({n});
    }

    const cadhost::CDrawing& Drawing() const { return *host_.FindDrawing(1); }
    std::vector<const cadhost::Entity*> Live(cadhost::EntityKind kind) const {
        return LiveEntities(Drawing(), kind);
    }
    // Recorded entities of a kind on a pen layer (any layer when 0).
    std::vector<std::vector<float>> Values(cadhost::EntityKind kind, int layer = 0) const {
        std::vector<std::vector<float>> out;
        for (const cadhost::Entity* e : Live(kind)) {
            if (layer != 0 && Drawing().Attr(*e).layer != layer)
                continue;
            const auto v = Drawing().Values(*e);
            out.emplace_back(v.begin(), v.end());
        }
        return out;
    }
    // Entities of a kind among the temporary graphics (drawn without recording or in xor).
    std::vector<std::vector<float>> TempValues(cadhost::EntityKind kind) const {
        std::vector<std::vector<float>> out;
        const cadhost::CDrawing& d = host_.Temporary();
        for (std::size_t i = 0; i < d.Size(); ++i) {
            if (d.At(i).IsErased() || d.At(i).kind != kind)
                continue;
            const auto v = d.Values(d.At(i));
            out.emplace_back(v.begin(), v.end());
        }
        return out;
    }
    std::vector<std::string> DimTexts() const {
        std::vector<std::string> out;
        for (const cadhost::Entity* e : Live(cadhost::EntityKind::DIMENSION)) {
            out.emplace_back(Drawing().Text(*e));
        }
        return out;
    }
    std::vector<std::string> Texts(int layer = 0) const {
        std::vector<std::string> out;
        for (const cadhost::Entity* e : Live(cadhost::EntityKind::TEXT)) {
            if (layer == 0 || Drawing().Attr(*e).layer == layer)
                out.emplace_back(Drawing().Text(*e));
        }
        return out;
    }
    bool Prompted(const std::string& text) const {
        for (const std::string& p : host_.Prompts()) {
            if (p.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
    std::unique_ptr<PlanData> plan_;
};

} // namespace axistest
