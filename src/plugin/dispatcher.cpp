// The command dispatcher: compares the blank-padded command name with its literals in a fixed
// order and runs the routine of the first match, then the layer hook.
#include "plugin/dispatcher.h"

#include "annotation/build/preparation.h"
#include "annotation/entries.h"
#include "design/driver/driver.h"
#include "design/entries.h"
#include "detail/entries.h"
#include "host/cfg.h"
#include "plan/entries.h"
#include "plugin/runstate.h"
#include "plugin/startup.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Status of the last preparation; lives for the whole run of the module.
int g_prepareStatus = 0;

// Digits of the last status-bar scale, kept between calls as the status bar shows them.
std::array<char, 10> g_scaleDigits{};
int g_scaleDigitCount = 0;

void DrawAnnotations() {
    ZHUNBEIFBDATA(g_prepareStatus);
    if (g_prepareStatus == 0)
        BIAOZHUGJ(12);
    // A design that refused its results (damaged, or over the records' capacity) leaves the
    // state files as the user had them, as it leaves the store and the beam layout.
    if (!design::LastDesignRefused())
        WRITEJZBZDATAS(0, 0, IRESULTSRC);
}

struct Command {
    std::string_view literal;
    bool guarded; // ignored, without the hook, while ISTATEFB is 0
    void (*action)();
};

// The literals in the order they are tried. Note the arguments of "LEFTGJ" (2), "RIGHTGJ" (4)
// and "BOTTOMINSIDE" (3).
constexpr std::array<Command, 39> kCommands{{
    {"FBEDITGJ", true, [] { EDITFBEAMGJ(); }},
    {"IDM_SBEAMGJ_EDIT", true, [] { EDITFBEAMGJ1(); }},
    {"09", true, [] { COPYLYR(); }},
    {"DRAWFBGJBZ", false, [] { DrawAnnotations(); }},
    {"012", false, [] { DRAWOLD(13); }},
    {"FBPARA", false, [] { EDITPARA(2, 0); }},
    {"PLPARA", false, [] { EDITPARA(1, 1); }},
    {"014", true, [] { DRAW_FRAME(); }},
    {"LIEFENGYS", true, [] { CRACKWIDECALCU(); }},
    {"RETURNMAIN", false, [] { EXIT_CFG(); }},
    {"HOR_BZ_KG", false, [] { XGBZ(2); }},
    {"VER_BZ_KG", false, [] { XGBZ(3); }},
    {"MOVE_GJBZ", false, [] { XGBZ(4); }},
    {"CHANGEZFDX", false, [] { XGBZ(5); }},
    {"REPLACEBZ", false, [] { REPLACEBZ1(); }},
    {"WRITETNAME", false, [] { ZQ7(4); }},
    {"RETURN", false, [] { RETURNMAIN(); }},
    {"LMBREDRAW", false, [] { FBEAM_LPM(); }},
    {"LMBDIMBLK", false, [] { YIDONGDY(); }},
    {"MOVEFBBZ", false, [] { SNP_KRFL_NEF(); }},
    {"LPMEDITPARA", false, [] { EF44(1); }},
    {"LIANLIANG", false, [] { TESTCBNO(); }},
    {"POINTDUAN", false, [] { TESTCBNO1(); }},
    {"DELDEBUG", false, [] { cfgEraseLayer(88); }},
    {"FUJIAGUJIN", false, [] { FUJIAGUJIN(); }},
    {"EDITFJGJ", false, [] { EDITYUANWEIBIAOZHU(); }},
    {"EDITOLDGJ", false, [] { EDITYUANWEIBIAOZHU_FOR_KUB(); }},
    {"DELFJGJ", false, [] { DELFUJIAGUJIN(); }},
    {"DELALLFJGJ", false, [] { DELFJGJALL(); }},
    {"EDITTOP", false, [] { LABELBEAMTEXT_OLD_EDIT(0, 1); }},
    {"LEFTGJ", false, [] { LABELBEAMTEXT_OLD_EDIT(0, 2); }},
    {"RIGHTGJ", false, [] { LABELBEAMTEXT_OLD_EDIT(0, 4); }},
    {"BOTTOMINSIDE", false, [] { LABELBEAMTEXT_OLD_EDIT(0, 3); }},
    {"FBEAMGUJIN", false, [] { LABELBEAMTEXT_OLD_EDIT(0, 5); }},
    {"MIDEDIT", false, [] { LABELBEAMTEXT_OLD_EDIT(0, 6); }},
    {"RELAYER", false, [] { UPDATALAYERCOMBOX(); }},
    {"SHOWFGZ", false, [] { SHOWFGZ(); }},
    {"WRITEDBG", false, [] { ZQ7(3); }},
    {"FBDLL_RDBLP", false, [] { READ_ZQPM_PARA(); }},
}};

// Equal when equal after the shorter has been padded with blanks to the length of the longer.
bool BlankPaddedEqual(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    if (a.substr(0, common) != b.substr(0, common))
        return false;
    auto blanks = [](std::string_view rest) {
        return std::all_of(rest.begin(), rest.end(), [](char c) { return c == ' '; });
    };
    return blanks(a.substr(common)) && blanks(b.substr(common));
}

} // namespace

void ZQPFSGT_CMD(const char* name, int /*nameLen*/) {
    if (name == nullptr)
        return;
    // The host measures the name in its 80-byte field; an answer outside the field is clamped
    // so that the comparison never reads past it.
    int n = cfgTrimmedLength(name, plugin::kCommandFieldLength);
    n = std::clamp(n, 0, plugin::kCommandFieldLength);
    const std::string_view typed(name, static_cast<std::size_t>(n));

    for (const Command& c : kCommands) {
        if (!BlankPaddedEqual(typed, c.literal))
            continue;
        if (c.guarded && ISTATEFB == 0)
            return;
        c.action();
        break;
    }
    UPDATALAYERCOMBOX();
}

void RETURNMAIN() {}

void AFTERLOADMENU() {
    CLSNFLOPENMAINFL();
    UPDATALAYERCOMBOX();
    FBEAMINIT();
}

void LPMTOMAIN() {
    if (ISTATEFB != 0)
        FBEAMINIT();
}

void DISP_CURRENT_LAYER_AND_BLP(const float& scale) {
    // Truncation toward zero; a scale outside the int range counts as out of range.
    const bool inRange = scale > -1.0F && scale < 10'000'000.0F;
    const long k = inRange ? static_cast<long>(scale) : -1;

    char text[plugin::kCommandFieldLength];
    std::memset(text, ' ', sizeof text);
    constexpr std::string_view kLead = "当前比例尺 (1:";
    std::memcpy(text, kLead.data(), kLead.size());
    std::size_t at = kLead.size();
    if (k >= 0) {
        const std::string digits = std::to_string(k);
        std::memcpy(g_scaleDigits.data(), digits.data(), digits.size());
        g_scaleDigitCount = static_cast<int>(digits.size());
        std::memcpy(text + at, g_scaleDigits.data(), digits.size());
        at += digits.size();
    } else {
        // No caller passes such a scale; show the plain number instead of stale digits.
        const std::string plain = rt::StrCat(scale);
        const std::size_t fit = std::min(plain.size(), sizeof text - at - 2);
        std::memcpy(text + at, plain.data(), fit);
        at += fit;
    }
    text[at++] = ')';
    text[at] = '\0';
    cfgShowStatusText(3, text, plugin::kCommandFieldLength);
}

void GETSTAT(int& state) {
    state = ISTATEFB;
}

namespace plugin {

int LastPrepareStatus() {
    return g_prepareStatus;
}

} // namespace plugin
