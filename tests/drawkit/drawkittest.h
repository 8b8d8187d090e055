// A headless host installed as m_pCfg, CDIMVARS cleared around each test, and readers of the
// entities the toolkit draws.
#pragma once

#include "cadhost/headless.h"
#include "drawkit/dimvars.h"
#include "hostguard.h"
#include "liveentities.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace drawkittest {

// A dimension entity as the host keeps it.
struct Dim {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::array<float, 10> rec{};
    // Zero for DIM_NEF and DIMA; DIM stores -ext and gap in the last two.
    std::array<float, 3> after{}; // the three reals after the points
    int code = 0;
    std::string text;
    cadhost::EntityAttr pen;
};

// A text entity.
struct Text {
    float x = 0, y = 0, width = 0, height = 0, angle = 0;
    int hAlign = 0, vAlign = 0;
    std::string text;
    cadhost::EntityAttr pen;
    bool chinese = false;
};

// Fixture for the toolkit's tests: a test calls a drawing function, which reaches the host through
// the installed pointer, and then reads the result back from drawing 1 as plain copies. Erased
// entities are skipped.
class DrawkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDIMVARS = {};
        // Clearing leaves the step at 0, which turns the rounding to a step off, so the tests'
        // usual 5 is set here.
        CDIMVARS.IDIMSTEP = 5;
    }
    void TearDown() override { CDIMVARS = {}; }

    const cadhost::CDrawing& Drawing() const { return *host_.FindDrawing(1); }
    std::vector<const cadhost::Entity*> Live(cadhost::EntityKind kind) const {
        return LiveEntities(Drawing(), kind);
    }
    std::vector<Dim> Dims() const {
        std::vector<Dim> out;
        for (const cadhost::Entity* e : Live(cadhost::EntityKind::DIMENSION)) {
            const auto v = Drawing().Values(*e);
            Dim d;
            // The entity's reals lie in one row: 0 to 3 the two points, 4 to 13 the record, 14 to
            // 16 the three that follow.
            d.x1 = v[0], d.y1 = v[1], d.x2 = v[2], d.y2 = v[3];
            for (int k = 0; k < 10; ++k)
                d.rec[static_cast<std::size_t>(k)] = v[4 + static_cast<std::size_t>(k)];
            for (std::size_t k = 0; k < 3; ++k)
                d.after[k] = v[14 + k];
            d.code = e->i0;
            // Copied into a string of its own, so a Dim stays usable after the drawing is cleared.
            d.text = std::string(Drawing().Text(*e));
            d.pen = Drawing().Attr(*e);
            out.push_back(d);
        }
        return out;
    }
    Dim LastDim() const {
        const auto all = Dims();
        // A missing dimension is reported without ending the test, and the default Dim returned
        // below keeps back() from being called on an empty vector.
        EXPECT_FALSE(all.empty());
        return all.empty() ? Dim{} : all.back();
    }
    // Segments on the pen layer (all layers when layer is 0), as x1, y1, x2, y2.
    std::vector<std::array<float, 4>> Lines(int layer = 0) const {
        std::vector<std::array<float, 4>> out;
        for (const cadhost::Entity* e : Live(cadhost::EntityKind::LINE)) {
            if (layer != 0 && Drawing().Attr(*e).layer != layer)
                continue;
            const auto v = Drawing().Values(*e);
            out.push_back({v[0], v[1], v[2], v[3]});
        }
        return out;
    }
    std::vector<Text> Texts() const {
        std::vector<Text> out;
        const auto& d = Drawing();
        // Walks the whole drawing instead of asking Live for one kind, so that texts of different
        // kinds stay in the order they were drawn.
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased() || !cadhost::IsTextKind(e.kind))
                continue;
            const auto v = d.Values(e);
            Text t;
            t.x = v[0], t.y = v[1], t.width = v[2], t.height = v[3], t.angle = v[4];
            t.hAlign = e.i0, t.vAlign = e.i1;
            t.text = std::string(d.Text(e));
            t.pen = d.Attr(e);
            t.chinese = e.kind == cadhost::EntityKind::CHINESE_TEXT;
            out.push_back(t);
        }
        return out;
    }

    // Must be declared before useHost_: members are destroyed in reverse order, so the guard goes
    // while the host it points to still exists.
    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

} // namespace drawkittest
