// The axis labelling on the demo: DRAXI on the demo's axes, HZHOUX over axes 1 to 4 picked one
// by one, and HCZX on a small fan of radial axes, each in a drawing of its own compared with its
// golden entity dump and exported as a picture (build/demo/axes*.png when SORVEL_DEMO_OUT names
// that folder, as tools/run.sh demo does; else the build's bin folder).
#include "demoplanhost.h"
#include "entitydump.h"
#include "golden.h"
#include "textboxes.h"

#include "cadhost/export.h"
#include "model/file/records.h"
#include "plan/axes/axislabels.h"
#include "plan/axes/axisparts.h"
#include "plan/entries.h"
#include "rt/text.h"
#include "ui/driver.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr float kScale = 100.0F;
constexpr int kAxisNameLayer = 100; // "轴线标注"

struct AxisInput {
    float xy[zqmain::kMaxPlanNodes][2] = {};
    float segments[model::kMaxAxisLines][4] = {};
};

class DemoAxes : public DemoPlanHost {
protected:
    void SetUp() override {
        DemoPlanHost::SetUp();
        ui::SetCurrentDriver(nullptr);
        ui::ScriptedDriver().ClearQueue();
        plan::axes::RememberedAxisGroup(1);
        plan::axes::SetAxisDimChoices(2, 2, 0, 0);
        host_.SetPickDistance(200.0);
    }
    // The demo model loaded and a drawing of its own opened for the axes.
    cadhost::CDrawing* OpenAxesDrawing(int id, const char* file) {
        EXPECT_NE(DrawPlan(), nullptr);
        const int n = static_cast<int>(std::strlen(file));
        log_.NewDrawing();
        log_.OpenDrawing(id, file, n, n);
        log_.SetCurrentDrawing(id);
        // The axes of the model: node coordinates (copied: DRAXI turns them in place) and the
        // segments from each axis's first to its last node.
        in_ = std::make_unique<AxisInput>();
        std::memcpy(in_->xy, CXY_PM_FDT.xy, sizeof in_->xy);
        QIUAXI(CJAN.nodeList, CJAN.nodeListLength, in_->segments, CXY_PM_FDT.xy);
        return host_.FindDrawing(id);
    }
    void Finish(const cadhost::CDrawing& drawing, const std::string& name) {
        ExportAndMatch(drawing, name, testpaths::BinDir());
        EntryPoint(HOST_UNLOAD, nullptr);
    }
    std::vector<std::string> Texts(const cadhost::CDrawing& d, cadhost::EntityKind kind,
                                   int layer = 0) const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (!e.IsErased() && e.kind == kind && (layer == 0 || d.Attr(e).layer == layer))
                out.emplace_back(d.Text(e));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    void Push(cadhost::InputEvent e) { host_.Input().Push(std::move(e)); }
    // The dimension numbers (linear and arc) whose box, as the host lays it out, a line of
    // another layer runs into: "number on layer".
    static std::vector<std::string> NumbersOnLines(const cadhost::CDrawing& d) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& t = d.At(i);
            if (t.IsErased() || (t.kind != cadhost::EntityKind::DIMENSION &&
                                 t.kind != cadhost::EntityKind::ARC_DIMENSION))
                continue;
            const textboxes::Quad box = textboxes::BoxOf(d, t);
            for (std::size_t k = 0; k < d.Size(); ++k) {
                const cadhost::Entity& l = d.At(k);
                if (l.IsErased() || l.kind != cadhost::EntityKind::LINE ||
                    d.Attr(l).layer == d.Attr(t).layer)
                    continue;
                if (textboxes::Crosses(textboxes::BoxOf(d, l), box))
                    out.push_back(rt::GbkToUtf8(d.Text(t)) + " on " +
                                  rt::GbkToUtf8(d.LayerName(d.Attr(l).layer)));
            }
        }
        return out;
    }

    std::unique_ptr<AxisInput> in_;
};

TEST_F(DemoAxes, AutomaticLabellingOnBothEnds) {
    cadhost::CDrawing* d = OpenAxesDrawing(2, "axes.T");
    ASSERT_NE(d, nullptr);
    float positionsV[100], positionsH[100], extension = 0.0F;
    plan::SideLabels sidesV[100], sidesH[100];
    int axesV[100], axesH[100], countV = 0, countH = 0, sideV = 3, sideH = 3;
    DRAXI(CJAN.nodeList, CJAN.nodeListLength, positionsV, positionsH, sidesV, sidesH,
          CDRAWSIZE.axisNames, axesV, axesH, in_->xy, kScale, countV, extension, sideV, countH,
          sideH, in_->segments, CJAN.lineCount, CXY_PM_FDT.nodeCount);
    // Axes 1 to 7 at x 0, 6000, 13200, 19200 and the wing's 24600, 30000, 35400; A to F at
    // y 0, 6600, 13200, 19800 and the wing's 23600, 26600: bays of 6000, 7200, 6000, 5400 (three)
    // and 6600 (three), 3800, 3000; overall 35400 and 26600; each on both sides.
    EXPECT_EQ(Texts(*d, cadhost::EntityKind::DIMENSION),
              (std::vector<std::string>{"26600", "26600", "3000", "3000", "35400", "35400", "3800",
                                        "3800",  "5400",  "5400", "5400", "5400",  "5400",  "5400",
                                        "6000",  "6000",  "6000", "6000", "6600",  "6600",  "6600",
                                        "6600",  "6600",  "6600", "7200", "7200"}));
    EXPECT_EQ(Texts(*d, cadhost::EntityKind::TEXT, kAxisNameLayer),
              (std::vector<std::string>{"1", "1", "2", "2", "3", "3", "4", "4", "5",
                                        "5", "6", "6", "7", "7", "A", "A", "B", "B",
                                        "C", "C", "D", "D", "E", "E", "F", "F"}));
    // The overall 26600 is centred on axis C at both ends: the bubbles' leaders there break
    // round it.
    EXPECT_EQ(NumbersOnLines(*d), std::vector<std::string>{});
    Finish(*d, "axes");
}

TEST_F(DemoAxes, PickedAxesOneToFour) {
    cadhost::CDrawing* d = OpenAxesDrawing(3, "axes-picked.T");
    ASSERT_NE(d, nullptr);
    for (float x : {0.0F, 6000.0F, 13200.0F, 19200.0F})
        Push(cadhost::InputEvent::Point(x, 3300.0F));
    Push(cadhost::InputEvent::Key("DEL"));
    Push(cadhost::InputEvent::Point(9600.0F, -6000.0F)); // the dimension set below the plan
    Push(cadhost::InputEvent::Point(9600.0F, -2500.0F)); // the leaders' start
    HZHOUX(CJAN.nodeList, CJAN.nodeListLength, CXY_PM_FDT.xy, CJAN.lineCount, CDRAWSIZE.axisNames,
           in_->segments, kScale, 1, 50);
    EXPECT_EQ(Texts(*d, cadhost::EntityKind::DIMENSION),
              (std::vector<std::string>{"19200", "6000", "6000", "7200"}));
    EXPECT_EQ(Texts(*d, cadhost::EntityKind::TEXT, kAxisNameLayer),
              (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(NumbersOnLines(*d), std::vector<std::string>{});
    Finish(*d, "axes-picked");
}

TEST_F(DemoAxes, RadialAxesOfACurvedWing) {
    cadhost::CDrawing* d = OpenAxesDrawing(4, "axes-radial.T");
    ASSERT_NE(d, nullptr);
    // Five radial axes every 22.5 degrees from radius 8000 to 16000 about (40000, 0).
    struct Fan {
        float xy[zqmain::kMaxPlanNodes][2] = {};
        float segments[5][4] = {};
        std::int16_t list[40] = {};
        plan::AxisLabel labels[5] = {};
    };
    auto fan = std::make_unique<Fan>();
    int length = 0;
    const float cx = 40000.0F, cy = 0.0F, pi = 3.14159265F;
    for (int i = 0; i < 5; ++i) {
        const float t = static_cast<float>(i) * 22.5F * pi / 180.0F;
        const float c = std::cos(t), s = std::sin(t);
        const float in[2] = {cx + 8000.0F * c, cy + 8000.0F * s};
        const float out[2] = {cx + 16000.0F * c, cy + 16000.0F * s};
        const std::size_t node = 2 * static_cast<std::size_t>(i);
        std::memcpy(fan->xy[node], in, sizeof in);
        std::memcpy(fan->xy[node + 1], out, sizeof out);
        std::memcpy(fan->segments[i], in, sizeof in);
        std::memcpy(fan->segments[i] + 2, out, sizeof out);
        fan->list[length++] = static_cast<std::int16_t>(-(i + 1));
        fan->list[length++] = 2;
        fan->list[length++] = static_cast<std::int16_t>(2 * i + 1);
        fan->list[length++] = static_cast<std::int16_t>(2 * i + 2);
        std::memset(fan->labels[i], ' ', 5);
        fan->labels[i][0] = static_cast<char>('5' + i);
    }
    Push(cadhost::InputEvent::Point(cx + 12000.0F, cy)); // first axis
    Push(cadhost::InputEvent::Point(cx, cy + 12000.0F)); // last axis
    Push(cadhost::InputEvent::Key("DEL"));               // none dropped
    Push(cadhost::InputEvent::Point(cx, cy + 16000.0F)); // arc lengths on the outer nodes
    Push(cadhost::InputEvent::Numbers({1.0F}));          // overall arc
    Push(cadhost::InputEvent::Numbers({1.0F}));          // axis numbers
    Push(cadhost::InputEvent::Point(cx + 6000.0F, cy));  // R1
    Push(cadhost::InputEvent::Point(cx + 17000.0F, cy)); // R2
    Push(cadhost::InputEvent::Point(cx + 5000.0F, cy));  // R4 of the angles
    Push(cadhost::InputEvent::Key("ENTER"));             // no redraw
    HCZX(length, fan->list, kScale, fan->segments, 5, fan->labels, 0, 1, 1, 0, fan->xy);
    // 22.5 degrees at 16000: 6283.19; the quarter 25132.74, whose parts as printed add up to
    // it; the angle dimensions show their 22.5 degrees.
    const std::string angle = "22.5\xA1\xE3";
    EXPECT_EQ(Texts(*d, cadhost::EntityKind::ARC_DIMENSION),
              (std::vector<std::string>{angle, angle, angle, angle, "25133", "6283", "6283", "6283",
                                        "6284"}));
    // The overall 25133 is centred on the middle axis 7, which breaks round it.
    EXPECT_EQ(NumbersOnLines(*d), std::vector<std::string>{});
    Finish(*d, "axes-radial");
}

} // namespace
