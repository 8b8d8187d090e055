// Results that do not fit the model, over copies of the demo's folder: a beam table that leaves
// elements without forces, the results of another model (both ways round), supports as wide as
// their elements, design factors no designer means (in the dialog and in "zqsgt.par") and a store
// that cannot take the parameters written back. Each is refused with the file, the element or the
// field named, before the plan, the store or the sheet is saved over, and the session ends with
// status 1; a damaged factor of "zqsgt.par" is named and the default taken.
#include "userfiles.h"

#include "derivefixture.h"
#include "resultsfixture.h"
#include "rt/strcat.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

namespace {

using userfiles::Case;
namespace fs = std::filesystem;
using nlohmann::json;

const char* const kDrawAnnotations =
    "load\nstart\ncommand DRAWFBGJBZ\ncommand RETURNMAIN\nunload\n";
const char* const kNoTable = "cannot go on without \"BEAMEF.ZJ\"";
const char* const kNoStore = "cannot go on without \"EF_DATA.ef\"";

// The user's plan, annotation store, beam layout and sheet: none may change on a refusal.
const std::vector<userfiles::Kept> kKept = {{"Fbpf.T", "Fbpf.T"},
                                            {"fbeam.gj", "fbeam.gj"},
                                            {"FBEAM_DAT.DATA", "FBEAM_DAT.DATA"},
                                            {"施工图/detail.T", "施工图/detail.T"}};

json DemoModel() {
    std::ifstream in(testpaths::SourceDir() / "examples/demo/foundation.json");
    return json::parse(in);
}

// The demo's model cut to its first foundation beam (nodes 1 and 2 on axis A).
json OneBeamModel() {
    json model = DemoModel();
    model["fbeams"] = json::array({model["fbeams"][0]});
    return model;
}

// The demo's derived results (with the beam table) of `model`, f applied, written into dir.
void WriteDerived(const json& model, const fs::path& dir, const std::function<void(json&)>& f) {
    fixtures::DeriveOptions options;
    options.beamTable = true;
    json d = fixtures::DeriveResults(model, options);
    if (f)
        f(d);
    fixtures::WriteResults(d, dir);
}

// The results of the demo's model with f applied, the store chosen as their source.
std::function<void(const fs::path&)> StoreResults(std::function<void(json&)> f) {
    return [f = std::move(f)](const fs::path& dir) {
        WriteDerived(DemoModel(), dir, f);
        std::ofstream(dir / "JZBZ_DAT.STA") << " 1\n 0.0\n 0.0\n";
    };
}

// The demo's beam table, chosen as the source, with `damage` applied to its bytes.
std::function<void(const fs::path&)> Table(std::function<void(std::string&)> damage) {
    return [damage = std::move(damage)](const fs::path& dir) {
        WriteDerived(DemoModel(), dir, nullptr);
        std::ofstream(dir / "JZBZ_DAT.STA") << " 2\n 0.0\n 0.0\n";
        std::string bytes = demorun::Slurp(dir / "BEAMEF.ZJ");
        damage(bytes);
        std::ofstream(dir / "BEAMEF.ZJ", std::ios::binary | std::ios::trunc) << bytes;
    };
}

void PutWord(std::string& bytes, std::size_t at, std::int32_t v) {
    std::memcpy(bytes.data() + at, &v, sizeof v);
}
void PutReal(std::string& bytes, std::size_t at, float v) {
    std::memcpy(bytes.data() + at, &v, sizeof v);
}
float RealAt(const std::string& bytes, std::size_t at) {
    float v = 0.0F;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

// The demo's beam table holds one record per element, 88 bytes each after the count's record.
constexpr std::int32_t kDemoElements = 26;

class UnfitResults : public userfiles::DemoCopies {};

TEST_F(UnfitResults, ABeamTableThatLeavesElementsWithoutForcesIsRefused) {
    const std::vector<Case> cases = {
        {"a count of 0",
         Table([](std::string& b) { PutWord(b, 0, 0); }),
         kDrawAnnotations,
         kKept,
         {"BEAMEF.ZJ 中没有单元1的内力(记录数 0,模型有 26 个单元),不能配筋!", kNoTable},
         1},
        {"a count of -1",
         Table([](std::string& b) { PutWord(b, 0, -1); }),
         kDrawAnnotations,
         kKept,
         {"BEAMEF.ZJ 中没有单元1的内力(记录数 -1,", kNoTable},
         1},
        {"a table of zeros",
         Table([](std::string& b) { b.assign(b.size(), '\0'); }),
         kDrawAnnotations,
         kKept,
         {"BEAMEF.ZJ 中没有单元1的内力(记录数 0,", kNoTable},
         1},
        {"a table short by its last record",
         Table([](std::string& b) {
             ASSERT_EQ(b.size(), 88U * (kDemoElements + 1));
             PutWord(b, 0, kDemoElements - 1);
             b.resize(std::size_t{88} * kDemoElements);
         }),
         kDrawAnnotations,
         kKept,
         {"BEAMEF.ZJ 中没有单元26的内力(记录数 25,模型有 26 个单元),不能配筋!", kNoTable},
         1},
        {"a count of half the elements",
         Table([](std::string& b) {
             ASSERT_EQ(b.size(), 88U * (kDemoElements + 1));
             PutWord(b, 0, kDemoElements / 2);
         }),
         kDrawAnnotations,
         kKept,
         {"的内力(记录数 13,模型有 26 个单元),不能配筋!", kNoTable},
         1},
    };
    RunCases(cases);
}

// The model of `model` written over the demo's (its results stay).
std::function<void(const fs::path&)> ModelOnly(std::function<json()> model) {
    return [model = std::move(model)](const fs::path& dir) {
        std::ofstream(dir / "changed.json") << model().dump();
        const std::string cmd = (testpaths::BinDir() / "orva-fixture").string() + " model " +
                                (dir / "changed.json").string() + " " + dir.string() +
                                " >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    };
}

TEST_F(UnfitResults, TheResultsOfAnotherModelAreRefused) {
    const std::string fixture = (testpaths::BinDir() / "orva-fixture").string();
    const std::vector<Case> cases = {
        // A beam between two nodes the results have (1 at A/1, 6 at B/2), added after them.
        {"a beam added between existing nodes",
         ModelOnly([] {
             json m = DemoModel();
             m["fbeams"].push_back({{"section", 1}, {"i", 1}, {"j", 6}, {"axis", 5}, {"extra", 0}});
             return m;
         }),
         kDrawAnnotations,
         kKept,
         {"(节点1到6)上没有 EF_DATA.ef 单元,结果不属于本模型!", kNoStore},
         1},
        // Results derived without beam 26 (axis 4, C to D), whose ends other beams hold.
        {"results without one beam of the model",
         [](const fs::path& dir) {
             json m = DemoModel();
             m["fbeams"].erase(25);
             WriteDerived(m, dir, nullptr);
         },
         kDrawAnnotations,
         kKept,
         {"(节点12到16)上没有 EF_DATA.ef 单元,结果不属于本模型!", kNoStore},
         1},
        {"a column removed",
         ModelOnly([] {
             json m = DemoModel();
             for (std::size_t c = 0; c < m["columns"].size(); ++c)
                 if (m["columns"][c]["node"] == 16) {
                     m["columns"].erase(c);
                     break;
                 }
             return m;
         }),
         kDrawAnnotations,
         kKept,
         {"有柱,zqdat.zq 此处没有柱,结果不属于本模型!", kNoStore},
         1},
        // A file of zeros, as a writer that stopped leaves it, reads as a model without nodes:
        // refused, and nothing of the user's is deleted at the leave.
        {"a model file of zeros",
         [](const fs::path& dir) {
             const auto size = fs::file_size(dir / "zqdat.zq");
             std::ofstream(dir / "zqdat.zq", std::ios::binary | std::ios::trunc)
                 << std::string(size, '\0');
         },
         kDrawAnnotations,
         kKept,
         {"模型文件zqdat.zq不能读入：模型中没有节点"},
         1},
        {"the demo's model with a one-beam model's results",
         [](const fs::path& dir) { WriteDerived(OneBeamModel(), dir, nullptr); },
         kDrawAnnotations,
         kKept,
         {"zqdat.zq 基础梁2的节点3不是 EF_DATA.ef 单元的端点,结果不属于本模型!", kNoStore,
          "not those of the model in \"zqdat.zq\""},
         1},
        {"a one-beam model with the demo's results",
         [fixture](const fs::path& dir) {
             std::ofstream(dir / "one.json") << OneBeamModel().dump();
             const std::string cmd = fixture + " model " + (dir / "one.json").string() + " " +
                                     dir.string() + " >/dev/null";
             ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
         },
         kDrawAnnotations,
         kKept,
         {"EF_DATA.ef 单元2(节点2到3)不在 zqdat.zq 的基础梁上,结果不属于本模型!", kNoStore},
         1},
    };
    RunCases(cases);
}

// Column type 1 (500 x 500) stands at both ends of A's first element, 6000 mm long.
TEST_F(UnfitResults, SupportsWhoseFacesCrossAreRefused) {
    auto width = [](int w) {
        return StoreResults([w](json& d) { d["arrays"]["NZ"]["rows"][0][6] = w; });
    };
    const std::vector<Case> cases = {
        {"a support as wide as the element",
         width(6000),
         kDrawAnnotations,
         kKept,
         // The half widths, 3000 + 3000, reach the element's length.
         {"单元1两端支座宽6000和6000mm,两支座边相交(单元长6000mm),不能配筋!", kNoStore,
          "faces cross"},
         1},
        {"a support twice as wide",
         width(12000),
         kDrawAnnotations,
         kKept,
         {"单元1两端支座宽12000和12000mm,两支座边相交", kNoStore},
         1},
        // Just inside: the faces 1 mm apart leave the design as it was.
        {"a support 1 mm narrower", width(5999), kDrawAnnotations, {}, {}, 0, {"两支座边相交"}},
    };
    RunCases(cases);
}

// The ranged values of the rebar page (2015): 1008 stirrup spacing, 1009 and 1010 the flange
// bars' diameter and spacing, 1013 merge, 1014 mid-span, 1015 support, 1016 stirrup factor.
struct Factor {
    const char* control;
    const char* field;  // its name in a damaged "zqsgt.par"
    std::size_t offset; // its bytes in "zqsgt.par" (two page flags, the version, then the
                        // members in order: three values, two switches, the factors)
    const char* range;
    float lo, hi;
    float fallback; // the field's default, which the demo's file also holds
};
const Factor kFactors[] = {
    {"1008", "箍筋间距", 12, "50 和 500", 50.0F, 500.0F, 200.0F},
    {"1009", "翼缘分布筋直径", 16, "6 和 36", 6.0F, 36.0F, 10.0F},
    {"1010", "翼缘分布筋间距", 20, "50 和 300", 50.0F, 300.0F, 200.0F},
    {"1016", "箍筋放大系数", 32, "1 和 2", 1.0F, 2.0F, 1.0F},
    {"1014", "跨中筋放大系数", 36, "1 和 2", 1.0F, 2.0F, 1.0F},
    {"1015", "支座筋放大系数", 40, "1 和 2", 1.0F, 2.0F, 1.0F},
    {"1013", "跨间归并系数", 44, "0.05 和 0.5", 0.05F, 0.5F, 0.2F},
};
const char* const kBadFactors[] = {"0", "-1", "1e9"};

TEST_F(UnfitResults, FactorsNoDesignerMeansStayInTheDialog) {
    std::vector<std::string> scripts, messages;
    for (const Factor& f : kFactors) {
        for (const char* v : kBadFactors) {
            scripts.push_back(rt::StrCat("load\nstart\ndialog 2017 ok 2015:", f.control, "=", v,
                                         "\ncommand FBPARA\nunload\n"));
            messages.push_back(rt::StrCat("请输入一个介于 ", f.range, " 之间的数。"));
        }
    }
    std::vector<Case> cases;
    for (std::size_t i = 0; i < scripts.size(); ++i)
        cases.push_back({scripts[i].c_str(),
                         nullptr,
                         scripts[i],
                         {{"zqsgt.par", "zqsgt.par"}, {"Fbpf.T", "Fbpf.T"}},
                         {messages[i].c_str(), "dialog 2017 stays open"},
                         1});
    RunCases(cases);
}

// A value of "zqsgt.par" out of its range (0, which older pages saved for the default, negative,
// huge, not a number, or the next value past either end) takes that field's default and is named
// once, counted among the module's warnings; every other field keeps the file's value, the
// selection of bars by the allowed crack width of 0.3 mm included: the design is the clean
// file's, record for record, as the demo's file holds the defaults.
TEST_F(UnfitResults, FactorsNoDesignerMeansInTheParameterFileAreNamedAndTheDefaultTaken) {
    const std::string design = "load\nstart\ndesign 12\ndesigndump design.txt\nunload\n";
    std::string clean;
    {
        const TempFolder copy;
        fs::copy(DemoFolder(), copy.Path(), fs::copy_options::recursive);
        ASSERT_EQ(RunIn(copy.Path(), design), 0);
        clean = userfiles::Hash(copy.Path() / "design.txt");
        ASSERT_NE(clean, "missing");
        EXPECT_NE(demorun::Slurp(copy.Path() / "design.txt").find("WLIM 0.30\n"), std::string::npos)
            << "the demo's file selects bars by a crack width of 0.3 mm";
    }
    std::vector<std::string> names, messages;
    std::vector<std::function<void(const fs::path&)>> damage;
    for (const Factor& f : kFactors) {
        const float values[] = {0.0F,
                                -1.0F,
                                1e9F,
                                std::numeric_limits<float>::quiet_NaN(),
                                std::nextafter(f.lo, -INFINITY),
                                std::nextafter(f.hi, INFINITY)};
        for (const float value : values) {
            names.push_back(rt::StrCat(f.control, " = ", value, " in zqsgt.par"));
            messages.push_back(
                rt::StrCat(f.field, "为", value, "，不在", f.lo, "到", f.hi, "之间，取缺省值"));
            damage.push_back([f, value](const fs::path& dir) {
                std::string bytes = demorun::Slurp(dir / "zqsgt.par");
                ASSERT_GT(bytes.size(), f.offset + 4);
                ASSERT_EQ(RealAt(bytes, f.offset), f.fallback) << f.control;
                PutReal(bytes, f.offset, value);
                std::ofstream(dir / "zqsgt.par", std::ios::binary | std::ios::trunc) << bytes;
            });
        }
    }
    const auto sameDesign = [clean](const fs::path& dir) {
        EXPECT_EQ(userfiles::Hash(dir / "design.txt"), clean);
    };
    std::vector<Case> cases;
    for (std::size_t i = 0; i < names.size(); ++i)
        cases.push_back({names[i].c_str(),
                         damage[i],
                         design,
                         {},
                         {messages[i].c_str(), "orva: 1 warning from the module"},
                         0,
                         {"已损坏"},
                         sameDesign});
    RunCases(cases);
    // The file the design rewrites holds the default, and the user's other values.
    for (const Factor& f : kFactors) {
        SCOPED_TRACE(f.control);
        const TempFolder copy;
        fs::copy(DemoFolder(), copy.Path(), fs::copy_options::recursive);
        const std::string before = demorun::Slurp(copy.Path() / "zqsgt.par");
        std::string bytes = before;
        PutReal(bytes, f.offset, -1.0F);
        std::ofstream(copy.Path() / "zqsgt.par", std::ios::binary | std::ios::trunc) << bytes;
        ASSERT_EQ(RunIn(copy.Path(), kDrawAnnotations), 0);
        EXPECT_EQ(demorun::Slurp(copy.Path() / "zqsgt.par"), before);
    }
}

// "EF_DATA.ef" that cannot be written: the design's parameters cannot go back into it. As root,
// whom a read-only mode does not stop, orva runs as the unprivileged user "nobody" over a folder
// everyone may write, the store alone read-only.
TEST_F(UnfitResults, AStoreThatCannotTakeTheParametersBackIsRefused) {
    const TempFolder copy;
    fs::copy(DemoFolder(), copy.Path(), fs::copy_options::recursive);
    std::vector<std::string> before;
    before.reserve(kKept.size());
    for (const userfiles::Kept& k : kKept)
        before.push_back(userfiles::Hash(copy.Path() / rt::GbkToUtf8(k.before)));
    std::ofstream(copy.Path() / "script.orva", std::ios::binary) << kDrawAnnotations;
    const fs::perms readWrite = fs::perms::owner_read | fs::perms::owner_write |
                                fs::perms::group_read | fs::perms::group_write |
                                fs::perms::others_read | fs::perms::others_write;
    for (const auto& entry : fs::recursive_directory_iterator(copy.Path()))
        fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : readWrite);
    fs::permissions(copy.Path(), fs::perms::all);
    fs::permissions(copy.Path() / "EF_DATA.ef",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string asUser =
        ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const std::string cmd =
        asUser + "timeout 120 " + (testpaths::BinDir() / "orva").string() + " --workdir " +
        copy.Path().string() + " " + (copy.Path() / "script.orva").string() + " > " +
        (copy.Path() / "out").string() + " 2> " + (copy.Path() / "err").string();
    const int raw = std::system(cmd.c_str());
    const std::string out =
        demorun::Slurp(copy.Path() / "out") + demorun::Slurp(copy.Path() / "err");
    ASSERT_TRUE(WIFEXITED(raw)) << out;
    EXPECT_EQ(WEXITSTATUS(raw), 1) << out;
    for (const char* said : {"EF_DATA.ef 不能写入,配筋参数 LGJJJ_、IYZJ_ 不能写回,不能配筋!",
                             kNoStore, "could not be written back"})
        EXPECT_NE(out.find(rt::GbkToUtf8(said)), std::string::npos) << said << "\n" << out;
    for (std::size_t i = 0; i < kKept.size(); ++i)
        EXPECT_EQ(userfiles::Hash(copy.Path() / rt::GbkToUtf8(kKept[i].after)), before[i])
            << kKept[i].after << "\n"
            << out;
}

} // namespace
