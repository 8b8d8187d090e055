// Files that make the module crash, hang or design with damaged numbers unless it guards against
// them: a store that cannot be saved at unload (a folder in its place) is reported with its name
// and cause while the dialogs exist; a section far beyond physical sizes is refused when the
// results are read, naming the beam, before any count made from it sizes a loop; NaN, infinite
// and huge result values stop the design with the file, array or record and element named;
// results over the records' capacity are refused once for the session and nothing is written;
// results with nothing to design are refused, and no bars of a model designed before reach the
// next model's files.
#include "userfiles.h"

#include "derivefixture.h"
#include "gridmodel.h"
#include "resultsfixture.h"

#include <fstream>
#include <limits>
#include <map>
#include <utility>

namespace {

using userfiles::Case;
namespace fs = std::filesystem;
using nlohmann::json;

const char* const kReopenScript = "load\nstart\ncommand 012\ncommand RETURNMAIN\nunload\n";
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
// The sheet of the beam on axis A asked for on the reopened plan.
const char* const kSheet = "load\nstart\ncommand 012\nactivate Fbpf.T\npick 3000 0\nesc\n"
                           "command LMBREDRAW\ncommand RETURNMAIN\nunload\n";

// The demo's results, with f applied to their description, written into dir.
std::function<void(const fs::path&)> Results(std::function<void(json&)> f) {
    return [f = std::move(f)](const fs::path& dir) {
        const fs::path demo = testpaths::SourceDir() / "examples/demo";
        std::ifstream in(demo / "results-beamtable.json");
        json description = fixtures::DeriveFromDescription(json::parse(in), demo);
        f(description);
        fixtures::WriteResults(description, dir);
    };
}

class CrashAndHang : public userfiles::DemoCopies {};

TEST_F(CrashAndHang, EachIsRefusedWithItsCause) {
    const std::vector<Case> cases = {
        {"a folder in the store's place",
         userfiles::FolderInPlaceOf("fbeam.gj"),
         kReopenScript,
         {{"Fbpf.T", "Fbpf.T"}, {"FBEAM_DAT.DATA", "FBEAM_DAT.DATA"}},
         {"标注文件\".//"
          "fbeam.gj\"不能写入(系统拒绝读写(没有权限、磁盘已满或不是普通文件)，错误号13)",
          "could not write fbeam.gj: Is a directory"},
         1},
        {"a web height of -3e38 m",
         Results([](json& d) { d["arrays"]["BEE"]["rows"][0][1] = -3e38; }),
         kSheet,
         {{"Fbpf.T", "Fbpf.T"}, {"fbeam.gj", "fbeam.gj"}, {"FBEAM_DAT.DATA", "FBEAM_DAT.DATA"}},
         {"梁组1的单元1截面1尺寸 BEE(1,2)=-3e+38米不在[0,100]内,不能读入分析结果",
          "cannot go on without \"EF_DATA.ef\""},
         1},
        {"a negative width",
         Results([](json& d) { d["arrays"]["BEE"]["rows"][0][0] = -0.5; }),
         kReopenScript,
         {{"Fbpf.T", "Fbpf.T"}, {"fbeam.gj", "fbeam.gj"}},
         {"截面1尺寸 BEE(1,1)=-0.5米不在[0,100]内"},
         1},
        {"a NaN flange",
         Results([](json& d) { d["arrays"]["BEE"]["rows"][0][3] = kNaN; }),
         kReopenScript,
         {{"Fbpf.T", "Fbpf.T"}, {"fbeam.gj", "fbeam.gj"}},
         {"截面1尺寸 BEE(1,4)=nan米不在[0,100]内"},
         1},
    };
    RunCases(cases);
}

// ---- Damaged numbers: every value the design reads is finite and of a foundation's size, or the
// design stops, naming the file, the array or record and the element, before anything is drawn
// or stored.

const char* const kAnnotate = "load\nstart\ncommand DRAWFBGJBZ\ncommand RETURNMAIN\nunload\n";

// The demo's results with f applied, the beam table chosen as their source.
std::function<void(const fs::path&)> FromTable(std::function<void(json&)> f) {
    return [f = std::move(f)](const fs::path& dir) {
        Results(f)(dir);
        std::ofstream(dir / "JZBZ_DAT.STA") << " 2\n 0.0\n 0.0\n";
    };
}

class DamagedNumbers : public userfiles::DemoCopies {};

TEST_F(DamagedNumbers, AreRefusedBeforeAnythingIsDrawnOrStored) {
    const std::vector<userfiles::Kept> kept = {
        {"Fbpf.T", "Fbpf.T"}, {"fbeam.gj", "fbeam.gj"}, {"FBEAM_DAT.DATA", "FBEAM_DAT.DATA"}};
    auto block = [](int row, int column, double v) {
        return [=](json& d) { d["arrays"]["A_5"]["blocks"][0][row - 1][column - 1] = v; };
    };
    const std::vector<Case> cases = {
        {"a NaN end moment",
         Results(block(3, 1, kNaN)),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组A_5单元1第3行第1列=nan不合理,不能配筋!"},
         1},
        {"an infinite mid-span moment",
         Results(block(7, 2, -kInf)),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组A_5单元1第7行第2列=-inf不合理,不能配筋!"},
         1},
        {"a NaN shear",
         Results(block(1, 3, kNaN)),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组A_5单元1第1行第3列=nan不合理"},
         1},
        {"a huge end moment",
         Results(block(11, 1, 1e30)),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组A_5单元1第11行第1列=1e+30不合理"},
         1},
        {"a NaN required area",
         Results([](json& d) { d["arrays"]["AG"]["rows"][1][4] = kNaN; }),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组AG单元2第1行第5列=nan不合理"},
         1},
        {"a NaN required area in the beam table",
         FromTable([](json& d) { d["beams"][0]["F5"] = kNaN; }),
         kAnnotate,
         kept,
         {"BEAMEF.ZJ 第1段 F5=nan 不是合理的数,不能配筋!"},
         1},
        {"a NaN shear in the beam table",
         FromTable([](json& d) { d["beams"][2]["F9"] = kNaN; }),
         kAnnotate,
         kept,
         {"BEAMEF.ZJ 第3段 F9=nan 不是合理的数"},
         1},
        {"an infinite end in the beam table",
         FromTable([](json& d) { d["beams"][1]["x2"] = kInf; }),
         kAnnotate,
         kept,
         {"BEAMEF.ZJ 第2段 x2=inf 不是合理的数"},
         1},
    };
    RunCases(cases);
}

// Integers the design takes as sizes, kinds, links and numbers: one out of its range stops the
// design, naming the array, the element, node or row and the value, before anything is drawn
// or stored (a support 5 km wide would zero both face moments; a garbage kind would break the
// link to the next element).
TEST_F(DamagedNumbers, IntegersOutOfRangeStopTheDesign) {
    const std::vector<userfiles::Kept> kept = {
        {"Fbpf.T", "Fbpf.T"}, {"fbeam.gj", "fbeam.gj"}, {"FBEAM_DAT.DATA", "FBEAM_DAT.DATA"}};
    auto cell = [](const char* array, int row, int column, long long v) {
        return Results([=](json& d) { d["arrays"][array]["rows"][row][column] = v; });
    };
    const std::vector<Case> cases = {
        {"a support 5 km wide",
         cell("NZ", 0, 6, 5000000),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组NZ柱类型1第7列=5000000不在[0,100000]内,不能配筋!"},
         1},
        {"a negative support depth",
         cell("NZ", 0, 7, -1),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组NZ柱类型1第8列=-1不在[0,100000]内"},
         1},
        {"a garbage element kind",
         cell("LTYPE", 0, 1, 77),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组LTYPE单元1第2列=77不在[1,4]内,不能配筋!"},
         1},
        {"a column type past the types",
         cell("LZ", 0, 0, 99),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组LZ节点1第1列=99不在[0,"},
         1},
        {"a column turned by 1e9 degrees",
         cell("LZ", 0, 3, 1000000000),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组LZ节点1第4列=1000000000不在[-360,360]内"},
         1},
        {"a node's element past the elements",
         cell("JBEM", 0, 0, 9999),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组JBEM节点1第1列=9999不在[0,"},
         1},
        {"a section number past the sections",
         cell("IBEM1", 0, 3, 999),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组IBEM1单元1第4列=999不在[1,"},
         1},
        {"an axis past the axes",
         cell("IBEM1", 0, 4, 999),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组IBEM1单元1第5列=999不在["},
         1},
        {"an element direction of 1e6",
         cell("IBEM1", 0, 0, 1000000),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组IBEM1单元1第1列=1000000不在[-3600,3600]内"},
         1},
        {"an offset of 5 km",
         Results([](json& d) {
             for (auto& v : d["arrays"]["LWT"]["values"])
                 v = 5000000;
         }),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组LWT单元1第1列=5000000不在[-100000,100000]内"},
         1},
    };
    RunCases(cases);
}

// Results refused at the reopening, whichever their source: the session ends there with status 1,
// naming the file and the cause, so that no sheet of bar-less beams is drawn and neither the store
// (its records would name the beams without the prefix) nor the layout is saved.
TEST_F(DamagedNumbers, RefusedResultsDrawNoSheetAndSaveNothing) {
    const std::vector<userfiles::Kept> kept = {{"施工图/detail.T", "施工图/detail.T"},
                                               {"fbeam.gj", "fbeam.gj"},
                                               {"Fbpf.T", "Fbpf.T"},
                                               {"FBEAM_DAT.DATA", "FBEAM_DAT.DATA"}};
    const char* const noTable = "cannot go on without \"BEAMEF.ZJ\"";
    const char* const noStore = "cannot go on without \"EF_DATA.ef\"";
    const char* const noSheet = "不画立剖面图";
    const std::vector<Case> cases = {
        {"a NaN required area in the beam table",
         FromTable([](json& d) { d["beams"][0]["F5"] = kNaN; }),
         kSheet,
         kept,
         {"BEAMEF.ZJ 第1段 F5=nan 不是合理的数,不能配筋!", noTable},
         1,
         {noSheet}},
        {"a beam table cut short",
         [](const fs::path& dir) {
             FromTable([](json&) {})(dir);
             fs::resize_file(dir / "BEAMEF.ZJ", fs::file_size(dir / "BEAMEF.ZJ") / 2);
         },
         kSheet,
         kept,
         {"BEAMEF.ZJ 记录数", noTable},
         1,
         {noSheet}},
        {"a beam table chosen but gone",
         [](const fs::path& dir) {
             FromTable([](json&) {})(dir);
             fs::remove(dir / "BEAMEF.ZJ");
         },
         kSheet,
         kept,
         {"BEAMEF.ZJ 不能打开", noTable},
         1,
         {noSheet}},
        {"a NaN end moment in the results",
         Results([](json& d) { d["arrays"]["A_5"]["blocks"][0][2][0] = kNaN; }),
         kSheet,
         kept,
         {"EF_DATA.ef 数组A_5单元1第3行第1列=nan不合理,不能配筋!", noStore},
         1,
         {noSheet}},
        {"results cut short",
         [](const fs::path& dir) {
             std::string ef = demorun::Slurp(dir / "EF_DATA.ef");
             std::ofstream(dir / "EF_DATA.ef", std::ios::binary | std::ios::trunc)
                 << ef.substr(0, ef.size() / 3);
         },
         kSheet,
         kept,
         {"读 EF_DATA.ef 的 IBEM1 失败", noStore},
         1,
         {noSheet}},
    };
    RunCases(cases);
}

// The files of the folder and their hashes, orva's script and output left out.
std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(entry.path(), dir).string();
        if (entry.is_regular_file() && name != "out" && name != "err" && name != "script.orva")
            files[name] = userfiles::Hash(entry.path());
    }
    return files;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A grid of 42 x 42 bays of 6 m (columns at every node, foundation beams on every axis both ways)
// has 2 * 42 * 43 = 3612 analysis elements, over the 3500 the records hold; its results (derived at
// 150 kPa, beam table too) are refused for the whole session: the message naming the count and
// the capacity once, at start-up; the later commands refuse quietly; no plan, store or state file
// is written, and the result and model files stay as they were. A session whose design could not
// read its results ends with status 1.
TEST(OverCapacity, TheResultsAreRefusedOnceAndNothingIsWritten) {
    const TempFolder grid;
    {
        std::ofstream(grid.Path() / "foundation.json") << testmodels::Grid(42).dump();
        std::ofstream(grid.Path() / "results.json")
            << R"({"derive": {"model": "foundation.json", "pressure": 150, "beamTable": true}})";
        const std::string fixture = (testpaths::BinDir() / "orva-fixture").string();
        for (const char* what : {"model foundation.json", "results results.json"}) {
            const std::string w = what;
            const std::string cmd = "cd " + grid.Path().string() + " && " + fixture + " " +
                                    w.substr(0, w.find(' ')) + " " + w.substr(w.find(' ') + 1) +
                                    " . >/dev/null";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
    }
    const std::string told = rt::GbkToUtf8("分析单元数 NB_=3612 超过容量 3500,不能读入分析结果!");
    const std::string capacity = rt::GbkToUtf8("超过容量");
    struct Session {
        const char* what;
        const char* script;
        int status;
    };
    const std::string start = "load\ndialog 2009 ok\nstart\nplan\n";
    const std::vector<Session> sessions = {
        {"the plan drawn and left", "command RETURNMAIN\nunload\n", 0},
        {"the annotation", "command DRAWFBGJBZ\ncommand RETURNMAIN\nunload\n", 1},
        {"the detail sheet", "pick 3000 0\nesc\ncommand LMBREDRAW\ncommand RETURNMAIN\nunload\n",
         0},
        {"the plan reopened", "command 012\ncommand RETURNMAIN\nunload\n", 1},
        {"the design statement", "design 12\n", 1},
    };
    for (const Session& s : sessions) {
        SCOPED_TRACE(s.what);
        const TempFolder copy;
        fs::copy(grid.Path(), copy.Path(), fs::copy_options::recursive);
        const auto before = Files(copy.Path());
        const int status =
            userfiles::DemoCopies::RunIn(copy.Path(), rt::GbkToUtf8(start + s.script));
        const std::string out =
            demorun::Slurp(copy.Path() / "out") + demorun::Slurp(copy.Path() / "err");
        EXPECT_EQ(status, s.status) << out;
        // Said once by the module (standard error's summary quotes its warnings again).
        const std::string shown = demorun::Slurp(copy.Path() / "out");
        EXPECT_EQ(Count(shown, told), 1U) << out;
        EXPECT_EQ(Count(shown, capacity), 1U) << out;
        EXPECT_EQ(out.find(rt::GbkToUtf8("不画立剖面图")), std::string::npos) << out;
        EXPECT_EQ(Files(copy.Path()), before) << out;
    }
}

// Results with nothing to design (MWT_ 0) for a model read after the demo was designed and
// annotated in the same session: the design says so once, and none of the demo's bars reaches a
// plan, sheet, beam layout or store of the second model, whichever command asks for them.
TEST(NothingToDesign, NoBarsOfTheModelBeforeReachTheNextOnes) {
    const TempFolder demo;
    const fs::path other = demo.Path() / "other";
    {
        const std::string fixture = (testpaths::BinDir() / "orva-fixture").string();
        const fs::path examples = testpaths::SourceDir() / "examples/demo";
        const std::string cmd = fixture + " model " + (examples / "foundation.json").string() +
                                " " + demo.Path().string() + " >/dev/null && " + fixture +
                                " results " + (examples / "results.json").string() + " " +
                                demo.Path().string() + " >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        fs::create_directory(other);
        fs::copy_file(demo.Path() / "zqdat.zq", other / "zqdat.zq");
        std::ifstream in(examples / "results.json");
        json description = fixtures::DeriveFromDescription(json::parse(in), examples);
        description["scalars"]["MWT_"] = 0;
        fixtures::WriteResults(description, other);
    }
    const std::string told = rt::GbkToUtf8("EF_DATA.ef 中没有要配筋的基础梁(MWT_=0),不能配筋!");
    struct Session {
        const char* what;
        const char* script; // after the demo's annotation and the start-up in "other"
        int status;
        const char* said;
    };
    const std::vector<Session> sessions = {
        {"the annotation and the leave", "command DRAWFBGJBZ\ncommand RETURNMAIN\n", 0, ""},
        // The sheet's answers stay unused: the sheet asks for none of them.
        {"the plan reopened and a detail sheet asked for",
         "command 012\nactivate Fbpf.T\npick 3000 0\nesc\n"
         "dialog 2012 ok 1025=50 1026=20 1028=0\nfile 施工图/user.T\ncommand LMBREDRAW\n"
         "command RETURNMAIN\n",
         1, "没有基础梁的配筋结果(计算结果没有读入)，不画立剖面图"},
        {"the table editor",
         "command DRAWFBGJBZ\nactivate Fbpf.T\npick 3000 0\nesc\ncommand FBEDITGJ\n"
         "command RETURNMAIN\n",
         0, "图上没有连续梁"},
        {"the design statement", "design 12\n", 0, "design: mode 12, cancel 1"},
        {"the crack drawing", "command DRAWFBGJBZ\ncommand LIEFENGYS\ncommand RETURNMAIN\n", 0,
         "没有基础梁的配筋结果(计算结果没有读入)，不画裂缝宽度图"},
    };
    for (const Session& s : sessions) {
        SCOPED_TRACE(s.what);
        const TempFolder copy;
        fs::copy(demo.Path(), copy.Path(), fs::copy_options::recursive);
        const fs::path second = copy.Path() / "other";
        const auto before = Files(second);
        const std::string script =
            std::string("load\nstart\nplan\ncommand DRAWFBGJBZ\ncommand RETURNMAIN\ncd other\n"
                        "start\nplan\n") +
            s.script + "unload\n";
        const int status = userfiles::DemoCopies::RunIn(copy.Path(), rt::GbkToUtf8(script));
        const std::string out =
            demorun::Slurp(copy.Path() / "out") + demorun::Slurp(copy.Path() / "err");
        EXPECT_EQ(status, s.status) << out;
        // Said once by the module (standard error's summary quotes its warnings again).
        EXPECT_EQ(Count(demorun::Slurp(copy.Path() / "out"), told), 1U) << out;
        EXPECT_NE(out.find(rt::GbkToUtf8(s.said)), std::string::npos) << out;
        // The demo was annotated and its store saved in its own folder.
        ASSERT_NE(demorun::Slurp(copy.Path() / "fbeam.gj").find("JZL1"), std::string::npos);
        // The second model's folder: its own files as they were, the plan drawn by the suite and
        // the drawing parameters; no store, beam layout or sheet, and no text of the demo's beams.
        auto after = Files(second);
        for (const auto& [name, hash] : before)
            EXPECT_EQ(after[name], hash) << name;
        for (const auto& [name, hash] : after) {
            if (before.count(name) != 0)
                continue;
            EXPECT_TRUE(name == "Fbpf.T" || name == "LPINGFA.TMP" || name == "zqsgt.par") << name;
            EXPECT_EQ(demorun::Slurp(second / name).find("JZL1"), std::string::npos) << name;
        }
    }
}

} // namespace
