// The old dimension and label menus of the plan: each entry ends the running host command and
// starts one dimension or label command with the plan's data and scale; the foundation-beam label
// menu, shown until the user leaves it; and a drawing check of the host's sector sample.
#include "host/constants.h"
#include "plan/entries.h"
#include "plan/menus/menucommands.h"
#include "plan/raft/cutsections.h"
#include "plan/reopen/subcommands.h"
#include "plan/texts/textcommands.h"

#include "design/results/records.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "rt/strcat.h"

#include "zqmain/records.h"

#include <array>
#include <cmath>
#include <string_view>

namespace {

// The plan scale, n of 1:n, as every command of the menus takes it.
const float& PlanScale() {
    return CPAPERPARA.planScale;
}

const float (*Nodes())[2] {
    return CXY_PM_FDT.xy;
}

// ---- The foundation-beam label menu

constexpr std::size_t kEntryBytes = 9;
constexpr int kBeamMenuEntries = 6;
constexpr std::array<std::string_view, kBeamMenuEntries> kBeamMenu = {
    "<前菜单> ", "自动注梁 ", "注梁字符 ", "任意标字 ", "UNDO     ", "局部放大 "};
// The menu's status on entry, and the status of a choice.
constexpr int kMenuStatus = 6;
constexpr int kChosen = 0;
constexpr int kLeft = 1; // Esc: the user left the menu

constexpr std::size_t kTableBytes = kEntryBytes * kBeamMenuEntries;

// The entries side by side, each blank-padded to its field.
std::array<char, kTableBytes> BeamMenuTable() {
    std::array<char, kTableBytes> table{};
    table.fill(' ');
    for (std::size_t i = 0; i < kBeamMenu.size(); ++i)
        kBeamMenu[i].copy(table.data() + i * kEntryBytes, kEntryBytes);
    return table;
}

// Runs entry `entry` of the beam label menu; false when the entry leaves the menu.
bool RunBeamEntry(int entry, const float& scale) {
    switch (entry) {
    case 1:
        return false;
    case 2:
        if (CFBCTRL.M2_ == 2 || CFBCTRL.M2_ == 3) {
            host::ShowPrompt("此菜单仅用于梁式,梁板式基础平面图. \\");
        } else {
            AUTOLIAG(scale);
        }
        break;
    case 3:
        LIAGZF(CFBCTRL.NB_, scale);
        break;
    case 4:
        RENYIZ(scale, 1);
        break;
    case 5:
        cfgUndo();
        break;
    case 6:
        cfgSetDisplayLevel(5);
        break;
    default:
        break;
    }
    return true;
}

} // namespace

void DIMSIZE(const int& k) {
    const float& scale = PlanScale();
    switch (k) {
    case 2:
        cfgCancelCommand();
        BZTJC(&Nodes()[0][0], CPROJECT.stripFootingCount, scale);
        break;
    case 3:
        cfgCancelCommand();
        BZZHU(&CPROJECT.columns[0][0], &Nodes()[0][0], CPROJECT.columnCount,
              &CPROJECT.columnTypeShapes[0][0], scale);
        break;
    case 4:
        cfgCancelCommand();
        BZLIG(4, &Nodes()[0][0], CPROJECT.tieBeamCount, 5, scale);
        break;
    case 5:
        cfgCancelCommand();
        BZZQ();
        break;
    case 6:
        cfgCancelCommand();
        BZDAIS();
        break;
    case 7:
    case 8: {
        cfgCancelCommand();
        int beams = 0, kind = 0, slabs = 0, word = 0;
        GETEFNBE_M2(beams, kind, slabs, word);
        if (k == 7) {
            BZEFLIGC(beams, scale);
        } else {
            BZEFLIG(beams, scale, kind);
        }
        break;
    }
    case 9:
        cfgCancelCommand();
        BZJYC(scale);
        break;
    case 10: {
        // A section line the user gave up leaves the running command as it was.
        float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
        int status = 0;
        INPUTRAFTSECT(x1, y1, x2, y2, status);
        if (status == 0) {
            cfgCancelCommand();
            DRAWRAFTSECT(x1, y1, x2, y2, scale);
        }
        break;
    }
    case 11:
        cfgCancelCommand();
        BZPILE(scale);
        break;
    case 12:
        // The wall thicknesses are dimensioned also on a plan without walls, where the command
        // finds nothing; only a plan with walls ends the running command first.
        if (CPROJECT.wallCount > 0)
            cfgCancelCommand();
        BZLIG(2, &Nodes()[0][0], CPROJECT.wallCount, 1, scale);
        break;
    case 15:
        cfgCancelCommand();
        break;
    default:
        // 1 the menu's title, 13 and 14 the host's own zoom and undo, 16 back to the previous
        // menu: nothing to run.
        break;
    }
}

void DIMCHARACTER(const int& k) {
    // The wall openings stay while the plan is annotated, so that the labels of item 6 find what
    // item 5 entered in an earlier command; reopening the plan empties them.
    SETLAYERBYNAME("基础标注尺寸", static_cast<int>(std::string_view("基础标注尺寸").size()));
    if (k == 10)
        return;
    const float& scale = PlanScale();
    switch (k) {
    case 2:
        cfgCancelCommand();
        ZHUZZF(Nodes(), CPROJECT.columnCount, scale, CPROJECT.columns, CPROJECT.columnTypeSizes,
               CPROJECT.columnNames);
        break;
    case 3:
        cfgCancelCommand();
        LINGZF(Nodes(), CPROJECT.tieBeamCount, scale);
        break;
    case 4:
        cfgCancelCommand();
        DJZF();
        break;
    case 5:
        cfgCancelCommand();
        HDK(Nodes(), CPROJECT.wallCount, CPROJECT.wallThicknesses);
        break;
    case 6:
        cfgCancelCommand();
        BDK(Nodes());
        break;
    case 7:
        DIM_EF_BEAM(scale);
        break;
    case 9:
        cfgUndo();
        break;
    default:
        break;
    }
    UPDATALAYERCOMBOX();
}

void DIM_EF_BEAM(const float& scale) {
    std::array<char, kTableBytes> table = BeamMenuTable();
    for (int shown = 0; shown < host::kMaxAnswers; ++shown) {
        int entry = 0;
        int status = kMenuStatus;
        cfgChooseFromMenu(kBeamMenuEntries, table.data(), static_cast<int>(table.size()), entry,
                          status);
        if (status == kLeft)
            return;
        // Any other answer but a choice shows the menu again.
        if (status == kChosen && !RunBeamEntry(entry, scale))
            return;
    }
    host::ShowMessage(rt::StrCat("梁标注菜单已显示", host::kMaxAnswers, "次, 退出"));
}

void(TEST)() {
    constexpr float kBase = 100000.0F;
    constexpr float kRadius = 6000.0F;
    constexpr int kSectors = 36;
    for (int i = 1; i <= kSectors; ++i) {
        const float theta = static_cast<float>(i) * host::kPi / 18.0F;
        float o1 = 0.0F, o2 = 0.0F, o3 = 0.0F;
        cfgDrawArcSample(100.0F, 200.0F, kRadius, theta, o1, o2, o3);
        const float x = kBase + 2500.0F * static_cast<float>(i);
        const float y = kBase + 15000.0F * static_cast<float>(i % 6);
        cfgSetPen(400, 1, 1, i % 15 + 1, 0);
        cfgDrawArc(x, y, kRadius, 0.0F, theta * 180.0F / host::kPi);
        const float ex = x + kRadius * std::cos(theta);
        const float ey = y + kRadius * std::sin(theta);
        cfgDrawLine(x + kRadius, y, ex, ey);
        cfgDrawLine(x, y, x + kRadius, y);
        cfgDrawLine(x, y, ex, ey);
        cfgDrawFilledCircle(x + o2, y + o3, 100.0F, 1);
    }
    cfgSetDisplayLevel(5);
}
