// The drawing frame: border, sheet edge, centring marks and the title and countersign blocks,
// landscape and portrait; where the symbol drawings are looked for; the simple frame and the
// rectangle; the suite's symbol drawings as the fixture writer makes them. A paper-1 frame is
// exported to PNG and to DXF for an independent reader's audit.
#include "detail/sheet/frame.h"

#include "../cadhost/ezdxfrun.h"
#include "cadhost/drawingfile.h"
#include "cadhost/export.h"
#include "primtest.h"
#include "symbolfixture.h"
#include "tempfolder.h"
#include "testpaths.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using primtest::Ent;
using primtest::PenOf;
using primtest::PrimitiveTest;

using Points = std::vector<float>;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A block's extents as the host reports them after loading it.
struct Extents {
    float x1, y1, x2, y2;
};

class FrameTest : public PrimitiveTest {
protected:
    Extents Loaded(int block) {
        Extents e{};
        float z1 = 0, z2 = 0;
        host_.GetSymbolExtent(block, e.x1, e.y1, z1, e.x2, e.y2, z2);
        return e;
    }
    // Where a point of the block lands under the insertion's placement (rotation about z).
    static std::pair<float, float> Placed(const Ent& insert, float px, float py) {
        const double a = insert.v[11] * 3.14159265358979323846 / 180.0;
        return {static_cast<float>(insert.v[3] + px * std::cos(a) - py * std::sin(a)),
                static_cast<float>(insert.v[4] + px * std::sin(a) + py * std::cos(a))};
    }
};

TEST_F(FrameTest, LandscapeFrameOfPaperOne) {
    int pen[5] = {5, 2, 30, 3, 77};
    host_.SetPen(pen[0], pen[1], pen[2], pen[3], pen[4]);
    EXPECT_EQ(DRAWPAPERFRAME(0.0F, 0.0F, 806.0F, 574.0F, 10.0F, 25.0F, 0, 1), 0);
    const auto polylines = All(cadhost::EntityKind::POLYLINE);
    ASSERT_EQ(polylines.size(), 2U);
    EXPECT_EQ(polylines[0].v, (Points{0, 0, 806, 0, 806, 574, 0, 574, 0, 0}));
    EXPECT_EQ(PenOf(polylines[0]), (std::vector<int>{310, 1, 700, 7, 77}));
    EXPECT_EQ(polylines[1].v, (Points{-25, -10, 816, -10, 816, 584, -25, 584, -25, -10}));
    EXPECT_EQ(PenOf(polylines[1]), (std::vector<int>{310, 1, 180, 7, 77}));
    std::vector<Points> marks;
    for (const Ent& l : Lines()) {
        marks.push_back(l.v);
        EXPECT_EQ(PenOf(l), (std::vector<int>{310, 1, 180, 7, 77}));
    }
    EXPECT_EQ(marks, (std::vector<Points>{{395.5F, -10, 395.5F, 5},
                                          {395.5F, 584, 395.5F, 569},
                                          {-25, 287, 5, 287},
                                          {816, 287, 801, 287}}));
    // The blocks: the title block's lower-right corner on the border's, the countersign
    // block's upper-right corner on the border's upper-left.
    const auto inserts = All(cadhost::EntityKind::SYMBOL);
    ASSERT_EQ(inserts.size(), 2U);
    EXPECT_EQ(inserts[0].i0, 998);
    EXPECT_EQ(inserts[1].i0, 997);
    const Extents btl = Loaded(998), hql = Loaded(997);
    EXPECT_EQ(Placed(inserts[0], btl.x2, btl.y1), std::make_pair(806.0F, 0.0F));
    EXPECT_EQ(Placed(inserts[1], hql.x2, hql.y2), std::make_pair(0.0F, 574.0F));
    // Both lie inside the sheet; the countersign block fits the binding margin.
    EXPECT_GE(Placed(inserts[0], btl.x1, btl.y1).first, 0.0F);
    EXPECT_GE(Placed(inserts[1], hql.x1, hql.y1).first, -25.0F);
    // The caller's pen comes back.
    int layer = 9999, type = 0, width = 0, colour = 0, tag = 0;
    host_.SetPen(layer, type, width, colour, tag);
    EXPECT_EQ((std::vector<int>{layer, type, width, colour, tag}),
              (std::vector<int>{5, 2, 30, 3, 77}));

    const fs::path dir = testpaths::BinDir() / ".." / "test-output" / "detail";
    fs::create_directories(dir);
    cadhost::ExportOptions options;
    options.scale = 1.0;
    options.paper = 0;
    for (const char* ext : {".png", ".dxf"}) {
        const fs::path file = dir / (std::string("frame_paper1") + ext);
        std::string error;
        ASSERT_TRUE(cadhost::ExportDrawing(host_, Drawing(), file.string(), error, options))
            << error;
    }
    if (!ezdxfrun::HasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const auto out = ezdxfrun::Run(R"(import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print("AUDIT", len(d.audit().errors))
print("INSERTS", len(d.modelspace().query("INSERT")))
)",
                                   dir / "frame_paper1.dxf");
    ASSERT_EQ(out.size(), 2U);
    EXPECT_EQ(out[0], "AUDIT 0");
    EXPECT_EQ(out[1], "INSERTS 2");
}

TEST_F(FrameTest, PortraitFrameTurnsBothBlocks) {
    DRAWPAPERFRAME(100.0F, 50.0F, 806.0F, 574.0F, 10.0F, 25.0F, 1, 1);
    const auto polylines = All(cadhost::EntityKind::POLYLINE);
    ASSERT_EQ(polylines.size(), 2U);
    // B wide and L high; the binding margin at the top.
    EXPECT_EQ(polylines[0].v, (Points{100, 50, 674, 50, 674, 856, 100, 856, 100, 50}));
    EXPECT_EQ(polylines[1].v, (Points{90, 40, 684, 40, 684, 881, 90, 881, 90, 40}));
    std::vector<Points> marks;
    for (const Ent& l : Lines())
        marks.push_back(l.v);
    EXPECT_EQ(marks, (std::vector<Points>{{387, 40, 387, 55},
                                          {387, 881, 387, 851},
                                          {90, 460.5F, 105, 460.5F},
                                          {684, 460.5F, 669, 460.5F}}));
    const auto inserts = All(cadhost::EntityKind::SYMBOL);
    ASSERT_EQ(inserts.size(), 2U);
    const Extents btl = Loaded(998), hql = Loaded(997);
    for (const Ent& e : inserts)
        EXPECT_EQ(e.v[11], -90.0F);
    // Turned, each block keeps its chosen corner on the target point.
    const auto [bx, by] = Placed(inserts[0], btl.x2, btl.y1);
    EXPECT_NEAR(bx, 100.0F, 1e-3F);
    EXPECT_NEAR(by, 50.0F, 1e-3F);
    const auto [hx, hy] = Placed(inserts[1], hql.x2, hql.y2);
    EXPECT_NEAR(hx, 674.0F, 1e-3F);
    EXPECT_NEAR(hy, 856.0F, 1e-3F);
}

TEST_F(FrameTest, SymbolDrawingsAreFoundByName) {
    TempFolder cwd(TempFolder::Cwd::ENTER);
    // A title block in the current folder, 100 x 20, is taken before the suite's.
    {
        cadhost::CHeadlessHost other;
        other.DrawLine(0.0F, 0.0F, 100.0F, 20.0F);
        std::string error;
        ASSERT_TRUE(
            cadhost::WriteDrawingFile(*other.FindDrawing(1), (cwd / "BTL.T").string(), {}, error))
            << error;
    }
    // A name followed by a zero byte and blanks finds the same file.
    const char name[] = "BTL.T\0   ";
    INSERTTITLEBLOCK(name, static_cast<int>(sizeof name) - 1, 998, 500.0F, 300.0F, 1, -1, 0);
    const Extents own = Loaded(998);
    EXPECT_EQ((std::vector<float>{own.x1, own.y1, own.x2, own.y2}), (Points{0, 0, 100, 20}));
    ASSERT_EQ(All(cadhost::EntityKind::SYMBOL).size(), 1U);
    EXPECT_EQ(Placed(All(cadhost::EntityKind::SYMBOL)[0], 100.0F, 0.0F),
              std::make_pair(500.0F, 300.0F));
    // The left and top edges: the block's upper-left corner on the point.
    INSERTTITLEBLOCK("BTL.T", 5, 998, 500.0F, 300.0F, 0, 1, 0);
    EXPECT_EQ(Placed(All(cadhost::EntityKind::SYMBOL)[1], 0.0F, 20.0F),
              std::make_pair(500.0F, 300.0F));

    // A damaged title block in the current folder inserts nothing, and says so.
    cwd.Write("BTL.T", "SORVEL-DRAWING 1\ne 2 0 1 1 7 0 0 0 1 0 0 4 0 0\n");
    Clear();
    host_.ClearMessages();
    PUTTITLEBLOCK(0.0F, 0.0F);
    EXPECT_TRUE(All(cadhost::EntityKind::SYMBOL).empty());
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"图签文件 BTL.T 不能读入, 图中没有图签"});
    // Neither in the current folder nor in the symbol folder: no block, and each missing one said.
    fs::remove(cwd / "BTL.T");
    Clear();
    TempFolder empty;
    host_.SetSymbolFolder(empty.Path().string());
    host_.ClearMessages();
    INSERTTITLEBLOCK("HQL.T", 5, 997, 0.0F, 0.0F, 1, 1, 0);
    DRAWPAPERFRAME(0.0F, 0.0F, 390.0F, 287.0F, 5.0F, 25.0F, 0, 1);
    EXPECT_TRUE(All(cadhost::EntityKind::SYMBOL).empty());
    const std::string noTitle = "图签文件 BTL.T 找不到(当前目录和符号目录中都没有), 图中没有图签";
    const std::string noCountersign =
        "会签栏文件 HQL.T 找不到(当前目录和符号目录中都没有), 图中没有会签栏";
    EXPECT_EQ(host_.Prompts(), (std::vector<std::string>{noCountersign, noTitle, noCountersign}));
    // A symbol folder deeper than 80 characters is not cut short.
    Clear();
    const fs::path deep = empty.Path() / std::string(90, 'd');
    fs::create_directories(deep);
    fs::copy_file(testpaths::SourceDir() / "suite" / "HQL.T", deep / "HQL.T");
    host_.SetSymbolFolder(deep.string());
    INSERTTITLEBLOCK("HQL.T", 5, 997, 0.0F, 0.0F, 1, 1, 0);
    EXPECT_EQ(All(cadhost::EntityKind::SYMBOL).size(), 1U);
}

TEST_F(FrameTest, SimpleFrameAndRectangle) {
    HTUKG(390.0F, 287.0F, 5.0F);
    const auto polylines = All(cadhost::EntityKind::POLYLINE);
    ASSERT_EQ(polylines.size(), 2U);
    EXPECT_EQ(polylines[0].v, (Points{-25, -5, 395, -5, 395, 292, -25, 292, -25, -5}));
    EXPECT_EQ(polylines[1].v, (Points{0, 0, 390, 0, 390, 287, 0, 287, 0, 0}));
    EXPECT_EQ(polylines[1].pen.hostLayer, 107);
    EXPECT_TRUE(Lines().empty()); // no centring marks
    const auto inserts = All(cadhost::EntityKind::SYMBOL);
    ASSERT_EQ(inserts.size(), 1U);
    EXPECT_EQ(inserts[0].i0, 998);
    const Extents btl = Loaded(998);
    EXPECT_EQ(Placed(inserts[0], btl.x2, btl.y1), std::make_pair(390.0F, 0.0F));

    Clear();
    RECCC(10.0F, 20.0F, 30.0F, 50.0F, 44);
    const auto rect = All(cadhost::EntityKind::POLYLINE);
    ASSERT_EQ(rect.size(), 1U);
    EXPECT_EQ(rect[0].v, (Points{10, 20, 30, 20, 30, 50, 10, 50, 10, 20}));
    EXPECT_EQ(rect[0].pen.hostLayer, 44);
}

// The suite's symbol drawings (the frame's blocks and the standard legend in the folder of
// "QX_LZB") are what the fixture writer makes, byte for byte, and carry the labelled cells; the
// countersign block fits the 25 mm binding margin.
TEST(FrameSymbols, SuiteFilesAreTheFixtureWritersOwn) {
    TempFolder dir;
    fixtures::WriteFrameSymbols(dir.Path());
    for (const char* name : {"BTL.T", "HQL.T", "QX_LZB/FBEAM1.BZT"})
        EXPECT_EQ(Slurp(dir / name), Slurp(testpaths::SourceDir() / "suite" / name)) << name;
    const std::string title = Slurp(dir / "BTL.T");
    for (const char* label : {"工程名称", "图名", "图号", "比例", "设计", "校对", "审核", "日期"})
        EXPECT_NE(title.find(label), std::string::npos) << label;
    cadhost::CDrawing hql(997);
    std::string error;
    ASSERT_TRUE(cadhost::ReadDrawingFile((dir / "HQL.T").string(), hql, nullptr, error)) << error;
    const cadhost::Extents e = cadhost::DrawingExtents(hql, {});
    EXPECT_LT(e.x2 - e.x1, 25.0);
}

} // namespace
