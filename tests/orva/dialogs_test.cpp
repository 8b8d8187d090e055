// Dialogs and scripts: the sheet's dialog refuses a scale or paper outside its range, and the
// parameter sheet a crack width it cannot design with, and each stays open; "LMBREDRAW" with
// nothing picked, or without designed beams, asks nothing and saves nothing; an orva answer belongs
// to its dialog, and answers left unused are an error.
#include "userfiles.h"

#include <fstream>

namespace {

using userfiles::Case;
namespace fs = std::filesystem;

// The reopened plan, the beam on axis A picked, then what follows.
std::string Sheet(const std::string& rest) {
    return "load\nstart\ncommand 012\nactivate Fbpf.T\npick 3000 0\nesc\n" + rest +
           "command RETURNMAIN\nunload\n";
}

class DialogsAndScripts : public userfiles::DemoCopies {};

TEST_F(DialogsAndScripts, RefuseWhatTheyCannotTakeAndSayWhy) {
    const std::vector<userfiles::Kept> plan = {{"Fbpf.T", "Fbpf.T"}, {"fbeam.gj", "fbeam.gj"}};
    // A sheet dialog that ends without a sheet leaves the picked beams highlighted on the plan.
    const std::vector<userfiles::Kept> store = {{"fbeam.gj", "fbeam.gj"}};
    const std::vector<Case> cases = {
        {"an elevation scale of 0",
         nullptr,
         Sheet("dialog 2012 ok 1025=0 1026=20 1028=0\ncommand LMBREDRAW\n"),
         store,
         {"立面图比例: 请输入一个介于 1 和 1000 之间的数。", "dialog 2012 stays open",
          "dialog 2012 stayed open after the answer \"ok\""},
         1},
        {"a negative section scale",
         nullptr,
         Sheet("dialog 2012 ok 1025=50 1026=-20 1028=0\ncommand LMBREDRAW\n"),
         store,
         {"剖面图比例: 请输入一个介于 1 和 1000 之间的数。"},
         1},
        {"a paper number of 7",
         nullptr,
         Sheet("dialog 2012 ok 1025=50 1026=20 1028=7\ncommand LMBREDRAW\n"),
         store,
         {"图纸号: 请输入一个介于 0 和 5 之间的数。"},
         1},
        {"a crack width of 0 with the selection by crack width on",
         nullptr,
         "load\nstart\ndialog 2017 ok 2015:1043=1 2015:1045=0\ncommand FBPARA\nunload\n",
         {{"zqsgt.par", "zqsgt.par"}, {"Fbpf.T", "Fbpf.T"}},
         {"请输入一个介于 0.01 和 0.99 之间的数。", "dialog 2017 stays open",
          "script.orva:3: dialog 2017 stayed open after the answer \"ok\""},
         1},
        {"a sheet with nothing picked",
         nullptr,
         "load\nstart\ncommand 012\nactivate Fbpf.T\nesc\ncommand LMBREDRAW\n"
         "command RETURNMAIN\nunload\n",
         plan,
         {"没有选中基础梁，不画立剖面图"},
         0,
         {"dialog 2012"}},
        {"a sheet on results that did not read",
         [](const fs::path& dir) {
             const std::string ef = demorun::Slurp(dir / "EF_DATA.ef");
             std::ofstream(dir / "EF_DATA.ef", std::ios::binary | std::ios::trunc)
                 << ef.substr(0, ef.size() / 3);
         },
         Sheet("command LMBREDRAW\n"),
         plan,
         // The session stops at start-up, whose reopening cannot read the results.
         {"cannot go on without \"EF_DATA.ef\""},
         1,
         {"dialog 2012"}},
        {"an answer queued for a dialog that does not appear",
         nullptr,
         "load\nstart\ndialog 2009 ok\ndialog 2017 ok 2015:1043=1\ncommand FBPARA\nunload\n",
         {{"zqsgt.par", "zqsgt.par"}, {"Fbpf.T", "Fbpf.T"}},
         {"dialog 2017 appeared where the next answer is for dialog 2009"},
         1},
        {"an answer left unused",
         nullptr,
         "load\nstart\ndialog 2022 ok\nunload\n",
         {{"fbeam.gj", "fbeam.gj"}},
         {"answers left unused at the end of the script: dialog 2022 ok"},
         1},
    };
    RunCases(cases);
}

// The demo's sheet of the beams on axes A, 1 and B drawn again at scales typed in the sheet's
// dialog: a scale coarser than 1:50 (elevations) or 1:30 (sections) would crowd the sheet's
// texts and marks, which keep their paper size. Each is refused in the dialog, which names the
// scale to use and stays open; the sheet the demo saved is not drawn over.
TEST_F(DialogsAndScripts, TypedScalesTheSheetCannotReadAreRefusedInTheDialog) {
    struct Typed {
        const char* what;
        const char* scales; // the dialog's elevation and section scale fields
        const char* said;
    } const typed[] = {
        {"sections at 1:50", "1025=50 1026=50",
         "剖面图比例: 1:50的图上文字和标注会重叠,请用1:30或更大的比例"},
        {"sections at 1:100", "1025=50 1026=100",
         "剖面图比例: 1:100的图上文字和标注会重叠,请用1:30或更大的比例"},
        {"elevations at 1:100", "1025=100 1026=20",
         "立面图比例: 1:100的图上文字和标注会重叠,请用1:50或更大的比例"},
        {"both at 1:1000", "1025=1000 1026=1000",
         "立面图比例: 1:1000的图上文字和标注会重叠,请用1:50或更大的比例"},
    };
    const std::vector<userfiles::Kept> sheet = {{"施工图/detail.T", "施工图/detail.T"}};
    std::vector<Case> cases;
    for (const Typed& t : typed)
        cases.push_back({t.what,
                         nullptr,
                         "load\nstart\ncommand 012\nactivate Fbpf.T\npick 3000 0\npick 0 3300\n"
                         "pick 3000 6600\nesc\ndialog 2012 ok " +
                             std::string(t.scales) +
                             " 1028=0\nfile 施工图/detail.T\ncommand LMBREDRAW\n"
                             "command RETURNMAIN\nunload\n",
                         sheet,
                         {t.said, "dialog 2012 stayed open after the answer \"ok\""},
                         1});
    RunCases(cases);
}

} // namespace
