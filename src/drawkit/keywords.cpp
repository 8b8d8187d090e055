// The generic command keywords: a table of keywords in matching order, each running its host
// operations; "SELEDIT" switches the drawing and editing keywords between the host's dedicated
// operations and its operations by code.
#include "drawkit/keywords.h"

#include "drawkit/dimvars.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/handovers.h"
#include "host/prompt.h"
#include "rt/text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// How a keyword runs: its own operations; the drawing or editing operation by code; or, by the
// editing mode, the operation by code (mode 0) or its own dedicated one (mode 1).
enum Kind { PLAIN, DRAW, EDIT, SWITCH_DRAW, SWITCH_EDIT };

// One row of the table. Rows of kind DRAW and EDIT carry a null run, because Run leaves through
// the code before it would call it; PLAIN rows carry code 0, which Run does not read. The two
// SWITCH kinds need both members filled, since the editing mode decides at run time which one is
// used.
struct Keyword {
    const char* name;
    Kind kind;
    int code;
    void (*run)();
};

// ---- Keywords that query a setting first (9999 asks the host for the current value)

constexpr int kQuery = 9999;

void AskArcPrecision() {
    int current = kQuery;
    // Needs a variable, not a constant: the host answers by overwriting the 9999 with the current
    // precision.
    cfgSetArcPrecision(current);
    std::array<char, 80> prompt{};
    rt::CopyPadded(prompt.data(), prompt.size(), "请输入圆弧精度:");
    // Starting from the current precision means that an input which leaves the value alone sets
    // the same precision again.
    int value = current;
    int status = 0;
    cfgInputInteger(prompt.data(), static_cast<int>(prompt.size()), value, status);
    // Both tests must pass before anything is set; a failed or cancelled input leaves the
    // precision as it was.
    if (status == 0 && cfgIsCancelled() == 0)
        cfgSetArcPrecision(static_cast<const int&>(value));
}

// 1 becomes 0 and 0 becomes 1; any other answer stays (answered as -1).
int Flipped(int shown) {
    // The callers write only when the result is at least 0. A host that leaves the query at 9999
    // thus yields -1, and 9999 is not sent back as a setting.
    return shown == 1 ? 0 : shown == 0 ? 1 : -1;
}

// The query and the write must name the same option number, 8, or the flipped state of one option
// would land on another.
void ToggleMouseKeyboard() {
    int shown = kQuery;
    cfgSetUiOption(shown, 8);
    if (const int next = Flipped(shown); next >= 0)
        cfgSetUiOption(static_cast<const int&>(next), 8);
    // Runs whether or not the option was flipped.
    cfgRecalcLayout();
}

void ToggleScrollBars() {
    int shown = kQuery;
    cfgShowScrollBars(shown);
    // The const reference marks this second call as a setting; the first passes a changeable int
    // to receive the answer.
    if (const int next = Flipped(shown); next >= 0)
        cfgShowScrollBars(static_cast<const int&>(next));
}

void ToggleToolbars() {
    int shown = kQuery;
    cfgShowToolbars(shown);
    // Flipped is not used here: any positive answer counts as shown and gives 0, while 0 or a
    // negative one gives 1, so a write follows in each case.
    const int next = shown > 0 ? 0 : 1;
    cfgShowToolbars(next);
    cfgRecalcLayout();
}

void TogglePromptArea() {
    int shown = kQuery;
    // As in the other toggles, the 9999 is replaced by the present state, which Flipped then turns
    // round.
    cfgShowPromptArea(shown);
    if (const int next = Flipped(shown); next >= 0)
        cfgShowPromptArea(static_cast<const int&>(next));
    cfgRecalcLayout();
}

// Runs the snap edit under text edit mode 1 and puts the user's mode back afterwards. The mode has
// to be read before it is overwritten, and the restore has to stay behind the command.
void SnapEditText() {
    int mode = kQuery;
    cfgSetTextEditMode(mode);
    cfgSetTextEditMode(1);
    cfgCmdSnapEditText(0, 0);
    cfgSetTextEditMode(static_cast<const int&>(mode));
}

// ---- Coordinate systems

void UseUcsMode(int mode) {
    cfgSetUcsMode(mode);
    // A change of coordinate system also puts the trim setting back to IOBJTRIM0; IOBJTRIM is what
    // the OBJTRIM keyword hands to its command.
    CDIMVARS.IOBJTRIM = CDIMVARS.IOBJTRIM0;
    cfgRefreshUcsIcon(1);
}

// The user picks drawing parts until Esc; a part of kind 1 whose nine reference values (the
// first of each group of six) equal the picked coordinate system moves its origin to the point.
// Without a host nothing is picked; a host that never answers Esc is stopped by the bound.
void MoveUcsOrigins() {
    if (m_pCfg == nullptr)
        return;
    constexpr std::size_t kGroups = 9;
    constexpr std::size_t kGroupSize = 6;
    // Each pass is one pick, and picks that turn out to be of another kind or another system use
    // up the bound too.
    for (int round = 0; round < host::kMaxAnswers; ++round) {
        // Fresh buffers for each pick, so that values of an earlier part cannot take part in the
        // comparison. The 9 groups of 6 make 54 floats.
        std::array<float, kGroups * kGroupSize> values{};
        std::array<float, 3> point{};
        int kind = 0;
        int cancel = 1; // a host that answers nothing has picked nothing
        cfgPickDrawingPart(1, kind, values.data(), point.data(), cancel);
        // Tested before the kind and the values, which mean something only after a completed pick.
        if (cfgIsCancelled() != 0 || cancel != 0)
            return;
        // Another kind of part does not end the command; the user is simply asked again.
        if (kind != 1)
            continue;
        bool same = true;
        // Compares values 0, 6, 12 and so on up to 48 with UCSPICK[0] to UCSPICK[8]. The equality
        // is exact, without a tolerance, so a part matches only when it carries the very same
        // floats.
        for (std::size_t k = 0; k < kGroups; ++k)
            same = same && values[k * kGroupSize] == CDIMVARS.UCSPICK[k];
        // Only the first three entries, the origin, are replaced; the other six stay. The next
        // pick is compared with the moved origin.
        if (same)
            std::copy(point.begin(), point.end(), CDIMVARS.UCSPICK);
    }
    // Reached only when the bound runs out; a cancelled pick returns from inside the loop without
    // this message.
    host::ShowPrompt("坐标系移动: 拾取次数已达上限, 结束");
}

// ---- Texts, dimensions, layers

void ChooseFont() {
    // These only give the host somewhere to write its answers; nothing reads them afterwards.
    int a = 0, b = 0, cancelled = 0;
    cfgCmdChooseFont(a, b, cancelled);
}

// The dimension keywords draw with the dimension pen on layer 120.
void OnDimensionLayer(void (*command)()) {
    // Has to be set before the command runs. It is not put back, so layer 120 stays in IDIMLAYER
    // after the command.
    CDIMVARS.IDIMLAYER = 120;
    command();
}

// Layers of another drawing are copied only once the run has started.
void CopyOtherDrawing() {
    // While ISTATEFB is 0 the keyword is accepted but does nothing.
    if (CDIMVARS.ISTATEFB != 0)
        CopyLayersFromOtherDrawing();
}

// ---- The editing-mode switch

void ChooseEditMode() {
    // Title and options as fixed fields of 13 and 21 GBK bytes: each option ends with a NUL.
    static constexpr char kTitle[] = "绘图编辑方式";
    // The length must come from sizeof: in GBK the first option takes 8 bytes and a NUL, the
    // second 11 and a NUL, 21 together. A strlen would stop after the first 8.
    static constexpr char kOptions[] = "ORVA方式\0通用CAD方式";
    // The choice counts from 1 while the mode is 1 or 0: option 1 is mode 1, option 2 is mode 0.
    // The present mode is preselected, and any mode other than 1 shows as option 2.
    int choice = CDIMVARS.IEDITMODE == 1 ? 1 : 2;
    int status = 0;
    cfgChooseOption(kTitle, static_cast<int>(sizeof kTitle), kOptions,
                    static_cast<int>(sizeof kOptions), 2, choice, status);
    // A non-zero status keeps the mode, and the host is not told to apply anything.
    if (status != 0)
        return;
    // Stored before cfgApplyEditMode, which gets no argument. Any choice but 1 ends as mode 0, so
    // this switch writes no value other than 0 and 1.
    CDIMVARS.IEDITMODE = choice == 1 ? 1 : 0;
    cfgApplyEditMode();
}

// clang-format off
// The keywords in matching order.
constexpr Keyword kKeywords[] = {
    {"SAVE", PLAIN, 0, [] { cfgCmdSave(1); }},
    {"SAVEAS", PLAIN, 0, [] { cfgCmdSave(2); }},
    {"SAVEELEMT", PLAIN, 0, [] { cfgCmdSaveEntities(); }},
    {"INSFILE", PLAIN, 0, [] { cfgCmdInsertFile(); }},
    {"SAVEWMF", PLAIN, 0, [] { cfgCmdSaveWmf(0); }},
    {"PICTURE", PLAIN, 0, [] { cfgCmdPicture(); }},
    {"PLOT", PLAIN, 0, [] { cfgCmdPlot(); }},
    {"DOSC", PLAIN, 0, [] { cfgCmdDosShell(); }},
    {"ARCSET", PLAIN, 0, AskArcPrecision},
    {"CALCULAT", PLAIN, 0, [] { cfgCmdCalculator(0); }},
    {"MOUSEKB", PLAIN, 0, ToggleMouseKeyboard},
    {"SCROLLS", PLAIN, 0, ToggleScrollBars},
    {"TOOLBARS", PLAIN, 0, ToggleToolbars},
    {"PROMPT", PLAIN, 0, TogglePromptArea},
    {"SNAPUCS", PLAIN, 0, [] { UseUcsMode(0); }},
    {"ORIUCS", PLAIN, 0, [] { UseUcsMode(1); }},
    {"MOVEUCS", PLAIN, 0, MoveUcsOrigins},
    {"LIN2P", PLAIN, 0, [] { cfgCmdLine2Points(); }},
    {"LINE", SWITCH_DRAW, 1, [] { cfgCmdLine(); }},
    {"PARALLEL", PLAIN, 0, [] { cfgCmdParallel(); }},
    {"RAY", PLAIN, 0, [] { cfgCmdRay(); }},
    {"MULTILINE", PLAIN, 0, [] { cfgCmdMultiLine(); }},
    {"POLILINE", SWITCH_DRAW, 3, [] { cfgCmdPolyline(); }},
    {"POLYGON", PLAIN, 0, [] { cfgCmdPolygon(); }},
    {"ELPOLYGON", DRAW, 4, nullptr},
    {"RECTANGL", PLAIN, 0, [] { cfgCmdRectangle(); }},
    {"ARC", SWITCH_DRAW, 5, [] { cfgCmdArc(); }},
    {"3PARC", PLAIN, 0, [] { cfgCmd3PointArc(); }},
    {"CIRCLE", SWITCH_DRAW, 2, [] { cfgCmdCircle(); }},
    {"DORUT", DRAW, 10, nullptr},
    {"SPLINE", DRAW, 11, nullptr},
    {"ELLIPSE", DRAW, 8, nullptr},
    {"ELLIPSEAC", DRAW, 9, nullptr},
    {"HATCH", PLAIN, 0, [] { cfgCmdHatch(); }},
    {"FORMAREA", PLAIN, 0, [] { cfgCmdFormArea(); }},
    {"CONFIRM", PLAIN, 0, [] { cfgCmdConfirm(2); }},
    {"SELECT", PLAIN, 0, [] { cfgCmdSelect(); }},
    {"UNDO", PLAIN, 0, [] { cfgUndo(); }},
    {"REDO", PLAIN, 0, [] { cfgCmdRedo(); }},
    {"ERASE", SWITCH_EDIT, 3, [] { cfgCmdErase(); }},
    {"COPY", SWITCH_EDIT, 2, [] { cfgDragEntities(1, 0, 0); }},
    {"MIRROR", SWITCH_EDIT, 4, [] { cfgCmdMirror(2); }},
    {"OFFSET", SWITCH_EDIT, 5, [] { cfgCmdOffset(2, 0, 0); }},
    {"ARRAY", SWITCH_EDIT, 6, [] { cfgCmdMove(1); }},
    {"MOVE", SWITCH_EDIT, 1, [] { cfgCmdMove(2); }},
    {"ROTATE", SWITCH_EDIT, 7, [] { cfgCmdRotate(2); }},
    {"SCALE", SWITCH_EDIT, 8, [] { cfgCmdScale(1, 0, 0); }},
    {"STRETCH", SWITCH_EDIT, 9, [] { cfgDragEntities(12, 0, 0); }},
    {"LENGTHEN", EDIT, 16, nullptr},
    {"TRIM", SWITCH_EDIT, 11, [] { cfgCmdTrim(0, 0); }},
    {"EXTEND", SWITCH_EDIT, 10, [] { cfgCmdExtend(0, 0); }},
    {"BREAK", SWITCH_EDIT, 12, [] { cfgCmdBreak(0, 0); }},
    {"CHAMFER", EDIT, 13, nullptr},
    {"FILLET", SWITCH_EDIT, 14, [] { cfgCmdFillet(0, 0); }},
    {"EXPLODE", EDIT, 15, nullptr},
    {"DRAGMOVE", PLAIN, 0, [] { cfgDragEntities(2, 0, 0); }},
    {"DRAGCOPY", PLAIN, 0, [] { cfgDragEntities(1, 0, 0); }},
    {"DRAGENDC", PLAIN, 0, [] { cfgDragEntities(11, 0, 0); }},
    {"ROTACOPY", PLAIN, 0, [] { cfgCmdRotate(1); }},
    {"MIRRCOPY", PLAIN, 0, [] { cfgCmdMirror(1); }},
    {"OFFSCOPY", PLAIN, 0, [] { cfgCmdOffset(1, 0, 0); }},
    {"TRANSFOR", PLAIN, 0, [] { cfgCmdScale(1, 0, 0); }},
    {"CHANGE", PLAIN, 0, [] { cfgCmdChange(); }},
    {"INSPOINT", PLAIN, 0, [] { cfgCmdInsertPoint(); }},
    {"OBJTRIM", PLAIN, 0, [] { cfgCmdObjectTrim(CDIMVARS.IOBJTRIM); }},
    {"CHKTXTSZ", PLAIN, 0, [] { cfgCmdCheckTextSize(); }},
    {"CHGENSIZ", PLAIN, 0, [] { cfgCmdChangeText(1, 1); }},
    {"CHGENTXT", PLAIN, 0, [] { cfgCmdChangeText(1, 2); }},
    {"CHGENANG", PLAIN, 0, [] { cfgCmdChangeText(1, 3); }},
    {"DRAGENG", PLAIN, 0, [] { cfgDragEntities(2, 0, 9); }},
    {"CHGCHSIZ", PLAIN, 0, [] { cfgCmdChangeText(3, 1); }},
    {"CHGCHTXT", PLAIN, 0, [] { cfgCmdChangeText(3, 2); }},
    {"CHGCHANG", PLAIN, 0, [] { cfgCmdChangeText(3, 3); }},
    {"DRAGCHN", PLAIN, 0, [] { cfgDragEntities(2, 0, 8); }},
    {"SNPEDITT", PLAIN, 0, SnapEditText},
    {"REPLACET", PLAIN, 0, [] { cfgCmdReplaceText(); }},
    {"TEXTAVOID", PLAIN, 0, [] { cfgCmdTextAvoid(); }},
    {"TEXTALIGN", PLAIN, 0, [] { cfgCmdTextAlign(); }},
    {"SPACEDOWN", PLAIN, 0, [] { cfgCmdSpaceDown(); }},
    {"TEXTMERGE", PLAIN, 0, [] { cfgCmdTextMerge(); }},
    {"CHOFONT", PLAIN, 0, ChooseFont},
    {"INQFONT", PLAIN, 0, [] { cfgCmdQueryFont(); }},
    {"CHGFONT", PLAIN, 0, [] { cfgCmdChangeFont(); }},
    {"TEXT", PLAIN, 0, [] { cfgCmdText(1); }},
    {"NUMBER", PLAIN, 0, [] { cfgCmdText(2); }},
    {"INPUT", PLAIN, 0, [] { cfgCmdText(3); }},
    {"MTEXT", PLAIN, 0, [] { cfgCmdMText(1); }},
    {"INDEXNOTE", PLAIN, 0, [] { cfgCmdIndexNote(); }},
    {"FILELINE", PLAIN, 0, [] { cfgCmdFileText(1); }},
    {"FILEBLOCK", PLAIN, 0, [] { cfgCmdFileText(2); }},
    {"DIMPP", PLAIN, 0, [] { OnDimensionLayer(cfgCmdDimPointPoint); }},
    {"DIMPL", PLAIN, 0, [] { OnDimensionLayer(cfgCmdDimPointLine); }},
    {"DIMLL", PLAIN, 0, [] { OnDimensionLayer(cfgCmdDimLineLine); }},
    {"DIMCC", PLAIN, 0, [] { OnDimensionLayer(cfgCmdDimCircleCircle); }},
    {"DIMLINE", PLAIN, 0, [] { OnDimensionLayer(cfgCmdDimLine); }},
    {"DIMR", PLAIN, 0, [] { OnDimensionLayer(cfgCmdDimRadius); }},
    {"DIMD", PLAIN, 0, [] { OnDimensionLayer(cfgCmdDimDiameter); }},
    {"DIMANGLE", PLAIN, 0, [] { OnDimensionLayer(cfgCmdDimAngle); }},
    {"SNAPAREA", PLAIN, 0, [] { OnDimensionLayer(cfgCmdSnapArea); }},
    {"DIMROUND", PLAIN, 0, [] { cfgCmdDimRound(); }},
    {"EDITLAYER", PLAIN, 0, [] { cfgCmdEditLayer(); }},
    {"INQUIRE", PLAIN, 0, [] { cfgCmdInquire(1); }},
    {"SELMODIFY", PLAIN, 0, [] { cfgCmdSelModify(); }},
    {"MATCHLAY", PLAIN, 0, [] { cfgCmdMatchLayer(); }},
    {"NOWLAYER", PLAIN, 0, [] {
         // The cancel goes first so that it cannot hit the layer command started after it.
         cfgCancelCommand();
         cfgCmdSetCurrentLayer(1, 0, 0);
     }},
    {"PROPERTY", PLAIN, 0, [] { cfgCmdProperty(); }},
    {"ONOFFLAY", PLAIN, 0, [] { cfgCmdLayerOnOff(); }},
    {"DELNOWLAY", PLAIN, 0, [] { cfgCmdDeleteCurrentLayer(); }},
    {"SNPNOWLY", PLAIN, 0, [] { cfgCmdSnapCurrentLayer(); }},
    {"SETCOLOR", PLAIN, 0, [] { cfgCmdSetColour(); }},
    {"SETLTP", PLAIN, 0, [] { cfgCmdSetLineType(); }},
    {"SETLWID", PLAIN, 0, [] { cfgCmdSetLineWidth(); }},
    {"INQLTYPE", PLAIN, 0, [] { cfgCmdQueryLineType(); }},
    {"EDITLTYP", PLAIN, 0, [] { cfgCmdSetLineType(); }},
    {"CLRLTYPE", PLAIN, 0, [] { cfgCmdClearLineTypes(); }},
    {"CPYOTRDRW", PLAIN, 0, CopyOtherDrawing},
    {"INQPP", PLAIN, 0, [] { cfgCmdInqPointPoint(); }},
    {"INQPL", PLAIN, 0, [] { cfgCmdInqPointLine(); }},
    {"INQLL", PLAIN, 0, [] { cfgCmdInqLineLine(); }},
    {"INQCC", PLAIN, 0, [] { cfgCmdInqCircleCircle(); }},
    {"INQR", PLAIN, 0, [] { cfgCmdInqRadius(); }},
    {"INQD", PLAIN, 0, [] { cfgCmdInqDiameter(); }},
    {"INQANGLE", PLAIN, 0, [] { cfgCmdInqAngle(); }},
    {"LIST", PLAIN, 0, [] { cfgCmdList(); }},
    {"REDRAW", PLAIN, 0, [] { cfgRedraw(); }},
    {"ZOOMALL", PLAIN, 0, [] { cfgCmdZoomAll(); }},
    {"ZOOMWIN", PLAIN, 0, [] { cfgCmdZoomWindow(); }},
    {"ZOOMEXT", PLAIN, 0, [] { cfgZoomExtents(); }},
    {"ZOOMPAN", PLAIN, 0, [] { cfgCmdZoomPan(); }},
    {"ZOOM2X", PLAIN, 0, [] { cfgCmdZoomIn2x(); }},
    {"ZOOMX2", PLAIN, 0, [] { cfgCmdZoomOut2x(); }},
    {"ZOOMX", PLAIN, 0, [] { cfgCmdZoomX(); }},
    {"ZOOMPIP", PLAIN, 0, [] { cfgCmdZoomPip(); }},
    {"ZOOMPRV", PLAIN, 0, [] { cfgCmdZoomPrevious(); }},
    {"ZOOMSM", PLAIN, 0, [] { cfgZoomStep(0); }},
    {"ZOOMSX", PLAIN, 0, [] { cfgZoomStep(1); }},
    {"FILLDSP", PLAIN, 0, [] { cfgSetFillDisplay(2); }},
    {"BACKCOLR", PLAIN, 0, [] { cfgCmdBackColour(); }},
    {"SELEDIT", PLAIN, 0, ChooseEditMode},
    {"SETDRAW", PLAIN, 0, [] {}},
    {"HELP", PLAIN, 0, [] { cfgShowHelp(0); }},
};
// clang-format on

void Run(const Keyword& k) {
    // Read afresh for each keyword, so a SELEDIT takes effect from the next one. Only 0 means by
    // code; any other value selects the dedicated operations.
    const bool byCode = CDIMVARS.IEDITMODE == 0;
    switch (k.kind) {
    case DRAW:
        // DRAW and EDIT ignore the editing mode and must return here, as their rows have no
        // function to run.
        cfgCmdDrawByCode(k.code);
        return;
    case EDIT:
        cfgCmdEditByCode(k.code);
        return;
    // With LINE, mode 0 calls cfgCmdDrawByCode(1) and mode 1 falls out of the switch to
    // cfgCmdLine.
    case SWITCH_DRAW:
        if (byCode) {
            cfgCmdDrawByCode(k.code);
            return;
        }
        break;
    // The editing codes are numbered apart from the drawing codes: 3 is ERASE here but POLILINE
    // among the drawing keywords, so the kind must fit the code.
    case SWITCH_EDIT:
        if (byCode) {
            cfgCmdEditByCode(k.code);
            return;
        }
        break;
    case PLAIN:
        break;
    }
    // Only PLAIN rows and SWITCH rows in the dedicated mode arrive here, so each of those needs a
    // function in the table.
    k.run();
}

} // namespace

namespace drawkit {

std::size_t KeywordCount() {
    return std::size(kKeywords);
}

const char* KeywordAt(std::size_t k) {
    // k must be below KeywordCount(); the position is not checked. The answer points to a string
    // literal, which lasts for the whole program and is not to be freed.
    return kKeywords[k].name;
}

} // namespace drawkit

// Works in three steps: tidy the caller's field in place, copy it to a key of exactly nine
// characters, and run the first row that equals the key. The field stays changed even when no row
// matches; n is only read.
void CMDMNG(char* command, int commandLen, int& n) {
    if (command == nullptr || commandLen <= 0)
        return;
    // Only the caller's field is touched: a field shorter than nine is compared as if padded.
    const int field = std::min(commandLen, static_cast<int>(drawkit::kKeywordLength));
    // A negative n counts as 0 and an n beyond the field as its length, so the steps below stay
    // inside the caller's memory.
    const int used = std::clamp(n, 0, commandLen);
    // Must know GBK: the second byte of a Chinese character can lie in the range of a to z, and
    // raising it bytewise would turn it into another character.
    rt::UpperGbk(command, static_cast<std::size_t>(used));
    // With a field of 6 and n = 4, blanks go to positions 4 and 5. With n at nine or more there is
    // nothing to fill, and without the test the length would go negative and wrap to a huge size.
    if (used < field)
        std::memset(command + used, ' ', static_cast<std::size_t>(field - used));
    std::array<char, drawkit::kKeywordLength> key;
    // The copy below brings only the field's characters, so in a field of 6 the last three of the
    // key rely on this fill.
    key.fill(' ');
    std::memcpy(key.data(), command, static_cast<std::size_t>(field));
    const std::string_view typed(key.data(), key.size());
    // The first match wins, so a repeated name further down would not be reached. All nine
    // characters count: SAVEAS does not match SAVE, but characters typed after the ninth are
    // ignored.
    for (const Keyword& k : kKeywords) {
        if (rt::EqualPadded(typed, k.name)) {
            Run(k);
            return;
        }
    }
}
