// The load-combination formulas: the default formulas and their file, reading and writing the
// formula files, the choice of the applicable formulas, the brief texts, and the evaluation at a
// node and along a grid segment.
#include "cadhost/headless.h"
#include "golden.h"
#include "hostguard.h"
#include "results/loads/formulatext.h"
#include "results/loads/lineloads.h"
#include "results/loads/nodeloads.h"
#include "rt/path.h"
#include "tempfolder.h"
#include "testpaths.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using results::LineLoadValues;
using results::NodeLoadValues;

namespace {

// Records the texts of the message boxes shown while it lives.
class MessageBoxes final : public ui::CDialogDriver {
public:
    MessageBoxes() { ui::SetCurrentDriver(this); }
    ~MessageBoxes() override { ui::SetCurrentDriver(nullptr); }
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    int RunModal(ui::CDialog& /*dlg*/) override { return ui::IDCANCEL; }
    int RunMessageBox(std::string_view text, std::string_view /*caption*/,
                      unsigned /*type*/) override {
        texts.emplace_back(text);
        return ui::IDOK;
    }
    bool RunFileDialog(const ui::FileDialogRequest& /*request*/, std::string& /*path*/) override {
        return false;
    }

    std::vector<std::string> texts;
};

// A host whose suite folder is a fresh folder holding "ZQ", and a current folder of its own: the
// program's formula file lies in Zq(), the project's in Cwd().
class FormulaFiles : public ::testing::Test {
protected:
    FormulaFiles() {
        std::filesystem::create_directories(suite_.Path() / "ZQ");
        host_.SetSymbolFolder(suite_.Path().string());
    }
    std::filesystem::path Zq() const { return suite_.Path() / "ZQ"; }
    static std::string Read(const std::filesystem::path& file) {
        std::string bytes;
        return rt::ReadWholeFile(file.string(), bytes) == rt::IoStatus::OK ? bytes : "<none>";
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        out.reserve(static_cast<std::size_t>(store_.GetFormulaCount()));
        for (int f = 0; f < store_.GetFormulaCount(); ++f)
            out.push_back(store_.Formula(f)->formulaText);
        return out;
    }

    TempFolder suite_;
    TempFolder cwd_{TempFolder::Cwd::ENTER};
    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
    MessageBoxes boxes_;
    CNodeLoadData store_;
};

// The default factors for the test's lifetime, whatever a test sets.
class DefaultFactors {
public:
    DefaultFactors() { CombFactors = results::kDefaultCombFactors; }
    ~DefaultFactors() { CombFactors = results::kDefaultCombFactors; }
    DefaultFactors(const DefaultFactors&) = delete;
    DefaultFactors& operator=(const DefaultFactors&) = delete;
};

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end == std::string::npos ? bytes.size() : end + 2;
    }
    return lines;
}

} // namespace

// ---- The default formulas

TEST_F(FormulaFiles, TheDefaultFormulasAsTheProgramFileKeeps) {
    const DefaultFactors defaults;
    store_.GenerateFormulas(1);
    const std::string bytes = Read(Zq() / "ComFml.txt");
    EXPECT_TRUE(golden::MatchesGolden(bytes, testpaths::SourceDir() /
                                                 "tests/results/loads/golden/ComFml.txt"));
    const std::vector<std::string> lines = Lines(bytes);
    ASSERT_EQ(lines.size(), 824U);
    EXPECT_EQ(bytes.size() - bytes.find_last_not_of("\r\n"), 3U); // ends with one CR LF
    EXPECT_EQ(lines[0], "附加标准组合:1.00*恒+1.00*活");
    EXPECT_EQ(lines[4], "*WY标准组合:1.00*恒+1.00*活");
    EXPECT_EQ(lines[12], "*QOL标准组合:1.00*恒+1.00*活");
    EXPECT_EQ(lines[823],
              "TRELO基本组合:1.20*(恒+0.50*活+0.50*吊4)-0.20*1.40*风y-1.30*地y+0.50*竖地");
    EXPECT_EQ(store_.GetFormulaCount(), 824);
    EXPECT_TRUE(boxes_.texts.empty());
}

TEST_F(FormulaFiles, TheDefaultFormulasBySourceAndPlace) {
    const DefaultFactors defaults;
    store_.GenerateFormulas(2);
    ASSERT_TRUE(std::filesystem::exists(cwd_ / "ComFml.zq")); // the project file
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 824U);

    // 12 formulas of 附加, WY and 砖混, then 228 of QOL, 128 of QX, 228 of MIREN and of TRELO.
    const struct {
        std::string_view name;
        std::size_t first, count;
    } blocks[] = {{"附加", 0, 4},   {"WY", 4, 4},        {"砖混", 8, 4},     {"QOL", 12, 228},
                  {"QX", 240, 128}, {"MIREN", 368, 228}, {"TRELO", 596, 228}};
    for (const auto& b : blocks)
        for (std::size_t k = b.first; k < b.first + b.count; ++k)
            ASSERT_EQ(texts[k].rfind(b.name, 0), 0U) << k << " " << texts[k];

    // Places worked out from the order of the formulas of a set: 1 (+1 basic), 8, 8, 8, 48, 4,
    // 4, 16, 16 (+1 characteristic).
    const struct {
        std::size_t index;
        std::string_view text;
        int marked;
    } places[] = {
        {1, "附加准永久组合:1.00*恒+0.50*活", 0},
        {2, "附加基本组合:1.20*恒+1.40*活", 0},
        {3, "附加基本组合:1.35*恒+0.70*1.40*活", 0},
        {7, "WY基本组合:1.35*恒+0.70*1.40*活", 1},
        {12, "QOL标准组合:1.00*恒+1.00*活", 1},
        {15, "QOL标准组合:1.00*恒-1.00*风x", 0},
        {21, "QOL标准组合:1.00*恒+1.00*活+0.60*1.00*风x", 1},
        {25, "QOL标准组合:1.00*恒+1.00*风x+0.70*1.00*活", 0},
        {85, "QOL标准组合:1.00*(恒+0.50*活)+1.00*地x+0.38*竖地", 1},
        {89, "QOL标准组合:1.00*(恒+0.50*活)+0.20*1.00*风x+1.00*地x+0.38*竖地", 0},
        {125, "QOL准永久组合:1.00*恒+0.50*活", 1},
        {126, "QOL基本组合:1.20*恒+1.40*活", 1},
        {127, "QOL基本组合:1.35*恒+0.70*1.40*活", 1},
        {148, "QOL基本组合:1.20*恒+1.40*吊1+0.70*1.40*活", 0},
        {592, "MIREN基本组合:1.20*(恒+0.50*活+0.50*吊1)-0.20*1.40*风y-1.30*地y+0.50*竖地", 0},
    };
    for (const auto& p : places) {
        EXPECT_EQ(texts[p.index], p.text) << p.index;
        EXPECT_EQ(store_.Formula(static_cast<int>(p.index))->marked, p.marked) << p.index;
    }

    // QOL, MIREN and TRELO differ only in the name; QX holds those of QOL without a "-".
    std::vector<std::pair<std::string, int>> qolWithoutMinus;
    for (std::size_t k = 0; k < 228; ++k) {
        const std::string rest = texts[12 + k].substr(3);
        EXPECT_EQ(texts[368 + k], "MIREN" + rest) << k;
        EXPECT_EQ(texts[596 + k], "TRELO" + rest) << k;
        if (rest.find('-') == std::string::npos)
            qolWithoutMinus.emplace_back("QX" + rest,
                                         store_.Formula(static_cast<int>(12 + k))->marked);
    }
    std::vector<std::pair<std::string, int>> qx;
    for (std::size_t k = 240; k < 368; ++k)
        qx.emplace_back(texts[k], store_.Formula(static_cast<int>(k))->marked);
    EXPECT_EQ(qx, qolWithoutMinus);
}

TEST_F(FormulaFiles, TheCharacteristicVerticalFactorIsTheRatioOfFactors12And11) {
    const DefaultFactors defaults;
    const struct {
        float f11, f12;
        std::string_view seismic; // the first seismic formula of QOL's characteristic set
    } cases[] = {{1.3F, 0.5F, "QOL标准组合:1.00*(恒+0.50*活)+1.00*地x+0.38*竖地"},
                 {1.0F, 0.5F, "QOL标准组合:1.00*(恒+0.50*活)+1.00*地x+0.50*竖地"}};
    for (const auto& c : cases) {
        CombFactors.factor[10] = c.f11;
        CombFactors.factor[11] = c.f12;
        store_.GenerateFormulas(2);
        EXPECT_EQ(store_.Formula(85)->formulaText, c.seismic) << c.f11;
    }
}

// ---- Reading and writing the formula files

TEST_F(FormulaFiles, LinesOfTheProjectFileBecomeFormulas) {
    // A tab, a blank and two marks before a formula; an empty line; a line beyond 128 bytes.
    const std::string longText = "QOL基本组合:1.20*恒" + std::string(200, '+') + "1.40*活";
    cwd_.Write("ComFml.zq", "\t **QOL标准组合:1.00*恒+1.00*活\r\n\r\n" + longText +
                                "\r\n *QX标准组合:1.00*恒+1.00*活");
    store_.ReadFormulaFile();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"QOL标准组合:1.00*恒+1.00*活", "", longText,
                                                 "QX标准组合:1.00*恒+1.00*活"}));
    EXPECT_EQ(store_.Formula(0)->marked, 1);
    EXPECT_EQ(store_.Formula(1)->marked, 0);
    EXPECT_EQ(store_.Formula(2)->marked, 0);
    EXPECT_EQ(store_.Formula(3)->marked, 1);

    store_.SaveFormulaFile(2);
    EXPECT_EQ(Read(cwd_ / "ComFml.zq"), "*QOL标准组合:1.00*恒+1.00*活\r\n\r\n" + longText +
                                            "\r\n*QX标准组合:1.00*恒+1.00*活\r\n");
    // The empty formula never applies and evaluates to zeros.
    store_.UpdateLoad(4, 1, 1, 1, 1, 1, 1, 1);
    store_.ChooseFormulas(CLineLoadData{});
    EXPECT_EQ(store_.Formula(1)->applicable, 0);
    EXPECT_TRUE(store_.EvaluateFormula(1, 1).AllEqual(0.0F));
    EXPECT_TRUE(boxes_.texts.empty());
}

// Malformed formulas of a file are said once (the first, with their number) with the message of
// formulas that cannot be read; they stay in the list, so that saving keeps the user's lines, but
// never apply.
TEST_F(FormulaFiles, MalformedFormulasAreSaidKeptAndNeverApply) {
    const std::string deep =
        "QOL基本组合:" + std::string(20000, '(') + "恒" + std::string(20000, ')');
    const std::string digits = "QOL基本组合:" + std::string(10 << 20, '9') + "*恒";
    const std::vector<std::string> lines = {
        "QOL标准组合:1.00*恒+1.00*活",
        "QOL基本组合:inf*恒",
        "QOL基本组合:nan*恒+1.40*活",
        "QOL基本组合:-3e38*恒",
        "QOL基本组合:1.20*(恒+活",
        "QOL基本组合:1.2*(1.1*(1.0*(0.9*(0.8*(恒)))))",
        deep,
        digits,
        "QOL\x93\xff\x01:\xa1*\xfe",
        // Factors within the bound whose product is not: 100^25 is no float.
        "QOL基本组合:1.35*恒+" +
            [] {
                std::string f;
                for (int i = 0; i < 25; ++i)
                    f += "100*";
                return f;
            }() +
            "活",
    };
    std::string bytes;
    for (const std::string& l : lines)
        bytes += l + "\r\n";
    cwd_.Write("ComFml.zq", bytes);
    store_.ReadFormulaFile();
    EXPECT_EQ(Texts(), lines);
    ASSERT_EQ(boxes_.texts.size(), 1U);
    EXPECT_EQ(boxes_.texts[0],
              "荷载组合公式文件 " + (cwd_ / "ComFml.zq").string() +
                  " 第2行的公式不能用(系数\"inf\"不是0到100的小数), 共9个公式不用。"
                  "公式中荷载名称不规范!请修正!");
    store_.UpdateLoad(4, 1, 1, 1, 1, 1, 1, 1);
    store_.ChooseFormulas(CLineLoadData{});
    for (int f = 1; f < static_cast<int>(lines.size()); ++f) {
        EXPECT_EQ(store_.Formula(f)->applicable, 0) << f;
        EXPECT_TRUE(store_.EvaluateFormula(f, 1).AllEqual(0.0F)) << f;
    }
    store_.SaveFormulaFile(2);
    EXPECT_EQ(Read(cwd_ / "ComFml.zq"), bytes);
}

// A project file that is there but cannot be read is said before the program's formulas stand in.
TEST_F(FormulaFiles, AnUnreadableProjectFileIsSaid) {
    std::filesystem::create_directory(cwd_ / "ComFml.zq");
    suite_.Write("ZQ/ComFml.txt", "QOL基本组合:1.35*恒\r\n");
    store_.ReadFormulaFile();
    EXPECT_EQ(store_.GetFormulaCount(), 1);
    ASSERT_EQ(boxes_.texts.size(), 1U);
    EXPECT_EQ(boxes_.texts[0].rfind(
                  "荷载组合公式文件 " + (cwd_ / "ComFml.zq").string() + " 不能读取(", 0),
              0U)
        << boxes_.texts[0];
}

TEST_F(FormulaFiles, WhichFileIsRead) {
    const DefaultFactors defaults;
    const std::string one = "QOL基本组合:1.35*恒\r\n";
    const struct {
        const char* what;
        const char* project; // nullptr: no such file
        const char* program;
        int formulas;
        bool programWritten; // the default formulas written as the program file
    } cases[] = {
        {"the project file first", "QX基本组合:1.35*恒\r\n", one.c_str(), 1, false},
        {"an empty project file: no formula", "", one.c_str(), 0, false},
        {"without a project file the program file", nullptr, one.c_str(), 1, false},
        {"an empty program file: the default formulas", nullptr, "", 824, true},
        {"no file: the default formulas", nullptr, nullptr, 824, true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(cwd_ / "ComFml.zq");
        std::filesystem::remove(Zq() / "ComFml.txt");
        if (c.project != nullptr)
            cwd_.Write("ComFml.zq", c.project);
        if (c.program != nullptr)
            suite_.Write("ZQ/ComFml.txt", c.program);
        store_.ReadFormulaFile();
        EXPECT_EQ(store_.GetFormulaCount(), c.formulas) << c.what;
        EXPECT_EQ(Lines(Read(Zq() / "ComFml.txt")).size() == 824, c.programWritten) << c.what;
        if (c.project != nullptr) // reading never writes the project file
            EXPECT_EQ(Read(cwd_ / "ComFml.zq"), c.project) << c.what;
        else
            EXPECT_FALSE(std::filesystem::exists(cwd_ / "ComFml.zq")) << c.what;
    }
    EXPECT_TRUE(boxes_.texts.empty());
}

TEST_F(FormulaFiles, AnUnwritableFolderIsSaidOnceAndTheListKept) {
    const DefaultFactors defaults;
    host_.SetSymbolFolder("/proc"); // no "ZQ" inside: the suite folder itself, never writable
    store_.ReadFormulaFile();
    EXPECT_EQ(store_.GetFormulaCount(), 824);
    EXPECT_EQ(boxes_.texts, (std::vector<std::string>{
                                "您对文件/proc/ComFml.txt没有写权限!请与系统管理员联系!!"}));
}

TEST_F(FormulaFiles, AFolderOfAnyLength) {
    const DefaultFactors defaults;
    const std::filesystem::path deep =
        suite_.Path() / std::string(200, 'd') / std::string(150, 'e');
    std::filesystem::create_directories(deep / "ZQ");
    host_.SetSymbolFolder(deep.string());
    store_.GenerateFormulas(1);
    EXPECT_EQ(Lines(Read(deep / "ZQ" / "ComFml.txt")).size(), 824U);
    EXPECT_TRUE(boxes_.texts.empty());
}

TEST_F(FormulaFiles, NoProgramFolderNoCurrentFolder) {
    const DefaultFactors defaults;
    {
        // Without a host the program file is "ComFml.txt" of the current folder; the folder is
        // reported missing when the name is formed, for reading and again for writing.
        const ScopedHost none(nullptr);
        store_.ReadFormulaFile();
        EXPECT_EQ(Lines(Read(cwd_ / "ComFml.txt")).size(), 824U);
        EXPECT_EQ(boxes_.texts, std::vector<std::string>(2, "找不到ZQ程序文件所在目录！"));
    }
    boxes_.texts.clear();
    // A current folder that is gone: said, and the program file read instead.
    suite_.Write("ZQ/ComFml.txt", "QOL基本组合:1.35*恒\r\n");
    const std::filesystem::path gone = cwd_ / "gone";
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    store_.ReadFormulaFile();
    EXPECT_EQ(Texts(), std::vector<std::string>{"QOL基本组合:1.35*恒"});
    EXPECT_EQ(boxes_.texts, std::vector<std::string>{"_getcwd error"});
}

// ---- The text steps

TEST(FormulaText, ParenthesesExpandedIntoEveryInnerTerm) {
    const struct {
        std::string_view text, expanded;
        int terms;
    } cases[] = {
        {"1.20*(恒+0.50*活+0.50*吊1)+1.30*地x+0.50*竖地",
         "1.20*恒+1.20*0.50*活+1.20*0.50*吊1+1.30*地x+0.50*竖地", 5},
        {"1.00*(恒+0.50*活)-1.30*地y+0.50*竖地", "1.00*恒+1.00*0.50*活-1.30*地y+0.50*竖地", 4},
        // More than three inner terms, each reached by the multiplier.
        {"2.00*(恒+活+吊1+风x)", "2.00*恒+2.00*活+2.00*吊1+2.00*风x", 4},
        // A group after another term, with the sign before it.
        {"1.00*恒-0.50*(活+风x)", "1.00*恒-0.50*活-0.50*风x", 3},
        {"1.00*恒+0.50*(活-风x)", "1.00*恒+0.50*活-0.50*风x", 3},
        {"1.20*恒+1.40*活", "1.20*恒+1.40*活", 2},
        // Nested groups, from the innermost.
        {"1.2*(1.1*(恒+活))", "1.2*1.1*恒+1.2*1.1*活", 2},
        {"1.00*恒-0.50*(活+2.00*(风x-地x))", "1.00*恒-0.50*活-0.50*2.00*风x+0.50*2.00*地x", 4},
    };
    for (const auto& c : cases) {
        std::string text(c.text);
        results::ExpandParentheses(text);
        EXPECT_EQ(text, c.expanded) << c.text;
        EXPECT_EQ(results::CountTerms(text), c.terms) << c.text;
    }
}

TEST(FormulaText, BriefTexts) {
    const struct {
        std::string_view text, brief;
    } cases[] = {
        {"QOL基本组合:1.35*恒+0.70*1.40*活", "QOL基本:恒+活"},
        {"QOL基本组合:1.20*(恒+0.50*活)+1.30*地x+0.50*竖地", "QOL基本:(恒+活)+地x+竖地"},
        {"QX准永久组合:1.00*恒+0.50*活", "QX准永久:恒+活"},
        {"TRELO基本组合:1.20*恒-1.40*风y", "TRELO基本:恒-风y"},
        // Factors of 10 and more go whole.
        {"QOL基本组合:12.00*恒+0.70*10.00*活", "QOL基本:恒+活"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(results::BriefText(c.text), c.brief) << c.text;
}

TEST(FormulaText, SourcesAndKindGroups) {
    const struct {
        std::string_view text;
        int source;
        std::vector<std::string> kinds;
    } cases[] = {
        {"QOL基本组合:1.20*恒+1.40*活", 4, {"恒", "活"}},
        {"QX标准组合:1.00*(恒+0.50*活+0.50*吊1)+1.00*地x+0.50*竖地", 5, {"恒", "活", "吊", "地"}},
        {"MIREN标准组合:1.00*恒+1.00*风x+0.70*1.00*活+0.70*1.00*吊2", 6, {"恒", "活", "风", "吊"}},
        {"TRELO基本组合:1.20*恒", 8, {"恒"}},
        {"WY基本组合:1.20*恒+1.40*活", 2, {"恒", "活"}},
        {"附加基本组合:1.20*恒+1.40*活", 1, {"附加"}},
        {"砖混基本组合:1.20*恒+1.40*活", 3, {"恒", "活"}},
        {"基本组合:1.20*活", 0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(results::FormulaSource(c.text), c.source) << c.text;
        std::string kinds[5] = {"x", "x", "x", "x", "x"};
        const int n = results::GetFormulaKinds(c.text, kinds);
        EXPECT_EQ(std::vector<std::string>(kinds, kinds + n), c.kinds) << c.text;
        EXPECT_TRUE(std::all_of(kinds + n, kinds + 5, [](const auto& k) { return k.empty(); }));
    }
    EXPECT_EQ(results::CountFactors("1.20*(恒+0.50*活+0.50*吊1)"), 3);
}

// ---- Evaluation

namespace {

// Values in stored order.
NodeLoadValues V(float a, float b, float c, float d, float e) {
    return NodeLoadValues{{a, b, c, d, e}};
}

void Put(CNodeLoadData& store, int key, int node, const NodeLoadValues& v) {
    store.UpdateLoad(key / 100, key % 100, v.c[1], v.c[2], v.c[0], v.c[3], v.c[4], node);
}

// Node 5 carries QOL dead {10,20,30,40,50}, live {1,2,3,4,5} and wind x 2, the additional dead
// load 1 and live load 0.5, and the masonry dead load 4; node 6 QOL dead 100 and live 7. The
// records are stored out of order, the nodes interleaved.
void FillNodes(CNodeLoadData& store) {
    Put(store, 401, 6, V(100, 100, 100, 100, 100));
    Put(store, 403, 5, V(2, 2, 2, 2, 2));
    Put(store, 101, 5, V(1, 1, 1, 1, 1));
    Put(store, 402, 6, V(7, 7, 7, 7, 7));
    Put(store, 401, 5, V(10, 20, 30, 40, 50));
    Put(store, 102, 5, V(0.5F, 0.5F, 0.5F, 0.5F, 0.5F));
    Put(store, 402, 5, V(1, 2, 3, 4, 5));
    Put(store, 301, 5, V(4, 4, 4, 4, 4));
}

} // namespace

TEST(FormulaEvaluation, AtANode) {
    const DefaultFactors defaults;
    const struct {
        const char* formula;
        NodeLoadValues expected; // worked out by hand
        int messages;
        float liveMultiplier = 1.0F;
    } cases[] = {
        // 1.35 x (dead + additional dead) = 1.35 x {11, 21, 31, 41, 51}.
        {"QOL基本组合:1.35*恒", V(14.85F, 28.35F, 41.85F, 55.35F, 68.85F), 0},
        // 1.20 x {11, 21, ...} - 1.40 x 2.
        {"QOL基本组合:1.20*恒-1.40*风x", V(10.4F, 22.4F, 34.4F, 46.4F, 58.4F), 0},
        {"基本组合:1.20*恒+1.40*活", V(0, 0, 0, 0, 0), 0},
        // No WY load: the additional loads alone, 1.20 x 1 + 1.40 x 0.5; wind x is zero.
        {"WY基本组合:1.20*恒+1.40*活+1.40*风x", V(1.9F, 1.9F, 1.9F, 1.9F, 1.9F), 0},
        // An unknown name is said once and adds nothing.
        {"QOL基本组合:1.20*恒+1.40*雪", V(13.2F, 25.2F, 37.2F, 49.2F, 61.2F), 1},
        // 1.20 x {11, 21, ...} + 1.20 x 0.50 x (live + additional live) = + 0.6 x {1.5, 2.5, ...};
        // crane and earthquakes are zero.
        {"QOL基本组合:1.20*(恒+0.50*活+0.50*吊1)+1.30*地x+0.50*竖地",
         V(14.1F, 26.7F, 39.3F, 51.9F, 64.5F), 0},
        // Live loads times 2: {11, 21, ...} + 2 x ({1, 2, ...} + 0.5).
        {"QOL标准组合:1.00*恒+1.00*活", V(14, 26, 38, 50, 62), 0, 2.0F},
        // Source 1: the additional loads; other names zero without a message.
        {"附加基本组合:1.20*恒+1.40*活+1.40*风x", V(1.9F, 1.9F, 1.9F, 1.9F, 1.9F), 0},
        // Masonry: 1.20 x (4 + 1) + 1.40 x 0.5.
        {"砖混基本组合:1.20*恒+1.40*活", V(6.7F, 6.7F, 6.7F, 6.7F, 6.7F), 0},
        // Three factors: 3 x {1.5, 2.5, ...}.
        {"QOL基本组合:0.50*2.00*3.00*活", V(4.5F, 7.5F, 10.5F, 13.5F, 16.5F), 0},
        // Every inner term multiplied: 2 x ({11, 21, ...} + {1.5, 2.5, ...} + 0 + 2).
        {"QOL基本组合:2.00*(恒+活+吊1+风x)", V(29, 51, 73, 95, 117), 0},
        // The sign before the group reaches its terms: {11, 21, ...} - 0.5 x ({1.5, ...} + 2).
        {"QOL基本组合:1.00*恒-0.50*(活+风x)", V(9.25F, 18.75F, 28.25F, 37.75F, 47.25F), 0},
        // Nested: 1.32 x ({11, 21, ...} + {1.5, 2.5, ...}) = 1.32 x {12.5, 23.5, ...}.
        {"QOL基本组合:1.2*(1.1*(恒+活))", V(16.5F, 31.02F, 45.54F, 60.06F, 74.58F), 0},
        // Malformed formulas (said when their file is read) add nothing at all.
        {"QOL基本组合:inf*恒", V(0, 0, 0, 0, 0), 0},
        {"QOL基本组合:nan*恒", V(0, 0, 0, 0, 0), 0},
        {"QOL基本组合:-3e38*恒", V(0, 0, 0, 0, 0), 0},
        {"QOL基本组合:101*恒", V(0, 0, 0, 0, 0), 0},
        {"QOL基本组合:1.2*(恒+活", V(0, 0, 0, 0, 0), 0},
        {"QOL基本组合:1.2*恒)+(活", V(0, 0, 0, 0, 0), 0},
    };
    CNodeLoadData store;
    FillNodes(store);
    MessageBoxes boxes;
    for (const auto& c : cases) {
        store.ClearFormulas();
        auto f = std::make_unique<CComFormula>();
        f->formulaText = c.formula;
        store.AppendFormula(std::move(f));
        CombFactors.factor[13] = c.liveMultiplier;
        boxes.texts.clear();
        const NodeLoadValues v = store.EvaluateFormula(0, 5);
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(v.c[k], c.expected.c[k], 1e-4) << c.formula << " " << k;
        EXPECT_EQ(boxes.texts, std::vector<std::string>(static_cast<std::size_t>(c.messages),
                                                        "公式中荷载名称不规范!请修正!"))
            << c.formula;
    }
    // Node 6 alone: 1.35 x 100.
    CombFactors.factor[13] = 1.0F;
    store.ClearFormulas();
    auto f = std::make_unique<CComFormula>();
    f->formulaText = "QOL基本组合:1.35*恒";
    store.AppendFormula(std::move(f));
    EXPECT_NEAR(store.EvaluateFormula(0, 6).c[2], 135.0F, 1e-4);
    // A text changed in place is read again: 2.00 x 100.
    store.Formula(0)->formulaText = "QOL基本组合:2.00*恒";
    EXPECT_NEAR(store.EvaluateFormula(0, 6).c[2], 200.0F, 1e-4);
    EXPECT_TRUE(store.EvaluateFormula(1, 6).AllEqual(0.0F)); // no such formula
}

TEST(FormulaEvaluation, LookupByKindName) {
    const DefaultFactors defaults;
    CNodeLoadData store;
    FillNodes(store);
    const struct {
        std::string_view kind;
        int source;
        NodeLoadValues expected;
        int messages;
    } cases[] = {
        {"恒", 4, V(11, 21, 31, 41, 51), 0},           // QOL dead + additional dead
        {"活", 4, V(1.5F, 2.5F, 3.5F, 4.5F, 5.5F), 0}, // QOL live + additional live
        {"风x", 4, V(2, 2, 2, 2, 2), 0},
        {"风y", 4, V(0, 0, 0, 0, 0), 0},
        {"恒", 5, V(1, 1, 1, 1, 1), 0}, // no QX load: the additional dead load
        {"恒", 1, V(1, 1, 1, 1, 1), 0},
        {"活", 1, V(0.5F, 0.5F, 0.5F, 0.5F, 0.5F), 0},
        {"风x", 1, V(0, 0, 0, 0, 0), 0},
        {"恒 ", 4, V(0, 0, 0, 0, 0), 1}, // compared as a whole text
        {"雪", 4, V(0, 0, 0, 0, 0), 1},
    };
    MessageBoxes boxes;
    for (const auto& c : cases) {
        boxes.texts.clear();
        const NodeLoadValues v = store.LookupLoad(c.kind, 5, c.source);
        EXPECT_FALSE(v.DiffersFrom(c.expected)) << c.kind << " " << c.source;
        EXPECT_EQ(boxes.texts.size(), static_cast<std::size_t>(c.messages)) << c.kind;
    }
    CLineLoadData lines;
    lines.SetLoad(4, 2, 2, 4, 6, 3);
    lines.SetLoad(1, 2, 1, 1, 1, 3);
    CombFactors.factor[13] = 0.5F;
    // 0.5 x ({2, 4} + {1, 1}); the third value 0.
    const LineLoadValues w = lines.LookupLoad("活", 3, 4);
    EXPECT_EQ(w.c[0], 1.5F);
    EXPECT_EQ(w.c[1], 2.5F);
    EXPECT_EQ(w.c[2], 0.0F);
}

TEST(FormulaEvaluation, AlongAGridSegment) {
    const DefaultFactors defaults;
    CNodeLoadData formulas;
    for (const char* text : {"QOL基本组合:1.35*恒", "QOL基本组合:1.20*恒+1.40*活",
                             "附加基本组合:1.20*恒+1.40*活", "QOL基本组合:1.20*恒+1.40*雪"}) {
        auto f = std::make_unique<CComFormula>();
        f->formulaText = text;
        formulas.AppendFormula(std::move(f));
    }
    // Segment 3: QOL dead {10, 20}, live {2, 4}, additional dead {1, 1}; segment 2 QOL dead 50;
    // out of order.
    CLineLoadData lines;
    lines.SetLoad(4, 1, 10, 20, 30, 3);
    lines.SetLoad(4, 1, 50, 50, 50, 2);
    lines.SetLoad(1, 1, 1, 1, 1, 3);
    lines.SetLoad(4, 2, 2, 4, 6, 3);
    MessageBoxes boxes;
    const struct {
        int formula;
        float c0, c1; // the third value is always 0
    } cases[] = {{0, 14.85F, 28.35F},
                 // 1.20 x {11, 21} + 1.40 x {2, 4}
                 {1, 16.0F, 30.8F},
                 {2, 1.2F, 1.2F},
                 {3, 13.2F, 25.2F}};
    for (const auto& c : cases) {
        const LineLoadValues v = lines.EvaluateFormula(formulas, c.formula, 3);
        EXPECT_NEAR(v.c[0], c.c0, 1e-4) << c.formula;
        EXPECT_NEAR(v.c[1], c.c1, 1e-4) << c.formula;
        EXPECT_EQ(v.c[2], 0.0F) << c.formula;
    }
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"公式中荷载名称不规范!请修正!"});
}

// ---- The choice

TEST(FormulaChoice, ApplicableAndMarked) {
    const struct {
        const char* what;
        std::vector<int> nodeKeys, lineKeys;
        const char* formula;
        int markedAsRead;
        int applicable, marked;
    } cases[] = {
        {"only additional loads", {101, 102}, {}, "附加基本组合:1.20*恒+1.40*活", 0, 1, 1},
        {"with a QOL load, marked as read",
         {101, 401},
         {},
         "附加基本组合:1.20*恒+1.40*活",
         0,
         1,
         0},
        {"with a QOL load, marked as read",
         {101, 401},
         {},
         "附加基本组合:1.20*恒+1.40*活",
         1,
         1,
         1},
        {"a QOL line load does not unmark", {101}, {401}, "附加基本组合:1.20*恒+1.40*活", 0, 1, 1},
        {"no additional load", {401, 402}, {}, "附加基本组合:1.20*恒+1.40*活", 0, 0, 0},
        {"dead and live", {401, 402}, {}, "QOL基本组合:1.20*恒+1.40*活", 0, 1, 0},
        {"from line loads", {}, {401, 402}, "QOL基本组合:1.20*恒+1.40*活", 0, 1, 0},
        {"another source's live load", {401, 502}, {}, "QOL基本组合:1.20*恒+1.40*活", 0, 0, 0},
        {"dead alone never", {401, 402}, {}, "QOL基本组合:1.35*恒", 0, 0, 0},
        {"wind only of kind 4", {401, 402, 404}, {}, "QOL基本组合:1.20*恒+1.40*风y", 0, 0, 0},
        {"wind only of kind 4",
         {401, 402, 404},
         {},
         "QOL基本组合:1.20*恒+1.40*活+0.84*风y",
         0,
         0,
         0},
        {"wind of kind 3", {401, 403}, {}, "QOL基本组合:1.20*恒+1.40*风y", 0, 1, 0},
        {"seismic",
         {401, 402, 405},
         {},
         "QOL基本组合:1.20*(恒+0.50*活)+1.30*地x+0.50*竖地",
         0,
         1,
         0},
        {"dead and earthquake never", {401, 405}, {}, "QOL基本组合:1.20*恒+1.30*地x", 0, 0, 0},
        {"crane of kind 8",
         {501, 502, 503, 505, 508},
         {},
         "QX基本组合:1.20*(恒+0.50*活+0.50*吊1)+0.20*1.40*风x+1.30*地x+0.50*竖地",
         0,
         1,
         0},
        {"three groups without live never",
         {501, 503, 508},
         {},
         "QX基本组合:1.20*恒+1.40*风x+0.70*1.40*吊1",
         0,
         0,
         0},
        {"masonry", {301, 302}, {}, "砖混基本组合:1.20*恒+1.40*活", 0, 1, 0},
        {"no source: keys below 100", {1, 2}, {}, "基本组合:1.20*恒+1.40*活", 0, 1, 0},
    };
    for (const auto& c : cases) {
        CNodeLoadData store;
        CLineLoadData lines;
        for (int key : c.nodeKeys)
            store.UpdateLoad(key / 100, key % 100, 1, 0, 0, 0, 0, 1);
        for (int key : c.lineKeys)
            lines.SetLoad(key / 100, key % 100, 1, 0, 0, 1);
        auto f = std::make_unique<CComFormula>();
        f->formulaText = c.formula;
        f->marked = c.markedAsRead;
        f->applicable = 1 - c.applicable; // the choice sets it anew
        store.AppendFormula(std::move(f));
        store.ChooseFormulas(lines);
        EXPECT_EQ(store.Formula(0)->applicable, c.applicable) << c.what << ": " << c.formula;
        EXPECT_EQ(store.Formula(0)->marked, c.marked) << c.what << ": " << c.formula;
        EXPECT_EQ(store.GetApplicableCount(), c.applicable) << c.what;
    }
}

TEST(FormulaChoice, AccessorsOfTheApplicableList) {
    CNodeLoadData store;
    store.UpdateLoad(4, 1, 1, 0, 0, 0, 0, 1);
    store.UpdateLoad(4, 2, 1, 0, 0, 0, 0, 1);
    for (const char* text :
         {"QOL基本组合:1.35*恒", "QOL基本组合:1.35*恒+0.70*1.40*活", "QX基本组合:1.20*恒+1.40*活",
          "QOL基本组合:1.20*(恒+0.50*活)+1.30*地x+0.50*竖地", "QOL基本组合:1.20*(恒+0.50*活)"}) {
        auto f = std::make_unique<CComFormula>();
        f->formulaText = text;
        store.AppendFormula(std::move(f));
    }
    store.Formula(4)->marked = 1;
    store.ChooseFormulas(CLineLoadData{});
    ASSERT_EQ(store.GetApplicableCount(), 2);
    EXPECT_EQ(store.GetApplicableIndex(1), 1);
    EXPECT_EQ(store.GetApplicableIndex(2), 4);
    EXPECT_EQ(store.GetBriefText(1), "QOL基本:恒+活");
    EXPECT_EQ(store.GetBriefText(2), "QOL基本:(恒+活)");
    int positions[2] = {};
    ASSERT_EQ(store.GetMarkedPositions(positions), 1);
    EXPECT_EQ(positions[0], 2);
    for (int i : {0, 3, -1}) {
        EXPECT_EQ(store.GetBriefText(i), "") << i;
        EXPECT_EQ(store.GetApplicableText(i), "") << i;
        EXPECT_EQ(store.GetApplicableIndex(i), 0) << i;
    }
}

TEST(FormulaChoice, MoreThanAThousandApplicableAreSaidAndLeftOut) {
    CNodeLoadData store;
    store.UpdateLoad(4, 1, 1, 0, 0, 0, 0, 1);
    store.UpdateLoad(4, 2, 1, 0, 0, 0, 0, 1);
    for (int k = 0; k < 1003; ++k) {
        auto f = std::make_unique<CComFormula>();
        f->formulaText = "QOL基本组合:1.20*恒+1.40*活";
        store.AppendFormula(std::move(f));
    }
    MessageBoxes boxes;
    store.ChooseFormulas(CLineLoadData{});
    EXPECT_EQ(store.GetApplicableCount(), 1000);
    EXPECT_EQ(store.GetApplicableIndex(1000), 999);
    EXPECT_EQ(store.GetApplicableText(1001), "");
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"适用的荷载组合公式有1003个,只取前1000个!"});
}
