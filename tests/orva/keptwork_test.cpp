// What the user made stays until something of theirs replaces it, and what they type is stored
// whole or refused: each case on a copy of the demo's folder, with the hashes of the plan, the
// annotation store, the detail sheet and the two state files before and after. A detail sheet
// whose session ends before it is saved leaves the old sheet; a bar text of the single-beam
// dialog or the table editor that the rebar notation cannot read as written is refused with the
// store and the plan as they were, and a text of two rows is stored whole.
#include "userfiles.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using userfiles::Case;
using userfiles::Kept;
namespace fs = std::filesystem;

// The files of a session the cases compare, by the names the module gives them.
const char* const kFiles[] = {"fbeam.gj", "Fbpf.T", "施工图/detail.T", "JZBZ_DAT.STA",
                              "FBEAM_DAT.DATA"};

// Every one of the five files holds what it held, but those named.
std::vector<Kept> AllBut(std::initializer_list<std::string> changed = {}) {
    std::vector<Kept> kept;
    for (const char* f : kFiles)
        if (std::find(changed.begin(), changed.end(), f) == changed.end())
            kept.push_back({f, f});
    return kept;
}

const std::string kOpenPlan = "load\nstart\ncommand 012\n";
const std::string kLeave = "command RETURNMAIN\nunload\n";
const std::string kDump = "load\nstart\nstoredump fbeam.gj\nunload\n";
// What makes the files of one run again: a new annotation, then a leave.
const std::string kRemedy = kOpenPlan + "command DRAWFBGJBZ\n" + kLeave;
// The demo's detail sheet of axes A, 1 and B on paper `paper` into "施工图/detail.T".
std::string Sheet(int paper) {
    return "pick 3000 0\npick 0 3300\npick 3000 6600\nesc\ndialog 2012 ok 1025=50 1026=20 1028=" +
           std::to_string(paper) + "\nfile 施工图/detail.T\ncommand LMBREDRAW\n";
}
// The sheet on A0 saved by the leave.
const std::string kSaveSheet = kOpenPlan + Sheet(0) + "activate 施工图/detail.T\n" + kLeave;

// Span 2 of axis A given to the single-beam dialog, then one of its buttons pressed.
std::string SingleBeam(const std::string& press) {
    return kOpenPlan + "point 9000 300\nesc\ncommand IDM_SBEAMGJ_EDIT\nmodeless 2021 " + press +
           "\n" + kLeave;
}

class KeptWork : public userfiles::DemoCopies {};

TEST_F(KeptWork, TheOldDetailSheetStaysUntilTheNewOneReplacesIt) {
    const std::vector<Case> cases = {
        {"a sheet drawn and the module unloaded without leaving",
         nullptr,
         kOpenPlan + Sheet(0) + "unload\n",
         AllBut(),
         {},
         0},
        {"a sheet refused for its paper after the file was given",
         nullptr,
         kOpenPlan + Sheet(4) + "unload\n",
         AllBut(),
         {"图纸放不下这些立面、剖面和钢筋表"},
         1},
        // The old file is another drawing: the sheet saved over it is the sheet drawn where no
        // file was, with nothing of the old one.
        {"a sheet saved over another drawing of the name",
         [](const fs::path& dir) {
             const fs::path folder = dir / rt::GbkToUtf8("施工图");
             fs::remove(folder / "detail.T");
             ASSERT_EQ(RunIn(dir, rt::GbkToUtf8(kSaveSheet)), 0);
             fs::rename(folder / "detail.T", folder / "fresh.T");
             fs::copy_file(folder / "BEAMCRACK.t", folder / "detail.T");
         },
         kSaveSheet,
         {{"施工图/detail.T", "施工图/fresh.T"}},
         {},
         0},
    };
    RunCases(cases);
}

TEST_F(KeptWork, TheSingleBeamDialogStoresWholeOrRefuses) {
    const char* const refused = "不能识别(";
    std::vector<Case> cases = {
        {"side bars abc", nullptr, SingleBeam("1042 1011=abc"), AllBut(), {refused}, 1},
        {"stirrups at spacing 0",
         nullptr,
         SingleBeam("1041 1035=A10-0(4)"),
         AllBut(),
         {"\"A10-0(4)\"不能识别(间距应为1到1000毫米), 没有修改"},
         1},
        {"stirrups at spacing 99999",
         nullptr,
         SingleBeam("1041 1035=A10-99999(4)"),
         AllBut(),
         {refused},
         1},
        {"stirrups of 99 legs",
         nullptr,
         SingleBeam("1041 1035=A10-200(99)"),
         AllBut(),
         {"\"A10-200(99)\"不能识别(肢数应为1到12), 没有修改"},
         1},
        {"top bars of four rows",
         nullptr,
         SingleBeam("1037 1031=2C25/2C25/2C25/2C25"),
         AllBut(),
         {refused},
         1},
        {"flange bars 4C0", nullptr, SingleBeam("1044 1013=B0-200"), AllBut(), {refused}, 1},
        {"all nine with one unreadable",
         nullptr,
         SingleBeam("1000 1031=6C25 1035=A10-200(13)"),
         AllBut(),
         {refused},
         1},
        {"top bars of two rows",
         nullptr,
         SingleBeam("1037 1031=4C25/2C22") + kDump,
         AllBut({"fbeam.gj", "Fbpf.T"}),
         {"m_strTop \"4C25/2C22\""},
         0,
         {refused}},
        {"bottom through bars of two rows",
         nullptr,
         SingleBeam("1039 1033=4C25/2C22") + kDump,
         AllBut({"fbeam.gj", "Fbpf.T"}),
         {"m_strBottomThrough \"4C25/2C22\""},
         0,
         {refused}},
        // The ties' field reads spaced bars, as the stirrups' does.
        {"ties A6-300",
         nullptr,
         SingleBeam("1043 1012=A6-300") + kDump,
         AllBut({"fbeam.gj", "Fbpf.T"}),
         {"m_strSideTies \"A6-300\""},
         0,
         {refused}},
        {"99 bars in two rows",
         nullptr,
         SingleBeam("1037 1031=99C25,50/49") + kDump,
         AllBut({"fbeam.gj", "Fbpf.T"}),
         {"m_strTop \"99C25,50/49\""},
         0,
         {refused}},
    };
    // The texts the table editor refuses, each in the field of its kind (quoted: a text may hold
    // a blank): refused here too.
    struct Typed {
        const char* button;
        const char* field;
        const char* text;
    };
    const Typed typed[] = {
        {"1037", "1031", "4C25+"},     {"1037", "1031", "4C25 2C22"},
        {"1038", "1032", "4C0"},       {"1038", "1032", "-4C25"},
        {"1039", "1033", "nanC25"},    {"1039", "1033", "1e9C25"},
        {"1040", "1034", "4C99999"},   {"1040", "1034", "2147483648C25"},
        {"1037", "1031", "4E25"},      {"1037", "1031", "6C25+2C22,5/2"},
        {"1041", "1035", "A10"},       {"1041", "1035", "A10-100(4"},
        {"1042", "1011", "N"},         {"1042", "1011", "X6C16"},
        {"1043", "1012", "A8-400(0)"}, {"1045", "1014", "A10-200/100/50"},
    };
    for (const Typed& t : typed)
        cases.push_back({t.text,
                         nullptr,
                         SingleBeam(std::string(t.button) + " \"" + t.field + "=" + t.text + "\""),
                         AllBut(),
                         {refused},
                         1});
    RunCases(cases);
}

// The table editor's bottom-left bars of span 2 of axis 1 typed as two rows: the store holds
// them whole, and the plan draws them (the grade letter drawn as its symbol, "%%132").
TEST_F(KeptWork, TheTableEditorStoresTwoRowsWhole) {
    const std::string script = kOpenPlan +
                               "dialog 2013 click 1 3\ndialog 2013 type 4C25/2C22\n"
                               "dialog 2013 key TAB\ndialog 2013 close\n"
                               "point 100 9900\nesc\ncommand FBEDITGJ\n"
                               "export current table.dxf\n" +
                               kLeave + kDump;
    const std::vector<Case> cases = {
        {"4C25/2C22 in the table editor",
         nullptr,
         script,
         AllBut({"fbeam.gj", "Fbpf.T"}),
         {"m_strBottomLeft \"4C25/2C22\"", "m_strBottomRight \"4C25/2C22\""},
         0,
         {"不能识别("},
         [](const fs::path& dir) {
             // Over the support both spans share, the plan draws the text of the two rows.
             const std::string dxf = demorun::Slurp(dir / "table.dxf");
             std::size_t drawn = 0;
             for (std::size_t at = dxf.find("\n4%%13225/2%%13222\n"); at != std::string::npos;
                  at = dxf.find("\n4%%13225/2%%13222\n", at + 1))
                 ++drawn;
             EXPECT_GE(drawn, 1U) << "the plan's text of the two rows";
         }},
    };
    RunCases(cases);
}

} // namespace

namespace {

// The beam names of the drawn collective annotations (GBK, as the DXF holds them): the texts that
// begin with the prefix and a digit, up to the span count in parentheses.
std::vector<std::string> DrawnNames(const fs::path& dxf, const std::string& prefix) {
    const std::string text = demorun::Slurp(dxf);
    std::vector<std::string> names;
    for (std::size_t at = text.find("\n" + prefix); at != std::string::npos;
         at = text.find("\n" + prefix, at + 1)) {
        const std::size_t end = text.find_first_of("(\r\n", at + 1);
        const std::string name = text.substr(at + 1, end - at - 1);
        if (name.size() > prefix.size() &&
            std::isdigit(static_cast<unsigned char>(name[prefix.size()])))
            names.push_back(name);
    }
    return names;
}

TEST_F(KeptWork, ABeamNamePrefixFitsWithTheNumberOrIsRefused) {
    const char* const refusal =
        "地基梁名称最多4个字节(一个汉字占2个字节), 名称加梁号不能超过7个字节";
    // A fresh annotation names every beam anew; the store of the demo's run is not there.
    const auto fresh = [](const fs::path& dir) { fs::remove(dir / "fbeam.gj"); };
    const auto script = [](const std::string& prefix) {
        return "load\nstart\ndialog 2017 ok 2015:1022=" + prefix +
               "\ncommand FBPARA\ncommand DRAWFBGJBZ\nexport current names.dxf\n" + kLeave + kDump;
    };
    // The demo's beams drawn under the names of its seven groups (beam 8 under the name of the beam
    // it is grouped with), each the prefix and the number whole.
    const auto named = [](const std::string& prefix) {
        return [prefix](const fs::path& dir) {
            std::vector<std::string> names = DrawnNames(dir / "names.dxf", prefix);
            std::sort(names.begin(), names.end());
            names.erase(std::unique(names.begin(), names.end()), names.end());
            std::vector<std::string> expected;
            for (int n = 1; n <= 7; ++n)
                expected.push_back(prefix + std::to_string(n));
            EXPECT_EQ(names, expected);
        };
    };
    std::vector<Case> cases;
    for (const char* prefix : {"ABCDEF", "ABCDEFG", "ABCDEFGH", "基础梁基", "A基础"})
        cases.push_back({prefix, fresh, script(prefix), AllBut({"fbeam.gj"}), {refusal}, 1});
    cases.push_back(
        {"ABCD", fresh, script("ABCD"), {}, {"m_strPrefix \"ABCD\""}, 0, {refusal}, named("ABCD")});
    cases.push_back(
        {"基础", fresh, script("基础"), {}, {"m_strPrefix \"基础\""}, 0, {refusal}, named("基础")});
    RunCases(cases);
}

// The files whose temporary copies an earlier run may leave, and look-alikes that are the user's.
const char* const kTemporaries[] = {".fbeam.gj.A1b2C3.saving", ".Fbpf.T.xYz123.saving",
                                    ".JZBZ_DAT.STA.q1w2e3.saving", ".FBEAM_DAT.DATA.Zz9Zz9.saving",
                                    "施工图/.detail.T.abcdef.saving"};
// Six letters or digits after a drawing's name are the user's: only the writer's end is its own.
const char* const kUsersLookAlikes[] = {".notes.txt.abcdef.saving", ".fbeam.gj.bad",
                                        "fbeam.gj.A1b2C3.saving",   ".Fbpf.T.backup",
                                        "施工图/.detail.T.before",  ".fbeam.gj.A1b2C3.savings"};

void PutTemporaries(const fs::path& dir) {
    for (const char* name : kTemporaries)
        std::ofstream(dir / rt::GbkToUtf8(name)) << "half a file";
    for (const char* name : kUsersLookAlikes)
        std::ofstream(dir / rt::GbkToUtf8(name)) << "the user's";
}

void NoTemporaryLeft(const fs::path& dir) {
    for (const char* name : kTemporaries)
        EXPECT_FALSE(fs::exists(dir / rt::GbkToUtf8(name))) << name;
    for (const char* name : kUsersLookAlikes)
        EXPECT_EQ(demorun::Slurp(dir / rt::GbkToUtf8(name)), "the user's") << name;
}

// A leave that makes the sheet and saves it with the plan, the beam layout and the store, stopped
// (killed) right after its k-th replacement, once it is recorded (or, `unrecorded`, before); the
// temporaries of a save stopped half-way put beside the files afterwards.
std::function<void(const fs::path&)> StoppedLeave(int k, bool unrecorded = false) {
    return [k, unrecorded](const fs::path& dir) {
        const char* const stop =
            unrecorded ? "SORVEL_STOP_LEAVE_UNRECORDED" : "SORVEL_STOP_LEAVE_AFTER";
        ::setenv(stop, std::to_string(k).c_str(), 1);
        const int status = userfiles::DemoCopies::RunIn(dir, rt::GbkToUtf8(kSaveSheet));
        ::unsetenv(stop);
        EXPECT_EQ(status, 128 + SIGKILL) << demorun::Slurp(dir / "err");
        PutTemporaries(dir);
    };
}

const std::string kStart = "load\nstart\nunload\n";

// Told once per start that finds the mark of a stopped leave, as a message box; whether the mark
// stays after the script; no temporary left.
std::function<void(const fs::path&)> ToldTimes(int times, bool marked) {
    return [times, marked](const fs::path& dir) {
        const std::string out = demorun::Slurp(dir / "out");
        const std::string box = rt::GbkToUtf8("[dialog] msgbox [ok] 上次退出");
        int n = 0;
        for (std::size_t at = out.find(box); at != std::string::npos; at = out.find(box, at + 1))
            ++n;
        EXPECT_EQ(n, times);
        EXPECT_EQ(fs::exists(dir / "FBEAM_LEAVE.STA"), marked);
        NoTemporaryLeft(dir);
    };
}

TEST_F(KeptWork, AStoppedLeaveIsToldAtTheNextStart) {
    const std::string& start = kStart;
    const char* const told = "上次退出(RETURNMAIN)没有做完";
    const auto toldTimes = ToldTimes;
    const std::vector<Case> cases = {
        {"stopped after the sheet",
         StoppedLeave(1),
         start,
         AllBut(),
         {"已保存的 施工图/detail.T 与没有保存的 Fbpf.T、FBEAM_DAT.DATA、.//fbeam.gj 可能不是同一次"
          "运行的文件"},
         0,
         {},
         toldTimes(1, true)},
        {"stopped after the plan",
         StoppedLeave(2),
         start,
         AllBut(),
         {"已保存的 施工图/detail.T、Fbpf.T 与没有保存的 FBEAM_DAT.DATA、.//fbeam.gj"},
         0,
         {},
         toldTimes(1, true)},
        {"stopped after the beam layout",
         StoppedLeave(3),
         start,
         AllBut(),
         {"已保存的 施工图/detail.T、Fbpf.T、FBEAM_DAT.DATA 与没有保存的 .//fbeam.gj"},
         0,
         {},
         toldTimes(1, true)},
        // Every file replaced: they are of one run, and nothing is said.
        {"stopped after the store",
         StoppedLeave(4),
         start,
         AllBut(),
         {},
         0,
         {told},
         toldTimes(0, false)},
        // Each start until the remedy is carried out tells it (here the two before it); a leave
        // after a new annotation replaces every file, and the start after it is silent.
        {"stopped, then the remedy carried out",
         StoppedLeave(2),
         start + kRemedy + start,
         AllBut({"fbeam.gj", "Fbpf.T", "FBEAM_DAT.DATA"}),
         {told, "请用 DRAWFBGJBZ 重新标注钢筋后退出(RETURNMAIN)一次"},
         0,
         {},
         toldTimes(2, false)},
        // A leave of the reopened plan writes no store: the store stays of the older run, and
        // the starts go on saying so.
        {"stopped, then left without a new annotation",
         StoppedLeave(3),
         start + kOpenPlan + kLeave + start,
         AllBut({"Fbpf.T", "FBEAM_DAT.DATA"}),
         {"文件 Fbpf.T、FBEAM_DAT.DATA、.//fbeam.gj 可能不是同一次运行的"},
         0,
         {},
         toldTimes(2, true)},
    };
    RunCases(cases);
}

// Killed between a replacement and its record: the file may be of either run, and the start
// says so.
TEST_F(KeptWork, ALeaveStoppedBeforeItsRecordNamesTheFileAsEitherRuns) {
    const std::string& start = kStart;
    const auto toldTimes = ToldTimes;
    const std::vector<Case> cases = {
        {"stopped before the sheet was recorded",
         StoppedLeave(1, true),
         start,
         AllBut(),
         {"可能已保存的 施工图/detail.T 与没有保存的 Fbpf.T、FBEAM_DAT.DATA、.//fbeam.gj"},
         0,
         {},
         toldTimes(1, true)},
        {"stopped before the plan was recorded",
         StoppedLeave(2, true),
         start,
         AllBut(),
         {"已保存的 施工图/detail.T、可能已保存的 Fbpf.T 与没有保存的 FBEAM_DAT.DATA、.//fbeam.gj"},
         0,
         {},
         toldTimes(1, true)},
        {"stopped before the beam layout was recorded",
         StoppedLeave(3, true),
         start,
         AllBut(),
         {"已保存的 施工图/detail.T、Fbpf.T、可能已保存的 FBEAM_DAT.DATA 与没有保存的 .//fbeam.gj"},
         0,
         {},
         toldTimes(1, true)},
        {"stopped before the store was recorded",
         StoppedLeave(4, true),
         start,
         AllBut(),
         {"已保存的 施工图/detail.T、Fbpf.T、FBEAM_DAT.DATA、可能已保存的 .//fbeam.gj 可能不是"},
         0,
         {},
         toldTimes(1, true)},
    };
    RunCases(cases);
}

// Marks as a stopped leave leaves them, read by a start: what they say and whether they stay.
TEST_F(KeptWork, ALeaveMarkIsToldAsItReads) {
    const auto marked = [](const char* lines) {
        return [lines](const fs::path& dir) {
            std::ofstream(dir / "FBEAM_LEAVE.STA", std::ios::binary) << lines;
        };
    };
    const auto stays = [](bool kept) {
        return
            [kept](const fs::path& dir) { EXPECT_EQ(fs::exists(dir / "FBEAM_LEAVE.STA"), kept); };
    };
    const char* const told = "上次退出";
    const std::string start = "load\nstart\nunload\n";
    const std::vector<Case> cases = {
        {"nothing yet replaced",
         marked("leave\nwill Fbpf.T\nwill FBEAM_DAT.DATA\n"),
         start,
         AllBut(),
         {},
         0,
         {told, "可能不是同一次运行"},
         stays(false)},
        {"nothing replaced, its first record cut by the stop",
         marked("leave\nwill Fbpf.T\nwill FBEAM_DAT.DATA\ndoing Fbp"),
         start,
         AllBut(),
         {},
         0,
         {told, "可能不是同一次运行"},
         stays(false)},
        {"the sheet being replaced",
         marked("leave\nside 施工图/detail.T\nwill Fbpf.T\ndoing 施工图/detail.T\n"),
         start,
         AllBut(),
         {"上次退出(RETURNMAIN)没有做完: 可能已保存的 施工图/detail.T 与没有保存的 Fbpf.T"},
         0,
         {},
         stays(true)},
        {"files owed by an earlier leave",
         marked("owe Fbpf.T\nowe .//fbeam.gj\n"),
         start,
         AllBut(),
         {"文件 Fbpf.T、.//fbeam.gj 可能不是同一次运行的; 请用 DRAWFBGJBZ"},
         0,
         {told},
         stays(true)},
        // A store saved at unload after a new annotation, with no leave: the plan and the beam
        // layout are of the run before.
        {"an annotation saved without a leave",
         nullptr,
         kOpenPlan + "command DRAWFBGJBZ\nunload\n" + start,
         AllBut({"fbeam.gj"}),
         {"文件 Fbpf.T、FBEAM_DAT.DATA、.//fbeam.gj 可能不是同一次运行的"},
         0,
         {},
         stays(true)},
        // A leave after a new annotation pays what was owed.
        {"files owed, then the remedy carried out",
         marked("owe Fbpf.T\nowe .//fbeam.gj\n"),
         kRemedy + start,
         AllBut({"fbeam.gj", "Fbpf.T", "FBEAM_DAT.DATA"}),
         {"可能不是同一次运行的"},
         0,
         {},
         stays(false)},
    };
    RunCases(cases);
}

// A run killed while the old sheet stood aside for its drawing to open: the next start puts it
// back under its name; when a sheet was saved under the name since, the one aside is dropped.
TEST_F(KeptWork, ASheetKilledWhileAsideIsBackAtTheNextStart) {
    const auto killedAside = [](const fs::path& dir) {
        ::setenv("SORVEL_STOP_SHEET_ASIDE", "1", 1);
        const int status = RunIn(dir, rt::GbkToUtf8(kOpenPlan + Sheet(0)));
        ::unsetenv("SORVEL_STOP_SHEET_ASIDE");
        EXPECT_EQ(status, 128 + SIGKILL) << demorun::Slurp(dir / "err");
        const fs::path folder = dir / rt::GbkToUtf8("施工图");
        EXPECT_TRUE(fs::exists(folder / ".detail.T.kept"));
        EXPECT_FALSE(fs::exists(folder / "detail.T"));
    };
    const auto noneAside = [](const fs::path& dir) {
        EXPECT_FALSE(fs::exists(dir / rt::GbkToUtf8("施工图/.detail.T.kept")));
    };
    const std::vector<Case> cases = {
        {"the name free",
         [&](const fs::path& dir) {
             fs::copy_file(dir / rt::GbkToUtf8("施工图/detail.T"), dir / "old.T");
             killedAside(dir);
         },
         "load\nstart\nunload\n",
         {{"施工图/detail.T", "old.T"}},
         {"恢复了上次运行的 detail.T"},
         0,
         {},
         noneAside},
        {"a sheet saved under the name since",
         [&](const fs::path& dir) {
             killedAside(dir);
             fs::copy_file(dir / rt::GbkToUtf8("施工图/BEAMCRACK.t"),
                           dir / rt::GbkToUtf8("施工图/detail.T"));
             fs::copy_file(dir / rt::GbkToUtf8("施工图/BEAMCRACK.t"), dir / "new.T");
         },
         "load\nstart\nunload\n",
         {{"施工图/detail.T", "new.T"}},
         {},
         0,
         {"恢复了"},
         noneAside},
    };
    RunCases(cases);
}

} // namespace
