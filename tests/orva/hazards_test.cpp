// Files that make the module crash or hang unless it guards against them: a store that cannot be
// saved at unload (a folder in its place) is reported with its name and cause while the dialogs
// exist, and a section far beyond physical sizes is refused when the results are read, naming
// the beam, before any count made from it sizes a loop.
#include "userfiles.h"

#include "derivefixture.h"
#include "resultsfixture.h"

#include <fstream>
#include <limits>

namespace {

using userfiles::Case;
namespace fs = std::filesystem;
using nlohmann::json;

const char* const kReopen = "load\nstart\ncommand 012\ncommand RETURNMAIN\nunload\n";
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The sheet of the beam on axis A asked for on the reopened plan.
const char* const kSheet = "load\nstart\ncommand 012\nactivate Fbpf.T\npick 3000 0\nesc\n"
                           "command LMBREDRAW\ncommand RETURNMAIN\nunload\n";

// The demo's results, with f applied to their description, written into dir.
std::function<void(const fs::path&)> Results(std::function<void(json&)> f) {
    return [f](const fs::path& dir) {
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
         kReopen,
         {{"Fbpf.T", "Fbpf.T"}, {"FBEAM_DAT.DATA", "FBEAM_DAT.DATA"}},
         {"标注文件\".//"
          "fbeam.gj\"不能写入(系统拒绝读写(没有权限、磁盘已满或不是普通文件)，错误号13)"},
         0},
        {"a web height of -3e38 m",
         Results([](json& d) { d["arrays"]["BEE"]["rows"][0][1] = -3e38; }),
         kSheet,
         {{"Fbpf.T", "Fbpf.T"}, {"fbeam.gj", "fbeam.gj"}, {"FBEAM_DAT.DATA", "FBEAM_DAT.DATA"}},
         {"梁组1的单元1截面1尺寸 BEE(1,2)=-3e+38米不在[0,100]内,不能读入分析结果"},
         0},
        {"a negative width",
         Results([](json& d) { d["arrays"]["BEE"]["rows"][0][0] = -0.5; }),
         kReopen,
         {{"Fbpf.T", "Fbpf.T"}, {"fbeam.gj", "fbeam.gj"}},
         {"截面1尺寸 BEE(1,1)=-0.5米不在[0,100]内"},
         0},
        {"a NaN flange",
         Results([](json& d) { d["arrays"]["BEE"]["rows"][0][3] = kNaN; }),
         kReopen,
         {{"Fbpf.T", "Fbpf.T"}, {"fbeam.gj", "fbeam.gj"}},
         {"截面1尺寸 BEE(1,4)=nan米不在[0,100]内"},
         0},
    };
    RunCases(cases);
}

} // namespace
