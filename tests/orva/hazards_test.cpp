// Files that make the module crash, hang or design with damaged numbers unless it guards against
// them: a store that cannot be saved at unload (a folder in its place) is reported with its name
// and cause while the dialogs exist; a section far beyond physical sizes is refused when the
// results are read, naming the beam, before any count made from it sizes a loop; NaN, infinite
// and huge result values stop the design with the file, array or record and element named.
#include "userfiles.h"

#include "derivefixture.h"
#include "resultsfixture.h"

#include <fstream>
#include <limits>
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
          "fbeam.gj\"不能写入(系统拒绝读写(没有权限、磁盘已满或不是普通文件)，错误号13)"},
         0},
        {"a web height of -3e38 m",
         Results([](json& d) { d["arrays"]["BEE"]["rows"][0][1] = -3e38; }),
         kSheet,
         {{"Fbpf.T", "Fbpf.T"}, {"fbeam.gj", "fbeam.gj"}, {"FBEAM_DAT.DATA", "FBEAM_DAT.DATA"}},
         {"梁组1的单元1截面1尺寸 BEE(1,2)=-3e+38米不在[0,100]内,不能读入分析结果", "不画立剖面图"},
         0},
        {"a negative width",
         Results([](json& d) { d["arrays"]["BEE"]["rows"][0][0] = -0.5; }),
         kReopenScript,
         {{"Fbpf.T", "Fbpf.T"}, {"fbeam.gj", "fbeam.gj"}},
         {"截面1尺寸 BEE(1,1)=-0.5米不在[0,100]内"},
         0},
        {"a NaN flange",
         Results([](json& d) { d["arrays"]["BEE"]["rows"][0][3] = kNaN; }),
         kReopenScript,
         {{"Fbpf.T", "Fbpf.T"}, {"fbeam.gj", "fbeam.gj"}},
         {"截面1尺寸 BEE(1,4)=nan米不在[0,100]内"},
         0},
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
         0},
        {"an infinite mid-span moment",
         Results(block(7, 2, -kInf)),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组A_5单元1第7行第2列=-inf不合理,不能配筋!"},
         0},
        {"a NaN shear",
         Results(block(1, 3, kNaN)),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组A_5单元1第1行第3列=nan不合理"},
         0},
        {"a huge end moment",
         Results(block(11, 1, 1e30)),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组A_5单元1第11行第1列=1e+30不合理"},
         0},
        {"a NaN required area",
         Results([](json& d) { d["arrays"]["AG"]["rows"][1][4] = kNaN; }),
         kAnnotate,
         kept,
         {"EF_DATA.ef 数组AG单元2第1行第5列=nan不合理"},
         0},
        {"a NaN required area in the beam table",
         FromTable([](json& d) { d["beams"][0]["F5"] = kNaN; }),
         kAnnotate,
         kept,
         {"BEAMEF.ZJ 第1段 F5=nan 不是合理的数,不能配筋!"},
         0},
        {"a NaN shear in the beam table",
         FromTable([](json& d) { d["beams"][2]["F9"] = kNaN; }),
         kAnnotate,
         kept,
         {"BEAMEF.ZJ 第3段 F9=nan 不是合理的数"},
         0},
        {"an infinite end in the beam table",
         FromTable([](json& d) { d["beams"][1]["x2"] = kInf; }),
         kAnnotate,
         kept,
         {"BEAMEF.ZJ 第2段 x2=inf 不是合理的数"},
         0},
    };
    RunCases(cases);
}

} // namespace
