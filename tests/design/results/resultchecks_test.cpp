// The checks on the analysis results before the design uses them: their match with the model of
// "zqdat.zq" (beam ends, elements along beams, every beam covered, sections, columns) on a small
// model set up in the records, the beam table's cover of every element, and the ranges of the
// counts, integers and values, each at the edge of its bound.
#include "design/results/resultchecks.h"

#include "design/results/elementvalues.h"
#include "design/results/records.h"
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "model/stores/componentkind.h"

#include "clearrecords.h"
#include "elementtables.h"
#include "hostfixture.h"
#include "prompttexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using design::At;

constexpr int kFoundationBeam = model::KindNumber(model::ComponentKind::FOUNDATION_BEAM);

struct Node {
    float x, y;
};
struct Beam {
    int i, j, offset = 0, section = 1;
};
struct Element {
    int i, j, section = 1, line = 1;
};
struct Sizes {
    int b, h, bottom, flange1, flange2;
};

// A model and its results: plan nodes, foundation beams, sections and column nodes; analysis
// nodes (at the plan nodes' places unless moved), elements, the sections they were computed
// with and the analysis nodes with a support.
struct Fixture {
    std::vector<Node> nodes = {{0, 0}, {6000, 0}, {12000, 0}, {6000, 6000}};
    std::vector<Beam> beams = {{1, 2}, {2, 3}, {2, 4}};
    std::vector<Sizes> sections = {{500, 1200, 1800, 300, 200}};
    std::vector<int> columns = {1, 2, 3, 4};
    std::vector<Node> analysisNodes = nodes;
    std::vector<Element> elements = {{1, 2}, {2, 3}, {2, 4, 1, 2}};
    std::vector<Sizes> resultSections = sections;
    std::vector<int> supports = {1, 2, 3, 4};
};

class ResultChecksTest : public HostTest {
protected:
    void SetUp() override {
        designtest::ClearRecords();
        model::ClearModel();
    }
    void TearDown() override { model::ClearModel(); }

    static void Install(const Fixture& f) {
        CXY_PM_FDT.nodeCount = static_cast<int>(f.nodes.size());
        for (std::size_t n = 0; n < f.nodes.size(); ++n) {
            CXY_PM_FDT.xy[n][0] = f.nodes[n].x;
            CXY_PM_FDT.xy[n][1] = f.nodes[n].y;
        }
        for (std::size_t k = 0; k < f.sections.size(); ++k) {
            const Sizes& s = f.sections[k];
            SETFBEAMDATA(static_cast<int>(k) + 1, s.b, s.h, s.bottom, s.flange1, s.flange2, -2.5F,
                         0);
        }
        for (const Beam& b : f.beams) {
            int index = 0, count = 0;
            ADDHZCOMPONENTDATA(kFoundationBeam, b.i, b.j, 1, b.offset, b.section, index, count);
        }
        CPROJECT.columnCount = static_cast<int>(f.columns.size());
        for (std::size_t c = 0; c < f.columns.size(); ++c)
            CPROJECT.columns[c][0] = static_cast<std::int16_t>(f.columns[c]);

        CFBCTRL.NJJ_ = static_cast<int>(f.analysisNodes.size());
        for (std::size_t n = 0; n < f.analysisNodes.size(); ++n) {
            At(CFBSPAN.JXY, static_cast<int>(n) + 1, 1) = static_cast<int>(f.analysisNodes[n].x);
            At(CFBSPAN.JXY, static_cast<int>(n) + 1, 2) = static_cast<int>(f.analysisNodes[n].y);
        }
        for (const int n : f.supports)
            At(CFBDESIGN.LZ, n, 1) = 1;
        CFBCTRL.NB_ = static_cast<int>(f.elements.size());
        for (std::size_t k = 0; k < f.elements.size(); ++k) {
            const Element& e = f.elements[k];
            const int row = static_cast<int>(k) + 1;
            At(CFBSPAN.IBEM1, row, 2) = e.i;
            At(CFBSPAN.IBEM1, row, 3) = e.j;
            At(CFBSPAN.IBEM1, row, 4) = e.section;
            At(CFBSPAN.IBEM1, row, 5) = e.line;
        }
        CFBCTRL.KBM_ = static_cast<int>(f.resultSections.size());
        for (std::size_t k = 0; k < f.resultSections.size(); ++k) {
            const Sizes& s = f.resultSections[k];
            const int row = static_cast<int>(k) + 1;
            At(CFBSPAN.BEE, row, 1) = static_cast<float>(s.b);
            At(CFBSPAN.BEE, row, 2) = static_cast<float>(s.h) - (s.flange1 + s.flange2) / 2.0F;
            At(CFBSPAN.BEE, row, 3) = static_cast<float>(s.bottom);
            At(CFBSPAN.BEE, row, 4) = static_cast<float>(s.flange1);
            At(CFBSPAN.BEE, row, 5) = static_cast<float>(s.flange2);
        }
    }

    // The sound fixture alone in the records, its two axis lines counted, nothing said yet.
    void Fresh() {
        SetUp();
        log_.Clear();
        Install(Fixture{});
        CFBCTRL.NZX_ = 2;
    }

    // The texts of the messages shown (prompt lines the host was asked to hold).
    std::vector<std::string> Said() const { return designtest::PromptTexts(log_); }

    // A check's answer: true with nothing said when `said` is nullptr, else false with one
    // message that holds `said`.
    void ExpectAnswer(bool answer, const char* said) const {
        EXPECT_EQ(answer, said == nullptr);
        const std::vector<std::string> shown = Said();
        if (said == nullptr) {
            EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown.front());
            return;
        }
        ASSERT_EQ(shown.size(), 1U);
        EXPECT_NE(shown[0].find(said), std::string::npos) << shown[0];
    }
};

// One change to the sound fixture and the refusal it must draw (nullptr: still accepted).
struct ModelCase {
    const char* what;
    std::function<void(Fixture&)> change;
    const char* said;
};

// The model's one beam 1-3 over node 2, which no model beam ends at, and the analysis's node 2
// `off` mm beside the beam's line: only the line's tolerance holds the two elements meeting
// there, the first from node 1 or from node 2.
std::function<void(Fixture&)> NodeTwoOffTheBeam(float off, bool fromNodeTwo) {
    return [off, fromNodeTwo](Fixture& f) {
        f.beams = {{1, 3}};
        f.elements = {fromNodeTwo ? Element{2, 1} : Element{1, 2}, {2, 3}};
        f.analysisNodes[1].y = -off;
    };
}

TEST_F(ResultChecksTest, ResultsThatDoNotDescribeTheModelAreRefusedNamingTheFirstDifference) {
    const std::vector<ModelCase> cases = {
        {"the model as analysed", [](Fixture&) {}, nullptr},
        // A beam between existing nodes, each an end of other elements: no element lies along it.
        {"a beam added between existing nodes",
         [](Fixture& f) {
             f.beams.push_back({1, 4});
         },
         "zqdat.zq 基础梁4(节点1到4)上没有 EF_DATA.ef 单元,结果不属于本模型!"},
        // One model beam over node 2 where the analysis holds the first half only.
        {"a beam covered over half its length",
         [](Fixture& f) {
             f.beams = {{1, 3}, {2, 4}};
             f.elements = {{1, 2}, {2, 4, 1, 2}, {3, 4, 1, 3}};
             f.beams.push_back({3, 4});
         },
         "zqdat.zq 基础梁1(节点1到3)有一段没有 EF_DATA.ef 单元,结果不属于本模型!"},
        {"a beam covered at both ends, not between",
         [](Fixture& f) {
             f.nodes.push_back({18000, 0});
             f.analysisNodes.push_back({18000, 0});
             f.beams = {{1, 5}, {2, 4}};
             f.elements = {{1, 2}, {3, 5}, {2, 4, 1, 2}};
             f.columns.push_back(5);
             f.supports.push_back(5);
         },
         "zqdat.zq 基础梁1(节点1到5)有一段没有 EF_DATA.ef 单元,结果不属于本模型!"},
        // An element's ends within 10 mm of the beam's line lie on it; 11 mm do not.
        {"an element's end 10 mm off its beam", NodeTwoOffTheBeam(10, false), nullptr},
        {"an element's end 11 mm off its beam", NodeTwoOffTheBeam(11, false),
         "EF_DATA.ef 单元1(节点1到2)不在 zqdat.zq 的基础梁上,结果不属于本模型!"},
        {"an element's first end 11 mm off its beam", NodeTwoOffTheBeam(11, true),
         "EF_DATA.ef 单元1(节点2到1)不在 zqdat.zq 的基础梁上,结果不属于本模型!"},
        {"a beam the analysis holds split at a node of it",
         [](Fixture& f) {
             f.beams = {{1, 3}, {2, 4}};
         },
         nullptr},
        {"a beam removed", [](Fixture& f) { f.beams.pop_back(); },
         "EF_DATA.ef 单元3(节点2到4)不在 zqdat.zq 的基础梁上,结果不属于本模型!"},
        {"a node moved 20 mm", [](Fixture& f) { f.nodes[2].x += 20; },
         "zqdat.zq 基础梁2的节点3不是 EF_DATA.ef 单元的端点,结果不属于本模型!"},
        // The ends within 10 mm of the node are its place; 11 mm is not.
        {"a node moved 10 mm", [](Fixture& f) { f.nodes[2].x += 10; }, nullptr},
        {"a node moved 11 mm", [](Fixture& f) { f.nodes[2].x += 11; },
         "zqdat.zq 基础梁2的节点3不是 EF_DATA.ef 单元的端点"},
        {"the web width changed", [](Fixture& f) { f.sections[0].b = 800; },
         "基础梁1截面800*1200/1800与结果单元1的500*1200/1800不同,结果不属于本模型!"},
        {"the height changed", [](Fixture& f) { f.sections[0].h = 1500; },
         "基础梁1截面500*1500/1800与结果单元1的500*1200/1800不同"},
        {"the bottom width changed", [](Fixture& f) { f.sections[0].bottom = 2400; },
         "基础梁1截面500*1200/2400与结果单元1的500*1200/1800不同"},
        {"a flange thickness changed", [](Fixture& f) { f.sections[0].flange2 = 250; },
         "基础梁1翼缘厚300/250与结果单元1的300/200不同,结果不属于本模型!"},
        // The store's metres round to whole millimetres: 1 mm is the same section, 2 are not.
        {"the height 1 mm off", [](Fixture& f) { f.sections[0].h = 1201; }, nullptr},
        {"the height 2 mm off", [](Fixture& f) { f.sections[0].h = 1202; },
         "基础梁1截面500*1202/1800与结果单元1的500*1200/1800不同"},
        {"one of two beams of another section",
         [](Fixture& f) {
             f.sections.push_back({400, 1000, 1500, 250, 200});
             f.beams[2].section = 2;
         },
         "基础梁3截面400*1000/1500与结果单元3的500*1200/1800不同,结果不属于本模型!"},
        {"a column removed",
         [](Fixture& f) {
             f.columns = {1, 3, 4};
         },
         "EF_DATA.ef 节点2(6000,0)有柱,zqdat.zq 此处没有柱,结果不属于本模型!"},
        {"a column added",
         [](Fixture& f) {
             f.supports = {1, 3, 4};
         },
         "zqdat.zq 节点2的柱在 EF_DATA.ef 中没有,结果不属于本模型!"},
        // An element of an arc is a chord of its beam: it covers the beam between its nodes.
        {"an arc's element",
         [](Fixture& f) {
             f.nodes.push_back({3000, 3000});
             f.analysisNodes.push_back({3000, 3000});
             f.beams.push_back({1, 5});
             f.elements.push_back({1, 5, 1, -1});
             f.columns.push_back(5);
             f.supports.push_back(5);
         },
         nullptr},
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        log_.Clear();
        Fixture f;
        c.change(f);
        // The analysis nodes stay where the results put them; a change to the model's nodes
        // after the analysis moves only the model's.
        Install(f);
        ExpectAnswer(design::ResultsFitModel(), c.said);
    }
}

// A beam placed off its axis: the analysis may put its elements on its offset line, and a node it
// shares with a beam on its axis there too, so that the other beam's end lies off its own line by
// the edge beam's offset.
TEST_F(ResultChecksTest, OffsetsOfTheBeamsAtANodeAreAllowedItsElements) {
    const struct {
        const char* what;
        int offset;   // of the edge beam 1-2-3
        float placed; // where the analysis puts the edge beam's nodes across it
        bool fits;
    } cases[] = {
        {"on the axis", 150, 0, true},
        {"on the offset line", 150, -150, true},
        {"10 mm beyond the offset line", 150, -160, true},
        {"11 mm beyond the offset line", 150, -161, false},
        {"a beam on its axis, its node 11 mm off", 0, -11, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        log_.Clear();
        Fixture f;
        f.beams[0].offset = c.offset;
        f.beams[1].offset = c.offset;
        for (int n = 0; n < 3; ++n)
            f.analysisNodes[static_cast<std::size_t>(n)].y = c.placed;
        Install(f);
        EXPECT_EQ(design::ResultsFitModel(), c.fits);
        EXPECT_EQ(Said().empty(), c.fits);
    }
}

// A beam table chosen as the source must hold forces for every element: one that stops short of
// the last element, or holds nothing, is refused naming the first element without forces.
TEST_F(ResultChecksTest, ABeamTableShortOfAnyElementIsRefused) {
    Fixture f;
    Install(f);
    const auto record = [&](const Element& e) {
        design::BeamTableRecord r{};
        r.x1 = f.analysisNodes[static_cast<std::size_t>(e.i) - 1].x;
        r.y1 = f.analysisNodes[static_cast<std::size_t>(e.i) - 1].y;
        r.x2 = f.analysisNodes[static_cast<std::size_t>(e.j) - 1].x;
        r.y2 = f.analysisNodes[static_cast<std::size_t>(e.j) - 1].y;
        return r;
    };
    const struct {
        const char* what;
        std::size_t records;
        const char* said;
    } cases[] = {
        {"whole", 3, nullptr},
        {"short by its last record", 2, "BEAMEF.ZJ 中没有单元3的内力(记录数 2,模型有 3 个单元)"},
        {"short by two", 1, "BEAMEF.ZJ 中没有单元2的内力(记录数 1,"},
        {"empty", 0, "BEAMEF.ZJ 中没有单元1的内力(记录数 0,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log_.Clear();
        design::BeamTable table;
        for (std::size_t k = 0; k < c.records; ++k)
            table.records.push_back(record(f.elements[k]));
        table.count = static_cast<std::int32_t>(c.records);
        ExpectAnswer(design::BeamTableCovers(table), c.said);
    }
}

// ---- The ranges of the counts, integers and values ----

TEST_F(ResultChecksTest, ValuesBeyondTheLargestOrNotANumberAreUnsound) {
    const float big = design::kMaxResultValue;
    const struct {
        float value;
        int unsound; // FirstUnsoundValue of {0, value}
    } cases[] = {{big, -1},
                 {-big, -1},
                 {std::nextafter(big, INFINITY), 1},
                 {-std::nextafter(big, INFINITY), 1},
                 {INFINITY, 1},
                 {NAN, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const float values[2] = {0.0F, c.value};
        EXPECT_EQ(design::FirstUnsoundValue(values, 2), c.unsound);
    }
    // The message names the row and the column of a row-major array: value 3 of rows of 2 is
    // row 2 of column 2.
    const float values[4] = {1.0F, 2.0F, 3.0F, NAN};
    EXPECT_FALSE(design::ValuesSound("A_5", 7, values, 4, 2));
    ASSERT_EQ(Said().size(), 1U);
    EXPECT_NE(Said()[0].find("EF_DATA.ef 数组A_5单元7第2行第2列=nan不合理"), std::string::npos)
        << Said()[0];
    log_.Clear();
    design::BeamTable table;
    table.records.resize(2);
    table.records[1].f9 = NAN;
    std::string error;
    EXPECT_FALSE(design::BeamTableSound(table, error));
    EXPECT_EQ(error, "BEAMEF.ZJ 第2段 F9=nan 不是合理的数");
}

TEST_F(ResultChecksTest, LoadCasesAndCountsAreHeldToTheDesignsTables) {
    const struct {
        const char* what;
        std::function<void()> set;
        int loadCases;
        const char* said;
    } cases[] = {
        {"3 load cases", [] {}, 3, nullptr},
        {"30 load cases", [] {}, 30, nullptr},
        {"2 load cases", [] {}, 2, "荷载组合数 NHZS_=2 超出 3..30"},
        {"31 load cases", [] {}, 31, "荷载组合数 NHZS_=31 超出 3..30"},
        {"100 arcs", [] { CFBCTRL.NYH_ = 100; }, 3, nullptr},
        {"101 arcs", [] { CFBCTRL.NYH_ = 101; }, 3, "弧形轴线数 NYH_=101 超过 100"},
        {"axis lines at the room",
         [] {
             CFBCTRL.NZX_ = design::kMaxBeamGroups;
             CFBCTRL.NYH_ = 0;
         },
         3, nullptr},
        {"one axis line past the room", [] { CFBCTRL.NZX_ = design::kMaxBeamGroups + 1; }, 3,
         "轴线数 NZX_+NYH_="},
        {"no concrete grade", [] { CFBCTRL.IR_ = 0; }, 3, "混凝土等级 IR_=0 应大于 0"},
        {"an element's node past the nodes", [] { At(CFBSPAN.IBEM1, 2, 3) = 5; }, 3,
         "单元 2 的节点号 5 超出 1..4"},
        {"an element's node 0", [] { At(CFBSPAN.IBEM1, 1, 2) = 0; }, 3, "单元 1 的节点号 0 超出"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CFBCTRL.IR_ = 30;
        c.set();
        ExpectAnswer(design::CountsFitTables(c.loadCases), c.said);
    }
}

TEST_F(ResultChecksTest, IntegersOutsideTheirRangesAreNamed) {
    const struct {
        const char* what;
        std::function<void()> set;
        const char* said;
    } cases[] = {
        {"the fixture", [] {}, nullptr},
        {"a direction of a full turn", [] { At(CFBSPAN.IBEM1, 1, 1) = 3600; }, nullptr},
        {"a direction past a full turn", [] { At(CFBSPAN.IBEM1, 1, 1) = 3601; },
         "EF_DATA.ef 数组IBEM1单元1第1列=3601不在[-3600,3600]内"},
        {"a cantilever's section", [] { At(CFBSPAN.IBEM1, 2, 4) = -1; }, nullptr},
        {"a section past the table", [] { At(CFBSPAN.IBEM1, 2, 4) = 2; },
         "EF_DATA.ef 数组IBEM1单元2第4列=2不在[1,1]内"},
        {"a line past the lines", [] { At(CFBSPAN.IBEM1, 3, 5) = 3; },
         "EF_DATA.ef 数组IBEM1单元3第5列=3不在[0,2]内"},
        {"an element kind 5", [] { At(CFBDESIGN.LTYPE, 1, 2) = 5; },
         "EF_DATA.ef 数组LTYPE单元1第2列=5不在[1,4]内"},
        {"a node's element past the elements", [] { At(CFBDESIGN.JBEM, 4, 6) = 4; },
         "EF_DATA.ef 数组JBEM节点4第6列=4不在[0,3]内"},
        {"a node 1000 km out", [] { At(CFBSPAN.JXY, 1, 2) = 100000001; },
         "EF_DATA.ef 数组JXY节点1第2列=100000001不在"},
        {"a column type past the types", [] { At(CFBDESIGN.LZ, 1, 1) = 2; },
         "EF_DATA.ef 数组LZ节点1第1列=2不在[0,1]内"},
        {"a column width of 100 m", [] { At(CFBDESIGN.NZ, 1, 7) = 100000; }, nullptr},
        {"a column width past 100 m", [] { At(CFBDESIGN.NZ, 1, 8) = 100001; },
         "EF_DATA.ef 数组NZ柱类型1第8列=100001不在[0,100000]内"},
        {"a group past the elements", [] { At(CFBSPAN.IGROP, 1, 2) = 4; },
         "EF_DATA.ef 数组IGROP梁组1第2列=4不在[0,3]内"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        CFBDESIGN.NBZ_ = 1;
        CFBSPAN.IZH_ = 1;
        for (int e = 1; e <= 3; ++e)
            At(CFBDESIGN.LTYPE, e, 2) = 1;
        c.set();
        ExpectAnswer(design::ResultIntegersInRange(), c.said);
    }
    // The offsets, read last, within 100 m either way.
    for (const auto& [offset, sound] :
         {std::pair{100000, true}, std::pair{-100000, true}, std::pair{100001, false}}) {
        SCOPED_TRACE(offset);
        log_.Clear();
        At(CFBDESIGN.LWT, 2) = offset;
        EXPECT_EQ(design::ElementOffsetsInRange(), sound);
        EXPECT_EQ(Said().empty(), sound);
    }
}

// Sections in metres, before the store's conversion: 0 to 100 m, not a number refused.
TEST_F(ResultChecksTest, SectionSizesBeyondAnyBeamAreRefused) {
    for (const auto& [size, sound] :
         {std::pair{0.0F, true}, std::pair{100.0F, true}, std::pair{100.001F, false},
          std::pair{-0.001F, false}, std::pair{NAN, false}}) {
        SCOPED_TRACE(size);
        Fresh();
        CFBSPAN.IZH_ = 1;
        At(CFBSPAN.IGROP, 1, 1) = 1;
        At(CFBSPAN.IGROP, 1, 2) = 3;
        const float metres[5] = {0.5F, 0.95F, 1.8F, 0.3F, 0.2F};
        for (int j = 1; j <= 5; ++j)
            At(CFBSPAN.BEE, 1, j) = metres[j - 1];
        At(CFBSPAN.BEE, 1, 3) = size;
        EXPECT_EQ(design::SectionsPhysical(), sound);
        if (!sound) {
            ASSERT_EQ(Said().size(), 1U);
            EXPECT_NE(Said()[0].find("梁组1的单元1截面1尺寸 BEE(1,3)="), std::string::npos)
                << Said()[0];
        }
    }
}

// Element lengths in metres as the store holds them: within 100 km either way; not a number,
// infinite or beyond that refused, the element named.
TEST_F(ResultChecksTest, ElementLengthsBeyondAnySiteAreRefused) {
    for (const auto& [length, sound] :
         {std::pair{0.0F, true}, std::pair{6.6F, true}, std::pair{-100000.0F, true},
          std::pair{100000.0F, true}, std::pair{100000.02F, false}, std::pair{NAN, false},
          std::pair{INFINITY, false}}) {
        SCOPED_TRACE(length);
        Fresh();
        CFBCTRL.NB_ = 3;
        At(CFBSPAN.GL, 1) = 4.2F;
        At(CFBSPAN.GL, 3) = 3.0F;
        At(CFBSPAN.GL, 2) = length;
        EXPECT_EQ(design::ElementLengthsPhysical(), sound);
        ASSERT_EQ(Said().size(), sound ? 0U : 1U);
        if (!sound) {
            EXPECT_NE(Said()[0].find("数组GL单元2长度="), std::string::npos) << Said()[0];
        }
    }
}

// An element of 1 m between two columns: their half widths, added, must stay below its length.
TEST_F(ResultChecksTest, SupportFacesOfAnElementMustNotCross) {
    designtest::SetNode(1, 0, 0);
    designtest::SetNode(2, 1000, 0);
    designtest::SetElement(1, {1, 2, 1, 1, 1, 1, 1.0F});
    for (int n : {1, 2})
        At(CFBDESIGN.LZ, n, 1) = 1; // column type 1 at both ends
    for (const auto& [width, apart] :
         {std::pair{998, true}, std::pair{1000, false}, std::pair{1200, false}}) {
        SCOPED_TRACE(width);
        log_.Clear();
        At(CFBDESIGN.NZ, 1, 7) = width;
        EXPECT_EQ(design::SupportFacesApart(), apart);
        EXPECT_EQ(Said().size(), apart ? 0U : 1U);
    }
    // A free end (no column there) crosses nothing.
    At(CFBDESIGN.LZ, 2, 1) = 0;
    EXPECT_TRUE(design::SupportFacesApart());
}

} // namespace
