// A small plan for the dimension and picking tests: nodes, axis lines, line components, piles,
// pile caps and columns written straight into the model records, a headless host whose drawing 1
// takes what is drawn, scripted input and readers of what was drawn.
#pragma once

#include "annotation/plan/textboxes.h"
#include "axislines.h"
#include "cadhost/geometry.h"
#include "cadhost/headless.h"
#include "design/results/records.h"
#include "drawnentity.h"
#include "hostguard.h"
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "model/stores/componentkind.h"
#include "model/stores/plancmp.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace dimtest {

using Ent = drawn::Ent;
using cadhost::EntityKind;
using cadhost::InputEvent;

// The component kinds the dimension tests place, as the component store numbers them.
inline constexpr int kStrip = model::KindNumber(model::ComponentKind::STRIP_FOOTING);
inline constexpr int kWall = model::KindNumber(model::ComponentKind::WALL);
inline constexpr int kTie = model::KindNumber(model::ComponentKind::TIE_BEAM);

// One dimension as drawn: its measured points, its position word (negative: the dimension line
// on the left of point 1 -> point 2, at the extension plus the offset) and its text.
struct Dim {
    float x1, y1, x2, y2;
    float position;
    std::string text;
};

template <class T> void Clear(T& record) {
    std::memset(static_cast<void*>(&record), 0, sizeof record);
}

class DimTest : public ::testing::Test {
protected:
    void SetUp() override {
        Empty();
        host_.SetPickDistance(100.0);
        host_.FindDrawing(1)->Clear();
    }
    void TearDown() override { Empty(); }
    static void Empty() {
        model::ClearModel();
        Clear(CXY_PM_FDT);
        Clear(CJAN);
        Clear(CPLANCMP);
        Clear(CPILE);
        Clear(CIDAIS);
        Clear(CTYPEPILE);
        Clear(CPMGJBZ);
        Clear(CCOLWALLINEPOINT);
        Clear(CFBSPAN.IBEM1);
        Clear(CFBSPAN.JXY);
        Clear(CSLABGJ.XCYH);
        Clear(CSLABGJ.YCYH);
        CZQDAT.labelMode = 0;
        CZQDAT.labelHeight = 0.0F;
        CZQDAT.arcLabelX = 0.0F;
        CZQDAT.arcLabelY = 0.0F;
    }

    static int Node(float x, float y) {
        const int n = ++CXY_PM_FDT.nodeCount;
        CXY_PM_FDT.xy[n - 1][0] = x;
        CXY_PM_FDT.xy[n - 1][1] = y;
        return n;
    }
    // A straight axis line between two new nodes; its number.
    static int Line(float x1, float y1, float x2, float y2) {
        return AppendAxisLine({Node(x1, y1), Node(x2, y2)});
    }
    static int Component(int kind, int i, int j, int key, int extra, int section) {
        int index = 0, count = 0;
        ADDHZCOMPONENTDATA(kind, i, j, key, extra, section, index, count);
        return GETHZCMPNTCOUNT(kind);
    }
    static const float* Nodes() { return &CXY_PM_FDT.xy[0][0]; }
    static int PileType(int diameter) {
        const int t = ++CTYPEPILE.typeCount;
        CTYPEPILE.types[t - 1].size1 = diameter;
        return t;
    }
    static int Pile(int type, float x, float y) {
        const int p = ++CPILE.pileCount;
        CPILE.piles[p - 1] = {type, x, y, 0.0F};
        return p;
    }
    static int Cap(int type, int node, float ox, float oy, float rotation = 0.0F) {
        const int c = ++CIDAIS.capCount;
        CIDAIS.caps[c - 1] = {type, node, ox, oy, rotation};
        return c;
    }

    void Push(InputEvent e) { host_.Input().Push(std::move(e)); }
    void Point(float x, float y, int status = 0) { Push(InputEvent::Point(x, y, status)); }
    void Key(const char* name) { Push(InputEvent::Key(name)); }

    // Every live entity of drawing 1 drawn for good, in order.
    std::vector<Ent> Everything() { return drawn::LiveEnts(*host_.FindDrawing(1)); }
    std::vector<Ent> All(EntityKind kind) {
        auto all = Everything();
        all.erase(
            std::remove_if(all.begin(), all.end(), [kind](const Ent& e) { return e.kind != kind; }),
            all.end());
        return all;
    }
    // The dimensions drawn, in order.
    std::vector<Dim> Dims() {
        std::vector<Dim> out;
        for (const Ent& e : All(EntityKind::DIMENSION)) {
            std::string t = e.text;
            while (!t.empty() && (t.back() == ' ' || t.back() == '\0'))
                t.pop_back();
            out.push_back({e.v[0], e.v[1], e.v[2], e.v[3], e.v[7], t});
        }
        return out;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> t;
        for (const Dim& d : Dims())
            t.push_back(d.text);
        return t;
    }
    // Each dimension number that overlaps a text or an earlier dimension's number or is struck by a
    // line of another layer, and each text struck by a dimension's line, named with what is in its
    // way; the number's box as the host places it, a character no narrower than 0.62 of its
    // height.
    std::vector<std::string> NumbersInTheWay() {
        std::vector<annotation::TextBox> texts;
        std::vector<std::string> names;
        std::vector<std::pair<annotation::Segment, int>> lines;
        for (const Ent& e : Everything()) {
            if (cadhost::IsTextKind(e.kind)) {
                texts.push_back(annotation::TextBoxOf(e.text, e.v[0], e.v[1], e.v[4], e.i0, e.i1,
                                                      std::max(e.v[2], 0.62F * e.v[3]), e.v[3]));
                names.push_back(e.text);
            } else if (e.kind == EntityKind::LINE) {
                lines.push_back({{e.v[0], e.v[1], e.v[2], e.v[3]}, e.pen.layer});
            }
        }
        std::vector<std::string> out;
        std::vector<std::pair<annotation::TextBox, std::string>> numbers;
        for (const Ent& d : All(EntityKind::DIMENSION)) {
            const cadhost::DimensionFrame f = cadhost::DimensionGeometry(d.v, d.i0);
            const auto p = [](double a) { return static_cast<float>(a); };
            std::string number = d.text;
            while (!number.empty() && (number.back() == ' ' || number.back() == '\0'))
                number.pop_back();
            const float w = std::max(d.v[4], 0.62F * d.v[5]);
            const annotation::TextBox box =
                annotation::TextBoxAt(p(f.tx), p(f.ty), p(f.angleDeg), 2, 1,
                                      static_cast<float>(number.size()) * w, d.v[5], 0.0F);
            const annotation::Segment dimLine{p(f.d1x), p(f.d1y), p(f.d2x), p(f.d2y)};
            for (std::size_t i = 0; i < texts.size(); ++i) {
                if (annotation::Overlap(box, texts[i]))
                    out.push_back(number + " over " + names[i]);
                if (annotation::StrikesText(texts[i], dimLine))
                    out.push_back(names[i] + " struck by the line of " + number);
            }
            for (const auto& [line, layer] : lines)
                if (layer != d.pen.layer && annotation::StrikesText(box, line))
                    out.push_back(number + " struck by a line");
            for (const auto& [other, name] : numbers)
                if (annotation::Overlap(box, other))
                    out.push_back(std::string(number).append(" over the number ").append(name));
            numbers.push_back({box, number});
        }
        return out;
    }
    int Prompted(const std::string& text) const {
        const auto all = host_.Prompts();
        return static_cast<int>(std::count(all.begin(), all.end(), text));
    }

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

} // namespace dimtest
