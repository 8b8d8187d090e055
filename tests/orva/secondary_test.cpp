// The demo with a secondary beam (examples/secondary): a 400 x 800 beam at x = 3000 from axis A
// to axis D without columns at its joints. After "DRAWFBGJBZ", "FUJIAGUJIN" gives each of the
// beams on axes A to D mirrored additional stirrups (kind 9, an inner support) at x = 3000 and
// the secondary beam none (every beam it meets is higher); the groups compared with their
// golden dump, and the same after the command runs again, or after "DELALLFJGJ" and it.
#include "annotation/plan/crossings.h"
#include "design/beams/spans.h"
#include "design/results/records.h"
#include "drawkit/dimvars.h"
#include "model/file/bridge.h"
#include "plugin/dispatcher.h"

#include "cadhost/export.h"
#include "demoplanhost.h"
#include "derivefixture.h"
#include "golden.h"
#include "resultsfixture.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "ui/driver.h"

#include "annotation/store/mainfbpf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kLow = 300000000, kHigh = 399999999;

class Secondary : public DemoPlanHost {
protected:
    void SetUp() override {
        DemoPlanHost::SetUp();
        UseEmptyDialogScript();
        std::ifstream in(Example() / "results-beamtable.json");
        fixtures::WriteResults(
            fixtures::DeriveFromDescription(nlohmann::json::parse(in), Example()), ".");
    }
    void TearDown() override {
        EntryPoint(HOST_UNLOAD, nullptr);
        CDIMVARS.IBZDONE = 0;
        g_MainFbpf.RemoveAll();
    }
    static fs::path Example() { return testpaths::SourceDir() / "examples/secondary"; }

    cadhost::CDrawing* Annotate() {
        std::ifstream in(Example() / "foundation.json");
        cadhost::CDrawing* plan = DrawPlan(nlohmann::json::parse(in));
        EXPECT_EQ(RunPluginCommand("DRAWFBGJBZ"), 0);
        EXPECT_EQ(plugin::LastPrepareStatus(), 0);
        EXPECT_EQ(RunPluginCommand("FUJIAGUJIN"), 0);
        host_.EndCommand();
        return plan;
    }

    // The additional stirrups: layer, code, kind, pen and points (lines) or text, point, size,
    // angle and alignment (callouts), sorted.
    static std::string Dump(const cadhost::CDrawing& d) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            const auto& a = d.Attr(e);
            if (e.IsErased() || a.tag < kLow || a.tag > kHigh)
                continue;
            const auto v = d.Values(e);
            std::string line = rt::StrCat(a.tag, " ", rt::GbkToUtf8(d.LayerName(a.layer)), " ",
                                          cadhost::EntityKindName(e.kind));
            if (cadhost::IsTextKind(e.kind)) {
                std::string text;
                for (const unsigned char c : d.Text(e))
                    text +=
                        c < 128 ? std::string(1, static_cast<char>(c)) : rt::StrCat("<", c, ">");
                rt::StrAppend(line, " \"", text, "\"");
                for (float x : v)
                    rt::StrAppend(line, " ", golden::Real(x, 1));
                rt::StrAppend(line, " ", e.i0, " ", e.i1);
            } else {
                rt::StrAppend(line, " pen ", a.lineType, " ", a.width, " ", a.colour);
                for (float x : v)
                    rt::StrAppend(line, " ", golden::Real(x, 1));
            }
            lines.push_back(std::move(line));
        }
        std::sort(lines.begin(), lines.end());
        std::string out;
        for (const std::string& line : lines)
            rt::StrAppend(out, line, "\n");
        return out;
    }
    static fs::path Golden() { return testpaths::SourceDir() / "tests/orva/golden/secondary.txt"; }
};

TEST_F(Secondary, MirroredStirrupsWhereTheSecondaryBeamFramesIn) {
    cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    // Which beams got a group, and of which kind; every mark lies about x = 3000.
    std::set<int> beams;
    std::map<int, std::multiset<float>> stirrups; // x of the stirrup lines by code
    int callouts = 0;
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        const auto& a = plan->Attr(e);
        if (e.IsErased() || a.tag < kLow || a.tag > kHigh)
            continue;
        EXPECT_EQ(a.tag % 10, 9) << a.tag;
        beams.insert((a.tag - kLow) / 100000);
        if (cadhost::IsTextKind(e.kind))
            ++callouts;
        else if (a.width == 2)
            stirrups[a.tag].insert(std::round(plan->Values(e)[0]));
    }
    // Three lines on each side of x = 3000, each mirrored by one on the other side.
    for (const auto& [code, xs] : stirrups) {
        EXPECT_EQ(xs.size(), 6U) << code;
        for (const float x : xs)
            EXPECT_EQ(xs.count(6000.0F - x), 1U) << code << ": " << x;
    }
    // The beams on axes A, B, C and D: those of the elements from their first node to x = 3000.
    std::set<int> expected;
    for (int c = 1, n = GETHZCMPNTCOUNT(3); c <= n; ++c) {
        int r[5] = {};
        GETENTITYDATA(3, c, r);
        for (const auto& [i, j] : {std::pair{1, 19}, {5, 20}, {9, 21}, {13, 22}})
            if (r[1] == i && r[2] == j)
                expected.insert(NGETCFBNO(c));
    }
    EXPECT_EQ(expected.size(), 4U);
    EXPECT_EQ(beams, expected);
    EXPECT_EQ(callouts, 4);
    std::string error;
    for (const char* picture : {"secondary.png", "secondary.dxf"})
        EXPECT_TRUE(
            cadhost::ExportDrawing(host_, *plan, (testpaths::BinDir() / picture).string(), error))
            << error;
    const std::string first = Dump(*plan);
    EXPECT_TRUE(golden::MatchesGolden(first, Golden()));
    // Again: the same groups, not doubled.
    EXPECT_EQ(RunPluginCommand("FUJIAGUJIN"), 0);
    EXPECT_EQ(Dump(*plan), first);
    // The lines erased by "DELALLFJGJ" (the callouts stay) and drawn again: the same groups.
    EXPECT_EQ(RunPluginCommand("DELALLFJGJ"), 0);
    EXPECT_NE(Dump(*plan), first);
    EXPECT_EQ(RunPluginCommand("FUJIAGUJIN"), 0);
    EXPECT_EQ(Dump(*plan), first);
}

} // namespace
