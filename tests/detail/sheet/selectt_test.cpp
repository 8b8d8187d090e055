// The drawing file of a detail sheet: cancel, a new file, an old file kept until the sheet is
// saved, a file open in the host refused until another choice, and a choice that is refused for
// ever.
#include "detail/sheet/sheet.h"

#include "cadhost/calllog.h"
#include "hostguard.h"
#include "tempfolder.h"
#include "ui/driver.h"
#include "zqmain/functions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
namespace {

namespace fs = std::filesystem;

class SelectT : public ::testing::Test {
protected:
    void SetUp() override {
        ui::ScriptedDriver().ClearQueue();
        zqmain::ResetDrawings();
    }
    void TearDown() override {
        ui::ScriptedDriver().ClearQueue();
        zqmain::ResetDrawings();
    }
    std::string PathOf(const char* name) const { return (folder_ / name).string(); }
    // The host operations called, without their arguments.
    std::vector<std::string> Ops() const {
        std::vector<std::string> ops;
        for (const std::string& c : log_.Calls())
            ops.push_back(c.substr(0, c.find('(')));
        return ops;
    }

    TempFolder folder_;
    cadhost::CCallLogHost log_;
    ScopedHost useLog_{&log_};
};

TEST_F(SelectT, CancelOpensNothing) {
    ui::ScriptedDriver().QueueFileCancel();
    int drawing = 0;
    SELECTT(drawing);
    EXPECT_EQ(drawing, -1);
    // The two host calls surround the dialog also when it is cancelled.
    EXPECT_EQ(Ops(), (std::vector<std::string>{"SaveCurrentPath", "RestoreCurrentPath"}));
}

TEST_F(SelectT, ChosenFileIsOpenedAsTheCurrentDrawing) {
    const std::string path = PathOf("sheet.T");
    {
        std::ofstream old(path);
        old << "old drawing";
    }
    ui::ScriptedDriver().QueueFile(path);
    int drawing = 0;
    SELECTT(drawing);
    EXPECT_GT(drawing, 0);
    // The old file stays, whole and under its name, until the sheet is saved over it.
    std::ifstream in(path);
    const std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "old drawing");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1);
    EXPECT_EQ(Ops(),
              (std::vector<std::string>{"SaveCurrentPath", "RestoreCurrentPath", "OpenDrawing",
                                        "SetCurrentDrawing", "SetDrawingMode", "SetSnapMode"}));
    EXPECT_EQ(log_.CallsOf("SetDrawingMode"), std::vector<std::string>{"SetDrawingMode(80800)"});
    EXPECT_EQ(log_.CallsOf("SetSnapMode"), std::vector<std::string>{"SetSnapMode(0)"});
    EXPECT_EQ(log_.CallsOf("SetCurrentDrawing"),
              std::vector<std::string>{"SetCurrentDrawing(" + std::to_string(drawing) + ")"});
}

TEST_F(SelectT, FileOpenInTheHostIsRefusedUntilAnotherChoice) {
    const std::string busy = PathOf("busy.T");
    {
        std::ofstream f(busy);
        f << "open drawing";
    }
    zqmain::NoteDrawingOpened(7, busy);
    ui::ScriptedDriver().QueueFile(busy);
    ui::ScriptedDriver().QueueFile(PathOf("free.T"));
    int drawing = 0;
    SELECTT(drawing);
    EXPECT_GT(drawing, 0);
    EXPECT_TRUE(fs::exists(busy));
    EXPECT_EQ(log_.CallsOf("ShowPrompt").size(), 1U);
    EXPECT_EQ(log_.CallsOf("OpenDrawing").size(), 1U);
    EXPECT_NE(log_.CallsOf("OpenDrawing")[0].find("free.T"), std::string::npos);
}

TEST_F(SelectT, ChoiceRefusedForEverIsGivenUp) {
    const std::string busy = PathOf("busy.T");
    {
        std::ofstream f(busy);
        f << "open drawing";
    }
    zqmain::NoteDrawingOpened(7, busy);
    for (int k = 0; k < detail::kMaxDrawingFileChoices + 5; ++k)
        ui::ScriptedDriver().QueueFile(busy);
    int drawing = 0;
    SELECTT(drawing);
    EXPECT_EQ(drawing, -1);
    EXPECT_EQ(log_.CallsOf("ShowPrompt").size(),
              static_cast<std::size_t>(detail::kMaxDrawingFileChoices));
    EXPECT_TRUE(log_.CallsOf("OpenDrawing").empty());
}

} // namespace
