// The demo's display and move session (edit.orva) after demo.orva and reopen.orva: the new text
// size, a bottom text edited on the plan and one in the bar-editing view, the two moved
// collective annotations with their anchors on the beam lines, the layers of the horizontally
// annotated beams off and on in the DXF, the relabel texts of the bar-editing view, and the plan
// the same after leaving and reopening it; the saved plan and the store pinned by their golden
// dumps, the plan's picture beside them in test-output/orva.
#include "demorun.h"
#include "entitydump.h"
#include "golden.h"

#include "../cadhost/ezdxfrun.h"
#include "cadhost/drawingfile.h"
#include "rt/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using demorun::Slurp;

class DemoEditScript : public demorun::DemoFolder {
protected:
    void SetUp() override {
        DemoFolder::SetUp();
        ASSERT_EQ(RunDemo(), 0) << Slurp(dir_ / "err");
        ASSERT_EQ(Run(Slurp(testpaths::SourceDir() / "examples/demo/reopen.orva")), 0)
            << Slurp(dir_ / "err");
        ASSERT_EQ(Run(Slurp(testpaths::SourceDir() / "examples/demo/edit.orva")), 0)
            << Slurp(dir_ / "err");
    }
    cadhost::CDrawing Plan() const {
        cadhost::CDrawing plan;
        std::string error;
        EXPECT_TRUE(cadhost::ReadDrawingFile((dir_ / "Fbpf.T").string(), plan, nullptr, error))
            << error;
        return plan;
    }
};

// The reals of the one live entity of the code.
std::vector<float> Coded(const cadhost::CDrawing& d, int code) {
    std::vector<float> out;
    int found = 0;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        const cadhost::Entity& e = d.At(i);
        if (e.IsErased() || d.Attr(e).tag != code)
            continue;
        ++found;
        out.assign(d.Values(e).begin(), d.Values(e).end());
    }
    EXPECT_EQ(found, 1) << code;
    return out;
}

TEST_F(DemoEditScript, MovesSizeLayersAndRelabelAsTheScriptAsks) {
    const std::string out = Slurp(dir_ / "out");
    EXPECT_NE(out.find("[dialog] dialog 2010 closed with 1: 1006=250 1007=350"), std::string::npos)
        << out;
    const cadhost::CDrawing plan = Plan();
    // Axis A's annotation: its text end where the drag put it, its anchor at the foot on the
    // beam line (the web face, 250 below the axis). Axis B's likewise at the web face 200 above
    // the axis at 6600.
    struct Leader {
        int code;
        float x, y, endY;
    } leaders[] = {{100000101, 20900.0F, -250.0F, -3100.0F},
                   {100000201, 7600.0F, 6800.0F, 11700.0F}};
    for (const Leader& l : leaders) {
        const std::vector<float> v = Coded(plan, l.code);
        ASSERT_EQ(v.size(), 4U) << l.code;
        EXPECT_NEAR(v[0], l.x, 0.01F) << l.code;
        EXPECT_NEAR(v[1], l.y, 0.01F) << l.code;
        EXPECT_NEAR(v[2], l.x, 0.01F) << l.code;
        EXPECT_NEAR(v[3], l.endY, 0.01F) << l.code;
    }
    // Every annotation text at the new size.
    for (std::size_t i = 0; i < plan.Size(); ++i) {
        const cadhost::Entity& e = plan.At(i);
        if (e.IsErased() || !cadhost::IsTextKind(e.kind) || plan.Attr(e).tag < 100000000 ||
            plan.Attr(e).tag >= 300000000)
            continue;
        EXPECT_EQ(plan.Values(e)[2], 250.0F) << plan.Attr(e).tag;
        EXPECT_EQ(plan.Values(e)[3], 350.0F) << plan.Attr(e).tag;
    }
    // "LEFTGJ" in the bar-editing view: a temporary text of kind 4 for each of the 26 spans (12
    // of the four beams along x and of the four along y, and the two cantilevers), all of which
    // have a bottom text in their collective annotation.
    cadhost::CDrawing view;
    std::string error;
    ASSERT_TRUE(
        cadhost::ReadDrawingFile((dir_ / "施工图/FBOLDGJ.t").string(), view, nullptr, error))
        << error;
    int relabelled = 0;
    for (std::size_t i = 0; i < view.Size(); ++i) {
        const cadhost::Entity& e = view.At(i);
        if (e.IsErased() || view.Attr(e).layer != 999 || !cadhost::IsTextKind(e.kind))
            continue;
        ++relabelled;
        EXPECT_EQ(view.Attr(e).tag / 100000000, 2) << view.Attr(e).tag;
        EXPECT_EQ(view.Attr(e).tag % 10, 4) << view.Attr(e).tag;
    }
    EXPECT_EQ(relabelled, 26);
    // Left and reopened, the plan exports to the same bytes.
    EXPECT_TRUE(Slurp(dir_ / "edit-before.dxf") == Slurp(dir_ / "edit-reopen.dxf"));
    EXPECT_TRUE(
        golden::MatchesGolden(golden::DumpEntities(plan),
                              testpaths::SourceDir() / "tests/orva/golden/demoedit-plan.txt"));
    EXPECT_EQ(ExportPicture("Fbpf.T", "demoedit-plan.png"), 0) << Slurp(dir_ / "err");
    ASSERT_EQ(Run("storedump fbeam.gj\n"), 0) << Slurp(dir_ / "err");
    EXPECT_TRUE(golden::MatchesGolden(
        Slurp(dir_ / "out"), testpaths::SourceDir() / "tests/orva/golden/demoedit-store.txt"));
}

TEST_F(DemoEditScript, HorizontalLayersOffThenOnInTheDxf) {
    if (!ezdxfrun::HasEzdxf())
        GTEST_SKIP() << "python3 with ezdxf is not installed";
    const char* const kLayers = R"(import sys
import ezdxf
d = ezdxf.readfile(sys.argv[1])
for layer in d.layers:
    print(layer.dxf.name, "off" if layer.is_off() else "on")
)";
    const std::string h1 = rt::GbkToUtf8("基础梁水平集中标注");
    const std::string h2 = rt::GbkToUtf8("基础梁水平原位标注");
    const std::string v1 = rt::GbkToUtf8("基础梁垂直集中标注");
    const std::string v2 = rt::GbkToUtf8("基础梁垂直原位标注");
    struct Case {
        const char* file;
        const char* horizontal;
    } cases[] = {{"edit-off.dxf", "off"}, {"edit-on.dxf", "on"}};
    for (const Case& c : cases) {
        const std::vector<std::string> layers = ezdxfrun::Run(kLayers, dir_ / c.file);
        const auto has = [&](const std::string& line) {
            return std::find(layers.begin(), layers.end(), line) != layers.end();
        };
        SCOPED_TRACE(testing::PrintToString(layers));
        EXPECT_TRUE(has(h1 + " " + c.horizontal)) << c.file;
        EXPECT_TRUE(has(h2 + " " + c.horizontal)) << c.file;
        EXPECT_TRUE(has(v1 + " on")) << c.file;
        EXPECT_TRUE(has(v2 + " on")) << c.file;
    }
}

} // namespace
