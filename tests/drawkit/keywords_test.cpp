// The generic command keywords: which host operations each keyword runs, with which arguments,
// in both editing modes; matching on nine upper-cased characters; the toggles, the coordinate-
// system move, the editing-mode switch and the layer copy.
#include "drawkit/keywords.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "drawkit/dimvars.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/handovers.h"
#include "hostguard.h"
#include "scopedhandovers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The calls a keyword makes, "|" between calls; the option list's NULs show as "~".
std::string Joined(const std::vector<std::string>& calls) {
    // An empty list gives an empty string, which is what the rows that expect no call compare
    // against.
    std::string s;
    for (const std::string& c : calls) {
        // The separator goes in front of a call once something has been written, so two calls A
        // and B give "A|B" with none at either end.
        if (!s.empty())
            s += '|';
        s += c;
    }
    // The expected texts are zero-terminated literals, and comparing a string with one stops at
    // its first NUL. An option list holding a NUL could not match without this replacement.
    std::replace(s.begin(), s.end(), '\0', '~');
    return s;
}

// Runs a keyword the way a caller with a blank-padded field does: 20 characters without a
// terminating zero, the field size, and the count of characters typed.
void RunKeyword(std::string text) {
    std::array<char, 20> field{};
    field.fill(' ');
    // The copy is bounded by the field, while n below keeps the full length of the text, so a text
    // over 20 characters would reach CMDMNG with n larger than the field.
    std::memcpy(field.data(), text.data(), std::min(text.size(), field.size()));
    int n = static_cast<int>(text.size());
    CMDMNG(field.data(), static_cast<int>(field.size()), n);
}

// Shared ground of the keyword tests. CDIMVARS is global and keywords change it, so it is zeroed
// before and after a test. That also means a test starts with IEDITMODE 0, the operations by code,
// unless it sets the mode itself.
class Keywords : public ::testing::Test {
protected:
    void SetUp() override { CDIMVARS = {}; }
    void TearDown() override { CDIMVARS = {}; }
    // A recording host with nothing behind it: every query keeps its 9999 and nothing is picked.
    cadhost::CCallLogHost log_;
    // Declared after log_ because it takes its address: the log exists before it becomes the host,
    // and the scope ends before the log is destroyed.
    ScopedHost use_{&log_};
};

// The operations of every keyword in the order they are matched: with IEDITMODE 1 (dedicated
// operations) and with IEDITMODE 0 (nullptr: the same). Queries reach no host here, so they
// answer 9999.
struct KeywordCase {
    // Serves twice: as the name expected from KeywordAt at this row's index and as the text that
    // is typed.
    const char* keyword;
    // The calls in the form Joined gives them, so the order of the calls and their arguments are
    // part of the expectation.
    const char* dedicated;
    const char* byCode;
};
// Row k is compared with KeywordAt(k), so a new keyword needs its row at the same position as in
// the matching order. A 9999 in a first call is a query; where it turns up again later, as in
// ARCSET, it is the unanswered value handed on. SELEDIT differs by mode only in the option it
// offers as current: 1 for mode 1, 2 for mode 0.
const KeywordCase kKeywordCases[] = {
    {"SAVE", "CmdSave(1)", nullptr},
    {"SAVEAS", "CmdSave(2)", nullptr},
    {"SAVEELEMT", "CmdSaveEntities()", nullptr},
    {"INSFILE", "CmdInsertFile()", nullptr},
    {"SAVEWMF", "CmdSaveWmf(0)", nullptr},
    {"PICTURE", "CmdPicture()", nullptr},
    {"PLOT", "CmdPlot()", nullptr},
    {"DOSC", "CmdDosShell()", nullptr},
    {"ARCSET",
     "SetArcPrecision(9999)|InputInteger(\"请输入圆弧精度:\", 9999, "
     "0)|IsCancelled()|SetArcPrecision(9999)",
     nullptr},
    {"CALCULAT", "CmdCalculator(0)", nullptr},
    {"MOUSEKB", "SetUiOption(9999, 8)|RecalcLayout()", nullptr},
    {"SCROLLS", "ShowScrollBars(*9999)", nullptr},
    {"TOOLBARS", "ShowToolbars(9999)|ShowToolbars(0)|RecalcLayout()", nullptr},
    {"PROMPT", "ShowPromptArea(9999)|RecalcLayout()", nullptr},
    {"SNAPUCS", "SetUcsMode(0)|RefreshUcsIcon(1)", nullptr},
    {"ORIUCS", "SetUcsMode(1)|RefreshUcsIcon(1)", nullptr},
    {"MOVEUCS", "PickDrawingPart(1, 0, [], [], 1)|IsCancelled()", nullptr},
    {"LIN2P", "CmdLine2Points()", nullptr},
    {"LINE", "CmdLine()", "CmdDrawByCode(1)"},
    {"PARALLEL", "CmdParallel()", nullptr},
    {"RAY", "CmdRay()", nullptr},
    {"MULTILINE", "CmdMultiLine()", nullptr},
    {"POLILINE", "CmdPolyline()", "CmdDrawByCode(3)"},
    {"POLYGON", "CmdPolygon()", nullptr},
    {"ELPOLYGON", "CmdDrawByCode(4)", nullptr},
    {"RECTANGL", "CmdRectangle()", nullptr},
    {"ARC", "CmdArc()", "CmdDrawByCode(5)"},
    {"3PARC", "Cmd3PointArc()", nullptr},
    {"CIRCLE", "CmdCircle()", "CmdDrawByCode(2)"},
    {"DORUT", "CmdDrawByCode(10)", nullptr},
    {"SPLINE", "CmdDrawByCode(11)", nullptr},
    {"ELLIPSE", "CmdDrawByCode(8)", nullptr},
    {"ELLIPSEAC", "CmdDrawByCode(9)", nullptr},
    {"HATCH", "CmdHatch()", nullptr},
    {"FORMAREA", "CmdFormArea()", nullptr},
    {"CONFIRM", "CmdConfirm(2)", nullptr},
    {"SELECT", "CmdSelect()", nullptr},
    {"UNDO", "Undo()", nullptr},
    {"REDO", "CmdRedo()", nullptr},
    {"ERASE", "CmdErase()", "CmdEditByCode(3)"},
    {"COPY", "DragEntities(1, 0, 0)", "CmdEditByCode(2)"},
    {"MIRROR", "CmdMirror(2)", "CmdEditByCode(4)"},
    {"OFFSET", "CmdOffset(2, 0, 0)", "CmdEditByCode(5)"},
    {"ARRAY", "CmdMove(1)", "CmdEditByCode(6)"},
    {"MOVE", "CmdMove(2)", "CmdEditByCode(1)"},
    {"ROTATE", "CmdRotate(2)", "CmdEditByCode(7)"},
    {"SCALE", "CmdScale(1, 0, 0)", "CmdEditByCode(8)"},
    {"STRETCH", "DragEntities(12, 0, 0)", "CmdEditByCode(9)"},
    {"LENGTHEN", "CmdEditByCode(16)", nullptr},
    {"TRIM", "CmdTrim(0, 0)", "CmdEditByCode(11)"},
    {"EXTEND", "CmdExtend(0, 0)", "CmdEditByCode(10)"},
    {"BREAK", "CmdBreak(0, 0)", "CmdEditByCode(12)"},
    {"CHAMFER", "CmdEditByCode(13)", nullptr},
    {"FILLET", "CmdFillet(0, 0)", "CmdEditByCode(14)"},
    {"EXPLODE", "CmdEditByCode(15)", nullptr},
    {"DRAGMOVE", "DragEntities(2, 0, 0)", nullptr},
    {"DRAGCOPY", "DragEntities(1, 0, 0)", nullptr},
    {"DRAGENDC", "DragEntities(11, 0, 0)", nullptr},
    {"ROTACOPY", "CmdRotate(1)", nullptr},
    {"MIRRCOPY", "CmdMirror(1)", nullptr},
    {"OFFSCOPY", "CmdOffset(1, 0, 0)", nullptr},
    {"TRANSFOR", "CmdScale(1, 0, 0)", nullptr},
    {"CHANGE", "CmdChange()", nullptr},
    {"INSPOINT", "CmdInsertPoint()", nullptr},
    {"OBJTRIM", "CmdObjectTrim(0)", nullptr},
    {"CHKTXTSZ", "CmdCheckTextSize()", nullptr},
    {"CHGENSIZ", "CmdChangeText(1, 1)", nullptr},
    {"CHGENTXT", "CmdChangeText(1, 2)", nullptr},
    {"CHGENANG", "CmdChangeText(1, 3)", nullptr},
    {"DRAGENG", "DragEntities(2, 0, 9)", nullptr},
    {"CHGCHSIZ", "CmdChangeText(3, 1)", nullptr},
    {"CHGCHTXT", "CmdChangeText(3, 2)", nullptr},
    {"CHGCHANG", "CmdChangeText(3, 3)", nullptr},
    {"DRAGCHN", "DragEntities(2, 0, 8)", nullptr},
    {"SNPEDITT",
     "SetTextEditMode(9999)|SetTextEditMode(1)|CmdSnapEditText(0, 0)|SetTextEditMode(9999)",
     nullptr},
    {"REPLACET", "CmdReplaceText()", nullptr},
    {"TEXTAVOID", "CmdTextAvoid()", nullptr},
    {"TEXTALIGN", "CmdTextAlign()", nullptr},
    {"SPACEDOWN", "CmdSpaceDown()", nullptr},
    {"TEXTMERGE", "CmdTextMerge()", nullptr},
    {"CHOFONT", "CmdChooseFont(0, 0, 0)", nullptr},
    {"INQFONT", "CmdQueryFont()", nullptr},
    {"CHGFONT", "CmdChangeFont()", nullptr},
    {"TEXT", "CmdText(1)", nullptr},
    {"NUMBER", "CmdText(2)", nullptr},
    {"INPUT", "CmdText(3)", nullptr},
    {"MTEXT", "CmdMText(1)", nullptr},
    {"INDEXNOTE", "CmdIndexNote()", nullptr},
    {"FILELINE", "CmdFileText(1)", nullptr},
    {"FILEBLOCK", "CmdFileText(2)", nullptr},
    {"DIMPP", "CmdDimPointPoint()", nullptr},
    {"DIMPL", "CmdDimPointLine()", nullptr},
    {"DIMLL", "CmdDimLineLine()", nullptr},
    {"DIMCC", "CmdDimCircleCircle()", nullptr},
    {"DIMLINE", "CmdDimLine()", nullptr},
    {"DIMR", "CmdDimRadius()", nullptr},
    {"DIMD", "CmdDimDiameter()", nullptr},
    {"DIMANGLE", "CmdDimAngle()", nullptr},
    {"SNAPAREA", "CmdSnapArea()", nullptr},
    {"DIMROUND", "CmdDimRound()", nullptr},
    {"EDITLAYER", "CmdEditLayer()", nullptr},
    {"INQUIRE", "CmdInquire(1)", nullptr},
    {"SELMODIFY", "CmdSelModify()", nullptr},
    {"MATCHLAY", "CmdMatchLayer()", nullptr},
    {"NOWLAYER", "CancelCommand()|CmdSetCurrentLayer(1, 0, 0)", nullptr},
    {"PROPERTY", "CmdProperty()", nullptr},
    {"ONOFFLAY", "CmdLayerOnOff()", nullptr},
    {"DELNOWLAY", "CmdDeleteCurrentLayer()", nullptr},
    {"SNPNOWLY", "CmdSnapCurrentLayer()", nullptr},
    {"SETCOLOR", "CmdSetColour()", nullptr},
    {"SETLTP", "CmdSetLineType()", nullptr},
    {"SETLWID", "CmdSetLineWidth()", nullptr},
    {"INQLTYPE", "CmdQueryLineType()", nullptr},
    {"EDITLTYP", "CmdSetLineType()", nullptr},
    {"CLRLTYPE", "CmdClearLineTypes()", nullptr},
    {"CPYOTRDRW", "", nullptr},
    {"INQPP", "CmdInqPointPoint()", nullptr},
    {"INQPL", "CmdInqPointLine()", nullptr},
    {"INQLL", "CmdInqLineLine()", nullptr},
    {"INQCC", "CmdInqCircleCircle()", nullptr},
    {"INQR", "CmdInqRadius()", nullptr},
    {"INQD", "CmdInqDiameter()", nullptr},
    {"INQANGLE", "CmdInqAngle()", nullptr},
    {"LIST", "CmdList()", nullptr},
    {"REDRAW", "Redraw()", nullptr},
    {"ZOOMALL", "CmdZoomAll()", nullptr},
    {"ZOOMWIN", "CmdZoomWindow()", nullptr},
    {"ZOOMEXT", "ZoomExtents()", nullptr},
    {"ZOOMPAN", "CmdZoomPan()", nullptr},
    {"ZOOM2X", "CmdZoomIn2x()", nullptr},
    {"ZOOMX2", "CmdZoomOut2x()", nullptr},
    {"ZOOMX", "CmdZoomX()", nullptr},
    {"ZOOMPIP", "CmdZoomPip()", nullptr},
    {"ZOOMPRV", "CmdZoomPrevious()", nullptr},
    {"ZOOMSM", "ZoomStep(0)", nullptr},
    {"ZOOMSX", "ZoomStep(1)", nullptr},
    {"FILLDSP", "SetFillDisplay(2)", nullptr},
    {"BACKCOLR", "CmdBackColour()", nullptr},
    {"SELEDIT", "ChooseOption(\"绘图编辑方式\", \"ORVA方式~通用CAD方式\", 2, 1, 0)|ApplyEditMode()",
     "ChooseOption(\"绘图编辑方式\", \"ORVA方式~通用CAD方式\", 2, 2, 0)|ApplyEditMode()"},
    {"SETDRAW", "", nullptr},
    {"HELP", "ShowHelp(0)", nullptr},
};

// Walks the table and the keyword list side by side, running a row once in either mode from a
// zeroed state.
TEST_F(Keywords, EachKeywordRunsItsOperationsInBothEditingModes) {
    // Stops the test when the counts differ, since the loop indexes both lists with the same k.
    ASSERT_EQ(drawkit::KeywordCount(), std::size(kKeywordCases));
    for (std::size_t k = 0; k < std::size(kKeywordCases); ++k) {
        const KeywordCase& c = kKeywordCases[k];
        EXPECT_STREQ(drawkit::KeywordAt(k), c.keyword) << "matching order";
        for (const int mode : {1, 0}) {
            // Zeroed for every run because keywords leave traces: DIMPP sets IDIMLAYER, for
            // example, and SNAPUCS overwrites IOBJTRIM, which OBJTRIM later passes on as its
            // argument.
            CDIMVARS = {};
            CDIMVARS.IEDITMODE = mode;
            log_.Clear();
            RunKeyword(c.keyword);
            // LINE expects "CmdDrawByCode(1)" in mode 0 and "CmdLine()" in mode 1. SAVE has no
            // second text and expects "CmdSave(1)" in both.
            const char* expected = mode == 0 && c.byCode != nullptr ? c.byCode : c.dedicated;
            EXPECT_EQ(Joined(log_.Calls()), expected) << c.keyword << " mode " << mode;
        }
    }
}

// The command field: its first n characters upper-cased, the rest of nine blanked, nine compared.
struct MatchCase {
    const char* typed;
    // The length handed to CMDMNG, in bytes. It may be less than the length of typed, which then
    // leaves characters in the field beyond n.
    int n;
    const char* runs; // the calls, "" for none
    // Compared over its own length, so a row decides how far the field is checked: nine characters
    // mostly, ten for MULTILINES.
    const char* fieldAfter;
};
// LINEX shows that the nine characters are compared as a whole and not as a prefix: "LINEX    "
// differs from "LINE     ". MULTILINES still runs MULTILINE because its tenth character takes no
// part, and it stays in the field.
const MatchCase kMatchCases[] = {
    {"line", 4, "CmdLine()", "LINE     "},
    {"LINEX", 5, "", "LINEX    "},
    {"MULTILINES", 10, "CmdMultiLine()", "MULTILINES"},
    {"lineXYZ", 4, "CmdLine()", "LINE     "},    // past n is blanked, so LINE runs
    {"zoom2x", 6, "CmdZoomIn2x()", "ZOOM2X   "}, // digits stay
    {"redrawall", 6, "Redraw()", "REDRAW   "},   // n cuts the word
    {"", 0, "", "         "},
    {"乤line", 6, "", "乤LINE   "}, // the trail byte of the double-byte character is no "a"
};

TEST_F(Keywords, MatchesTheFirstNineUpperCasedCharacters) {
    CDIMVARS.IEDITMODE = 1;
    for (const MatchCase& c : kMatchCases) {
        // Twelve characters, more than the nine compared, so the ten of MULTILINES fit and the
        // blanks after a short word are really there.
        std::array<char, 12> field{};
        field.fill(' ');
        // The terminating zero is left out; a zero in the field would not count as a blank.
        std::memcpy(field.data(), c.typed, std::strlen(c.typed));
        int n = c.n;
        log_.Clear();
        CMDMNG(field.data(), static_cast<int>(field.size()), n);
        EXPECT_EQ(Joined(log_.Calls()), c.runs) << c.typed;
        // The field has no terminating zero, so the string is built from an explicit length.
        const std::string after(c.fieldAfter);
        EXPECT_EQ(std::string(field.data(), after.size()), after) << c.typed;
    }
}

// Covers fields shorter than the nine characters compared: the keyword must still match, and the
// padding to nine must not be written back into the caller's memory.
TEST_F(Keywords, WritesNothingPastTheCallersField) {
    CDIMVARS.IEDITMODE = 1;
    // A four-character field inside a larger buffer: the bytes after it are not the caller's.
    std::array<char, 12> buffer{};
    // The fill character makes a stray write visible. Blanking up to nine in place would turn five
    // of the marks after LINE into blanks.
    buffer.fill('#');
    std::memcpy(buffer.data(), "line", 4);
    int n = 4;
    // The size passed is 4 and not the 12 of the buffer, so CMDMNG is told that it owns the first
    // four characters only.
    CMDMNG(buffer.data(), 4, n);
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), "LINE########");
    EXPECT_EQ(Joined(log_.Calls()), "CmdLine()");

    // n beyond the field is taken as the field.
    buffer.fill('#');
    std::memcpy(buffer.data(), "arc", 3);
    // Nine against a field of three: reading by n alone would take in six of the marks and ARC
    // would not match.
    n = 9;
    log_.Clear();
    CMDMNG(buffer.data(), 3, n);
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), "ARC#########");
    EXPECT_EQ(Joined(log_.Calls()), "CmdArc()");
}

// ---- Toggles answered by a host

// Answers every 9999 query with `answer`; records nothing itself (the log in front does).
class AnsweringHost final : public CCfgHost {
public:
    // Set by the test before a keyword runs; it stands for the state the host reports.
    int answer = 0;
    // The flag comes through two pointers, hence the double dereference and the "*" in the logged
    // argument.
    void ShowScrollBars(int** flag) override { Answer(**flag); }
    void ShowToolbars(int& flag) override { Answer(flag); }
    void ShowPromptArea(int& flag) override { Answer(flag); }
    void SetUiOption(int& value, const int& /*option*/) override { Answer(value); }

private:
    void Answer(int& v) const {
        // Only a query is answered. A call that sets 0 or 1 passes through unchanged, so the host
        // keeps no state and reports the same answer next time.
        if (v == 9999)
            v = answer;
    }
};

struct ToggleCase {
    const char* keyword;
    // What the host reports as the current state; values other than 0 and 1 probe what happens
    // outside plain on and off.
    int answer;
    const char* calls;
};
// A reported 1 is followed by a call with 0, and a 0 by a call with 1. Other values bring no
// second call, except for TOOLBARS, which goes by sign: 3 leads to 0 and -1 to 1. RecalcLayout
// follows even when nothing was flipped, but SCROLLS has none.
const ToggleCase kToggleCases[] = {
    {"SCROLLS", 1, "ShowScrollBars(*9999)|ShowScrollBars(*0)"},
    {"SCROLLS", 0, "ShowScrollBars(*9999)|ShowScrollBars(*1)"},
    {"SCROLLS", 2, "ShowScrollBars(*9999)"},
    {"MOUSEKB", 1, "SetUiOption(9999, 8)|SetUiOption(0, 8)|RecalcLayout()"},
    {"MOUSEKB", 0, "SetUiOption(9999, 8)|SetUiOption(1, 8)|RecalcLayout()"},
    {"MOUSEKB", 3, "SetUiOption(9999, 8)|RecalcLayout()"},
    {"TOOLBARS", 3, "ShowToolbars(9999)|ShowToolbars(0)|RecalcLayout()"},
    {"TOOLBARS", 0, "ShowToolbars(9999)|ShowToolbars(1)|RecalcLayout()"},
    {"TOOLBARS", -1, "ShowToolbars(9999)|ShowToolbars(1)|RecalcLayout()"},
    {"PROMPT", 1, "ShowPromptArea(9999)|ShowPromptArea(0)|RecalcLayout()"},
    {"PROMPT", 0, "ShowPromptArea(9999)|ShowPromptArea(1)|RecalcLayout()"},
    {"PROMPT", 2, "ShowPromptArea(9999)|RecalcLayout()"},
};

TEST_F(Keywords, TogglesFlipOnlyOnAndOff) {
    AnsweringHost answering;
    // The log stays the active host and passes calls on to the answering one. It notes the
    // argument as it came in, so a query reads 9999 in the log although the keyword gets the
    // answer back.
    log_.SetInner(&answering);
    for (const ToggleCase& c : kToggleCases) {
        answering.answer = c.answer;
        log_.Clear();
        RunKeyword(c.keyword);
        EXPECT_EQ(Joined(log_.Calls()), c.calls) << c.keyword << " answered " << c.answer;
    }
    // The answering host is local to this test while the log belongs to the fixture, so the link
    // is cut before the local goes.
    log_.SetInner(nullptr);
}

// SNAPUCS copies IOBJTRIM0 into IOBJTRIM, turning 3 into 7, and OBJTRIM hands the current IOBJTRIM
// to the host.
TEST_F(Keywords, UcsModesResetTheObjectTrimWord) {
    CDIMVARS.IOBJTRIM = 3;
    CDIMVARS.IOBJTRIM0 = 7;
    RunKeyword("SNAPUCS");
    EXPECT_EQ(CDIMVARS.IOBJTRIM, 7);
    // A value other than the 7 just copied, so the 5 in the call can only come from IOBJTRIM.
    CDIMVARS.IOBJTRIM = 5;
    log_.Clear();
    RunKeyword("OBJTRIM");
    EXPECT_EQ(Joined(log_.Calls()), "CmdObjectTrim(5)");
}

TEST_F(Keywords, DimensionKeywordsLeaveTheDimensionLayerAt120) {
    for (const char* k :
         {"DIMPP", "DIMPL", "DIMLL", "DIMCC", "DIMLINE", "DIMR", "DIMD", "DIMANGLE", "SNAPAREA"}) {
        // Set again for every keyword; otherwise the 120 left by the one before would let a
        // keyword pass that sets nothing.
        CDIMVARS.IDIMLAYER = 7;
        RunKeyword(k);
        EXPECT_EQ(CDIMVARS.IDIMLAYER, 120) << k;
    }
    CDIMVARS.IDIMLAYER = 7;
    RunKeyword("DIMROUND"); // not one of them
    EXPECT_EQ(CDIMVARS.IDIMLAYER, 7);
}

TEST_F(Keywords, LayerCopyRunsOnlyOnceTheRunHasStarted) {
    int copies = 0;
    // The lambda captures nothing, as a plain function pointer requires, and so reaches the local
    // count through a static.
    static int* counter = nullptr;
    // Assigned apart from the declaration because a static is initialised once, while the count is
    // a new local on every run of the test.
    counter = &copies;
    host::StoreHandovers h;
    h.copyLayers = [] { ++*counter; };
    ScopedHandovers use(h);
    // With ISTATEFB 0 the keyword neither copies nor calls the host; with 1 the handover runs
    // once.
    CDIMVARS.ISTATEFB = 0;
    RunKeyword("CPYOTRDRW");
    EXPECT_EQ(copies, 0);
    EXPECT_TRUE(log_.Calls().empty());
    CDIMVARS.ISTATEFB = 1;
    RunKeyword("CPYOTRDRW");
    EXPECT_EQ(copies, 1);
}

// ---- The editing-mode switch and the arc precision, through the headless host

class KeywordsOnHost : public Keywords {
protected:
    void SetUp() override {
        Keywords::SetUp();
        log_.SetInner(&headless_);
    }
    // The headless host is a member of this derived class and is destroyed before the log in the
    // base, so the log lets go of it first.
    void TearDown() override {
        log_.SetInner(nullptr);
        Keywords::TearDown();
    }
    cadhost::CHeadlessHost headless_;
};

TEST_F(KeywordsOnHost, ChoosingTheFirstEditModeMakesEraseTheDedicatedOperation) {
    // The zeroed state means IEDITMODE 0, so ERASE first goes by code. This is the starting point
    // the switch is measured against.
    RunKeyword("ERASE");
    EXPECT_TRUE(log_.Called("CmdEditByCode"));
    // The answer is queued before the keyword runs, because the question is asked and answered
    // inside that one call.
    headless_.Input().Push(cadhost::InputEvent::Choice(1));
    RunKeyword("SELEDIT");
    EXPECT_EQ(CDIMVARS.IEDITMODE, 1);
    EXPECT_TRUE(log_.Called("ApplyEditMode"));
    log_.Clear();
    RunKeyword("ERASE");
    EXPECT_EQ(Joined(log_.Calls()), "CmdErase()");
    // The second option goes back to the operations by code.
    headless_.Input().Push(cadhost::InputEvent::Choice(2));
    RunKeyword("SELEDIT");
    EXPECT_EQ(CDIMVARS.IEDITMODE, 0);
}

// Esc at the question must leave the mode and the precision as they were; a real answer at the end
// shows that the same path does store a value.
TEST_F(KeywordsOnHost, CancelledQuestionsChangeNothing) {
    CDIMVARS.IEDITMODE = 1;
    headless_.Input().Push(cadhost::InputEvent::Esc());
    RunKeyword("SELEDIT");
    EXPECT_EQ(CDIMVARS.IEDITMODE, 1);
    EXPECT_FALSE(log_.Called("ApplyEditMode"));

    int precision = 9999;
    // Passing 9999 asks for the current precision, which the host writes back into the variable.
    cfgSetArcPrecision(precision);
    headless_.Input().Push(cadhost::InputEvent::Esc());
    // Cleared after the test's own query, so that the count below holds the keyword's calls alone.
    log_.Clear();
    RunKeyword("ARCSET");
    // A second SetArcPrecision call would be the one that stores a value, so a count of one means
    // that nothing was set.
    EXPECT_EQ(log_.CallsOf("SetArcPrecision").size(), 1U) << "the query only";
    int after = 9999;
    cfgSetArcPrecision(after);
    EXPECT_EQ(after, precision);

    headless_.Input().Push(cadhost::InputEvent::Numbers({24.0F}));
    RunKeyword("ARCSET");
    // Back to 9999 first: any other value would be taken as a new precision and not as a query.
    after = 9999;
    cfgSetArcPrecision(after);
    EXPECT_EQ(after, 24);
}

// ---- The coordinate-system move

// Answers picks from a list: kind, the nine reference values (first of each group of six), the
// point; then Esc (status 1).
class PartPickHost final : public CCfgHost {
public:
    struct Pick {
        int kind;
        std::array<float, 9> refs;
        std::array<float, 3> point;
    };
    std::vector<Pick> picks;
    bool endless = false; // answers kind 0 without Esc for ever
    // Counts every request, including the one answered with Esc.
    int asked = 0;

    void PickDrawingPart(const int& /*mode*/, int& kind, float* values, float* point,
                         int& status) override {
        ++asked;
        if (endless) {
            kind = 0;
            status = 0;
            return;
        }
        // Once the list is used up, status is the only thing written; kind, values and point keep
        // what the caller had in them.
        if (next_ >= picks.size()) {
            status = 1;
            return;
        }
        const Pick& p = picks[next_++];
        kind = p.kind;
        // The nine values land at indexes 0, 6, 12 and so on up to 48, so the caller's array must
        // hold at least 49 floats.
        for (std::size_t k = 0; k < 9; ++k)
            values[k * 6] = p.refs[k];
        std::copy(p.point.begin(), p.point.end(), point);
        status = 0;
    }

private:
    std::size_t next_ = 0;
};

// The first two picks are passed over, one for its last value and one for its kind. The third
// moves the origin from (10, 20, 0) to (100, 200, 5), after which the fourth, still carrying the
// old origin, no longer matches. The fifth request gets Esc, hence five in all.
TEST_F(Keywords, MoveUcsMovesTheOriginOnlyWhenAllNineValuesMatch) {
    const std::array<float, 9> ucs{10, 20, 0, 1, 0, 0, 0, 1, 0};
    std::array<float, 9> other = ucs;
    other[8] = 0.5F; // the last value differs
    PartPickHost host;
    host.picks = {
        {1, other, {50, 60, 0}}, // not this system
        {2, ucs, {70, 80, 0}},   // not a coordinate-system part
        {1, ucs, {100, 200, 5}}, // moves the origin
        {1, ucs, {300, 400, 0}}, // the moved origin no longer matches the old values
    };
    log_.SetInner(&host);
    // The current system must equal the picked references before the run, since the match is made
    // against UCSPICK.
    std::copy(ucs.begin(), ucs.end(), CDIMVARS.UCSPICK);
    RunKeyword("MOVEUCS");
    log_.SetInner(nullptr);
    EXPECT_EQ(host.asked, 5);
    EXPECT_FLOAT_EQ(CDIMVARS.UCSPICK[0], 100.0F);
    EXPECT_FLOAT_EQ(CDIMVARS.UCSPICK[1], 200.0F);
    EXPECT_FLOAT_EQ(CDIMVARS.UCSPICK[2], 5.0F);
    // The values after the origin stay: a move changes the first three of the nine and leaves the
    // rest.
    EXPECT_FLOAT_EQ(CDIMVARS.UCSPICK[3], 1.0F);
}

// With neither a match nor Esc the loop has no natural end, so it must stop by itself after
// host::kMaxAnswers requests.
TEST_F(Keywords, MoveUcsEndsOnAHostThatNeverAnswersEsc) {
    PartPickHost host;
    host.endless = true;
    log_.SetInner(&host);
    // Recording is off so that the log does not grow by an entry for every request of the long
    // loop.
    log_.SetRecording(false);
    RunKeyword("MOVEUCS");
    log_.SetRecording(true);
    log_.SetInner(nullptr);
    EXPECT_EQ(host.asked, host::kMaxAnswers);
}

// Does without the fixture, which would install the log as host, and therefore resets CDIMVARS
// itself at both ends. That RunKeyword returns at all is half of the check.
TEST(KeywordsWithoutHost, MoveUcsEndsWithoutAHost) {
    ScopedHost none(nullptr);
    CDIMVARS = {};
    // A value other than zero, so that a cleared or overwritten origin would show.
    CDIMVARS.UCSPICK[0] = 4.0F;
    RunKeyword("MOVEUCS");
    EXPECT_FLOAT_EQ(CDIMVARS.UCSPICK[0], 4.0F);
    CDIMVARS = {};
}

} // namespace
