// The legend drawing "LIANG.t": the host set-up and the sheet of the lengthened A2, where the
// standard legend is looked for and how it is inserted, reruns that replace the last legend, the
// refusal without a construction-drawing folder; and the suite's standard legend, readable on
// that sheet.
#include "plan/entries.h"

#include "hostguard.h"
#include "tempfolder.h"
#include "testpaths.h"
#include "textboxes.h"
#include "zqmain/followdrawings.h"

#include "cadhost/calllog.h"
#include "cadhost/drawingfile.h"
#include "cadhost/geometry.h"
#include "cadhost/headless.h"
#include "zqmain/functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Where a standard drawing may lie: the current folder, the folder of "QX_LZB", the suite folder
// (the folder of "ZQ").
enum class Place { CWD, LZB, ZQ };

class LegendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A work folder well past 40 bytes: the legend's name is not cut by a narrow field.
        fs::create_directories(work_);
        fs::current_path(work_);
        fs::create_directories(Suite() / "QX_LZB");
        host_.SetSymbolFolder(Suite().string());
        zqmain::FollowDrawings(host_);
    }
    void TearDown() override {
        host_.SetDrawingObserver({});
        zqmain::ResetDrawings();
        fs::current_path(root_.Path());
    }

    fs::path Suite() const { return root_.Path() / "suite"; }
    fs::path Folder(Place place) const {
        switch (place) {
        case Place::CWD:
            return work_;
        case Place::LZB:
            return Suite() / "QX_LZB";
        case Place::ZQ:
            break;
        }
        return Suite();
    }
    // The legend's file on disk (UTF-8), and its name as the module and the host spell it (GBK).
    fs::path LegendFile() const { return work_ / fs::path(u8"施工图") / "LIANG.t"; }
    std::string LegendName() const { return (work_ / "施工图" / "LIANG.t").string(); }

    // A standard drawing holding one line that starts at x = mark, so that the inserted symbol
    // tells which file was taken.
    void Standard(Place place, const char* name, int mark) const {
        std::ofstream out(Folder(place) / name, std::ios::binary);
        out << "SORVEL-DRAWING 1\ne 2 0 1 180 7 0 0 0 1 0 0 4 " << mark << " 0 " << mark
            << " 10 \"\"\nend 1\n";
    }

    // The open drawings whose file is the legend's.
    std::vector<int> LegendDrawings() const {
        std::vector<int> ids;
        for (const int id : host_.DrawingIds())
            if (host_.FindDrawing(id)->FileName() == LegendName())
                ids.push_back(id);
        return ids;
    }
    // The symbol entities of the current drawing.
    std::vector<const cadhost::Entity*> Inserts() {
        std::vector<const cadhost::Entity*> out;
        const cadhost::CDrawing* d = host_.Current();
        for (std::size_t i = 0; d != nullptr && i < d->Size(); ++i)
            if (!d->At(i).IsErased() && d->At(i).kind == cadhost::EntityKind::SYMBOL)
                out.push_back(&d->At(i));
        return out;
    }
    // The mark of the standard drawing that became symbol 991 of the current drawing, -1 for none.
    int InsertedMark() {
        const cadhost::CDrawing* symbol = host_.Symbol(991);
        if (symbol == nullptr || symbol->Size() == 0)
            return -1;
        return static_cast<int>(symbol->Values(symbol->At(0))[0]);
    }
    std::vector<std::string> Calls(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (const std::string& call : log_.Calls())
            for (const char* name : names)
                if (call.rfind(std::string(name) + "(", 0) == 0)
                    out.push_back(call);
        return out;
    }

    TempFolder root_{TempFolder::Cwd::ENTER};
    fs::path work_ = root_.Path() / "a-work-folder-whose-name-alone-runs-past-forty-bytes";
    cadhost::CHeadlessHost host_;
    cadhost::CCallLogHost log_{&host_};
    ScopedHost useLog_{&log_};
};

} // namespace

// Limits of the lengthened A2 (PAPSIZ 2.5: W 856, H 400, M 10): 856 + 26 + 10 + 5 + 30 = 927 by
// 2 x 10 + 400 + 5 + 20 = 445; sheet parameters 25.5 and M + 1 = 11; the symbol's base at
// (-25.5, 11, 0), scale 1, no turn. The construction-drawing folder is made when missing.
TEST_F(LegendTest, SheetOfTheLengthenedA2AndTheLegendInsertedInTheHostsOrder) {
    Standard(Place::LZB, "FBEAM1.BZT", 7);
    BZT();

    const std::vector<std::string> want = {
        "SetInitFlag(0)",
        "SetInitSwitch(0)",
        "SetDrawingMode(80800)",
        "SetSheetFlag(1)",
        "NewDrawing()",
        "SetRegenMode(1)",
        "SetOpenMode(1, \"\", 0, 0)",
        "SetSnapMode(1)",
        "SetSnapAngles(8, [])",
        "SetSnapScale(1)",
        "RecalcLayout()",
        "SetDrawingLimits(927, 445, 1, 1)",
        "SetSheetParams(25.5, 11)",
        "DrawSymbol(991, 101, 9999, 9999, 9999, [])",
        "ZoomExtents()",
        "MirrorDrawing(-101)",
        "EndTransform()",
        "ZoomExtents()",
        "SetUpdateMode(0)",
        "ResetDrawingState()",
    };
    EXPECT_EQ(
        Calls({"SetInitFlag", "SetInitSwitch", "SetDrawingMode", "SetSheetFlag", "NewDrawing",
               "SetRegenMode", "SetOpenMode", "SetSnapMode", "SetSnapAngles", "SetSnapScale",
               "RecalcLayout", "SetDrawingLimits", "SetSheetParams", "DrawSymbol", "ZoomExtents",
               "MirrorDrawing", "EndTransform", "SetUpdateMode", "ResetDrawingState"}),
        want);
    EXPECT_TRUE(host_.Prompts().empty());
    EXPECT_TRUE(host_.Diagnostics().empty());
    const std::vector<float> angles(host_.SnapAngles().begin(), host_.SnapAngles().end());
    EXPECT_EQ(angles, (std::vector<float>{-60, -45, -30, 0, 30, 45, 60, 90}));

    // The new drawing is the legend's, current, with the sheet's limits.
    EXPECT_TRUE(fs::is_directory(LegendFile().parent_path()));
    ASSERT_EQ(LegendDrawings().size(), 1U);
    ASSERT_NE(host_.Current(), nullptr);
    EXPECT_EQ(host_.Current()->Id(), LegendDrawings()[0]);
    EXPECT_FLOAT_EQ(host_.Current()->Sheet().width, 927.0F);
    EXPECT_FLOAT_EQ(host_.Current()->Sheet().height, 445.0F);

    const auto inserts = Inserts();
    ASSERT_EQ(inserts.size(), 1U);
    EXPECT_EQ(inserts[0]->i0, 991);
    EXPECT_EQ(inserts[0]->i1, 101);
    const auto v = host_.Current()->Values(*inserts[0]);
    EXPECT_EQ(std::vector<float>(v.begin() + 3, v.end()),
              (std::vector<float>{-25.5F, 11.0F, 0.0F, 1.0F, 1.0F, 1.0F, 0.0F, 0.0F, 0.0F}));
    EXPECT_EQ(InsertedMark(), 7);
    // The symbol drawing handed to the host is the one found, under the name "PBEAM".
    const auto load = Calls({"LoadSymbolDrawing"});
    ASSERT_EQ(load.size(), 1U);
    EXPECT_NE(load[0].find((Suite() / "QX_LZB" / "FBEAM1.BZT").string()), std::string::npos);
    EXPECT_NE(load[0].find("991, 0, \"PBEAM\""), std::string::npos);
}

// The current folder's "FBEAM1.BZT" before the one of "QX_LZB", that before "FBEAM1.T" of "ZQ";
// of "ZQ" only "FBEAM1.T" is looked for, and "FBEAM1.T" nowhere else. None found: the sheet stays
// empty and the prompt names every place looked in. The first found is taken even when the host
// cannot read it: nothing is inserted, and the prompt names it.
TEST_F(LegendTest, StandardDrawingTakenInItsOrderOfPlaces) {
    struct Case {
        const char* what;
        std::vector<std::pair<Place, const char*>> files;
        int mark; // the place's file taken (1 current folder, 2 QX_LZB, 3 ZQ), -1 none found,
                  // 0 the file of QX_LZB damaged
    } const cases[] = {
        {"all three",
         {{Place::CWD, "FBEAM1.BZT"}, {Place::LZB, "FBEAM1.BZT"}, {Place::ZQ, "FBEAM1.T"}},
         1},
        {"QX_LZB and ZQ", {{Place::LZB, "FBEAM1.BZT"}, {Place::ZQ, "FBEAM1.T"}}, 2},
        {"ZQ alone", {{Place::ZQ, "FBEAM1.T"}}, 3},
        {"wrong names",
         {{Place::ZQ, "FBEAM1.BZT"}, {Place::CWD, "FBEAM1.T"}, {Place::LZB, "FBEAM1.T"}},
         -1},
        {"damaged in QX_LZB", {{Place::LZB, "FBEAM1.BZT"}, {Place::ZQ, "FBEAM1.T"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Place p : {Place::CWD, Place::LZB, Place::ZQ})
            for (const char* n : {"FBEAM1.BZT", "FBEAM1.T"})
                fs::remove(Folder(p) / n);
        for (const auto& [place, file] : c.files)
            Standard(place, file, static_cast<int>(place) + 1);
        if (c.mark == 0)
            std::ofstream(Folder(Place::LZB) / "FBEAM1.BZT", std::ios::binary) << "damaged";
        host_.ClearMessages();
        log_.Clear();
        BZT();
        EXPECT_EQ(InsertedMark(), c.mark > 0 ? c.mark : -1);
        EXPECT_EQ(Inserts().size(), c.mark > 0 ? 1U : 0U);
        EXPECT_EQ(Calls({"SetSheetParams"}), std::vector<std::string>{"SetSheetParams(25.5, 11)"});
        const std::vector<std::string> prompts = host_.Prompts();
        if (c.mark > 0) {
            EXPECT_TRUE(prompts.empty());
            continue;
        }
        ASSERT_EQ(prompts.size(), 1U);
        if (c.mark == 0) {
            EXPECT_NE(prompts[0].find((Suite() / "QX_LZB" / "FBEAM1.BZT").string()),
                      std::string::npos);
            continue;
        }
        for (const fs::path& place :
             {fs::path("FBEAM1.BZT"), Suite() / "QX_LZB" / "FBEAM1.BZT", Suite() / "FBEAM1.T"})
            EXPECT_NE(prompts[0].find(place.string()), std::string::npos) << place;
    }
}

// Every run starts a fresh legend: a legend still open from the last run is closed, its saved
// file removed (a damaged one too, which could not be opened), so the new drawing holds only the
// new insertion.
TEST_F(LegendTest, RerunReplacesTheLastLegend) {
    Standard(Place::ZQ, "FBEAM1.T", 3);
    BZT();
    const std::vector<int> first = LegendDrawings();
    ASSERT_EQ(first.size(), 1U);
    host_.DrawLine(0.0F, 0.0F, 5.0F, 5.0F); // the user's addition, saved
    host_.SaveDrawing();
    ASSERT_TRUE(fs::exists(LegendFile()));

    BZT(); // the first legend still open
    ASSERT_EQ(LegendDrawings().size(), 1U);
    EXPECT_EQ(host_.Current()->Id(), LegendDrawings()[0]);
    EXPECT_EQ(host_.Current()->LiveCount(), 1U); // the insertion alone, the line gone
    EXPECT_FALSE(fs::exists(LegendFile()));      // the old file is gone until the user saves

    const int second = LegendDrawings()[0];
    host_.CloseDrawing(second);
    {
        std::ofstream damaged(LegendFile(), std::ios::binary);
        damaged << "not a drawing";
    }
    host_.ClearMessages();
    BZT();
    ASSERT_EQ(LegendDrawings().size(), 1U);
    EXPECT_EQ(host_.Current()->Id(), LegendDrawings()[0]);
    EXPECT_EQ(Inserts().size(), 1U);
    EXPECT_TRUE(host_.Prompts().empty());
}

// A work path too long for the name field gives no construction-drawing folder: the legend is
// refused with a message, and a "LIANG.t" of the current folder (the name without its folder)
// is left alone; the host is not touched.
TEST_F(LegendTest, RefusedWithoutAConstructionDrawingFolder) {
    fs::path deep = work_;
    while (deep.string().size() < 300)
        deep /= "a-folder-of-forty-bytes-in-its-own-name";
    fs::create_directories(deep);
    fs::current_path(deep);
    {
        std::ofstream other(deep / "LIANG.t", std::ios::binary);
        other << "SORVEL-DRAWING 1\n";
    }
    Standard(Place::ZQ, "FBEAM1.T", 3);
    log_.Clear();
    const std::vector<int> before = host_.DrawingIds();
    BZT();
    EXPECT_TRUE(fs::exists(deep / "LIANG.t"));
    EXPECT_EQ(host_.DrawingIds(), before);
    const std::vector<std::string> prompts = host_.Prompts();
    ASSERT_EQ(prompts.size(), 1U);
    EXPECT_EQ(prompts[0], "没有施工图文件夹 (无工作路径或路径过长), 未画图例 \\");
    EXPECT_TRUE(Calls({"NewDrawing", "OpenDrawing", "SetInitFlag", "CloseDrawing"}).empty());
}

// The suite's standard legend, read into the drawing.
void ReadStandardLegend(cadhost::CDrawing& legend) {
    std::string error;
    ASSERT_TRUE(cadhost::ReadDrawingFile(
        (testpaths::SourceDir() / "suite" / "QX_LZB" / "FBEAM1.BZT").string(), legend, nullptr,
        error))
        << error;
}

// The suite's standard legend is drawn 1:1 for the frame of the lengthened A2 (856 x 400): it lies
// inside the frame, its texts are 3.5 to 5 mm high, no text runs into another and no line runs
// through a text.
TEST(StandardLegend, ReadableOnTheLengthenedA2) {
    cadhost::CDrawing legend(991);
    ASSERT_NO_FATAL_FAILURE(ReadStandardLegend(legend));
    const cadhost::Extents e = cadhost::DrawingExtents(legend);
    EXPECT_GE(e.x1, 0.0);
    EXPECT_GE(e.y1, 0.0);
    EXPECT_LE(e.x2, 856.0);
    EXPECT_LE(e.y2, 400.0);

    struct Drawn {
        std::string text;
        textboxes::Quad box;
    };
    std::vector<Drawn> texts;
    std::vector<textboxes::Quad> segments;
    // Every straight piece of the lines and polylines, each as a flat box.
    struct Segments final : cadhost::CPrimitiveSink {
        std::vector<textboxes::Quad>* out = nullptr;
        void Polyline(const double* xy, std::size_t n, bool closed) override {
            for (std::size_t k = 0; k + 1 < n + (closed ? 1 : 0); ++k) {
                const std::size_t j = (k + 1) % n;
                out->push_back({xy[2 * k], xy[2 * k + 1], xy[2 * j], xy[2 * j + 1], xy[2 * j],
                                xy[2 * j + 1], xy[2 * k], xy[2 * k + 1]});
            }
        }
        void Fill(const double*, std::size_t) override {}
        void Arc(double, double, double, double, double) override {}
        void Disc(double, double, double) override {}
        void Text(const cadhost::TextRun&) override {}
    } sink;
    sink.out = &segments;
    for (std::size_t i = 0; i < legend.Size(); ++i) {
        const cadhost::Entity& ent = legend.At(i);
        if (ent.kind == cadhost::EntityKind::TEXT ||
            ent.kind == cadhost::EntityKind::CHINESE_TEXT) {
            const std::string text(legend.Text(ent));
            const float height = legend.Values(ent)[3];
            EXPECT_GE(height, 3.5F) << text;
            EXPECT_LE(height, 5.0F) << text;
            texts.push_back({text, textboxes::BoxOf(legend, ent)});
        } else {
            cadhost::FlattenEntity(legend, ent, sink);
        }
    }
    ASSERT_FALSE(texts.empty());
    for (std::size_t a = 0; a < texts.size(); ++a) {
        for (std::size_t b = a + 1; b < texts.size(); ++b)
            EXPECT_FALSE(textboxes::Overlap(texts[a].box, texts[b].box))
                << texts[a].text << " | " << texts[b].text;
        for (const textboxes::Quad& line : segments)
            EXPECT_FALSE(textboxes::Overlap(texts[a].box, line))
                << texts[a].text << " | line " << line[0] << "," << line[1] << " - " << line[2]
                << "," << line[3];
    }
}

namespace {

// A bar group of a sample in the notation: its count and diameter.
struct BarGroup {
    int count = 0, diameter = 0;
};

// The groups of a bars text ("2Φ25+5Φ22,2/5": each count, grade mark and diameter, up to the
// row split), in GBK bytes with the grade marks of the drawing's font (130 to 133).
std::vector<BarGroup> Groups(const std::string& bars) {
    std::vector<BarGroup> out;
    const std::string part = bars.substr(0, bars.find(','));
    std::size_t at = 0;
    while (at < part.size()) {
        const std::size_t plus = part.find('+', at);
        const std::string g = part.substr(at, plus == std::string::npos ? plus : plus - at);
        const std::size_t mark = g.find_first_of("\x82\x83\x84\x85");
        if (mark != std::string::npos && mark > 0)
            out.push_back({std::stoi(g.substr(0, mark)), std::stoi(g.substr(mark + 1))});
        at = plus == std::string::npos ? part.size() : plus + 1;
    }
    return out;
}

} // namespace

// The samples of the standard legend agree with one another and with their explanations: the
// bottom bars at each support include the through bars of the collective annotation ("B"), and
// each support's explanation counts the bars its sample writes.
TEST(StandardLegend, SamplesAgreeWithTheirExplanations) {
    cadhost::CDrawing legend(991);
    ASSERT_NO_FATAL_FAILURE(ReadStandardLegend(legend));
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < legend.Size(); ++i)
        if (cadhost::IsTextKind(legend.At(i).kind))
            texts.emplace_back(legend.Text(legend.At(i)));
    // The sources' literals are GBK, as the drawing's texts.
    auto noteWith = [&](const std::string& part) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    };
    // The collective row of the through bars: "B4Φ25;T4Φ25".
    const auto collective = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
        return t.starts_with("B") && t.find(";T") != std::string::npos;
    });
    ASSERT_NE(collective, texts.end());
    const std::vector<BarGroup> through = Groups(collective->substr(1, collective->find(';') - 1));
    ASSERT_EQ(through.size(), 1U);
    EXPECT_TRUE(noteWith("B 底部贯通纵筋" + std::to_string(through[0].count) + "根，直径" +
                         std::to_string(through[0].diameter)));
    // The bottom bars of the two supports, each with the start of its explanation.
    const struct {
        const char* side;
        bool rows;
    } supports[] = {{"左支座", true}, {"右支座", false}};
    std::vector<std::string> samples;
    for (const std::string& t : texts)
        if (!t.empty() && t[0] >= '1' && t[0] <= '9' && t.find('+') != std::string::npos)
            samples.push_back(t);
    ASSERT_EQ(samples.size(), 2U);
    // Left first, as drawn.
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(supports[k].side);
        const std::vector<BarGroup> groups = Groups(samples[k]);
        int throughDiameter = 0;
        std::string counted;
        for (const BarGroup& g : groups) {
            if (g.diameter == through[0].diameter)
                throughDiameter += g.count;
            counted += (counted.empty() ? "" : "加") + std::to_string(g.count) + "根直径" +
                       std::to_string(g.diameter);
        }
        EXPECT_GE(throughDiameter, through[0].count) << "the through bars are not all there";
        EXPECT_TRUE(noteWith(std::string(supports[k].side) + "底部纵筋（含贯通纵筋）" + counted))
            << counted;
        const std::size_t comma = samples[k].find(',');
        EXPECT_EQ(comma != std::string::npos, supports[k].rows);
        if (comma != std::string::npos) {
            const std::string split = samples[k].substr(comma + 1);
            const std::string upper = split.substr(0, split.find('/'));
            const std::string lower = split.substr(split.find('/') + 1);
            std::string rows = "上排" + upper;
            rows += "根，下排" + lower + "根";
            EXPECT_TRUE(noteWith(rows)) << split;
            int all = 0;
            for (const BarGroup& g : groups)
                all += g.count;
            EXPECT_EQ(std::stoi(upper) + std::stoi(lower), all);
        }
    }
}
