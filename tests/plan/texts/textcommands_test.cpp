// The plan's text commands: the size question (standard sizes, the user's own size, Enter, Esc,
// answers out of range), the dispatcher's items, the free text and the number text with their
// sizes, lengths and placement; the Chinese texts typed, browsed line by line in a text file and
// placed as a block from a description file, with the files that cannot be used.
#include "plan/texts/textcommands.h"
#include "plan/texts/textlines.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "drawnentity.h"
#include "host/attributes.h"
#include "hostguard.h"
#include "model/file/records.h"
#include "tempfolder.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using cadhost::EntityKind;
using cadhost::InputEvent;

// Stands for a 1:100 drawing, so a text size in mm is multiplied by 100 to get drawing units. Size
// 1, 2.5 mm high and 1.75 mm wide, is therefore expected as 250 by 175 in the tests below.
constexpr float kScale = 100.0F;
// Index k holds size number k + 1, so 7.0 at index 3 is size 4. Size number 8 has no height here:
// it is the user's own size, kept at index 7 of the project's width and height tables.
constexpr std::array<float, 7> kHeights = {2.5F, 3.5F, 5.0F, 7.0F, 10.0F, 14.0F, 20.0F};

// Each test queues its answers first and then runs the command, which takes them in the order it
// asks its questions. Prompts, pen, drawing and unused input are read from host_, while the calls
// the command made are read from log_.
class TextCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The global record must be copied before the lines below overwrite it. The copy covers
        // the whole record, but TearDown puts back only the text fields.
        saved_ = CPROJECT;
        savedP_ = CZQDAT.textPlaceP;
        savedQ_ = CZQDAT.textPlaceQ;
        // The sizes start-up gives: heights 2.5 .. 20 mm, 0.7 times as wide.
        for (std::size_t k = 0; k < kHeights.size(); ++k) {
            CPROJECT.textHeights[k] = kHeights[k];
            CPROJECT.textWidths[k] = 0.7F * kHeights[k];
        }
        // The own size starts as 0 by 0, so a test that finds other values at index 7 knows the
        // command stored them.
        CPROJECT.textWidths[7] = 0.0F;
        CPROJECT.textHeights[7] = 0.0F;
        CPROJECT.textSizeNumber = 1;
        CPROJECT.textAngle = 0.0F;
        CZQDAT.textPlaceP = 0;
        CZQDAT.textPlaceQ = 0;
        ui::SetCurrentDriver(nullptr);
        ui::ScriptedDriver().ClearQueue();
        ui::ScriptedDriver().ClearLog();
    }
    void TearDown() override {
        // Only the fields that SetUp and these tests change are restored. A test that writes
        // another field of CPROJECT has to add it here, or its value leaks into the tests that run
        // later in the same process.
        CPROJECT.textSizeNumber = saved_.textSizeNumber;
        CPROJECT.textAngle = saved_.textAngle;
        std::copy(std::begin(saved_.textWidths), std::end(saved_.textWidths), CPROJECT.textWidths);
        std::copy(std::begin(saved_.textHeights), std::end(saved_.textHeights),
                  CPROJECT.textHeights);
        CZQDAT.textPlaceP = savedP_;
        CZQDAT.textPlaceQ = savedQ_;
        ui::ScriptedDriver().ClearQueue();
    }

    // These helpers append to one queue, so the order of the calls in a test is the order of the
    // user's actions. An answer too many stays in the queue, which the checks on Input().Empty()
    // detect.
    void Numbers(std::vector<float> v) { host_.Input().Push(InputEvent::Numbers(std::move(v))); }
    void Key(const char* k) { host_.Input().Push(InputEvent::Key(k)); }
    void Text(std::string t) { host_.Input().Push(InputEvent::Text(std::move(t))); }
    void Point(float x, float y) { host_.Input().Push(InputEvent::Point(x, y)); }
    void Choice(int n) { host_.Input().Push(InputEvent::Choice(n)); }
    void Esc() { host_.Input().Push(InputEvent::Esc()); }

    // Returns copies in the order LiveEnts gives them, filtered by kind, so a test can clear the
    // drawing and still use the result.
    std::vector<drawn::Ent> Texts(EntityKind kind) {
        std::vector<drawn::Ent> out;
        for (const drawn::Ent& e : drawn::LiveEnts(*host_.FindDrawing(1)))
            if (e.kind == kind)
                out.push_back(e);
        return out;
    }
    std::vector<std::string> Prompts() const { return host_.Prompts(); }
    // Compares the full prompt, including the backslash at its end and the padding of the numbers
    // shown in it. A prompt with the right words but another default value does not match.
    bool Prompted(const std::string& p) const {
        const auto all = host_.Prompts();
        return std::find(all.begin(), all.end(), p) != all.end();
    }

    cadhost::CHeadlessHost host_;
    // Wraps host_, so host_ must be declared first. use_ comes last because members are destroyed
    // in reverse order: the log stops being the current host before it and the host under it are
    // gone.
    cadhost::CCallLogHost log_{&host_};
    ScopedHost use_{&log_};

private:
    model::ProjectRecord saved_{};
    int savedP_ = 0, savedQ_ = 0;
};

// ---- The size question

TEST_F(TextCommands, SizeAnswersGiveTheSizeNumber) {
    struct Case {
        const char* what;
        int before;
        // One inner vector per question. {0, 45} followed by {3, 4} chooses the own size at 45
        // degrees and then makes it 3 mm wide and 4 mm high.
        std::vector<std::vector<float>> answers; // size and angle, then width and height
        int after;
        float angle;
        bool ownSizeAsked;
    } const cases[] = {
        {"7 is the fourth standard size", 1, {{7.0F, 30.0F}}, 4, 30.0F, false},
        {"20 the seventh", 2, {{20.0F, -15.0F}}, 7, -15.0F, false},
        {"6 keeps the number", 2, {{6.0F, 0.0F}}, 2, 0.0F, false},
        {"6 at the own size asks for width and height",
         8,
         {{6.0F, 0.0F}, {3.0F, 4.0F}},
         8,
         0.0F,
         true},
        {"0 asks for width and height", 1, {{0.0F, 45.0F}, {3.0F, 4.0F}}, 8, 45.0F, true},
        {"0.001 counts as 0", 3, {{0.001F, 0.0F}, {3.0F, 4.0F}}, 8, 0.0F, true},
        {"the angle is kept outside the help line's range", 1, {{5.0F, 120.0F}}, 3, 120.0F, false},
    };
    for (const Case& c : cases) {
        CPROJECT.textSizeNumber = c.before;
        CPROJECT.textAngle = 0.0F;
        // Prompts pile up over the cases, so without this the own-size question of an earlier case
        // would count as asked in the next one.
        host_.ClearMessages();
        for (const auto& a : c.answers)
            Numbers(a);
        DIMCHA(kScale, 2);
        EXPECT_EQ(CPROJECT.textSizeNumber, c.after) << c.what;
        EXPECT_FLOAT_EQ(CPROJECT.textAngle, c.angle) << c.what;
        bool asked = false;
        // Only the start of the prompt is compared because the stored width and height follow the
        // "<" and differ between the cases.
        for (const std::string& p : Prompts())
            asked = asked || p.starts_with("请输入字宽,字高(mm):<");
        EXPECT_EQ(asked, c.ownSizeAsked) << c.what;
        if (c.ownSizeAsked) {
            EXPECT_FLOAT_EQ(CPROJECT.textWidths[7], 3.0F) << c.what;
            EXPECT_FLOAT_EQ(CPROJECT.textHeights[7], 4.0F) << c.what;
        }
        // An empty queue shows that the command asked for each answer of the case. With 6 at size
        // 2 one answer is used up; with 6 at size 8 it takes two.
        EXPECT_TRUE(host_.Input().Empty()) << c.what;
        // Clears the own size again, so that the next case cannot find 3 by 4 already stored and
        // pass without its answer being written.
        CPROJECT.textWidths[7] = CPROJECT.textHeights[7] = 0.0F;
    }
}

TEST_F(TextCommands, EnterKeepsTheHeightAndAngle) {
    // A standard size stays; an own size whose height is a standard one turns into it.
    CPROJECT.textSizeNumber = 3;
    CPROJECT.textAngle = 30.0F;
    Key("ENTER");
    DIMCHA(kScale, 2);
    EXPECT_EQ(CPROJECT.textSizeNumber, 3);
    EXPECT_FLOAT_EQ(CPROJECT.textAngle, 30.0F);
    EXPECT_TRUE(Prompted("请输入字号,转角 < 5.0, 30>: \\"));

    // The height 5.0 equals kHeights[2], so Enter at the size question turns number 8 into 3 and
    // no width question follows. One queued key is enough.
    CPROJECT.textSizeNumber = 8;
    CPROJECT.textWidths[7] = 3.5F;
    CPROJECT.textHeights[7] = 5.0F;
    Key("ENTER");
    DIMCHA(kScale, 2);
    EXPECT_EQ(CPROJECT.textSizeNumber, 3);

    // Any other own height: the width and height question with the stored values, Enter keeps
    // them.
    host_.ClearMessages();
    // The height 4.2 matches no standard size, and the width is still the 3.5 set above. The first
    // Enter answers the size question, the second the width and height question.
    CPROJECT.textSizeNumber = 8;
    CPROJECT.textHeights[7] = 4.2F;
    Key("ENTER");
    Key("ENTER");
    DIMCHA(kScale, 2);
    EXPECT_EQ(CPROJECT.textSizeNumber, 8);
    EXPECT_TRUE(Prompted("请输入字宽,字高(mm):< 3.5, 4.2> \\"));
    EXPECT_FLOAT_EQ(CPROJECT.textWidths[7], 3.5F);
    EXPECT_FLOAT_EQ(CPROJECT.textHeights[7], 4.2F);
}

TEST_F(TextCommands, OutOfRangeAnswersAreAskedAgainAndEscKeepsTheSize) {
    CPROJECT.textSizeNumber = 2;
    // A size above 100, then a width of 0 and a height above 10000: each asked again.
    Numbers({150.0F, 0.0F});
    // The first answer that is accepted: 0 selects the own size and 10 becomes the angle. The
    // angle 0 of the refused {150, 0} is not kept. The two answers after it fail at the width and
    // height question, and {3, 4.5} ends it, which makes five questions in all.
    Numbers({0.0F, 10.0F});
    Numbers({0.0F, 4.0F});
    Numbers({3.0F, 20000.0F});
    Numbers({3.0F, 4.5F});
    DIMCHA(kScale, 2);
    EXPECT_EQ(CPROJECT.textSizeNumber, 8);
    EXPECT_FLOAT_EQ(CPROJECT.textHeights[7], 4.5F);
    EXPECT_FLOAT_EQ(CPROJECT.textAngle, 10.0F);
    EXPECT_EQ(log_.CallsOf("AskNumbers").size(), 5U);

    // Esc at the size question keeps the number; Esc at the own size keeps entry 8.
    CPROJECT.textSizeNumber = 5;
    Esc();
    DIMCHA(kScale, 2);
    EXPECT_EQ(CPROJECT.textSizeNumber, 5);
    // Choosing 0 switches to number 8 before the width and height are asked, so the Esc that
    // follows leaves the number at 8 with the 4.5 stored earlier. It does not go back to 5.
    Numbers({0.0F, 0.0F});
    Esc();
    DIMCHA(kScale, 2);
    EXPECT_EQ(CPROJECT.textSizeNumber, 8);
    EXPECT_FLOAT_EQ(CPROJECT.textHeights[7], 4.5F);
}

TEST_F(TextCommands, TheHelpWindowHoldsItsTwoLinesWhileTheQuestionIsAsked) {
    Numbers({3.5F, 0.0F});
    DIMCHA(kScale, 2);
    // Comparing the whole list fixes the number and order of the calls too: the same window is
    // defined twice, and only the last argument changes from 0 to 1.
    EXPECT_EQ(log_.CallsOf("DefineMenuWindow"),
              (std::vector<std::string>{"DefineMenuWindow(21, 42, 11, 57, 0)",
                                        "DefineMenuWindow(21, 42, 11, 57, 1)"}));
    const auto lines = log_.CallsOf("AddMenuLine");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0],
              "AddMenuLine(43, \"系统中设有(2.5,3.5,5,7,10,14,20)共 7 种字号 \\\", 14, 13, 1039)");
    EXPECT_EQ(lines[1],
              "AddMenuLine(43, \"输入 0 为自定义字大小, 转角范围(-90°,90°) \\\", 16, 13, 1039)");
    // The prompt offers the size valid before the answer, 2.5 for number 1. The answer 3.5 then
    // makes the number 2.
    EXPECT_TRUE(Prompted("请输入字号,转角 < 2.5,  0>: \\"));
    EXPECT_EQ(CPROJECT.textSizeNumber, 2);
}

// ---- The dispatcher's other items

TEST_F(TextCommands, ItemsRunTheHostsCommandsOnTheTextLayer) {
    struct Case {
        int item;
        std::vector<float> answer; // to the breaking question; empty: Enter
        std::vector<std::string> commands;
    } const cases[] = {
        {5, {}, {"CmdChangeFont()"}},
        {11, {}, {"Undo()"}},
        {9, {1.0F}, {"CancelCommand()", "CmdScale(0, 0, 8)"}},
        {9, {2.0F}, {"CancelCommand()", "CmdScale(0, 0, 9)"}},
        {9, {}, {"CancelCommand()", "CmdScale(0, 0, 8)"}},
        {9, {3.0F}, {"CancelCommand()"}},
        {1, {}, {}},
        {12, {}, {}},
    };
    for (const Case& c : cases) {
        log_.Clear();
        // Only item 9 asks a question. An answer queued for another item would remain and be taken
        // by a later case.
        if (c.item == 9) {
            if (c.answer.empty())
                Key("ENTER");
            else
                Numbers(c.answer);
        }
        DIMCHA(kScale, c.item);
        std::vector<std::string> commands;
        // Keeps the drawing commands and leaves out the other logged calls, such as those for
        // prompts and pens, so that the lists in the table hold only what an item runs.
        for (const std::string& call : log_.Calls())
            if (call.starts_with("Cmd") || call == "Undo()" || call == "CancelCommand()")
                commands.push_back(call);
        EXPECT_EQ(commands, c.commands) << c.item;
        int pen[5] = {};
        GETLAYERBYNAME("基础写字符", 10, pen);
        EXPECT_EQ(host_.Pen().layer, pen[0]) << c.item;
        // Overwrites the pen with another of the values returned for the layer, so the next case
        // has to set the layer itself instead of passing on what this one left. That works only
        // while pen[4] differs from pen[0].
        host_.SetPen(pen[4], pen[4], pen[4], pen[4], pen[4]);
    }
    // Esc at the breaking question breaks nothing.
    log_.Clear();
    Esc();
    DIMCHA(kScale, 9);
    EXPECT_FALSE(log_.Called("CmdScale"));
    EXPECT_FALSE(log_.Called("CancelCommand"));
}

// ---- Free texts and number texts

TEST_F(TextCommands, FreeTextIsPlacedAgainAndAgainAtTheCurrentSize) {
    // Size 4 (7 mm high, 4.9 mm wide) at 1:100; angle 0: the point drops by 0.3 of the height.
    CPROJECT.textSizeNumber = 4;
    // For free texts the q setting goes into the first alignment code, giving 102 with q = 1. The
    // Chinese texts further down put p there and q into the second code.
    CZQDAT.textPlaceQ = 1;
    Text("KZ-A");
    Key("ENTER");
    Point(1000.0F, 2000.0F);
    Point(3000.0F, 500.0F);
    Esc();
    RENYIZ(kScale, 1);
    const auto texts = Texts(EntityKind::TEXT);
    ASSERT_EQ(texts.size(), 2U);
    // Size 4 is 7 mm high, so h = 7 x 100 = 700 and w = 0.7 x 700 = 490. The drop is 0.3 x 700 =
    // 210, which puts the two texts at y = 1790 and y = 290.
    const float w = 490.0F, h = 700.0F;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, "KZ-A");
        EXPECT_NEAR(texts[i].v[2], w, 1e-3F);
        EXPECT_NEAR(texts[i].v[3], h, 1e-3F);
        EXPECT_EQ(texts[i].i0, 102); // 100 q + 2
        EXPECT_EQ(texts[i].i1, 1);
    }
    EXPECT_NEAR(texts[0].v[0], 1000.0F, 0.1F);
    EXPECT_NEAR(texts[0].v[1], 2000.0F - 0.3F * h, 0.1F);
    EXPECT_NEAR(texts[1].v[1], 500.0F - 0.3F * h, 0.1F);
    // The frame dragged is the text's length times the width.
    EXPECT_EQ(log_.CallsOf("PlaceTextBlock").front().find("1960, 700, 0, 2, 1") !=
                  std::string::npos,
              true)
        << log_.CallsOf("PlaceTextBlock").front();
    EXPECT_TRUE(Prompted("字符内容: \\"));
    EXPECT_TRUE(Prompted("请指示在图面上的标注位置. ([Esc]不标) \\"));
}

TEST_F(TextCommands, TurnedTextMovesAcrossItsBaseline) {
    // At 90 degrees the 0.3 width offset goes to x: cos(pi) = -1.
    Text("A");
    Numbers({90.0F});
    Point(1000.0F, 2000.0F);
    Esc();
    RENYIZ(kScale, 1);
    const auto texts = Texts(EntityKind::TEXT);
    ASSERT_EQ(texts.size(), 1U);
    // Size 1 is 175 wide, so the text moves by 0.3 x 175 = 52.5 to x = 1052.5 while y keeps the
    // value of the point. The width sets this offset, whereas at angle 0 the height sets the drop.
    EXPECT_NEAR(texts[0].v[0], 1000.0F + 0.3F * 175.0F, 0.1F);
    EXPECT_NEAR(texts[0].v[1], 2000.0F, 0.1F);
    EXPECT_FLOAT_EQ(texts[0].v[4], 90.0F);
}

TEST_F(TextCommands, NumberTextsHaveTheirFixedSizeAndLongTextsAreCut) {
    // Kind 2 is the number text, 200 by 250 whatever the current size: with number 7 a free text
    // would be 2000 high. Kind 1 follows the current size, and its 100 typed characters are cut to
    // 80.
    struct Case {
        int kind, sizeNumber;
        std::string typed;
        float width, height;
        std::size_t length;
    } const cases[] = {
        {2, 1, "12.5", 200.0F, 250.0F, 4},
        {2, 7, "12.5", 200.0F, 250.0F, 4},
        {1, 1, std::string(100, 'X'), 175.0F, 250.0F, 80},
    };
    for (const Case& c : cases) {
        host_.FindDrawing(1)->Clear();
        host_.ClearMessages();
        CPROJECT.textSizeNumber = c.sizeNumber;
        Text(c.typed);
        Key("ENTER");
        Point(0.0F, 0.0F);
        Esc();
        RENYIZ(kScale, c.kind);
        const auto texts = Texts(EntityKind::TEXT);
        ASSERT_EQ(texts.size(), 1U) << c.typed;
        EXPECT_EQ(texts[0].text.size(), c.length) << c.typed;
        EXPECT_NEAR(texts[0].v[2], c.width, 1e-3F) << c.typed;
        EXPECT_NEAR(texts[0].v[3], c.height, 1e-3F) << c.typed;
        EXPECT_TRUE(Prompted(c.kind == 2 ? "数字数值:  \\" : "字符内容: \\")) << c.typed;
    }
}

TEST_F(TextCommands, FreeTextEndsOnEscAndAsksAgainForEmptyOrDeclinedTexts) {
    // Enter alone (an empty text) asks again; status 1 at the placement asks for a new text.
    Key("ENTER");
    Text("A");
    Key("ENTER");
    // The third argument is the status of the point. With status 1 nothing is drawn for "A" and
    // the command goes back to the text question, where "B" is waiting.
    host_.Input().Push(InputEvent::Point(0.0F, 0.0F, 1));
    Text("B");
    Key("ENTER");
    Point(5.0F, 5.0F);
    Esc();
    RENYIZ(kScale, 1);
    const auto texts = Texts(EntityKind::TEXT);
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].text, "B");
    // The three questions are the empty text, "A" and "B". A fourth would mean that Esc at the
    // placement had led back to the text question instead of ending the command.
    EXPECT_EQ(log_.CallsOf("AskTextWithKey").size(), 3U);
    // Esc at the angle ends the command, nothing drawn; the prompt line is left clear.
    host_.FindDrawing(1)->Clear();
    log_.Clear();
    Text("C");
    Esc();
    RENYIZ(kScale, 1);
    EXPECT_TRUE(Texts(EntityKind::TEXT).empty());
    EXPECT_EQ(log_.Calls().back(), "ClearPrompt()");
}

// ---- Chinese texts

class ChineseTexts : public TextCommands {
protected:
    // A file in the test's folder with these bytes; its path.
    std::string File(const std::string& name, const std::string& bytes) {
        const fs::path p = folder_.Path() / name;
        // Binary mode keeps "\r\n" and zero bytes exactly as the test gives them. The temporary
        // stream is closed at the end of this statement, so the file is complete before its path
        // is used.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    // File names wait in the driver's own queue, apart from the host's input, so only their order
    // among themselves matters.
    void ChooseFile(const std::string& path) { ui::ScriptedDriver().QueueFile(path); }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder_.Path()))
            names.push_back(e.path().filename().string());
        // A directory iterator gives its entries in no fixed order, so two listings can be
        // compared only after sorting.
        std::sort(names.begin(), names.end());
        return names;
    }
    // A description block placed at (5000, 3000) with the line gap Enter keeps; without its
    // end line it is not placed.
    void PlaceBlock(const std::string& path, bool complete = true) {
        Choice(4);
        Key("ENTER");
        ChooseFile(path);
        // The position is asked for only when the block has its end line. A point queued for an
        // incomplete block would still be waiting when the menu asks for its next choice, ahead of
        // the Choice(8) that leaves it.
        if (complete)
            Point(5000.0F, 3000.0F);
        Choice(8);
        DIMCHA(kScale, 6);
    }

    TempFolder folder_;
};

TEST_F(ChineseTexts, StartShowsTheSizeAndTheMenuLeavesOnItsLastEntry) {
    CPROJECT.textSizeNumber = 3;
    CPROJECT.textAngle = 30.0F;
    Choice(1);
    Choice(5);
    Choice(7);
    Choice(6);
    Choice(8);
    Choice(2); // not reached
    DIMCHA(kScale, 6);
    EXPECT_EQ(Prompts().front(), "当前字高为: 5.0mm,  转角为: 30°,  改动请用\"定义字号\"菜单.");
    EXPECT_EQ(log_.CallsOf("ChooseFromMenu").size(), 5U);
    EXPECT_EQ(log_.CallsOf("Undo").size(), 1U);
    // Five choices are used up and the sixth is still queued, which shows that entry 8 really left
    // the menu.
    EXPECT_EQ(host_.Input().Size(), 1U);
    EXPECT_NE(
        log_.CallsOf("ChooseFromMenu")
            .front()
            .find("\"[中  文] 直接输入 文 件 行 文 件 块 局部放大   UNDO            <前菜单>\""),
        std::string::npos)
        << log_.CallsOf("ChooseFromMenu").front();
}

TEST_F(ChineseTexts, TypedTextFrameIsHalfItsLengthInWidths) {
    // Four Chinese characters: n = 8, a frame of 4 widths; alignment codes 100 p + 2, 100 q + 1.
    CZQDAT.textPlaceP = 1;
    CZQDAT.textPlaceQ = 2;
    Choice(2);
    Text("基础说明");
    Point(1000.0F, 1000.0F);
    Esc();
    Choice(8);
    DIMCHA(kScale, 6);
    const auto place = log_.CallsOf("PlaceTextBlock");
    ASSERT_EQ(place.size(), 2U);
    // The text is 8 bytes long, two for each character, so the frame is 8 / 2 x 175 = 700 wide and
    // 250 high. The second placement call is the one answered by Esc.
    EXPECT_NE(place[0].find(", 700, 250, 0, 2, 1"), std::string::npos) << place[0];
    const auto texts = Texts(EntityKind::CHINESE_TEXT);
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].text, "基础说明");
    EXPECT_EQ(texts[0].i0, 102);
    EXPECT_EQ(texts[0].i1, 201);
    EXPECT_NEAR(texts[0].v[1], 1000.0F - 0.3F * 250.0F, 0.1F);
    EXPECT_TRUE(Prompted("请用光标指定汉字在图面上的标注位置 (按[Esc]键退出) \\"));
}

TEST_F(ChineseTexts, BlockOfThreeLinesStandsAroundThePoint) {
    const std::string path = File("note.txt", "第一行\r\n第二行说明文字\n  三\nEND\nnot drawn\n");
    PlaceBlock(path);
    const auto texts = Texts(EntityKind::CHINESE_TEXT);
    ASSERT_EQ(texts.size(), 3U);
    // Size 1 at 1:100: h = 250, the lines 1.4 h apart, the middle one at the point.
    const float h = 250.0F, w = 175.0F;
    // A line step is the height plus the default gap of 0.4 heights: 1.4 x 250 = 350. The three
    // lines stand at 3350, 3000 and 2650, without the 0.3 drop of the texts placed singly.
    const float ys[] = {3000.0F + 1.4F * h, 3000.0F, 3000.0F - 1.4F * h};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(texts[i].v[0], 5000.0F, 0.01F) << i;
        EXPECT_NEAR(texts[i].v[1], ys[i], 0.05F) << i;
        EXPECT_NEAR(texts[i].v[2], w, 1e-3F);
        // The second line, seven characters of two bytes, is the longest. The others are padded
        // with spaces to its 14 bytes: the first line has 6 bytes and gets 8 spaces.
        EXPECT_EQ(texts[i].text.size(), 14U) << i; // the longest line's length
        EXPECT_EQ(texts[i].i0, 2);
        EXPECT_EQ(texts[i].i1, 2);
    }
    EXPECT_EQ(texts[0].text, "第一行        ");
    EXPECT_EQ(texts[2].text, "  三          ");
    // The frame: half the longest length in widths by three line steps.
    const auto place = log_.CallsOf("PlaceTextBlock");
    ASSERT_EQ(place.size(), 1U);
    // The frame is 14 / 2 x 175 = 1225 wide and 3 x 350 = 1050 high.
    EXPECT_NE(place[0].find(", 1225, 1050, 0, 2, 2"), std::string::npos) << place[0];
    EXPECT_TRUE(Prompted("请移动光标确定说明标注位置 (按[Esc]键退出) \\"));
}

TEST_F(ChineseTexts, OnlyEndAsAWordEndsTheBlock) {
    // END or end counts when no letter touches it: the full stop in "end." and the Chinese
    // character before END are allowed, while LEGEND, ENDING and BEND are not. The line holding
    // the word is not drawn, even if it has other words, and END on the first line still uses up
    // the placement point.
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t drawn;
        bool placed;
    } const cases[] = {
        {"THE END ends the block", "one\ntwo\nTHE END\n", 2, true},
        {"end in lower case", "one\nend.\n", 1, true},
        {"END first: nothing", "END\none\n", 0, true},
        {"LEGEND is no end", "one\nLEGEND\nENDING\nBEND\n", 0, false},
        {"no end line", "one\ntwo\n", 0, false},
        {"End is no end", "one\nEnd\n", 0, false},
        {"after a Chinese character", "one\n说明END\n", 1, true},
    };
    for (const Case& c : cases) {
        host_.FindDrawing(1)->Clear();
        PlaceBlock(File("block.txt", c.bytes), c.placed);
        EXPECT_EQ(Texts(EntityKind::CHINESE_TEXT).size(), c.drawn) << c.what;
        EXPECT_TRUE(host_.Input().Empty()) << c.what;
    }
}

TEST_F(ChineseTexts, LineGapCanBeChanged) {
    const std::string path = File("gap.txt", "A\nB\nEND\n");
    // 1 to change, 50 refused with the message, then 1.0: lines 2 h apart.
    Choice(4);
    // The first 1.0 answers whether to change the gap and the last one is the new ratio. The step
    // becomes (1 + 1) x 250 = 500, so the two lines lie 250 above and below the point.
    Numbers({1.0F});
    Numbers({50.0F});
    Numbers({1.0F});
    ChooseFile(path);
    Point(0.0F, 0.0F);
    Choice(8);
    DIMCHA(kScale, 6);
    const auto texts = Texts(EntityKind::CHINESE_TEXT);
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_NEAR(texts[0].v[1] - texts[1].v[1], 500.0F, 0.01F);
    EXPECT_NEAR(texts[0].v[1], 250.0F, 0.01F);
    EXPECT_TRUE(Prompted("输入数据有误,请再输入(按[Esc]键退出) \\"));
    EXPECT_TRUE(Prompted("请输入行距与字高之比 <0.4>: \\"));
    // Esc at the ratio ends the block before any file is asked for.
    ui::ScriptedDriver().ClearLog();
    // Esc at the ratio must skip the file dialog. The driver's log was cleared just before, so any
    // entry in it would come from this second run.
    Choice(4);
    Numbers({1.0F});
    Esc();
    Choice(8);
    DIMCHA(kScale, 6);
    EXPECT_TRUE(ui::ScriptedDriver().Log().empty());
}

TEST_F(ChineseTexts, LineBrowserWrapsAndPlacesTheChosenLine) {
    const std::string path = File("lines.txt", "甲\n乙乙\n丙丙丙\n");
    Choice(3);
    ChooseFile(path);
    // The first line is shown as soon as the file is open, so this key already leads to the
    // second. Up on the first line moves to a place before it without showing anything, which is
    // why the next Down shows the first line once more.
    Key("DOWN");
    Key("DOWN");
    Key("DOWN"); // past the last: the first
    Key("UP");   // on the first: nothing shown
    Key("DOWN"); // the first again
    Key("DOWN");
    Key("ENTER");
    Point(100.0F, 100.0F);
    Esc();
    Choice(8);
    DIMCHA(kScale, 6);
    std::vector<std::string> shown;
    for (const std::string& p : Prompts())
        if (p.ends_with("\\") &&
            (p.starts_with("甲") || p.starts_with("乙") || p.starts_with("丙")))
            shown.push_back(p);
    EXPECT_EQ(shown,
              (std::vector<std::string>{"甲\\", "乙乙\\", "丙丙丙\\", "甲\\", "甲\\", "乙乙\\"}));
    const auto texts = Texts(EntityKind::CHINESE_TEXT);
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].text, "乙乙");
    EXPECT_TRUE(Prompted("请事先用中文编缉命令填写好一文本文件 \\"));
    EXPECT_TRUE(Prompted("[↑] [↓]选择要输入行,[Enter]键确认,[Esc]返回 \\"));
}

TEST_F(ChineseTexts, UpStepsBackAndADeclinedPlacementReturnsToTheLine) {
    const std::string path = File("lines.txt", "L1\nL2\nL3\n");
    Choice(3);
    ChooseFile(path);
    Key("DOWN");
    Key("DOWN");
    Key("UP");
    Key("ENTER");
    host_.Input().Push(InputEvent::Point(0.0F, 0.0F, 1)); // declined: back to the browser
    // A key the browser does not know must not move it to another line; the Esc after it goes back
    // to the menu.
    Key("ESC_NOT_A_KEY");
    host_.Input().Push(InputEvent::Esc());
    Choice(8);
    DIMCHA(kScale, 6);
    std::vector<std::string> shown;
    for (const std::string& p : Prompts())
        if (p.starts_with("L"))
            shown.push_back(p);
    // The first four entries are the opening line, two steps down and one up. The last L2 appears
    // after the declined placement: the browser resumes at the line chosen, not at the top of the
    // file.
    EXPECT_EQ(shown, (std::vector<std::string>{"L1\\", "L2\\", "L3\\", "L2\\", "L2\\"}));
    EXPECT_TRUE(Prompted("    \\"));
    EXPECT_TRUE(Texts(EntityKind::CHINESE_TEXT).empty());
    EXPECT_TRUE(host_.Input().Empty());
}

TEST_F(ChineseTexts, FilesThatCannotBeUsedDrawNothingAndWriteNothing) {
    const std::string folder = (folder_.Path() / "sub").string();
    fs::create_directory(folder);
    const std::string fifo = (folder_.Path() / "pipe.txt").string();
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // does here. If this test hangs, the command has opened the path without first finding out
    // that it is no regular file.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The length 10 must be given, since a string built from the literal alone would stop at the
    // zero byte. The END line is there so that the block entry cannot refuse the file merely for
    // lacking one.
    const std::string binary = File("binary.txt", std::string("AB\0CD\nEND\n", 10));
    const std::string empty = File("empty.txt", "");
    const std::string missing = (folder_.Path() / "missing.txt").string();
    const auto before = FolderEntries();
    for (const std::string& path : {missing, folder, fifo, binary}) {
        for (const int entry : {3, 4}) {
            host_.ClearMessages();
            Choice(entry);
            // Only the block entry asks for the line gap before the file; the line browser goes to
            // the dialog at once.
            if (entry == 4)
                Key("ENTER");
            ChooseFile(path);
            // The dialog is asked again after the message; cancelled.
            ui::ScriptedDriver().QueueFileCancel();
            Choice(8);
            DIMCHA(kScale, 6);
            EXPECT_TRUE(Prompted("文件未找到,请重新输入 \\")) << path << " " << entry;
            EXPECT_TRUE(host_.Input().Empty()) << path << " " << entry;
        }
    }
    // An empty text file returns to the menu at once.
    Choice(3);
    ChooseFile(empty);
    Choice(8);
    DIMCHA(kScale, 6);
    EXPECT_TRUE(host_.Input().Empty());
    // The log is not cleared in this test, so this also shows that none of the refused files
    // reached the line browser's key loop.
    EXPECT_FALSE(log_.Called("ReadMenuKey"));
    EXPECT_TRUE(Texts(EntityKind::CHINESE_TEXT).empty());
    // The same names before and after mean that asking for a missing file, or refusing one, has
    // created nothing in the folder.
    EXPECT_EQ(FolderEntries(), before);
}

// ---- Text files

TEST(TextLines, LinesAreCutBetweenCharactersAndUtf8IsConverted) {
    // The limit is 80 bytes after conversion, and what lies beyond is dropped rather than carried
    // to a new line. With 79 letters, a two-byte character would end at 81, so it is left out
    // whole and 79 remain. Empty input gives no lines at all, not one empty line.
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } const cases[] = {
        {"line ends of both kinds, a last line without one", "a\r\nb\nc", {"a", "b", "c"}},
        {"81 ASCII columns cut to 80", std::string(81, 'x'), {std::string(80, 'x')}},
        {"a Chinese character across column 80 goes whole",
         std::string(79, 'x') + "\xB5\xDA",
         {std::string(79, 'x')}},
        {"UTF-8 converted", "\xE7\xAC\xAC\xE4\xB8\x80\n", {"\xB5\xDA\xD2\xBB"}},
        {"UTF-8 with its mark", "\xEF\xBB\xBF\xE7\xAC\xAC\n", {"\xB5\xDA"}},
        {"GBK kept", "\xB5\xDA\xD2\xBB\n", {"\xB5\xDA\xD2\xBB"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plan::TextLines::Split(c.bytes), c.lines) << c.what;
}

} // namespace
