// The design driver on result files written at run time: the source of results, the parameter
// step and its files, the element values of both sources on the demo foundation, stores that are
// damaged or too large for the tables, and the steps that run after the element values.
#include "design/bars/supportcontinuity.h"
#include "design/code/crackwidth.h"
#include "design/driver/designdump.h"
#include "design/driver/driver.h"
#include "design/results/elementdata.h"
#include "design/results/readresults.h"
#include "design/results/records.h"

#include "annotation/store/mainfbpf.h"
#include "derivefixture.h"
#include "drawkit/dimvars.h"
#include "model/file/records.h"
#include "model/stores/colformula.h"
#include "results/catalogue.h"
#include "results/efdata.h"
#include "resultsfixture.h"
#include "rt/strcat.h"
#include "rt/units.h"
#include "storereset.h"
#include "tempfolder.h"
#include "testpaths.h"
#include "ui/driver.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using design::At;
using nlohmann::json;

std::string Bytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The 4-byte value at a byte offset of a file.
std::int32_t WordAt(const char* name, std::size_t offset) {
    const std::string b = Bytes(name);
    std::int32_t v = 0;
    if (b.size() >= offset + 4)
        std::memcpy(&v, b.data() + offset, 4);
    return v;
}

void PatchWord(const char* name, std::size_t offset, std::int32_t v) {
    std::fstream f(name, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(reinterpret_cast<const char*>(&v), 4);
}

// Byte offset of scalar n in the store.
std::size_t ScalarOffset(int n) {
    return static_cast<std::size_t>(results::kScalarBase + n - 1) * 4;
}
constexpr std::size_t kLgjjjOffset = 972;
constexpr int kSheet = 2017;

class DriverTest : public ResultStoreTest {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    void Reset() {
        ResetResultStore();
        for (const char* file : {"EF_DATA.ef", "BEAMEF.ZJ", "LPINGFA.TMP", "zqsgt.par"})
            std::filesystem::remove(file);
        for (int e = 0; e <= design::kMaxElements; ++e)
            design::Extend(e) = 0;
        std::memset(&CS_KCL_STEL, 0, sizeof CS_KCL_STEL);
        CPROJECT.columnCount = 0;
        std::memset(CPROJECT.columns, 0, sizeof CPROJECT.columns);
        CDIMVARS.IRESULTSRC = 0;
        ui::SetCurrentDriver(nullptr);
        ui::ScriptedDriver().ClearQueue();
        ui::ScriptedDriver().ClearLog();
        g_MainFbpf.m_nGradeMain = -1;
        design::ForgetLastDesign();
    }

    static json DemoModel() {
        std::ifstream in(testpaths::SourceDir() / "examples/demo/foundation.json");
        return json::parse(in);
    }
    // The demo's derived results, with the beam table when asked, and changes to its scalars.
    static json Demo(bool table, const json& scalars = json::object()) {
        fixtures::DeriveOptions options;
        options.beamTable = table;
        json d = fixtures::DeriveResults(DemoModel(), options);
        for (const auto& [k, v] : scalars.items())
            d["scalars"][k] = v;
        return d;
    }
    static void Write(const json& d) { fixtures::WriteResults(d, "."); }

    // Reads the results and runs the design as the preparation entries do; answers cancel.
    static int Design(int mode) {
        RD_EFDATA();
        int cancel = -1;
        KUB_MYMAIN(mode, cancel);
        return cancel;
    }
    static void Answer(int id, std::string action,
                       std::vector<std::pair<std::string, std::string>> values = {}) {
        ui::ScriptedDriver().QueueDialog(
            ui::DialogAnswer{id, std::move(action), std::move(values)});
    }
    static int TimesShown(int id) {
        const auto& records = ui::ScriptedDriver().Records();
        return static_cast<int>(std::count_if(records.begin(), records.end(),
                                              [id](const auto& r) { return r.id == id; }));
    }
    static const ui::DialogRecord* Last(int id) {
        const auto& records = ui::ScriptedDriver().Records();
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            if (it->id == id)
                return &*it;
        }
        return nullptr;
    }
    std::vector<std::string> Prompts() const { return log_.CallsOf("ShowPrompt"); }
    std::vector<std::string> Messages() const { return log_.CallsOf("ShowMessage"); }
    bool PromptHas(const std::string& part) const {
        for (const std::string& p : Prompts()) {
            if (p.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    // Whether the support-bar continuity ran: it gives each element it treats an extension.
    static bool ContinuityRan() {
        for (int e = 1; e <= CFBCTRL.NB_; ++e) {
            if (design::Extend(e) > 0)
                return true;
        }
        return false;
    }

    TempFolder folder_{TempFolder::Cwd::ENTER};
};

// The annotation style the design handed to the annotation store.
std::vector<int> Style() {
    const CMain_Fbpf& s = g_MainFbpf;
    return {s.m_nGradeMain,      s.m_nGradeStirrup,  s.m_nGradeFlange,      s.m_nStyleFlag,
            s.m_nStirrupSpacing, s.m_nFlangeDistDia, s.m_nFlangeDistSpacing};
}

// ---- Source of results ----

TEST_F(DriverTest, SourceOfResultsByTheFilesThereAndTheMode) {
    enum Table { NONE, ROWS, ZERO, NEGATIVE };
    struct Case {
        const char* what;
        bool store;
        Table table;
        int mode;
        const char* answer; // dialog 2009, nullptr for none queued
        int source;
        int cancel;
        int asked; // times dialog 2009 was shown
        const char* message;
    };
    const Case cases[] = {
        {"store only", true, NONE, 12, nullptr, 1, 0, 0, nullptr},
        {"both, mode 12, first button", true, ROWS, 12, "ok", 1, 0, 1, nullptr},
        {"both, mode 13, other end", true, ROWS, 13, "cancel", 2, 0, 1, nullptr},
        {"both, mode 999", true, ROWS, 999, nullptr, 1, 0, 0, nullptr},
        {"table of count 0", true, ZERO, 12, nullptr, 1, 0, 0, nullptr},
        // A table chosen whose count reads no record leaves every element without forces.
        {"table of negative count", true, NEGATIVE, 13, "cancel", 2, 1, 1,
         "BEAMEF.ZJ 中没有单元1的内力(记录数 -3"},
        {"table only", false, ROWS, 12, nullptr, 2, 1, 0, "BEAMEF.ZJ"},
        {"neither", false, NONE, 12, nullptr, 0, 1, 0, "没有数据文件，请先运行交互输入!"},
        {"empty table only", false, ZERO, 999, nullptr, 0, 1, 0, "没有数据文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        log_.Clear();
        json d = Demo(c.table != NONE);
        if (c.table == ZERO)
            d["beamCount"] = 0;
        Write(d);
        if (c.table == NEGATIVE)
            PatchWord("BEAMEF.ZJ", 0, -3);
        if (!c.store)
            std::filesystem::remove("EF_DATA.ef");
        if (c.answer != nullptr)
            Answer(2009, c.answer);
        if (c.mode == 999)
            Answer(kSheet, "ok");
        EXPECT_EQ(Design(c.mode), c.cancel);
        EXPECT_EQ(CDIMVARS.IRESULTSRC, c.source);
        EXPECT_EQ(TimesShown(2009), c.asked);
        EXPECT_EQ(TimesShown(kSheet), c.mode == 999 && c.cancel == 0 ? 1 : 0);
        if (c.message == nullptr) {
            EXPECT_TRUE(Messages().empty());
        } else if (c.store) {
            // Told on the prompt line, as the other refusals of the results.
            EXPECT_TRUE(Messages().empty());
            EXPECT_TRUE(PromptHas(c.message));
        } else {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_NE(Messages()[0].find(c.message), std::string::npos) << Messages()[0];
            EXPECT_FALSE(std::filesystem::exists("EF_DATA.ef"));
        }
        EXPECT_FALSE(std::filesystem::exists("LPINGFA.TMP") && c.cancel == 1);
    }
}

// ---- Parameters ----

TEST_F(DriverTest, StirrupSpacingOutsideItsRangeIsWrittenBackAs200) {
    for (const auto& [stored, kept] : {std::pair{40, 200}, {50, 50}, {500, 500}, {600, 200}}) {
        Reset();
        Write(Demo(false, {{"LGJJJ_", stored}}));
        EXPECT_EQ(WordAt("EF_DATA.ef", kLgjjjOffset), stored);
        EXPECT_EQ(Design(12), 0);
        EXPECT_EQ(CFBCTRL.LGJJJ_, kept) << stored;
        EXPECT_EQ(WordAt("EF_DATA.ef", kLgjjjOffset), kept) << stored;
        EXPECT_EQ(TimesShown(kSheet), 0);
    }
}

TEST_F(DriverTest, FlangeBarsSplitForTheSheetAndJoinedAfterIt) {
    Write(Demo(false, {{"IYZJ_", 12150}}));
    CPAPERPARA.planScale = 100.0F; // as start-up leaves it: a file with no plan scale is damaged
    Answer(kSheet, "ok", {{"2015:1009", "10"}, {"2015:1010", "200"}, {"2015:1008", "150.9"}});
    EXPECT_EQ(Design(999), 0);
    const ui::DialogRecord* sheet = Last(kSheet);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Shown("2015:1009")->value, "12");
    EXPECT_EQ(sheet->Shown("2015:1010")->value, "150");
    EXPECT_EQ(WordAt("EF_DATA.ef", ScalarOffset(results::S_IYZJ)), 10200);
    EXPECT_EQ(CFBDESIGN.FDISTDIA, 10);
    EXPECT_EQ(CFBDESIGN.FDISTSPC, 200);
    // 150.9 is truncated.
    EXPECT_EQ(WordAt("EF_DATA.ef", kLgjjjOffset), 150);

    // The saved parameter file holds 150: a later mode-12 run takes it over without a dialog,
    // over the store's 200.
    const std::string saved = Bytes("zqsgt.par");
    Reset();
    std::ofstream("zqsgt.par", std::ios::binary) << saved;
    Write(Demo(false));
    EXPECT_EQ(WordAt("EF_DATA.ef", kLgjjjOffset), 200);
    EXPECT_EQ(Design(12), 0);
    EXPECT_EQ(TimesShown(kSheet), 0);
    EXPECT_EQ(WordAt("EF_DATA.ef", kLgjjjOffset), 150);
}

TEST_F(DriverTest, SwitchFileIsValidatedAndRewritten) {
    auto writeSwitch = [](std::int32_t v) {
        const std::uint32_t n = 4;
        std::ofstream f("LPINGFA.TMP", std::ios::binary);
        f.write(reinterpret_cast<const char*>(&n), 4);
        f.write(reinterpret_cast<const char*>(&v), 4);
        f.write(reinterpret_cast<const char*>(&n), 4);
    };
    for (const auto& [before, after] : {std::pair{5, 0}, {-1, 0}, {0, 0}, {1, 1}, {-99, 1}}) {
        Reset();
        Write(Demo(false));
        if (before != -99)
            writeSwitch(before);
        EXPECT_EQ(Design(13), 0);
        EXPECT_EQ(Bytes("LPINGFA.TMP").size(), 12u) << before;
        EXPECT_EQ(WordAt("LPINGFA.TMP", 4), after) << before;
    }
}

TEST_F(DriverTest, CancelInMode999KeepsTheValuesAndStillChoosesSpanBars) {
    Write(Demo(false, {{"LGJJJ_", 250}, {"IYZJ_", 12150}}));
    Answer(kSheet, "cancel", {{"2015:1008", "120"}});
    EXPECT_EQ(Design(999), 1);
    EXPECT_TRUE(PromptHas("取消基础梁配筋参数修改！！！"));
    EXPECT_EQ(At(CFBSPAN.FLGDIA, 1), 0.0F); // no flange bars chosen
    EXPECT_TRUE(ContinuityRan());
    EXPECT_EQ(Style(), (std::vector<int>{3, 1, 2, 30, 250, 12, 150}));
    EXPECT_EQ(WordAt("EF_DATA.ef", kLgjjjOffset), 250);
    EXPECT_EQ(WordAt("EF_DATA.ef", ScalarOffset(results::S_IYZJ)), 12150);
    EXPECT_EQ(EFDataIndex.isOpen, 0);
}

// Results with nothing to design (MWT_ 0) after a design of the demo: the design stops after the
// merge and refuses, so that no plan, sheet or store shows the bars of the design before; the
// message comes once for the model read, and again for a model read afresh.
TEST_F(DriverTest, NothingToDesignEmptiesTheBarsOfTheDesignBefore) {
    Write(Demo(false));
    ASSERT_EQ(Design(12), 0);
    ASSERT_GT(design::Beamseg(1, 0), 0);
    ASSERT_GT(At(CFBGJ.NMID, 1), 0);
    ASSERT_GT(At(CFBGJ.LCUT, 1, 1), 0);
    const std::string told = "EF_DATA.ef 中没有要配筋的基础梁(MWT_=0),不能配筋!";
    Write(Demo(false, {{"MWT_", 0}}));
    log_.Clear();
    const auto timesTold = [&] {
        const auto prompts = Prompts();
        return std::count_if(prompts.begin(), prompts.end(), [&](const std::string& p) {
            return p.find(told) != std::string::npos;
        });
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        CCFBSPAN.NCFB = 7; // continuous beams built on the design before
        At(CCFBSPAN.ICFBSPAN, 1, 1, 1) = 3;
        EXPECT_EQ(Design(12), 1);
        EXPECT_TRUE(design::LastDesignRefused());
        // The merge ran; neither the lengths nor the links nor the bars did.
        EXPECT_TRUE(PromptHas("梁段合并，请等待！！！"));
        EXPECT_FALSE(PromptHas("梁配筋，请等待！！！"));
        EXPECT_EQ(At(CFBSPAN.GL, 1), 6.0F); // metres
        EXPECT_EQ(EFDataIndex.isOpen, 0);
        for (int line = 1; line <= CFBCTRL.NZX_ + CFBCTRL.NYH_; ++line)
            EXPECT_EQ(design::Beamseg(line, 0), 0) << line;
        for (int e = 1; e <= CFBCTRL.NB_; ++e) {
            EXPECT_EQ(At(CFBGJ.NMID, e), 0) << e;
            EXPECT_EQ(At(CFBGJ.NSUP, e, 1), 0) << e;
            EXPECT_EQ(At(CFBGJ.LCUT, e, 1), 0) << e;
            EXPECT_EQ(At(CFBGJ.STIRD, e), 0) << e;
        }
        EXPECT_EQ(CCFBSPAN.NCFB, 0);
        EXPECT_EQ(At(CCFBSPAN.ICFBSPAN, 1, 1, 1), 0);
        EXPECT_EQ(timesTold(), 1);
    }
    design::ForgetLastDesign();
    EXPECT_EQ(Design(12), 1);
    EXPECT_EQ(timesTold(), 2);
}

// ---- Element values of the demo ----

TEST_F(DriverTest, DemoAxisAFirstElementFromTheStore) {
    // 6.0 m span of a 4-span line, q = 150 kPa x 1.8 m = 270 kN/m, Mi = q l^2 / 24 = 405,
    // Mj = (q 6^2 + q 7.2^2) / 24 = 988.2; faces 250 mm in (t = 1/3):
    // 405 + (-53.66 - 405) / 3 = 252.1, 988.2 + (383.74 - 988.2) / 3 = 786.7; the least point value
    // M(3 m) = 405 - 712.8 x 3 + 135 x 9 = -518.4; V = 810 -+ 97.2 (both the forces the
    // supports give the element).
    Write(Demo(true));
    Answer(2009, "ok");
    EXPECT_EQ(Design(12), 0);
    EXPECT_EQ(CDIMVARS.IRESULTSRC, 1);
    EXPECT_NEAR(At(CFBSPAN.MEND, 1, 1), 252.1F, 0.05F);
    EXPECT_NEAR(At(CFBSPAN.MEND, 1, 2), -518.4F, 0.05F);
    EXPECT_NEAR(At(CFBSPAN.MEND, 1, 3), 786.7F, 0.05F);
    EXPECT_NEAR(At(CFBDESIGN.VEND, 1, 1), 712.8F, 0.05F);
    EXPECT_NEAR(At(CFBDESIGN.VEND, 1, 2), 907.2F, 0.05F);
    EXPECT_NEAR(CFBSPAN.FTK0, 2.006F, 0.0005F);
    EXPECT_EQ(CFBSPAN.ES0, 200000.0F);
    EXPECT_EQ(At(CFBSECGJ.BEAMSEG, 1, 0 + 1), 4);
    EXPECT_EQ(At(CFBSECGJ.BEAMSEG, 1, 2), 1);
    EXPECT_EQ(At(CFBSECGJ.BEAMSEG, 1, 5), 4);
    EXPECT_EQ(Style(), (std::vector<int>{3, 1, 2, 30, 200, 10, 200}));
    EXPECT_TRUE(ContinuityRan());
    // Side bars: JL1 (500 x 1200) starts at 16 mm; JL2 (400 x 1000) keeps the unchanged 12 mm.
    bool seen[2] = {false, false};
    for (int e = 1; e <= CFBCTRL.NB_; ++e) {
        const int j = std::abs(At(CFBSPAN.IBEM1, e, 4));
        const bool jl1 = At(CFBSPAN.BEE, j, 1) == 500.0F;
        seen[jl1 ? 0 : 1] = true;
        EXPECT_EQ(At(CFBGJ.SIDEN, e), 3) << e;
        EXPECT_EQ(At(CFBGJ.SIDED, e), jl1 ? 16 : -12) << e;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    // Flange bars: JL1's 4.51 cm2/m is the largest area, type 1 takes the first 12 mm choice of
    // at least that with bars at most 200 apart, 12/200 (5.66; 12/250 gave 4.52); the 0.15 % of
    // the flange roots, JL1's 300 mm (4.50 cm2/m) and JL2's 250 mm (3.75), ask less. JL2's 4.00
    // lies above the second threshold 0.8 x 4.51 = 3.61, so every element is of type 1.
    EXPECT_EQ(At(CFBSPAN.FLGDIA, 1), 12.0F);
    EXPECT_EQ(At(CFBSPAN.FLGSPC, 1), 200.0F);
    for (int e = 1; e <= CFBCTRL.NB_; ++e)
        EXPECT_EQ(At(CFBDESIGN.AG, e, 12), 1.0F) << e;
    // The bar design ran: bars at the first support, stirrups of at least 8 mm.
    EXPECT_GT(At(CFBGJ.NSUP, 1, 1), 0);
    EXPECT_GE(At(CFBGJ.STIRD, 1), 8);
    // Merged (nothing to merge: every grid node has a column), lengths in mm, linked.
    EXPECT_EQ(CFBCTRL.NB_, 26);
    EXPECT_TRUE(PromptHas("重新确定梁长"));
    EXPECT_EQ(At(CFBSPAN.GL, 1), 6000.0F);
    EXPECT_EQ(At(CFBSECGJ.AXISSEG, 1), 1);
    EXPECT_EQ(At(CFBSECGJ.NEXTSEG, 1), 2);
}

// Lengths, links and end corrections of the demo, in the records and in the design dump. Axis A
// is elements 1-4 (6000, 7200, 6000 and the cantilever of 1800 to node 17), axis C 8-10, axis 1
// 14-17 (starting with the cantilever from node 18), axis 3 21-23. The column at node 11 (axes C
// and 3) stands 100 mm off in x, towards node 12, where the plan draws it: element 9 arrives at
// it from direction 1800 and gains 100 (7300), element 10 leaves it in direction 0 and loses 100
// (5900), the distances between the column centres; the elements of axis 3 cross the offset at
// 90 degrees and keep their length. Every grid node has a column: nothing merges.
TEST_F(DriverTest, DemoLengthsLinksAndCorrections) {
    Write(Demo(false));
    EXPECT_EQ(Design(12), 0);
    ASSERT_EQ(CFBCTRL.NB_, 26);
    struct Case {
        int e;
        float length;
        int prev, next, section;
        int ecc[4];
    };
    const Case cases[] = {
        {1, 6000, 0, 2, 1, {0, 0, 5, 6}},     {2, 7200, 1, 3, 1, {0, 0, 6, 7}},
        {3, 6000, 2, -4, 1, {0, 0, 7, 8}},    {4, 1800, 3, 0, -1, {0, 0, 8, 0}},
        {9, 7300, 8, 10, 2, {0, -100, 6, 7}}, {10, 5900, 9, 0, 2, {-100, 0, 7, 8}},
        {14, 1800, 0, 15, -1, {0, 0, 0, 1}},  {15, 6600, -14, 16, 1, {0, 0, 1, 2}},
        {17, 6600, 16, 0, 1, {0, 0, 3, 4}},   {22, 6600, 21, 23, 2, {0, 0, 2, 3}},
        {23, 6600, 22, 0, 2, {0, 0, 3, 4}},
    };
    const std::string dump = design::DesignDumpText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        EXPECT_EQ(At(CFBSPAN.GL, c.e), c.length);
        EXPECT_EQ(At(CFBSECGJ.PREVSEG, c.e), c.prev);
        EXPECT_EQ(At(CFBSECGJ.NEXTSEG, c.e), c.next);
        EXPECT_EQ(At(CFBSECGJ.SECSEG, c.e), c.section);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(At(CFBDESIGN.ELECC, c.e, k), c.ecc[k - 1]) << k;
        const std::string links =
            rt::StrCat("    links: previous ", c.prev, ", next ", c.next, ", section ", c.section,
                       "  ELECC ", c.ecc[0], " ", c.ecc[1], " ", c.ecc[2], " ", c.ecc[3], "\n");
        const std::string head = rt::StrCat("  element ", c.e, ": nodes ");
        const auto at = dump.find(head);
        ASSERT_NE(at, std::string::npos);
        EXPECT_NE(dump.find(rt::StrCat(", GL ", static_cast<int>(c.length), ".000,"), at),
                  std::string::npos);
        EXPECT_NE(dump.find(links, at), std::string::npos) << links;
    }
}

// The analysis marks the demo's cantilevers (4 free at its end, 14 free at its start) with a
// negative section: the linking keeps the mark, no mid-span crack width is taken over them, and
// the root of each, at its start or at its end, still gets one.
TEST_F(DriverTest, DemoCantileversAsTheAnalysisMarksThem) {
    Write(Demo(false));
    EXPECT_EQ(Design(12), 0);
    struct Case {
        int e, section, root;
    };
    for (const Case& c : {Case{4, -1, 1}, Case{14, -1, 2}}) {
        SCOPED_TRACE(c.e);
        EXPECT_EQ(At(CFBSPAN.IBEM1, c.e, 4), c.section);
        EXPECT_EQ(At(CFBSECGJ.SECSEG, c.e), c.section);
        EXPECT_EQ(At(CFBSECGJ.SECSEGD, c.e), c.section);
        EXPECT_FALSE(design::MidSpanWidthComputed(c.e));
        EXPECT_TRUE(design::SupportEndWidthComputed(c.e, c.root));
    }
    // Their neighbours are spans like any other.
    for (int e : {3, 15}) {
        SCOPED_TRACE(e);
        EXPECT_EQ(At(CFBSPAN.IBEM1, e, 4), 1);
        EXPECT_TRUE(design::MidSpanWidthComputed(e));
        EXPECT_TRUE(design::SupportEndWidthComputed(e, 1));
        EXPECT_TRUE(design::SupportEndWidthComputed(e, 2));
    }
}

TEST_F(DriverTest, DemoFromTheBeamTable) {
    const json d = Demo(true);
    Write(d);
    Answer(2009, "cancel");
    EXPECT_EQ(Design(12), 0);
    EXPECT_EQ(CDIMVARS.IRESULTSRC, 2);
    // Element 1 has its own segment; its neighbours touch it only at its ends.
    const json& seg = d["beams"][0];
    for (int c : {3, 4, 5, 6, 8, 9, 10})
        EXPECT_NEAR(At(CFBDESIGN.AG, 1, c), seg["F5"].get<double>(), 1e-3) << c;
    EXPECT_NEAR(At(CFBDESIGN.AG, 1, 7), -seg["F6"].get<double>(), 1e-3);
    EXPECT_NEAR(At(CFBDESIGN.AG, 1, 1), seg["F10"].get<double>(), 1e-3);
    EXPECT_NEAR(At(CFBDESIGN.VEND, 1, 1), 712.8F, 0.05F);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(At(CFBSPAN.MEND, 1, k), 0.0F);
    // Beam groups rebuilt from the axis codes: one per axis line.
    EXPECT_EQ(CFBSPAN.IZH_, 8);
    EXPECT_EQ(At(CFBSPAN.IGROP, 1, 2), 4);
}

TEST_F(DriverTest, ASessionReadsTheStoreAFewTimesItsSizeAtMost) {
    // Start-up, the design and the annotation run each read the store; its header block and its
    // data blocks are read alternately, and each block must come from the file once per unit.
    Write(Demo(true));
    const auto size = static_cast<std::uint64_t>(std::filesystem::file_size("EF_DATA.ef"));
    const std::uint64_t before = rt::DirectBytesRead("EF_DATA.ef");
    Answer(2009, "ok");
    for (int mode : {13, 12, 12})
        EXPECT_EQ(Design(mode), 0) << mode;
    const std::uint64_t read = rt::DirectBytesRead("EF_DATA.ef") - before;
    EXPECT_GT(read, 0U);
    EXPECT_LE(read, 3 * size) << read << " bytes read of a store of " << size;
}

// ---- Stores that cannot be designed on ----

TEST_F(DriverTest, ADamagedStoreIsNeitherDesignedNorWrittenBack) {
    struct Case {
        const char* what;
        void (*damage)();
        const char* shown;
    };
    const Case cases[] = {
        {"cut after 10240 bytes", [] { std::filesystem::resize_file("EF_DATA.ef", 10240); },
         "数据超出文件末尾"},
        {"negative element count",
         [] { PatchWord("EF_DATA.ef", ScalarOffset(results::S_NB), -70000); }, "NB_=-70000"},
        {"region start far away",
         [] {
             // The index entry of GL (slot 60) points beyond the file.
             PatchWord("EF_DATA.ef", static_cast<std::size_t>(results::kIndexBase + 60) * 4,
                       400000000);
         },
         "GL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        log_.Clear();
        Write(Demo(false));
        c.damage();
        const std::string before = Bytes("EF_DATA.ef");
        EXPECT_EQ(RD_EFDATA(), 1);
        ASSERT_EQ(Prompts().size(), 1u);
        EXPECT_NE(Prompts()[0].find(c.shown), std::string::npos) << Prompts()[0];
        int cancel = 0;
        KUB_MYMAIN(12, cancel);
        EXPECT_EQ(cancel, 1);
        EXPECT_EQ(Bytes("EF_DATA.ef"), before);
        EXPECT_FALSE(std::filesystem::exists("LPINGFA.TMP"));
        EXPECT_FALSE(PromptHas("梁段合并，请等待！！！"));
    }
}

TEST_F(DriverTest, ABeamTableShorterThanItsCountEndsTheRun) {
    Write(Demo(true));
    const auto records = std::filesystem::file_size("BEAMEF.ZJ") / 88;
    std::filesystem::resize_file("BEAMEF.ZJ", (records - 1) * 88);
    CDIMVARS.IRESULTSRC = 2;
    const std::string before = Bytes("EF_DATA.ef");
    RD_EFDATA();
    int cancel = 0;
    KUB_MYMAIN(12, cancel);
    EXPECT_EQ(cancel, 1);
    EXPECT_TRUE(PromptHas("BEAMEF.ZJ"));
    EXPECT_EQ(Bytes("EF_DATA.ef"), before);
    EXPECT_FALSE(PromptHas("梁段合并，请等待！！！"));
}

TEST_F(DriverTest, CountsBeyondTheTablesAreRefusedNamingValueAndLimit) {
    struct Case {
        const char* what;
        json scalars;
        const char* shown;
    };
    const Case cases[] = {
        {"two load cases", {{"NHZS_", 2}}, "NHZS_=2 超出 3..30"},
        {"31 load cases", {{"NHZS_", 31}}, "NHZS_=31 超出 3..30"},
        {"101 arcs", {{"NYH_", 101}}, "NYH_=101 超过 100"},
        {"1101 lines", {{"NZX_", 1001}, {"NYH_", 100}}, "NZX_+NYH_=1101 超出 0..1100"},
        {"concrete grade 0", {{"IR_", 0}}, "IR_=0 应大于 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        log_.Clear();
        json d = Demo(false, c.scalars);
        d["arrays"].erase("A_5"); // its blocks are sized by NHZS_, the names by NZX_
        d["arrays"].erase("X123");
        Write(d);
        const std::string before = Bytes("EF_DATA.ef");
        EXPECT_EQ(Design(12), 1);
        EXPECT_TRUE(PromptHas(c.shown)) << ::testing::PrintToString(Prompts());
        EXPECT_EQ(Bytes("EF_DATA.ef"), before);
        EXPECT_EQ(EFDataIndex.isOpen, 0);
        EXPECT_FALSE(PromptHas("梁段合并，请等待！！！"));
    }
}

TEST_F(DriverTest, MoreThan150ElementsOnALineAreRefused) {
    json ibem1 = json::array(), jxy = json::array(), gl = json::array();
    for (int n = 1; n <= 152; ++n)
        jxy.push_back({1000 * n, 0});
    for (int e = 1; e <= 151; ++e) {
        ibem1.push_back({0, e, e + 1, 1, 1, 0});
        gl.push_back(1.0);
    }
    Write({{"scalars",
            {{"NJJ_", 152},
             {"NB_", 151},
             {"NP_", 0},
             {"KBM_", 1},
             {"NZX_", 1},
             {"NHZS_", 3},
             {"IR_", 30},
             {"MWT_", 1}}},
           {"arrays",
            {{"IBEM1", {{"type", "int"}, {"rows", ibem1}}},
             {"JXY", {{"type", "int"}, {"rows", jxy}}},
             {"GL", {{"type", "float"}, {"values", gl}}}}}});
    EXPECT_EQ(Design(12), 1);
    EXPECT_TRUE(PromptHas("轴线 1 上的单元多于 150")) << ::testing::PrintToString(Prompts());
}

// ---- Sections and column formulas ----

TEST_F(DriverTest, IdenticalSectionsMapToTheFirstAndKeepTheOverhangSign) {
    json d = Demo(false, {{"M2_", 1}, {"KBM_", 3}});
    // Section 3 repeats section 1 (equal flanges); section 2 has unequal flanges.
    json& bee = d["arrays"]["BEE"]["rows"];
    bee[0] = {0.5, 1.0, 1.8, 0.25, 0.25, 0, 0, 0};
    bee[1] = {0.4, 0.9, 1.5, 0.25, 0.2, 0, 0, 0};
    bee.push_back(bee[0]);
    d["arrays"]["BBE"] = d["arrays"]["BEE"];
    json& ibem1 = d["arrays"]["IBEM1"]["rows"];
    ibem1[0][3] = 3;
    ibem1[1][3] = -3;
    ibem1[2][3] = 2;
    Write(d);
    EXPECT_EQ(Design(12), 0);
    EXPECT_EQ(At(CFBSPAN.IBEM1, 1, 4), 1);
    EXPECT_EQ(At(CFBSPAN.IBEM1, 2, 4), -1);
    EXPECT_EQ(At(CFBSPAN.IBEM1, 3, 4), 2);
}

TEST_F(DriverTest, ColumnFormulasAreReplacedOnlyWhenTheStoreHasSome) {
    auto preset = [] {
        CS_KCL_STEL.formulaCount = 1;
        std::memcpy(CS_KCL_STEL.formulas[0], "B22 2B22        2B22        A10 ", 32);
        CS_KCL_STEL.columnFormula[0] = 1;
    };
    Write(Demo(false));
    preset();
    EXPECT_EQ(Design(13), 0);
    EXPECT_EQ(CS_KCL_STEL.formulaCount, 1);
    EXPECT_EQ(std::string(CS_KCL_STEL.formulas[0], 4), "B22 ");

    Reset();
    json d = Demo(false, {{"NKCLS_", 2}});
    d["arrays"]["COMST_F"] = json::array({"4B25 2B20 A8", "4B28"});
    const int njj = d["scalars"]["NJJ_"].get<int>();
    json perNode = json::array();
    for (int n = 1; n <= njj; ++n)
        perNode.push_back(n % 2 + 1);
    d["arrays"]["JCOM_S"] = {{"type", "int"}, {"values", perNode}};
    Write(d);
    preset();
    // The model's columns in their own order: the first at node 2, the second at node 1, the
    // third at a node the store does not have. The table keeps each column's formula.
    CPROJECT.columnCount = 3;
    CPROJECT.columns[0][0] = 2;
    CPROJECT.columns[1][0] = 1;
    CPROJECT.columns[2][0] = static_cast<std::int16_t>(njj + 1);
    EXPECT_EQ(Design(13), 0);
    EXPECT_EQ(CS_KCL_STEL.formulaCount, 2);
    EXPECT_EQ(std::string(CS_KCL_STEL.formulas[0], 32), "4B25 2B20 A8" + std::string(20, ' '));
    EXPECT_EQ(std::string(CS_KCL_STEL.formulas[1], 32), "4B28" + std::string(28, ' '));
    EXPECT_EQ(CS_KCL_STEL.columnFormula[0], 1);
    EXPECT_EQ(CS_KCL_STEL.columnFormula[1], 2);
    EXPECT_EQ(CS_KCL_STEL.columnFormula[2], 0);
    // Read back by node, as the sheet reads a support's column.
    EXPECT_EQ(model::FormulaAtNode(1), 2);
    EXPECT_EQ(model::FormulaAtNode(2), 1);
    EXPECT_EQ(model::FormulaAtNode(3), 0); // no column there
}

} // namespace
