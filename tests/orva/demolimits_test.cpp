// The limits the design reports, on the demo run by orva through the headless host: none at the
// demo's own load, each kind under 400 kPa, none at start-up; and the sections of results made
// before the model changed, named by "DRAWFBGJBZ" and "LMBREDRAW" before they draw; an element
// shorter than the column offset beside it, named and its beam refused.
#include "demorun.h"
#include "rt/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// orva's output (the host's prompt line, "[message] " before a message box) in GBK, the code page
// of the texts below.
std::string Out(const std::filesystem::path& dir) {
    return rt::Utf8ToGbk(demorun::Slurp(dir / "out"));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A text of a DXF file: its layer and text (the file's code page, GBK) and its insertion point.
struct DxfText {
    std::string layer, text;
    double x = 0.0, y = 0.0;
};

std::vector<DxfText> DxfTexts(const std::string& dxf) {
    std::vector<std::pair<int, std::string>> pairs;
    std::istringstream in(dxf);
    for (std::string code, value; std::getline(in, code) && std::getline(in, value);) {
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        pairs.emplace_back(std::atoi(code.c_str()), value);
    }
    std::vector<DxfText> texts;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].first != 0 || pairs[i].second != "TEXT")
            continue;
        DxfText t;
        for (std::size_t j = i + 1; j < pairs.size() && pairs[j].first != 0; ++j) {
            const auto& [c, v] = pairs[j];
            if (c == 8)
                t.layer = v;
            else if (c == 1)
                t.text = v;
            else if (c == 10)
                t.x = std::stod(v);
            else if (c == 20)
                t.y = std::stod(v);
        }
        texts.push_back(t);
    }
    return texts;
}

class DemoLimitsTest : public demorun::DemoFolder {
protected:
    // The folder emptied and made again as the demo starts it: no state file of a case before
    // (the remembered source of results would leave dialog 2009 unasked).
    void Fresh() {
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            std::filesystem::remove_all(entry.path());
        SetUp();
    }

    // Results derived for a soil reaction of kPa, in place of the demo's.
    void Derive(int kPa) {
        const std::string cmd =
            (testpaths::BinDir() / "orva-fixture").string() + " results --derive " +
            (testpaths::SourceDir() / "examples/demo/foundation.json").string() + " --pressure " +
            std::to_string(kPa) + " --beam-table " + dir_.string() + " >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
};

TEST_F(DemoLimitsTest, EachKindUnderAHeavyLoadNoneAtTheDemosOwn) {
    const std::vector<std::string> kinds = {"警告信息", "裂缝宽度超过允许值"};
    struct Case {
        const char* name;
        int kPa;            // 0: the demo's own results (150 kPa)
        const char* script; // nullptr: the demo's own script
        std::vector<std::string> said;
        std::vector<std::string> unsaid = {};
    };
    const Case cases[] = {
        {"the demo", 0, nullptr, {}},
        // At start-up (mode 13) the design says nothing, however heavy the load.
        {"400 kPa at start-up", 400, "load\ndialog 2009 ok\nstart\n", {}},
        // The bar centres 40 + stirrup + 16 from the face for the first layer of 32 mm bars, the
        // second 16 + 32 + 16 further in at the bottom (16 + 48 + 16 at the top); the outer bars
        // stand on the stirrup, 40 + stirrup from the web face. 16 × 32 at A's first interior
        // support (6 + 10), which A's second element with 22 mm stirrups shares (its section draws
        // these bars inside them): the second layer (500 - 2 · 62 - 320) / 9 = 6.2 mm clear,
        // where element 1's own 20 mm stirrups would leave 6.7; with 20 mm stirrups the centroid (6
        // · 76 + 10 · 140) / 16 = 116.0, h0 1084.0: ρ = 128.69 / (500 · 1084) = 2.37 % (no
        // warning), x = 360 · 12869 / (14.331 · 500) = 646.5, ξ = 0.596 > 0.518; the shear section
        // 0.25 · 14.331 · 500 · 1084.0 = 1941.9 kN. A's mid-span six 32 mm bars: (500 - 120 - 192)
        // / 5 = 37.6 < 48. B's first element at mid-span, 11 × 32 (5 + 6) on 22 mm stirrups in 400
        // × 1000: centroid (5 · 78 + 6 · 158) / 11 = 121.6, ρ = 88.47 / (400 · 878.4) = 2.52 %. On
        // axis 2 (400 wide, 22 mm stirrups) five 32 mm bars leave (400 - 2 · 62 - 160) / 4 = 29.0
        // < 32. 20 and 22 mm stirrups. The sets the per-line choice would leave with widths above
        // 0.3 mm are raised: no width is left to report.
        {"400 kPa",
         400,
         nullptr,
         {"[message] 警告信息,A轴单元1右支座钢筋第2排10根32mm,净距6.2mm小于32.0mm",
          "警告信息,2轴单元18左支座钢筋第1排5根32mm,净距29.0mm小于32.0mm",
          "[message] 警告信息,A轴单元1跨中钢筋第1排6根32mm,净距37.6mm小于48.0mm",
          "[message] 警告信息,B轴单元5跨中配筋率2.52%大于2.50%",
          "[message] 警告信息,A轴单元1右支座相对受压区高度0.596大于界限值0.518",
          "[message] 警告信息,A轴单元1剪力2419.2kN大于0.25βcfcbh0=1941.9kN,截面过小",
          "[message] 警告信息,A轴单元1箍筋直径20mm大于14mm",
          "警告信息,1轴单元15箍筋直径22mm大于14mm"},
         {"裂缝宽度超过允许值"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        ASSERT_FALSE(HasFatalFailure());
        if (c.kPa != 0)
            Derive(c.kPa);
        ASSERT_EQ(c.script == nullptr ? RunDemo() : Run(c.script), 0)
            << demorun::Slurp(dir_ / "err");
        const std::string out = Out(dir_);
        if (c.said.empty()) {
            for (const std::string& kind : kinds)
                EXPECT_FALSE(Has(out, kind)) << rt::GbkToUtf8(kind) << "\n" << rt::GbkToUtf8(out);
        }
        for (const std::string& line : c.said)
            EXPECT_TRUE(Has(out, line)) << rt::GbkToUtf8(line);
        for (const std::string& line : c.unsaid)
            EXPECT_FALSE(Has(out, line)) << rt::GbkToUtf8(line);
    }
}

TEST_F(DemoLimitsTest, SectionsEditedAfterTheResultsAreRefused) {
    // The model changed after the demo's results were made: the design refuses the results,
    // naming the first beam whose section differs with both sections (web width * height /
    // bottom width), before anything is drawn or saved. Beam 5 is B's first (JL2), beam 1 A's
    // first (JL1).
    struct Case {
        const char* name;
        const char* from; // in the model's description
        const char* to;
        const char* said;
    };
    // The flange's thicknesses are named alone when they are all that changed.
    const Case cases[] = {
        {"unchanged", "", "", nullptr},
        {"width", R"({"b": 400, "h": 1000,)", R"({"b": 450, "h": 1000,)",
         "基础梁5截面450*1000/1500与结果单元5的400*1000/1500不同,结果不属于本模型!"},
        {"height", R"({"b": 500, "h": 1200,)", R"({"b": 500, "h": 1300,)",
         "基础梁1截面500*1300/1800与结果单元1的500*1200/1800不同,结果不属于本模型!"},
        {"bottom width", R"("h": 1000, "bottomWidth": 1500,)", R"("h": 1000, "bottomWidth": 1600,)",
         "基础梁5截面400*1000/1600与结果单元5的400*1000/1500不同,结果不属于本模型!"},
        {"flange thickness", R"("bottomWidth": 1500, "flange1": 250,)",
         R"("bottomWidth": 1500, "flange1": 270,)",
         "基础梁5翼缘厚270/200与结果单元5的250/200不同,结果不属于本模型!"},
    };
    const std::string model =
        demorun::Slurp(testpaths::SourceDir() / "examples/demo/foundation.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        ASSERT_FALSE(HasFatalFailure());
        std::string changed = model;
        if (*c.from != '\0') {
            const auto at = changed.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.from;
            changed.replace(at, std::string(c.from).size(), c.to);
        }
        std::ofstream(dir_ / "changed.json", std::ios::binary) << changed;
        const std::string cmd = (testpaths::BinDir() / "orva-fixture").string() + " model " +
                                (dir_ / "changed.json").string() + " " + dir_.string() +
                                " >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        ASSERT_EQ(RunDemo(), c.said == nullptr ? 0 : 1) << demorun::Slurp(dir_ / "err");
        const std::string out = Out(dir_);
        EXPECT_FALSE(Has(out, "的计算截面")) << rt::GbkToUtf8(out);
        if (c.said == nullptr)
            continue;
        EXPECT_TRUE(Has(out, c.said)) << rt::GbkToUtf8(out);
        EXPECT_FALSE(std::filesystem::exists(dir_ / "Fbpf.T"));
        EXPECT_FALSE(std::filesystem::exists(dir_ / "plan.dxf"));
    }
}

// The demo with A's cantilever 80 mm long and the column at its root 150 mm off its node towards
// it: the cantilever's corrected length would be -70 mm. The design names it in a warning and
// refuses beam A; the design and the annotation run go on, and no negative length or cut-off
// length is kept. The design report files the warning under the element and shows no width for
// the beam's elements ("-": none was computed); orva counts it among the module's warnings; the
// plan names JZL1 and writes no bar text for it.
TEST_F(DemoLimitsTest, AnElementShorterThanTheOffsetBesideItIsNamedAndItsBeamRefused) {
    std::ifstream in(testpaths::SourceDir() / "examples/demo/foundation.json", std::ios::binary);
    std::string model((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"  [21000, 0],\n", "  [19280, 0],\n"},
          {R"({"node": 4, "type": 1, "name")", R"({"node": 4, "type": 1, "dx": 150, "name")"}}) {
        const auto at = model.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        model.replace(at, from.size(), to);
    }
    std::ofstream(dir_ / "short.json", std::ios::binary) << model;
    demorun::ModelAndDerivedResults(dir_ / "short.json", 150, dir_);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Run("load\ndialog 2009 ok\nstart\nplan\ndesign 12\ndesigndump design.txt\n"
                  "command DRAWFBGJBZ\nexport current plan.dxf\nunload\n"),
              0)
        << demorun::Slurp(dir_ / "err");
    const std::string refusal = "A轴单元4扣除柱或交梁偏心后长度-70mm, 该梁不配筋";
    EXPECT_TRUE(Has(Out(dir_), "[message] 警告信息," + refusal)) << rt::GbkToUtf8(Out(dir_));
    // Counted and quoted among the module's warnings at the session's end.
    const std::string err = rt::Utf8ToGbk(demorun::Slurp(dir_ / "err"));
    EXPECT_FALSE(Has(err, "orva: 0 warnings")) << rt::GbkToUtf8(err);
    EXPECT_TRUE(Has(err, "警告信息," + refusal)) << rt::GbkToUtf8(err);
    // The report: the warning under element 4, and "-" for every width of beam A's elements.
    const std::string report = rt::Utf8ToGbk(demorun::Slurp(dir_ / "design.txt"));
    EXPECT_TRUE(Has(report, "    widths start -, mid -, end -\n    warning: " + refusal + "\n"))
        << rt::GbkToUtf8(report);
    const std::size_t a = report.find("line 1 (A)"), b = report.find("line 2 (B)");
    int widths = 0;
    for (const std::string& line : Lines(report.substr(a, b - a))) {
        if (Has(line, "    widths ")) {
            ++widths;
            EXPECT_EQ(line, "    widths start -, mid -, end -");
        }
    }
    EXPECT_EQ(widths, 4);
    // The plan: JZL1's collective annotation is its name alone; no in-situ text along axis A
    // (y 0; the next axis, B, at 6600), where the beam's spans lie.
    std::vector<std::string> named, alongA;
    for (const DxfText& t : DxfTexts(demorun::Slurp(dir_ / "plan.dxf"))) {
        if (t.layer == "基础梁水平集中标注" && t.y < 4500.0)
            named.push_back(t.text);
        if (t.layer == "基础梁水平原位标注" && std::abs(t.y) < 3000.0)
            alongA.push_back(t.text);
    }
    EXPECT_EQ(named, std::vector<std::string>{"JZL1(3A)500*1200Y"});
    EXPECT_EQ(alongA, std::vector<std::string>{});
    EXPECT_FALSE(Has(Out(dir_), "内部错误"));
    // No negative length ("GL -70.000") or cut-off length anywhere in the design records.
    for (const std::string& line : Lines(demorun::Slurp(dir_ / "design.txt"))) {
        if (Has(line, " GL ")) {
            EXPECT_FALSE(Has(line, " GL -")) << line;
        }
        // The legend's own line about LCUT ("cut-off") holds no figures.
        if (Has(line, "LCUT ") && !Has(line, "cut-off")) {
            EXPECT_FALSE(Has(line.substr(line.find("LCUT ")), "-")) << line;
        }
    }
}

} // namespace
