// A session that cannot do what its script asks ends with a status that says so: the demo's script
// on copies of a folder holding only the demo's model and results, each copy damaged or the script
// changed in one place. A mistake in the script is found before anything runs, so the folder
// keeps every byte; a file that could not be written, a missing or cut model, missing results and
// a dialog answer that does not take end the session with status 1. Each is named on standard
// error with the script's line or the file.
#include "demorun.h"
#include "userfiles.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every file under the folder with the hash of its bytes; the run's own output left out.
std::map<std::string, std::string> Hashes(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(e.path(), dir).string();
        if (name == "out" || name == "err")
            continue;
        out[name] = e.is_regular_file() ? userfiles::Hash(e.path()) : "folder";
    }
    return out;
}

struct Session {
    const char* what;
    std::function<void(const fs::path& dir)> prepare;
    // The script: demo.orva with `from` replaced by `to` (nothing replaced when from is empty);
    // "@@" in `to` marks the line "@" names, else it is the first line of `to`.
    const char* from;
    const char* to;
    int status;
    // Texts standard error holds; "@" stands for "demo.orva:N:", N the line of `to`.
    std::vector<std::string> said;
    bool upFront = false; // caught before line 1 runs: the folder is left as it was
    // Files the session must not have made.
    std::vector<const char*> absent = {};
    // What else the session must show: its folder and its standard error.
    std::function<void(const fs::path& dir, const std::string& err)> check = nullptr;
};

class Sessions : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        inputs_ = std::make_unique<TempFolder>();
        const fs::path examples = testpaths::SourceDir() / "examples/demo";
        for (const std::string what : {"model foundation.json", "results results-beamtable.json"}) {
            const std::string cmd = (testpaths::BinDir() / "orva-fixture").string() + " " +
                                    what.substr(0, what.find(' ')) + " " +
                                    (examples / what.substr(what.find(' ') + 1)).string() + " " +
                                    inputs_->Path().string() + " >/dev/null";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
    }
    static void TearDownTestSuite() { inputs_.reset(); }

protected:
    static void RunSessions(const std::vector<Session>& sessions) {
        const std::string demo = demorun::Slurp(testpaths::SourceDir() / "examples/demo/demo.orva");
        for (const Session& s : sessions) {
            SCOPED_TRACE(s.what);
            const TempFolder copy;
            const fs::path& dir = copy.Path();
            fs::copy(inputs_->Path(), dir, fs::copy_options::recursive);
            std::string script = demo;
            std::string at;
            if (*s.from != '\0') {
                // The test's texts are GBK, the script UTF-8.
                const std::string from = rt::GbkToUtf8(s.from);
                const std::size_t pos = script.find(from);
                ASSERT_NE(pos, std::string::npos) << from;
                std::string to = rt::GbkToUtf8(s.to);
                const std::size_t marked = to.find("@@");
                const std::size_t named = pos + (marked == std::string::npos ? 0 : marked);
                if (marked != std::string::npos)
                    to.erase(marked, 2);
                script.replace(pos, from.size(), to);
                const auto line =
                    std::count(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(named),
                               '\n') +
                    1;
                at = "demo.orva:" + std::to_string(line) + ":";
            }
            std::ofstream(dir / "demo.orva", std::ios::binary) << script;
            if (s.prepare)
                s.prepare(dir);
            const auto before = Hashes(dir);
            const std::string cmd = "cd " + dir.string() + " && timeout 120 " +
                                    (testpaths::BinDir() / "orva").string() +
                                    " demo.orva > out 2> err";
            const int raw = std::system(cmd.c_str());
            // A folder made read-only is writable again, so that the copy can be removed.
            fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
            const std::string err = demorun::Slurp(dir / "err");
            EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, s.status) << err;
            for (std::string text : s.said) {
                // The test's texts are GBK (the module's character set); orva writes UTF-8.
                text = rt::GbkToUtf8(text);
                if (const std::size_t p = text.find('@'); p != std::string::npos)
                    text.replace(p, 1, at);
                EXPECT_NE(err.find(text), std::string::npos) << text << "\n" << err;
            }
            if (s.status != 2) {
                EXPECT_NE(err.find("orva: exit status " + std::to_string(s.status)),
                          std::string::npos)
                    << err;
            }
            if (s.upFront) {
                EXPECT_EQ(Hashes(dir), before) << err;
            }
            for (const char* name : s.absent)
                EXPECT_FALSE(fs::exists(dir / name)) << name << "\n" << err;
            if (s.check)
                s.check(dir, err);
        }
    }

    // The folder holding only the demo's model and results.
    static const fs::path& Inputs() { return inputs_->Path(); }

private:
    static inline std::unique_ptr<TempFolder> inputs_;
};

// The files the demo's session writes in its folder.
const char* const kWritten[] = {"Fbpf.T",       "fbeam.gj",    "FBEAM_DAT.DATA",
                                "JZBZ_DAT.STA", "LPINGFA.TMP", "zqsgt.par"};

// A folder the session cannot write its files into: read-only for a user; as root, whom
// permissions do not stop, a folder in the place of each file.
void Unwritable(const fs::path& dir) {
    if (::geteuid() != 0) {
        fs::permissions(dir,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        return;
    }
    for (const char* name : kWritten)
        userfiles::FolderInPlaceOf(name)(dir);
}

// orva-fixture run in the folder with the arguments given (its paths relative to the repository).
void Fixture(const fs::path& dir, const std::string& arguments) {
    demorun::RunFixture(arguments + " " + dir.string());
}
const std::string kDemoModel = (testpaths::SourceDir() / "examples/demo/foundation.json").string();

// The demo's script run once in the folder, as a user runs it before running it again.
void RunOnce(const fs::path& dir) {
    const std::string cmd = "cd " + dir.string() + " && timeout 120 " +
                            (testpaths::BinDir() / "orva").string() +
                            " demo.orva > first.out 2> first.err";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << demorun::Slurp(dir / "first.err");
    fs::remove(dir / "first.out");
    fs::remove(dir / "first.err");
}

// The session saved the plan, the beam layout and the annotation store, and said so.
void SavesMade(const fs::path& dir, const std::string& err) {
    const std::size_t at = err.find(" files written: ");
    ASSERT_NE(at, std::string::npos) << err;
    const std::string written = err.substr(at, err.find('\n', at) - at);
    for (const char* name : {"Fbpf.T", "FBEAM_DAT.DATA", "fbeam.gj"}) {
        EXPECT_NE(written.find(std::string(" ") + name + ","), std::string::npos) << name << "\n"
                                                                                  << err;
        EXPECT_TRUE(fs::is_regular_file(dir / name)) << name;
    }
}

// The plan's drawing and the table editor's steps after the demo's annotation, before its title.
const char* const kAnnotated = "command DRAWFBGJBZ\n";
std::string TableEditor(const std::string& steps) {
    return std::string(kAnnotated) + steps +
           "dialog 2013 close\npoint 100 9900\nesc\ncommand FBEDITGJ\n";
}
const std::string kRefusedText = TableEditor("dialog 2013 click 1 3\ndialog 2013 type 4C2X\n"
                                             "@@dialog 2013 key TAB\n");
const std::string kReadOnlyCell =
    TableEditor("dialog 2013 click 2 1\n@@dialog 2013 type 5C25\ndialog 2013 key TAB\n");
const std::string kNoSuchCell = TableEditor("@@dialog 2013 click 99 99\n");
const std::string kRefusedSingleBeam = std::string(kAnnotated) +
                                       "point 9000 300\nesc\ncommand IDM_SBEAMGJ_EDIT\n"
                                       "@@modeless 2021 1039 1033=4B2X\n";

// The warnings a session showed: each distinct text of the design report's warning lines and of
// standard output's lines marked as the module's warnings, as the module shows them.
std::set<std::string> DistinctWarnings(const fs::path& dir) {
    const std::string mark = rt::GbkToUtf8("警告信息,");
    std::set<std::string> out;
    std::istringstream report(demorun::Slurp(dir / "design.txt"));
    for (std::string line; std::getline(report, line);) {
        if (const std::size_t p = line.find("warning: "); p != std::string::npos)
            out.insert(mark + line.substr(p + 9));
    }
    std::istringstream shown(demorun::Slurp(dir / "out"));
    for (std::string line; std::getline(shown, line);) {
        if (const std::size_t p = line.find(mark); p != std::string::npos)
            out.insert(line.substr(p));
    }
    return out;
}

TEST_F(Sessions, EachFailureHasItsStatusAndNamesItsLineOrFile) {
    const std::vector<Session> sessions = {
        {"a folder nothing can be written into",
         Unwritable,
         "",
         "",
         1,
         {"demo.orva:18: could not write zqsgt.par", "demo.orva:18: could not write LPINGFA.TMP",
          "could not write JZBZ_DAT.STA", "could not write Fbpf.T",
          "could not write FBEAM_DAT.DATA", "could not write fbeam.gj", "not written: "}},
        {"no model",
         [](const fs::path& dir) { fs::remove(dir / "zqdat.zq"); },
         "",
         "",
         1,
         {"demo.orva:18: cannot go on without \"zqdat.zq\" in the folder ",
          "the model file is missing", "orva: 0 files written"},
         true},
        {"a model cut short",
         [](const fs::path& dir) { fs::resize_file(dir / "zqdat.zq", 300); },
         "",
         "",
         1,
         {"demo.orva:18: cannot go on without \"zqdat.zq\"", "文件不完整"},
         true},
        {"no results",
         [](const fs::path& dir) {
             fs::remove(dir / "EF_DATA.ef");
             fs::remove(dir / "BEAMEF.ZJ");
         },
         "",
         "",
         1,
         // Start-up draws no annotation without them; the first design stops the session.
         {"demo.orva:21: cannot go on without \"EF_DATA.ef\" in the folder ",
          "neither the analysis results nor the beam table"},
         false,
         {"Fbpf.T", "fbeam.gj", "plan.png", "FBEAM_DAT.DATA"}},
        {"a misspelt statement",
         nullptr,
         "command DRAWFBGJBZ",
         "comand DRAWFBGJBZ",
         2,
         {"@ unknown statement \"comand\""},
         true},
        {"an unknown command",
         nullptr,
         "command DRAWFBGJBZ",
         "command DRAWFBGJBX",
         2,
         {"@ unknown command \"DRAWFBGJBX\""},
         true},
        {"an unknown menu item",
         nullptr,
         "menu IDM_CRACK 1",
         "menu IDM_CRAK 1",
         2,
         {"@ unknown menu item \"IDM_CRAK\""},
         true},
        {"a design mode the module has not",
         nullptr,
         "design 999",
         "design 998",
         2,
         {"@ design MODE must be 12, 13 or 999, not 998"},
         true},
        {"an export to a file of no format",
         nullptr,
         "export current plan.pdf",
         "export current plan.pdx",
         2,
         {"@ export: the file must end in .dxf, .svg, .png or .pdf: plan.pdx"},
         true},
        {"a control the dialog has not",
         nullptr,
         "2015:1045=0.3",
         "2015:9999=1",
         1,
         {"@ dialog 2017 did not take 2015:9999=1: no such control"},
         false,
         {"Fbpf.T", "plan.png"}},
        {"a value the dialog refuses",
         nullptr,
         "2015:1045=0.3",
         "2015:1045=abc",
         1,
         {"@ dialog 2017 stayed open after the answer \"ok\" (a value it did not take) and was "
          "cancelled"},
         false,
         {"Fbpf.T", "plan.png"}},
        {"a command before load",
         nullptr,
         "load\ndialog 2009 ok",
         "command DRAWFBGJBZ\nload\ndialog 2009 ok",
         1,
         {"@ command DRAWFBGJBZ: the module is not loaded (use load first)"},
         true},
        {"a command after unload",
         nullptr,
         "export current plan-cracks.dxf\nunload\n",
         "export current plan-cracks.dxf\nunload\ncommand 012\n",
         1,
         {"command 012: the module is not loaded (use load first)"}},
        {"a modeless answer to a dialog that is not shown",
         nullptr,
         "command DRAWFBGJBZ",
         "modeless 2021 1039 1033=4B25+2B22\ncommand DRAWFBGJBZ",
         1,
         {"@ modeless 2021 1039 refused: dialog 2021 is not shown"},
         false,
         {"Fbpf.T", "fbeam.gj"}},
        {"results cut short",
         [](const fs::path& dir) { fs::resize_file(dir / "EF_DATA.ef", 5000); },
         "",
         "",
         1,
         // The module's word on them, on the prompt line, is quoted on standard error too.
         {"demo.orva:21: cannot go on without \"EF_DATA.ef\"",
          "; the module said: \"EF_DATA.ef 文件太短"}},
        {"results that cannot be opened",
         userfiles::FolderInPlaceOf("EF_DATA.ef"),
         "",
         "",
         1,
         // The system's word on the file, on standard error with the line.
         {"demo.orva:21: cannot go on without \"EF_DATA.ef\"", "(EF_DATA.ef: Is a directory)"}},
        {"the results' source remembered from an earlier run",
         RunOnce,
         "",
         "",
         1,
         {"dialog 2017 appeared where the next answer is for dialog 2009 (dialog 2009, the source "
          "of the analysis results, did not appear: start-up asks for it only while "
          "\"JZBZ_DAT.STA\" holds no choice"}},
        {"the README's recipe run again into its folder after the model changed",
         [](const fs::path& dir) {
             RunOnce(dir);
             Fixture(dir, "model " + kDemoModel);
             Fixture(dir, "results --derive " + kDemoModel + " --pressure 200 --beam-table");
         },
         "",
         "",
         0,
         {"orva: exit status 0"}},
        {"the warnings of a model at 450 kPa, each counted once",
         [](const fs::path& dir) {
             Fixture(dir, "results --derive " + kDemoModel + " --pressure 450 --beam-table");
         },
         "",
         "",
         0,
         {},
         false,
         {},
         [](const fs::path& dir, const std::string& err) {
             const std::size_t distinct = DistinctWarnings(dir).size();
             // Far more than the message boxes: the later warnings of a kind are on the prompt
             // line.
             EXPECT_GT(distinct, 100U);
             EXPECT_NE(err.find("orva: " + std::to_string(distinct) + " warnings from the module"),
                       std::string::npos)
                 << err;
         }},
        {"the script as it is",
         nullptr,
         "",
         "",
         0,
         {"files written: zqsgt.par, LPINGFA.TMP, design.txt, JZBZ_DAT.STA, plan.dxf",
          "orva: 0 warnings from the module"}},
    };
    RunSessions(sessions);
}

// A sheet that is not drawn, a step a dialog refuses and an edit the module refuses are named
// with their line; the session still makes its saves, and ends with status 1.
TEST_F(Sessions, ARefusalIsNamedAndTheSessionGoesOnToItsSaves) {
    const std::vector<Session> sessions = {
        {"a detail sheet that does not fit its paper",
         nullptr,
         "dialog 2012 ok 1025=50 1026=20 1028=0",
         "dialog 2012 ok 1025=50 1026=20 1028=4",
         1,
         // The refusal counts as a warning; the plan, still current, is written under the
         // sheet's names and said to be; the picture that cannot be made is not written.
         // The sheet is not there to be made current, and the session goes on to its saves.
         {"\"图纸放不下这些立面、剖面和钢筋表",
          "holds the current drawing Fbpf.T, not 施工图/detail.T", "detail.dxf (Fbpf.T)",
          "not written: detail-a0.pdf", "demo.orva:81: activate: no open drawing"},
         false,
         {},
         SavesMade},
        // A folder is no sheet's file: said as such, the save dialog asks again (no answer:
        // cancelled), and no sheet is drawn.
        {"a folder chosen as the sheet's file",
         nullptr,
         "file 施工图/detail.T\n",
         "file 施工图/\n",
         1,
         {"\"选择的是文件夹,不是图形文件,请选择其他文件\"",
          "demo.orva:81: activate: no open drawing"},
         false,
         {},
         SavesMade},
        // The old sheet cannot step aside (a folder holds the name it would take): refused,
        // counted, and the old sheet kept.
        {"a sheet's file that cannot be replaced",
         [](const fs::path& dir) {
             const fs::path folder = dir / rt::GbkToUtf8("施工图");
             fs::create_directories(folder / ".detail.T.kept" / "x");
             std::ofstream(folder / "detail.T", std::ios::binary) << "the user's sheet";
         },
         "",
         "",
         1,
         {"\"文件不能改写,请选择其他文件\"", "demo.orva:81: activate: no open drawing"},
         false,
         {},
         [](const fs::path& dir, const std::string& err) {
             SavesMade(dir, err);
             EXPECT_EQ(demorun::Slurp(dir / rt::GbkToUtf8("施工图/detail.T")), "the user's sheet");
         }},
        {"picks that find no beam for the sheet",
         nullptr,
         "pick 3000 0\npick 0 3300\npick 3000 6600\n",
         "pick 50000 50000\n",
         1,
         {"1 warning from the module: \"没有选中基础梁，不画立剖面图\"",
          "demo.orva:79: activate: no open drawing"},
         false,
         {},
         SavesMade},
        {"a bar text the single-beam dialog refuses",
         nullptr,
         kAnnotated,
         kRefusedSingleBeam.c_str(),
         1,
         {"@ the module refused the edit: \"输入的钢筋数据\"4B2X\"不能识别("},
         false,
         {},
         SavesMade},
        {"a bar text the table editor refuses",
         nullptr,
         kAnnotated,
         kRefusedText.c_str(),
         1,
         {"@ the module refused the edit: \"输入的钢筋数据\"4C2X\"不能识别("},
         false,
         {},
         SavesMade},
        {"a read-only cell typed into",
         nullptr,
         kAnnotated,
         kReadOnlyCell.c_str(),
         1,
         {"@ dialog 2013 type 5C25 refused: the cell is read-only"},
         false,
         {},
         SavesMade},
        {"a cell the grid does not have",
         nullptr,
         kAnnotated,
         kNoSuchCell.c_str(),
         1,
         {"@ dialog 2013 click 99 99 refused: no cell 99,99"},
         false,
         {},
         SavesMade},
    };
    RunSessions(sessions);
}

// What the module says only on its prompt line is counted, and a dialog that did not appear is
// explained.
TEST_F(Sessions, WarningsOfThePromptLineAndUnaskedDialogsAreTold) {
    const std::vector<Session> sessions = {
        // The user's parameters partly lost: said on the prompt line only, and counted.
        {"a parameter file cut short",
         [](const fs::path& dir) {
             RunOnce(dir);
             fs::resize_file(dir / "zqsgt.par", fs::file_size(dir / "zqsgt.par") / 2);
             fs::remove(dir / "JZBZ_DAT.STA");
         },
         "",
         "",
         0,
         {"1 warning from the module: \"参数文件\".//zqsgt.par\"不完整("}},
        {"results without the beam table",
         [](const fs::path& dir) { fs::remove(dir / "BEAMEF.ZJ"); },
         "",
         "",
         1,
         {"dialog 2017 appeared where the next answer is for dialog 2009 (dialog 2009, the source "
          "of the analysis results, did not appear: start-up asks for it only when the folder "
          "holds both \"EF_DATA.ef\" and \"BEAMEF.ZJ\", and this folder has no \"BEAMEF.ZJ\""}},
    };
    RunSessions(sessions);
}

// The entities of a DXF file: the group-0 records of its ENTITIES section.
std::size_t EntityCount(const std::string& dxf) {
    const std::size_t from = dxf.find("\nENTITIES\n");
    const std::size_t to = dxf.find("\nENDSEC\n", from);
    if (from == std::string::npos || to == std::string::npos)
        return 0;
    std::size_t n = 0;
    for (std::size_t at = dxf.find("\n  0\n", from); at < to; at = dxf.find("\n  0\n", at + 1))
        ++n;
    return n - 1; // the record that ends the section
}

// The demo's folder of the model given, its results derived with the beam table.
void DerivedInputs(const fs::path& dir, const fs::path& model) {
    Fixture(dir, "model " + model.string());
    Fixture(dir, "results --derive " + model.string() + " --beam-table");
}

// The README's recipe run a second time into its folder draws the plan once: as the first run
// drew it when nothing changed, as a fresh folder draws it when the model was edited; nothing of
// the plan saved by the first run is drawn over.
TEST_F(Sessions, TheRecipeRunAgainDrawsThePlanAsAFreshFolderDoes) {
    const std::string demo = demorun::Slurp(testpaths::SourceDir() / "examples/demo/demo.orva");
    const TempFolder edits;
    // Axis 4 moved 300 mm: its columns, beams and dimensions stand elsewhere.
    const fs::path edited = edits.Path() / "edited.json";
    std::string model = demorun::Slurp(kDemoModel);
    for (std::size_t at = model.find("[19200, "); at != std::string::npos;
         at = model.find("[19200, ", at))
        model.replace(at, 8, "[19500, ");
    std::ofstream(edited, std::ios::binary) << model;
    const TempFolder fresh;
    std::ofstream(fresh.Path() / "demo.orva", std::ios::binary) << demo;
    DerivedInputs(fresh.Path(), edited);
    RunOnce(fresh.Path());

    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "the model edited" : "the model unchanged");
        const TempFolder copy;
        const fs::path& dir = copy.Path();
        fs::copy(Inputs(), dir, fs::copy_options::recursive);
        std::ofstream(dir / "demo.orva", std::ios::binary) << demo;
        RunOnce(dir);
        const std::string first = demorun::Slurp(dir / "plan.dxf");
        // As the README reruns it: the model and results written again (which makes start-up
        // ask for the results' source again).
        if (edit)
            DerivedInputs(dir, edited);
        else
            Fixture(dir,
                    "results " +
                        (testpaths::SourceDir() / "examples/demo/results-beamtable.json").string());
        RunOnce(dir);
        const std::string again = demorun::Slurp(dir / "plan.dxf");
        const std::string expected = edit ? demorun::Slurp(fresh.Path() / "plan.dxf") : first;
        ASSERT_GT(EntityCount(expected), 100U);
        EXPECT_EQ(EntityCount(again), EntityCount(expected));
        EXPECT_TRUE(again == expected) << "plan.dxf differs from the plan it should be";
    }
}

} // namespace
