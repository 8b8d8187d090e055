// Calls into the suite's libraries, the plan-scale callback, message boxes, file dialogs, the
// statistics folders and the dialog runners.
#include "suitetest.h"

#include "host/callbacks.h"
#include "host/suitecalls.h"
#include "plugin/entrypoint.h"
#include "rt/text.h"
#include "settings/fcallc.h"
#include "ui/driver.h"
#include "zqmain/functions.h"
#include "zqpm/zqpm.h"

#include "cadhost/headless.h"
#include "hostguard.h"
#include "tempfolder.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

using suitetest::SuiteHostTest;

// Runs the dialogs of a test through its own scripted driver.
class Dialogs : public SuiteHostTest {
protected:
    // The base fixture is set up first; the scripted driver then becomes the current one, so the
    // dialogs a test body opens take their answers from driver_.
    void SetUp() override {
        SuiteHostTest::SetUp();
        ui::SetCurrentDriver(&driver_);
    }
    void TearDown() override {
        // driver_ dies with the fixture, so the pointer to it is withdrawn here; a later dialog
        // would otherwise reach a destroyed object.
        ui::SetCurrentDriver(nullptr);
        SuiteHostTest::TearDown();
    }
    ui::CScriptedDriver driver_;
};

// A field followed by guard bytes that no call may touch.
struct GuardedField {
    // The whole array starts as '#', field and guard alike. n must stay below 128, or no guard
    // byte is left to check.
    explicit GuardedField(int n) : length(n) { std::memset(bytes, '#', sizeof bytes); }
    char bytes[128];
    int length;
    // With length 16 this looks at bytes 16 to 127. A stray '#' written there would go unnoticed.
    bool GuardIntact() const {
        for (std::size_t i = static_cast<std::size_t>(length); i < sizeof bytes; ++i) {
            if (bytes[i] != '#')
                return false;
        }
        return true;
    }
};

TEST_F(Dialogs, YesNoAndOkCancelAnswers) {
    struct Case {
        int queued;
        bool yesNo;
        int answer;
    };
    // The two calls number their answers differently: 1 means yes for the first and cancel for the
    // second.
    const Case cases[] = {
        {ui::IDYES, true, 1}, {ui::IDNO, true, 2}, {ui::IDOK, false, 0}, {ui::IDCANCEL, false, 1}};
    for (const Case& c : cases) {
        driver_.QueueMessageBox(c.queued);
        // -1 is none of the expected answers, so a call that leaves its result alone fails.
        int answer = -1;
        if (c.yesNo) {
            // Lengths count two bytes for a Chinese character: 4 x 2, the question mark and 3
            // blanks make 12. The blanks must be gone from the message checked at the end.
            YESNOMSGBOX("画详图吗?   ", 12, answer);
        } else {
            OKCANCELMSGBOX("继续?", 5, answer);
        }
        EXPECT_EQ(answer, c.answer) << c.queued;
    }
    // An answer left over would mean that a call returned without showing its box.
    EXPECT_EQ(driver_.Pending(), 0U);
    EXPECT_EQ(driver_.Messages().front(), "画详图吗?");
}

TEST_F(Dialogs, SaveAsCancelledGivesTheEmptyName) {
    driver_.QueueFileCancel();
    char name[40];
    std::memset(name, ' ', sizeof name);
    // The field comes in blank-padded: six characters of name and 34 blanks.
    std::copy_n("Fbpf.T", 6, name);
    int length = -1;
    OPENTFILEDLG(name, static_cast<int>(sizeof name), length);
    EXPECT_EQ(length, 0);
    // Cancelling does not leave the initial name in the field; it is overwritten by the empty one.
    EXPECT_EQ(name[0], '\0');
    ASSERT_EQ(driver_.Log().size(), 1U);
    EXPECT_NE(driver_.Log()[0].find("Fbpf.T"), std::string::npos) << "the initial name";
}

TEST_F(Dialogs, SaveAsChosenGivesThePathWithTheDrawingExtension) {
    // The queued path has 15 characters and no extension; the added ".T" makes the 17 expected
    // below.
    driver_.QueueFile("/work/plans/new");
    GuardedField f(40);
    int length = -1;
    OPENTFILEDLG(f.bytes, f.length, length);
    EXPECT_STREQ(f.bytes, "/work/plans/new.T");
    EXPECT_EQ(length, 17);
    EXPECT_TRUE(f.GuardIntact());
    EXPECT_NE(driver_.Log()[0].find("*.T"), std::string::npos) << "the drawing filter";
}

TEST_F(Dialogs, SaveAsPathLongerThanTheFieldIsRefused) {
    // The path has 34 characters and the field 16. A cut path would name another file, so the
    // result is the empty name, length 0 and one prompt.
    driver_.QueueFile("/a/very/long/folder/name/drawing.T");
    GuardedField f(16);
    int length = -1;
    OPENTFILEDLG(f.bytes, f.length, length);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(f.bytes[0], '\0');
    EXPECT_TRUE(f.GuardIntact());
    EXPECT_EQ(host_.prompts.size(), 1U);
}

TEST_F(Dialogs, OpenFileChosenAndCancelled) {
    GuardedField path(30);
    // Only the 30 bytes of the field are blanked; the '#' bytes after them stay as the guard.
    std::memset(path.bytes, ' ', 30);
    std::memcpy(path.bytes, "old.T", 5);
    int status = -1;

    driver_.QueueFileCancel();
    OPENFILEDLG("选择文件  ", 10, "图形(*.T)|*.T||   ", 17, path.bytes, path.length, status);
    EXPECT_EQ(status, 1);
    // The field as the dialog was given it: its text, a zero byte, blanks.
    EXPECT_EQ(std::string_view(path.bytes, 7), std::string_view("old.T\0 ", 7));
    // Byte 29 is the last of the field, so the blanks reach its end.
    EXPECT_EQ(path.bytes[29], ' ');
    EXPECT_NE(driver_.Log()[0].find("选择文件"), std::string::npos);

    driver_.QueueFile("/data/other.T");
    OPENFILEDLG("选择文件", 8, "图形(*.T)|*.T||", 15, path.bytes, path.length, status);
    EXPECT_EQ(status, 0);
    EXPECT_STREQ(path.bytes, "/data/other.T");
    EXPECT_TRUE(path.GuardIntact());

    // These 39 characters do not fit the field of 30, and the caller gets the same status 1 as for
    // a cancelled dialog.
    driver_.QueueFile("/data/a/path/longer/than/thirty/bytes.T");
    OPENFILEDLG("选择文件", 8, "图形(*.T)|*.T||", 15, path.bytes, path.length, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(path.GuardIntact());
}

TEST(TuFileInfo, TerminatorStaysInsideAShortField) {
    struct Case {
        int length;
        const char* expected;
    };
    // The plan drawing is "Fbpf.T".
    for (const Case& c :
         {Case{4, "Fbp"}, Case{6, "Fbpf."}, Case{7, "Fbpf.T"}, Case{40, "Fbpf.T"}, Case{1, ""}}) {
        // One byte of the field goes to the terminator: length 6 leaves room for "Fbpf.", 7 for
        // the whole name, and 1 for the zero byte alone.
        GuardedField f(c.length);
        int a = 6, b = -1, n = -1;
        GETTFILEINFO(f.bytes, f.length, a, b, n);
        EXPECT_STREQ(f.bytes, c.expected) << c.length;
        EXPECT_TRUE(f.GuardIntact()) << c.length;
        EXPECT_EQ(n, zqmain::kPlanDrawingNumber);
    }
    // With length 0 even bytes[0] belongs to the guard, so not so much as a terminator may be
    // written.
    GuardedField none(0);
    int a = 0, b = 0, n = 0;
    GETTFILEINFO(none.bytes, none.length, a, b, n);
    EXPECT_TRUE(none.GuardIntact());
}

class PlanScale : public ::testing::Test {
protected:
    // The slot is global and leads to a local variable of the test that registered it, so it must
    // not outlive that test.
    void TearDown() override { g_HostCallbacks[EXFUNC_XALADW] = nullptr; }
};

TEST_F(PlanScale, StoredOnlyIntoTheRegisteredHostValue) {
    SETXALADW(100.0F); // nothing registered yet: nothing happens

    float hostScale = 50.0F;
    HostCallbackRecord record{"exfunc_xaladw", &hostScale};
    EntryPoint(HOST_CALLBACK, &record);
    // Zero and negative scales are ignored, and the host keeps its 50.
    for (float ignored : {0.0F, -100.0F}) {
        SETXALADW(ignored);
        EXPECT_FLOAT_EQ(hostScale, 50.0F) << ignored;
    }
    SETXALADW(150.0F);
    EXPECT_FLOAT_EQ(hostScale, 150.0F);

    // Another callback's value is never written through.
    float other = 1.0F;
    HostCallbackRecord layer{"EXCHANGE_LAYER", &other};
    EntryPoint(HOST_CALLBACK, &layer);
    // The scale still goes to the first registration although another callback was registered
    // after it.
    SETXALADW(200.0F);
    EXPECT_FLOAT_EQ(other, 1.0F);
    EXPECT_FLOAT_EQ(hostScale, 200.0F);
    // TearDown clears only the plan-scale slot; this one leads to the local variable above and is
    // cleared by hand.
    g_HostCallbacks[EXCHANGE_LAYER] = nullptr;
}

class DrawingInfo : public SuiteHostTest {
protected:
    void SetUp() override {
        SuiteHostTest::SetUp();
        // The records live outside the fixture, so they are cleared before each test as well as
        // after it.
        commonutil::ResetDrawingInfo();
    }
    void TearDown() override {
        commonutil::ResetDrawingInfo();
        SuiteHostTest::TearDown();
    }
    // Gives the data text of one drawing's record without its padding; the other parts are read
    // and dropped.
    static std::string Data(int drawing) {
        // last goes in as the drawing's number. With 0, as the next test shows, the current
        // drawing is read and its number comes back.
        int type = 0, first = 0, second = 0, last = drawing;
        char name[80], data[80];
        qeRead_DrawingInfo(type, name, first, second, data, last);
        return std::string(rt::Trimmed(std::string_view(data, sizeof data)));
    }
};

TEST_F(DrawingInfo, TitleIsWrittenIntoTheCurrentDrawingsRecord) {
    char name[80], data[80];
    std::memset(name, ' ', sizeof name);
    std::copy_n("PLAN", 4, name);
    std::memset(data, ' ', sizeof data);
    // Every part of record 3 gets a value of its own, so the checks below can tell that the title
    // replaces the data and nothing else.
    qeWrite_DrawingInfo(7, name, 11, 12, data, 3);

    host_.currentDrawing = 3;
    WRITEDRAWINGINFO("基础平面图      ", 16);
    EXPECT_EQ(Data(3), "基础平面图");
    EXPECT_EQ(Data(4), "");

    int type = 0, first = 0, second = 0, last = 0;
    qeRead_DrawingInfo(type, name, first, second, data, last);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(type, 7);
    EXPECT_EQ(first, 11);
    EXPECT_EQ(second, 12);
    EXPECT_EQ(std::string_view(name, 4), "PLAN");
}

TEST_F(DrawingInfo, LongTitleIsCutAtACharacterWithinTheRecord) {
    // 41 Chinese characters: 82 bytes; the record keeps 40 of them.
    std::string title;
    for (int i = 0; i < 41; ++i)
        title += "图";
    // No current drawing is set here, so SuiteHost's initial 1 applies, and the title is looked up
    // under that number.
    WRITEDRAWINGINFO(title.data(), static_cast<int>(title.size()));
    EXPECT_EQ(Data(1), title.substr(0, 80));
}

// The record is saved with the drawing and comes back with its file, under whatever number the
// file is opened; a drawing from a file without one has none.
TEST_F(DrawingInfo, TravelsWithTheDrawingFile) {
    TempFolder folder{TempFolder::Cwd::ENTER};
    cadhost::CHeadlessHost headless;
    // The headless host stands in for the fixture's SuiteHost until the end of the test.
    const ScopedHost useHeadless(&headless);
    headless.OpenDrawing(5, "plan.t", 80, 6);
    const std::string title = "基 础 梁 平 面 配 筋 图";
    // Drawing 5 has just been opened and is the current one, so it receives the title; "other.t"
    // is saved without any.
    WRITEDRAWINGINFO(title.data(), static_cast<int>(title.size()));
    headless.SaveDrawing();
    headless.OpenDrawing(6, "other.t", 80, 7);
    headless.SaveDrawing();
    headless.CloseAllDrawings();
    commonutil::ResetDrawingInfo(); // a later session

    headless.OpenDrawing(9, "plan.t", 80, 6);
    EXPECT_EQ(Data(9), title);
    // Number 9 is used again for another file, and the title of "plan.t" must not stay behind
    // under it.
    headless.OpenDrawing(9, "other.t", 80, 7);
    EXPECT_EQ(Data(9), "");
}

TEST_F(SuiteHostTest, StatisticsFoldersEndWithAZeroByte) {
    GuardedField path(20);
    // SuiteHost::GetModulePath writes no zero byte and the field is full of '#', so the terminator
    // found below can only come from this call.
    GETSTATPATH(path.bytes, path.length);
    EXPECT_STREQ(path.bytes, "/suite/stat/");
    EXPECT_TRUE(path.GuardIntact());

    GuardedField name(40);
    GETCLLFILENAME(name.bytes, name.length);
    EXPECT_STREQ(name.bytes, "/suite/stat/res\\english.cll");
    // The rest of the field after the name is blank up to its last byte.
    EXPECT_EQ(name.bytes[39], ' ');
    EXPECT_TRUE(name.GuardIntact());

    // 12 + 15 bytes and the zero byte do not fit 27: the name stays empty.
    GuardedField small(27);
    GETCLLFILENAME(small.bytes, small.length);
    EXPECT_EQ(std::string_view(small.bytes, 27), std::string(27, ' '));
    EXPECT_TRUE(small.GuardIntact());
}

TEST(MainModule, WorkPathIsTheCurrentFolder) {
    const TempFolder folder(TempFolder::Cwd::ENTER);
    const std::string expected = std::filesystem::current_path().string() + "/";

    GuardedField path(100);
    int length = -1;
    GETMAINWORKPATH(path.bytes, path.length, length);
    EXPECT_EQ(length, static_cast<int>(expected.size()));
    EXPECT_EQ(std::string(path.bytes), expected);

    // One byte shorter than the folder itself, even before the terminator is counted.
    GuardedField small(static_cast<int>(expected.size()) - 1);
    GETMAINWORKPATH(small.bytes, small.length, length);
    EXPECT_EQ(length, 0) << "a cut folder would be another folder";
    // A refused call leaves the field untouched, unlike the save dialog, which empties it; only
    // the length 0 tells the caller.
    EXPECT_EQ(small.bytes[0], '#');
}

TEST(PlanModule, RunsThePlanDrawing) {
    // The count runs on through the whole process, so the test compares it with its value before
    // the call.
    const int before = zqpm::DrawCount();
    EXPECT_EQ(RUNZQPM_HPM(), 0);
    EXPECT_EQ(zqpm::DrawCount(), before + 1);
}

TEST_F(Dialogs, DrawingSwitchShowsTheTenthSwitchInverted) {
    for (int raftFill : {0, 1}) {
        int s[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
        // The call writes the switch back, so it gets a copy and raftFill stays as the expected
        // value.
        int fill = raftFill, status = -1;
        DRAWINGSWITCH(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], fill, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(fill, raftFill) << "taken back the same way";
        ASSERT_FALSE(driver_.Records().empty());
        // Records pile up over both rounds; the last one belongs to this round.
        const ui::ControlState* shown = driver_.Records().back().Shown("1010");
        ASSERT_NE(shown, nullptr);
        // A switch of 1 is shown as "0" and 0 as "1"; the inversion is undone on the way back, so
        // fill keeps its value.
        EXPECT_EQ(shown->value, raftFill == 1 ? "0" : "1");
    }
}

TEST_F(Dialogs, PaperSizeRunsItsDialog) {
    int paper = 2, turned = 0, status = -1;
    float table[6][4] = {};
    float lr = 1.0F, wr = 1.0F, fifth = 0.0F, b = 0.0F, l = 0.0F, c = 0.0F, a = 0.0F;
    // The queued answer cancels dialog 2008 without entering anything, which the call reports as
    // status 1.
    driver_.QueueDialog(ui::DialogAnswer{2008, "cancel", {}});
    INPUTPAPERSIZE(paper, table, lr, wr, fifth, turned, b, l, c, a, status);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(driver_.Records().size(), 1U);
    EXPECT_EQ(driver_.Records()[0].id, 2008);
}

} // namespace
