// The demo's wing of brick walls on strip footings (examples/demo/foundation.json): its strip
// sections numbered, and every detail of the section table drawn at 1:20 on one sheet in paper
// millimetres, each in its own coordinate system with the flag 1000 x n, as the plan's detail
// switch places them. The sheet is kept as a golden dump, exported to DXF (read back by an
// independent reader) and to PNG for a person to look at (into build/demo as wing-details.png
// and .dxf when SORVEL_DEMO_OUT names that folder, as tools/run.sh demo does; else the build's
// test-output), and its texts stand clear of each other.
#include "detailtest.h"

#include "../../cadhost/ezdxfrun.h"
#include "cadhost/export.h"
#include "entitydump.h"
#include "golden.h"
#include "host/cfg.h"
#include "modelfixture.h"
#include "plan/entries.h"
#include "tempfolder.h"
#include "testpaths.h"
#include "textboxes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using cadhost::EntityKind;

constexpr float kWingScale = 20.0F;

class DemoWing : public detailtest::DetailTest {
protected:
    void SetUp() override {
        DetailTest::SetUp();
        ASSERT_TRUE(detailtest::ReadDemoWing(dir_.Path()));
        Drawing().Clear();
    }

    // Detail n at (x, y) of the sheet, as the detail switch draws it.
    static void PlaceDetail(int n, float x, float y) {
        const float f = 1.0F / kWingScale;
        const float ucs[9] = {x, y, 0.0F, f, f, f, 0.0F, 0.0F, 0.0F};
        cfgSetUcs(ucs);
        int layer = 9999, lineType = 0, width = 0, colour = 0, flag = 0;
        cfgSetPen(layer, lineType, width, colour, flag);
        cfgSetPen(layer, lineType, width, colour, 1000 * n);
        HTJPM(n, CPROJECT.stripSectionTable);
        cfgApplyUcs();
    }

    TempFolder dir_;
};

TEST_F(DemoWing, SevenSectionsTwoOfThemWithRingBeams) {
    // Footings in file order, each its own section: the first with the ring beams at -0.060 and
    // -2.000, the third with the one at -0.060. Section 2 stands 100 right of its wall and its
    // footing 100 off the axis, so the wall stays on the axis.
    const std::vector<detailtest::Row> want = {
        {1, 0, 1, 0, 2, 0}, {2, 0, 0, 0, 0, 0}, {3, 0, 1, 0, 0, 0}, {4, 0, 0, 0, 0, 0},
        {5, 0, 0, 0, 0, 0}, {6, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0}};
    ASSERT_EQ(CPROJECT.stripSectionRows, 7);
    for (int r = 0; r < 7; ++r) {
        const int* row = CPROJECT.stripSectionTable[r];
        EXPECT_EQ((detailtest::Row{row[0], row[1], row[2], row[3], row[4], row[5]}),
                  want[static_cast<std::size_t>(r)])
            << "row " << r + 1;
    }
}

TEST_F(DemoWing, DetailsOnOneSheet) {
    CPAPERPARA.detailScale = kWingScale;
    for (int n = 1; n <= CPROJECT.stripSectionRows; ++n) {
        const int k = n - 1;
        PlaceDetail(n, 130.0F + 230.0F * static_cast<float>(k % 4), k < 4 ? 250.0F : 40.0F);
        // The pen as the detail found it.
        EXPECT_EQ(host_.Pen().tag, 1000 * n);
    }
    // No text runs into another one.
    const cadhost::CDrawing& d = Drawing();
    std::vector<std::size_t> texts;
    for (std::size_t i = 0; i < d.Size(); ++i)
        if (d.At(i).kind == EntityKind::TEXT || d.At(i).kind == EntityKind::CHINESE_TEXT)
            texts.push_back(i);
    for (std::size_t a = 0; a < texts.size(); ++a) {
        const auto qa = textboxes::BoxOf(d, d.At(texts[a]));
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            const auto qb = textboxes::BoxOf(d, d.At(texts[b]));
            EXPECT_LE(textboxes::Penetration(qa, qb), 0.05)
                << d.Text(d.At(texts[a])) << " / " << d.Text(d.At(texts[b]));
        }
    }

    EXPECT_TRUE(golden::MatchesGolden(golden::DumpEntities(d),
                                      testpaths::SourceDir() / "tests" / "plan" / "stripdetail" /
                                          "golden" / "demowing_details.txt"));
    const char* demoOut = std::getenv("SORVEL_DEMO_OUT");
    const auto out = demoOut != nullptr ? std::filesystem::path(demoOut)
                                        : testpaths::BinDir() / ".." / "test-output" / "plan";
    std::filesystem::create_directories(out);
    cadhost::ExportOptions options;
    options.scale = 1.0;
    std::string error;
    for (const char* file : {"wing-details.dxf", "wing-details.png"})
        EXPECT_TRUE(cadhost::ExportDrawing(host_, d, (out / file).string(), error, options))
            << error;
    if (!ezdxfrun::HasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const auto audit = ezdxfrun::Run(R"(import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print("AUDIT", len(d.audit().errors))
)",
                                     out / "wing-details.dxf");
    EXPECT_EQ(audit, std::vector<std::string>{"AUDIT 0"});
}

} // namespace
