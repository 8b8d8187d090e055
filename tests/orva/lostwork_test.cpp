// Nothing the user made is lost: a refused annotation store is moved aside under a name the
// message gives (and never saved over), the user's own blocks stay in the plan when a detail
// sheet is drawn, the beam layout of the last design stays when the results do not read, a file
// that cannot be written is named with its cause, and reopening an unchanged plan leaves the
// store's bytes.
#include "userfiles.h"

#include <fstream>
#include <functional>
#include <string>
#include <utility>

namespace {

using userfiles::Case;
using userfiles::Kept;
namespace fs = std::filesystem;

const char* const kReopen = "load\nstart\ncommand 012\ncommand RETURNMAIN\nunload\n";

std::string Bytes(const fs::path& file) {
    return demorun::Slurp(file);
}
void Put(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
// The store's file with its bytes changed by f.
std::function<void(const fs::path&)> Store(std::function<void(std::string&)> f) {
    return [f = std::move(f)](const fs::path& dir) {
        std::string bytes = Bytes(dir / "fbeam.gj");
        f(bytes);
        Put(dir / "fbeam.gj", bytes);
    };
}

// The plan drawing with the user's blocks 997 and 998 (a line and a circle), each inserted once
// more; they take the place of the plan's blocks of those numbers (the title blocks of the
// demo's frame), so that a sheet's blocks replacing them would show.
void UserBlocks(const fs::path& dir) {
    std::string plan = Bytes(dir / "Fbpf.T");
    for (const std::string number : {"997", "998"}) {
        const std::size_t from = plan.find("\nsymbol " + number + "\n");
        if (from == std::string::npos)
            continue;
        const std::size_t last = plan.find("\nendsymbol ", from);
        ASSERT_NE(last, std::string::npos);
        plan.erase(from + 1, plan.find('\n', last + 1) - from);
    }
    const std::string blocks = "symbol 997\ne 2 1 1 1 7 0 0 0 0 0 0 4 0 0 100 100 \"\"\n"
                               "endsymbol 1\n"
                               "symbol 998\ne 3 1 1 1 7 0 0 0 0 0 0 3 0 0 50 \"\"\n"
                               "endsymbol 1\n";
    const std::string inserts =
        "e 21 1 1 1 7 0 0 0 0 997 0 12 9999 9999 9999 -3000 -3000 0 1 1 1 0 0 0 \"\"\n"
        "e 21 1 1 1 7 0 0 0 0 998 0 12 9999 9999 9999 -3000 -4000 0 1 1 1 0 0 0 \"\"\n";
    const std::size_t first = plan.find("\ne ");
    ASSERT_NE(first, std::string::npos);
    plan.insert(first + 1, blocks + inserts);
    const std::size_t end = plan.rfind("end ");
    ASSERT_NE(end, std::string::npos);
    const int count = std::stoi(plan.substr(end + 4));
    plan.replace(end, std::string::npos, "end " + std::to_string(count + 2) + "\n");
    Put(dir / "Fbpf.T", plan);
    // Opened and saved once, so that the file is in the host's own spelling.
    ASSERT_EQ(userfiles::DemoCopies::RunIn(dir, kReopen), 0) << Bytes(dir / "out");
    ASSERT_NE(Bytes(dir / "Fbpf.T").find("symbol 998"), std::string::npos);
}

// The file moved to NAME.before, so that the session must write it again to have it.
std::function<void(const fs::path&)> MovedAside(const char* name) {
    return [name](const fs::path& dir) {
        fs::rename(dir / name, dir / (std::string(name) + ".before"));
    };
}

class LostWork : public userfiles::DemoCopies {};

TEST_F(LostWork, TheUsersFilesSurvive) {
    const std::string sheet = "activate Fbpf.T\npick 3000 0\nesc\n"
                              "dialog 2012 ok 1025=50 1026=20 1028=0\nfile 施工图/user.T\n"
                              "command LMBREDRAW\n";
    const std::vector<Case> cases = {
        {"a store cut in half",
         Store([](std::string& b) { b.resize(b.size() / 2); }),
         kReopen,
         {{".//fbeam.gj.bad", "fbeam.gj"}},
         {"标注文件\".//fbeam.gj\"不完整或已损坏", "原文件已改名为\".//fbeam.gj.bad\""},
         0},
        {"a store with a bit flipped in its first count",
         Store([](std::string& b) { b[7] = static_cast<char>(b[7] ^ 0x40); }),
         kReopen,
         {{".//fbeam.gj.bad", "fbeam.gj"}},
         {"不完整或已损坏", "原文件已改名为\".//fbeam.gj.bad\""},
         0},
        {"a zero-filled store",
         Store([](std::string& b) { b.assign(b.size(), '\0'); }),
         kReopen,
         {{".//fbeam.gj.bad", "fbeam.gj"}},
         {"标注文件\".//fbeam.gj\"的版本号0不是本模块能读的版本",
          "原文件已改名为\".//fbeam.gj.bad\""},
         0},
        {"a store with a garbage version word",
         Store([](std::string& b) { b.replace(0, 4, "\x39\x30\x00\x00", 4); }),
         kReopen,
         {{".//fbeam.gj.bad", "fbeam.gj"}},
         {"的版本号12345不是本模块能读的版本"},
         0},
        {"a store too large to read",
         [](const fs::path& dir) {
             fs::resize_file(dir / "fbeam.gj", (std::uintmax_t{129} << 20));
         },
         kReopen,
         {{".//fbeam.gj.bad", "fbeam.gj"}},
         {"标注文件\".//fbeam.gj\"不能读取(文件太大", "原文件已改名为\".//fbeam.gj.bad\""},
         0},
        {"a refused store where an earlier one was set aside",
         [](const fs::path& dir) {
             Put(dir / "fbeam.gj.bad", "the user's earlier file");
             Put(dir / "fbeam.gj", "cut");
         },
         kReopen,
         {{".//fbeam.gj.bad", "fbeam.gj.bad"}, {".//fbeam.gj.bad2", "fbeam.gj"}},
         {"原文件已改名为\".//fbeam.gj.bad2\""},
         0},
        {"the user's blocks 997 and 998 through a detail sheet",
         UserBlocks,
         std::string("load\nstart\ncommand 012\n") + sheet + "command RETURNMAIN\nunload\n",
         {{"Fbpf.T", "Fbpf.T"}},
         {},
         0},
        {"results that do not read leave the beam layout",
         [](const fs::path& dir) {
             std::string ef = Bytes(dir / "EF_DATA.ef");
             Put(dir / "EF_DATA.ef", ef.substr(0, ef.size() / 3));
         },
         kReopen,
         {{"FBEAM_DAT.DATA", "FBEAM_DAT.DATA"}, {"fbeam.gj", "fbeam.gj"}},
         // The session stops at start-up, whose reopening cannot read the results.
         {"cannot go on without \"EF_DATA.ef\" in the folder"},
         1},
        {"a beam layout that cannot be written",
         userfiles::FolderInPlaceOf("FBEAM_DAT.DATA"),
         kReopen,
         {{"fbeam.gj", "fbeam.gj"}},
         {"连续梁布置文件\"FBEAM_DAT.DATA\"不能写入(系统拒绝读写",
          "could not write FBEAM_DAT.DATA: Is a directory", "orva: exit status 1"},
         1},
        {"a result source that cannot be written",
         userfiles::FolderInPlaceOf("JZBZ_DAT.STA"),
         "load\ndialog 2009 ok\nstart\ncommand DRAWFBGJBZ\ncommand RETURNMAIN\nunload\n",
         {{"EF_DATA.ef", "EF_DATA.ef"}},
         {"计算结果来源文件\"JZBZ_DAT.STA\"不能写入(系统拒绝读写",
          "script.orva:4: could not write JZBZ_DAT.STA: Is a directory"},
         1},
        {"a failed export before RETURNMAIN",
         MovedAside("FBEAM_DAT.DATA"),
         "load\nstart\ncommand 012\nexport current no/such/folder/plan.png\n"
         "command RETURNMAIN\nunload\n",
         // The session goes on to its saves, and fails.
         {{"FBEAM_DAT.DATA", "FBEAM_DAT.DATA.before"},
          {"fbeam.gj", "fbeam.gj"},
          {"Fbpf.T", "Fbpf.T"}},
         {"script.orva:4: could not write no/such/folder/plan.png: the folder no/such/folder does "
          "not exist",
          "1 not written: no/such/folder/plan.png", "orva: exit status 1"},
         1},
        {"a script without unload",
         MovedAside("fbeam.gj"),
         "load\nstart\ncommand 012\ncommand DRAWFBGJBZ\ncommand RETURNMAIN\n",
         // The module is unloaded at the end, as a closing host unloads it: the store is written.
         {{"fbeam.gj", "fbeam.gj.before"}},
         {"FBEAM_DAT.DATA, fbeam.gj", "orva: exit status 0"},
         0},
        {"two reopenings of an unchanged plan",
         nullptr,
         std::string(kReopen) + kReopen,
         {{"fbeam.gj", "fbeam.gj"}, {"Fbpf.T", "Fbpf.T"}},
         {},
         0},
    };
    RunCases(cases);
}

} // namespace
