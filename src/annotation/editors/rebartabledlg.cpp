// The reinforcement table editor: the grid of one beam's bar texts, its commands and keys, the
// span records it keeps in step with the grid, and its runner.
#include "annotation/build/spanlabels.h"
#include "annotation/editors/rebartable.h"

#include "annotation/notation/bartextcheck.h"
#include "annotation/store/mainfbpf.h"
#include "model/file/bridge.h"
#include "resources/bitmaps.h"
#include "resources/dialogs.h"
#include "rt/strcat.h"
#include "ui/driver.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Whether the bars over a support are edited together (1): the right support's cell of a span is
// then the next span's left one. Kept for the life of the module, as the editor's switch.
int g_SupportBarsTogether = 1;

namespace {

namespace tb = res::rebartable;

// The kinds decide how BeginCellEdit opens a cell: text cells are typed straight into the grid,
// shown cells are read-only, and the others get a control laid over the cell.
constexpr int kKindText = 1;
constexpr int kKindGrade = 2;
constexpr int kKindList = 3;
constexpr int kKindPicture = 4;
constexpr int kKindShown = 5;
constexpr int kKindEdit = 6;
// Two fixed columns stand before the spans, so span s (from 0) is in column s + 2. SpanColumn
// writes that offset out itself and has to change together with kFirstSpanColumn.
constexpr int kIconColumn = 0;
constexpr int kLabelColumn = 1;
constexpr int kFirstSpanColumn = 2;
// The previews start below this height; OnSize takes it off before it divides the window.
constexpr int kTopBand = 42;
constexpr int kIconSize = 16;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 30;
constexpr std::uint32_t kWhite = ui::RGB(255, 255, 255);
constexpr std::uint32_t kGrey = ui::RGB(210, 210, 210);
constexpr std::uint32_t kHeaderGreen = ui::RGB(128, 255, 128);
// The client area the editor opens with.
constexpr int kOpenWidth = 900;
constexpr int kOpenHeight = 600;

// One group of the grid. items and kinds run in parallel and must be equally long: ItemCount goes
// by items, InitTableModel by kinds.
struct GroupRow {
    const char* label;
    std::vector<const char*> items;
    std::vector<int> kinds;
};

// Built once, on first use. The order is binding: entry g - 1 is group g, and item i is both the
// i-th row under the header and slot i of the span record. There must be kTableGroups entries,
// because the loops index up to that number.
const std::vector<GroupRow>& Rows() {
    static const std::vector<GroupRow> rows = {
        {"梁纵筋", {"下部左侧筋", "下部右侧筋", "下部跨中筋", "上部钢筋"}, {1, 1, 1, 1}},
        {"梁箍筋", {"箍筋", "加密区长度"}, {1, 5}},
        {"梁腰筋", {"腰筋", "腰筋形式", "腰筋拉筋"}, {1, 3, 1}},
        {"梁翼缘钢筋", {"翼缘受力钢筋", "翼缘分布钢筋"}, {1, 1}},
        {"梁下左端断点", {"第一断点", "第二断点", "第三断点"}, {1, 1, 5}},
        {"梁下右端断点", {"第一断点", "第二断点", "第三断点"}, {1, 1, 5}},
        {"梁截面", {"截面类型", "B(mm)", "H(mm)", "梁长(mm)"}, {5, 5, 5, 5}},
    };
    return rows;
}

// The slots of a group that a commit reads back from the grid.
std::vector<int> CommittedSlots(int group) {
    // Slot 2 of group 3 is left out because it holds a binary list index; reading its cell back
    // would write the caption over the number. Group 7 is display data and yields an empty list,
    // so a commit passes it by.
    switch (group) {
    case 1:
        return {1, 2, 3, 4};
    case 2:
    case 4:
        return {1, 2};
    case 3:
        return {1, 3};
    case 5:
    case 6:
        return {1, 2, 3};
    default:
        return {};
    }
}

// The notation a slot's text is written in; false for the slots that hold no bar text (the dense
// zone's length and the cut-off points).
bool BarTextSlot(int group, int slot, annotation::BarTextKind& kind) {
    using annotation::BarTextKind;
    // All four slots of group 1 and both of group 4 are bar texts. When the result is false, kind
    // is left as the caller set it and must not be used.
    if (group == 1)
        kind = BarTextKind::LONGITUDINAL;
    else if (group == 3 && slot == 1)
        kind = BarTextKind::SIDE_BARS;
    else if ((group == 2 && slot == 1) || (group == 3 && slot == 3) || group == 4)
        kind = BarTextKind::SPACED;
    else
        return false;
    return true;
}

// Groups and items without an example of their own, such as group 4 or item 2 of group 3, fall
// through to the general line at the end.
const char* HelpText(int group, int item) {
    switch (group) {
    case 1:
        switch (item) {
        case 1:
            return "下部左侧钢筋输入示例: 4B20+4B18,2/6或者4B20+2B18或者10B20,4/6";
        case 2:
            return "下部右侧钢筋输入示例: 4B20+4B18,2/6或者4B20+2B18或者10B20,4/6";
        case 3:
            return "下部跨中钢筋输入示例: 4B20+4B18,2/6或者4B20+2B18或者10B20,4/6";
        case 4:
            return "上部钢筋输入示例: 4B20+4B18,6/2或者4B20+2B18或者10B20,6/4";
        default:
            break;
        }
        break;
    case 2:
        return "箍筋输入示例: A8-100(4)";
    case 3:
        if (item == 1)
            return "腰筋输入示例: 4B16";
        if (item == 3)
            return "腰筋拉筋输入示例: A10-400";
        break;
    case 5:
    case 6:
        if (item == 1)
            return "断点长度: L0/3+支座宽/2";
        break;
    default:
        break;
    }
    return "梁钢筋输入示例: ";
}

// In-situ, else collective.
const std::string& Either(const std::string& own, const std::string& collective) {
    // Returns a reference to one of the arguments, so both strings must outlive the use of the
    // result. An empty in-situ text counts as "not given" and shows the collective one.
    return own.empty() ? collective : own;
}

} // namespace

// ---- The model

CRebarTableDlg::CRebarTableDlg()
    : CDialog(res::DialogTemplateOf(res::IDD_REBARTABLE)), m_records(kMaxTableSpans) {}

// A group number out of range counts as having no items, so loops over it do nothing.
int CRebarTableDlg::ItemCount(int group) const {
    return group >= 1 && group <= kTableGroups
               ? static_cast<int>(Rows()[static_cast<std::size_t>(group - 1)].items.size())
               : 0;
}

// span counts from 0, group and slot from 1. The number is copied out with memcpy because a char
// field has no guaranteed int alignment. A zeroed field reads as index 0, the first entry of the
// list.
int CRebarTableDlg::SlotIndex(int span, int group, int slot) const {
    std::int32_t index = 0;
    std::memcpy(&index, m_records[static_cast<std::size_t>(span)].slots[group - 1][slot - 1],
                sizeof index);
    return index;
}

// The whole field is cleared first, so no bytes of an earlier text stay behind the four index
// bytes. Such a slot must not be read as text afterwards.
void CRebarTableDlg::SetSlotIndex(int span, int group, int slot, int index) {
    char* field = m_records[static_cast<std::size_t>(span)].slots[group - 1][slot - 1];
    std::memset(field, 0, RebarSpanRecord::kSlotBytes);
    const std::int32_t value = index;
    std::memcpy(field, &value, sizeof value);
}

// At most 55 bytes are copied into the cleared 56-byte field, so the last byte stays NUL; a text
// of 60 bytes loses its last 5. The field is cleared before the copy, so text must not be a view
// of that same field: code that moves text between slots takes a std::string first.
void CRebarTableDlg::SetSlotText(int span, int group, int slot, std::string_view text) {
    char* field = m_records[static_cast<std::size_t>(span)].slots[group - 1][slot - 1];
    std::memset(field, 0, RebarSpanRecord::kSlotBytes);
    std::memcpy(field, text.data(), std::min<std::size_t>(text.size(), kSlotTextBytes));
}

// Has to run before LoadFromStore, since it wipes the records of all spans.
void CRebarTableDlg::InitTableModel() {
    for (RebarSpanRecord& r : m_records)
        std::memset(&r, 0, sizeof r);
    // The defaults cover the full 10 by 10 tables, also slots without a row: plain text, and -1
    // for "no list". The rows' own kinds are laid over them below.
    for (auto& row : m_nKind)
        std::fill(std::begin(row), std::end(row), kKindText);
    for (auto& row : m_nList)
        std::fill(std::begin(row), std::end(row), -1);
    const auto& rows = Rows();
    for (std::size_t g = 0; g < rows.size(); ++g)
        for (std::size_t i = 0; i < rows[g].kinds.size(); ++i)
            m_nKind[g][i] = rows[g].kinds[i];
    // Lists are addressed by number through m_nList. List 0 belongs to m_nList[2][1], which is
    // group 3, item 2, as both subscripts count from 0.
    m_lists.assign(20, {});
    m_lists[0] = {"0-构造腰筋", "1-抗扭纵筋"};
    m_nList[2][1] = 0;
    // Groups 1 to 3 start open and the rest closed. m_nIcon must follow m_bExpanded, because
    // FillGrid draws the icon from m_nIcon alone.
    for (int g = 1; g <= kTableGroups; ++g) {
        m_bExpanded[g] = g <= 3;
        m_nIcon[g] = m_bExpanded[g] ? 1 : 0;
    }
}

void CRebarTableDlg::LoadFromStore(int beam, int spans) {
    m_nBeam = beam;
    // The beam's collective record supplies the texts a span does not give itself.
    const CBz_Jz* j = g_MainFbpf.FindJz(beam);
    for (int k = 1; k <= spans && k <= kMaxTableSpans; ++k) {
        const CBz_Yw* y = g_MainFbpf.FindYw(beam, k);
        // A span or beam the store does not hold shows empty cells.
        if (y == nullptr || j == nullptr)
            continue;
        // The store counts spans from 1, the records from 0.
        const int s = k - 1;
        // The three bottom slots share one collective text, so a span without in-situ bottom bars
        // shows the same bars at left, right and middle.
        SetSlotText(s, 1, 1, Either(y->m_strBottomLeft, j->m_strBottom));
        SetSlotText(s, 1, 2, Either(y->m_strBottomRight, j->m_strBottom));
        SetSlotText(s, 1, 3, Either(y->m_strBottomThrough, j->m_strBottom));
        SetSlotText(s, 1, 4, Either(y->m_strTop, j->m_strTop));
        SetSlotText(s, 2, 1, Either(y->m_strStirrup, j->m_strStirrup));
        SetSlotText(s, 3, 1, Either(y->m_strSideBars, j->m_strSideBars));
        // The list index comes from the span alone; there is no collective value to fall back on.
        SetSlotIndex(s, 3, 2, y->m_nTag);
        SetSlotText(s, 3, 3, Either(y->m_strSideTies, j->m_strSideTies));
        // The span's own flange bars where it has them: storing writes these into the span.
        SetSlotText(s, 4, 1, Either(y->m_strFlangeMain, j->m_strFlangeMain));
        SetSlotText(s, 4, 2, Either(y->m_strFlangeDist, j->m_strFlangeDist));
        // Cut-off points have no collective text either, and the third slot of groups 5 and 6
        // stays blank.
        SetSlotText(s, 5, 1, y->m_strCutLeft1);
        SetSlotText(s, 5, 2, y->m_strCutLeft2);
        SetSlotText(s, 6, 1, y->m_strCutRight1);
        SetSlotText(s, 6, 2, y->m_strCutRight2);
        // A section number of 0 or less means the span has none of its own, and the beam's number
        // is used.
        const int section = y->m_nSection > 0 ? y->m_nSection : j->m_nSection;
        SetSlotText(s, 7, 1, rt::StrCat(section));
        int b = 0, h = 0, bf = 0, f1 = 0, f2 = 0, v7 = 0;
        float elevation = 0;
        // Without a valid section the lookup is skipped and B and H are shown as 0.
        if (section > 0)
            GETFBEAMDATA(section, b, h, bf, f1, f2, elevation, v7);
        SetSlotText(s, 7, 2, rt::StrCat(b));
        SetSlotText(s, 7, 3, rt::StrCat(h));
        SetSlotText(s, 7, 4, rt::StrCat(y->m_nSpanLength));
        // The end spans' cantilever flags steer the captions in FillGrid. A beam of one span
        // passes both tests, so its flag is taken for both ends.
        if (k == 1)
            m_bFirstCantilever = y->m_bCantilever;
        if (k == spans)
            m_bLastCantilever = y->m_bCantilever;
    }
}

// ---- The window

bool CRebarTableDlg::OnInitDialog() {
    CreateToolBar();
    SetWindowText(m_strTitle);
    m_nCurRow = 0;
    m_nCurCol = kFirstSpanColumn;
    m_nCurGroup = m_nCurItem = 1;
    m_fWidthFactor = m_fHeightFactor = 1.0F;
    // The frame's rectangle is a starting value; the OnSize call below replaces it before the grid
    // is created.
    m_rcGrid = GetDlgItem(tb::GRID_FRAME)->rect;
    // The images must be in the list before OnSize, whose FillGrid call hands the list to the
    // grid. The order of the two Add calls fixes the numbers m_nIcon uses.
    m_imageList.Create(kIconSize, kIconSize, ui::ILC_COLOR24 | ui::ILC_MASK, 4, 4);
    m_imageList.Add(res::LoadBitmap(tb::kCollapsedBitmap), ui::GetSysColor(ui::COLOR_BTNSHADOW));
    m_imageList.Add(res::LoadBitmap(tb::kExpandedBitmap), ui::GetSysColor(ui::COLOR_BTNSHADOW));
    HideEditors();
    // The window opens at its size: the layout places the previews and the grid, and fills it.
    OnSize(ClientWidth() > 0 ? ClientWidth() : kOpenWidth,
           ClientHeight() > 0 ? ClientHeight() : kOpenHeight);
    return true;
}

void CRebarTableDlg::CreateToolBar() {
    std::vector<ui::MenuItem> menu;
    std::vector<int> buttons;
    // Menu and tool bar are built from one table, so an entry has the same id in both and reaches
    // the same branch of OnNotify.
    for (const res::MenuEntry& e : res::RebarTableMenu()) {
        menu.push_back(ui::MenuItem{e.id, e.text});
        buttons.push_back(e.id);
    }
    SetMenu(std::move(menu));
    SetToolBar(std::move(buttons));
    // Button i shows image i of the strip.
    ui::CImageList images;
    // The strip's pictures are matched to buttons by position: a new menu entry needs its picture
    // at the same place in the strip.
    images.Create(kButtonWidth, kButtonHeight, ui::ILC_COLOR24 | ui::ILC_MASK, 6, 0);
    images.Add(res::LoadBitmap(tb::kToolBarBitmap), ui::GetSysColor(ui::COLOR_BTNSHADOW));
    SetToolBarImages(images, kButtonWidth, kButtonHeight);
}

std::string CRebarTableDlg::OnToolTip(int id) {
    return res::StringResource(id);
}

void CRebarTableDlg::HideEditors() {
    for (int id : {tb::GRADE_COMBO, tb::LIST_COMBO, tb::PICTURE_BUTTON, tb::CELL_EDIT})
        GetDlgItem(id)->ShowWindow(false);
}

void CRebarTableDlg::OnSize(int width, int height) {
    CDialog::OnSize(width, height);
    // For a client area of 900 by 600, band is 42 + 558 / 3 = 228: three previews 300 wide from 42
    // to 228, the grid from 233 to 580 and the help line from 580 to 600.
    const int top = kTopBand;
    const int band = top + (height - top) / 3;
    GetDlgItem(tb::PREVIEW_LEFT)->MoveWindow(ui::CRect{0, top, width / 3, band});
    GetDlgItem(tb::PREVIEW_MID)->MoveWindow(ui::CRect{width / 3, top, 2 * width / 3, band});
    GetDlgItem(tb::PREVIEW_RIGHT)->MoveWindow(ui::CRect{2 * width / 3, top, width, band});
    // Set before FillGrid, which creates the grid in this rectangle on the first call; later calls
    // move the existing window.
    m_rcGrid = ui::CRect{0, band + 5, width, height - 20};
    if (m_grid.HasWindow())
        m_grid.MoveWindow(m_rcGrid);
    FillGrid();
    GetDlgItem(tb::HELP_LINE)->MoveWindow(ui::CRect{0, height - 20, width, height});
    PaintPreviews();
}

// The support-bar rows of group 1: aligned, and the right support of each span but the last
// shown greyed and not edited while the bars over a support are edited together.
void CRebarTableDlg::FormatSupportRows() {
    // Works on the rows under header 1, so it may run only while group 1 is expanded; with the
    // group closed these row numbers belong to other groups. FillGrid calls it past its test for
    // closed groups.
    for (int s = 0; s < m_nSpans; ++s) {
        const int col = SpanColumn(s);
        m_grid.SetItemFormat(m_nHeaderRow[1] + 2, col, ui::DT_RIGHT);
        m_grid.SetItemFormat(m_nHeaderRow[1] + 3, col, ui::DT_CENTER);
        m_grid.SetItemFormat(m_nHeaderRow[1] + 4, col, ui::DT_CENTER);
        // The last span has no neighbour on its right, so its right-support cell stays an
        // independent text.
        if (s == m_nSpans - 1)
            continue;
        const int right = m_nHeaderRow[1] + 2;
        // The greyed cell takes its text from CommitSpan of the next span; typing into it would be
        // overwritten there.
        if (g_SupportBarsTogether == 1) {
            m_grid.SetReadOnly(right, col, true);
            m_grid.SetItemBkColour(right, col, kGrey);
        } else {
            for (int i = 1; i <= ItemCount(1); ++i) {
                m_grid.SetReadOnly(m_nHeaderRow[1] + i, col, false);
                m_grid.SetItemBkColour(m_nHeaderRow[1] + i, col, kWhite);
            }
        }
    }
}

void CRebarTableDlg::FillGrid() {
    // The grid window is created once and emptied on later calls. The cells are then rewritten
    // from the records, so text typed but not committed is gone after this call.
    if (m_grid.HasWindow()) {
        m_grid.DeleteAllItems();
    } else {
        m_grid.Create(m_rcGrid, *this, tb::GRID);
        AttachGrid(m_grid);
    }
    // The header rows are worked out before any cell is written, since all row numbers derive from
    // them. With groups 1 to 3 open, the headers stand at rows 0, 5, 8, 12, 13, 14 and 15, and the
    // grid has 16 rows.
    int rows = 0;
    for (int g = 1; g <= kTableGroups; ++g) {
        m_nHeaderRow[g] = rows;
        rows += 1 + (m_bExpanded[g] ? ItemCount(g) : 0);
    }
    m_grid.SetColumnCount(m_nSpans + 2);
    m_grid.SetRowCount(rows);
    m_grid.SetColumnWidth(kIconColumn, 18);
    m_grid.SetColumnWidth(kLabelColumn, 100);
    // The span columns share what the two fixed columns and a margin of 20 leave. A grid 900 wide
    // with 3 spans gives (900 - 138) / 3 = 254 each, or 203 at factor 0.8. m_nSpans must be at
    // least 1 here; RUNREBARTABLEDLG refuses less.
    const int spanWidth = (m_grid.WindowRect().Width() - 18 - 100 - 20) / m_nSpans;
    for (int s = 0; s < m_nSpans; ++s)
        m_grid.SetColumnWidth(SpanColumn(s),
                              static_cast<int>(static_cast<float>(spanWidth) * m_fWidthFactor));
    m_grid.SetDefCellHeight(static_cast<int>(16.0F * m_fHeightFactor));

    const auto& model = Rows();
    for (int g = 1; g <= kTableGroups; ++g) {
        const GroupRow& def = model[static_cast<std::size_t>(g - 1)];
        m_grid.SetItemText(m_nHeaderRow[g], kLabelColumn, def.label);
        if (!m_bExpanded[g])
            continue;
        for (int i = 1; i <= ItemCount(g); ++i) {
            const int row = m_nHeaderRow[g] + i;
            m_grid.SetItemText(row, kLabelColumn, def.items[static_cast<std::size_t>(i - 1)]);
            const int kind = m_nKind[g - 1][i - 1];
            for (int s = 0; s < m_nSpans; ++s) {
                const int col = SpanColumn(s);
                if (kind == kKindList) {
                    // An index off the list shows nothing.
                    const int list = m_nList[g - 1][i - 1];
                    // The slot holds a number, so the caption is looked up. The list number is
                    // raised to at least 0 just to keep the subscript valid; the test below still
                    // rejects -1.
                    const int index = SlotIndex(s, g, i);
                    const auto& entries = m_lists[static_cast<std::size_t>(std::max(list, 0))];
                    if (list >= 0 && index >= 0 && index < static_cast<int>(entries.size()))
                        m_grid.SetItemText(row, col, entries[static_cast<std::size_t>(index)]);
                } else if (const std::string_view text =
                               m_records[static_cast<std::size_t>(s)].Slot(g, i);
                           !text.empty()) {
                    m_grid.SetItemText(row, col, text);
                }
                // Slots the store does not take are shown, not edited.
                if (kind == kKindShown)
                    m_grid.SetReadOnly(row, col, true);
            }
        }
        if (g == 1)
            FormatSupportRows();
        // Reached with group 6 open, for the same reason as the support rows: its item rows exist
        // only then.
        if (g == 6)
            for (int i = 1; i <= ItemCount(6); ++i)
                for (int s = 0; s < m_nSpans; ++s)
                    m_grid.SetItemFormat(m_nHeaderRow[6] + i, SpanColumn(s), ui::DT_RIGHT);
    }
    // Span captions: a cantilever end span is "悬挑梁" and the others count from 1 after it.
    for (int s = 0; s < m_nSpans; ++s) {
        // The caption goes into each group's header row, so the spans stay labelled whichever
        // groups are open.
        const std::string caption = annotation::SpanCaption(
            s + 1, m_nSpans, m_bFirstCantilever == 1, m_bLastCantilever == 1);
        for (int g = 1; g <= kTableGroups; ++g)
            m_grid.SetItemText(m_nHeaderRow[g], SpanColumn(s), caption);
    }
    m_grid.SetBkColour(kWhite);
    for (int r = 0; r < rows; ++r)
        m_grid.SetItemBkColour(r, kIconColumn, kWhite);
    m_grid.SetImageList(&m_imageList);
    for (int g = 1; g <= kTableGroups; ++g) {
        const int row = m_nHeaderRow[g];
        m_grid.SetItemImage(row, kIconColumn, m_nIcon[g]);
        // Header rows exist for closed groups too, so this loop has no test for expansion. Their
        // span cells are locked because they carry captions, which no commit reads.
        for (int c = kLabelColumn; c < m_nSpans + 2; ++c) {
            m_grid.SetItemBkColour(row, c, kHeaderGreen);
            if (c >= kFirstSpanColumn)
                m_grid.SetReadOnly(row, c, true);
        }
    }
    // Done after all the writing above, so that filling the grid does not count as the user's
    // editing.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < m_nSpans + 2; ++c)
            m_grid.SetModified(r, c, false);
        m_grid.RedrawRow(r);
        m_grid.SetReadOnly(r, kIconColumn, true);
        m_grid.SetReadOnly(r, kLabelColumn, true);
    }
    PaintPreviews();
    UpdateHelpLine();
}

void CRebarTableDlg::UpdateHelpLine() {
    // Follows the item last opened by BeginCellEdit, not the selection itself.
    GetDlgItem(tb::HELP_LINE)->SetWindowText(HelpText(m_nCurGroup, m_nCurItem));
}

// ---- Commits

void CRebarTableDlg::CommitSpan(int span, int group) {
    // Callers may pass m_nCurSpan unchecked: a span out of range is ignored.
    if (!IsValidSpan(span))
        return;
    const int col = SpanColumn(span);
    // Stops at 6 because group 7 has nothing to store.
    for (int g = 1; g <= 6; ++g) {
        // A closed group has no rows to read, and its row numbers would hit its neighbours: with
        // group 4 closed at row 12, slot 1 would be row 13, the header of group 5. Its records
        // keep what was committed before it closed.
        if ((group != 0 && group != g) || !m_bExpanded[g])
            continue;
        for (int slot : CommittedSlots(g)) {
            const int row = m_nHeaderRow[g] + slot;
            const std::string text = m_grid.GetItemText(row, col);
            if (static_cast<int>(text.size()) > kSlotTextBytes) {
                // The slot holds 55 bytes: a longer text is refused, the cell shows the slot.
                ui::MessageBox(
                    rt::StrCat("输入的钢筋数据超过", kSlotTextBytes, "个字符, 没有修改: ", text));
                m_grid.SetItemText(row, col,
                                   m_records[static_cast<std::size_t>(span)].Slot(g, slot));
                // A refused text skips this one slot; the remaining slots are still committed.
                continue;
            }
            // A changed bar text the notation cannot read as written is refused: the parsers
            // would make zeros or other bars of it. The cell goes back to its last good text.
            const std::string kept(m_records[static_cast<std::size_t>(span)].Slot(g, slot));
            // Unchanged text is not checked, so bar texts that came from the store in another form
            // stay as they are and raise no message each time the span is committed.
            annotation::BarTextKind kind{};
            if (text != kept && BarTextSlot(g, slot, kind)) {
                if (const std::string fault = annotation::BarTextFault(text, kind);
                    !fault.empty()) {
                    ui::MessageBox(annotation::BarTextRefusal(text, fault));
                    m_grid.SetItemText(row, col, kept);
                    m_grid.RedrawRow(row);
                    continue;
                }
            }
            SetSlotText(span, g, slot, text);
        }
    }
    // The left-support text of this span wins over the right-support text of the span before it.
    // This runs even with group 1 closed, where only the record is changed, and also when nothing
    // was edited: two differing texts from the store become one once the right-hand span is
    // committed.
    if ((group == 0 || group == 1) && g_SupportBarsTogether == 1 && span > 0) {
        const std::string left(m_records[static_cast<std::size_t>(span)].Slot(1, 1));
        SetSlotText(span - 1, 1, 2, left);
        if (m_bExpanded[1]) {
            m_grid.SetItemText(m_nHeaderRow[1] + 2, SpanColumn(span - 1), left);
            m_grid.RedrawRow(m_nHeaderRow[1] + 2);
        }
    }
}

void CRebarTableDlg::CopySpan(int source, int target) {
    // A target out of range leaves all flags 0, so nothing is copied.
    std::vector<int> flags(static_cast<std::size_t>(std::max(m_nSpans, 0)), 0);
    if (target >= 1 && target <= m_nSpans)
        flags[static_cast<std::size_t>(target - 1)] = 1;
    CopySpans(source, flags.data());
}

void CRebarTableDlg::CopySpans(int source, const int* flags) {
    // flags must hold at least m_nSpans entries.
    if (source < 1 || source > m_nSpans)
        return;
    // Every target takes the source as it stood when the copy was asked for.
    const RebarSpanRecord from = m_records[static_cast<std::size_t>(source - 1)];
    // The ascending order matters: with shared supports, a target takes its left bars from the
    // target before it, which has to be finished by then.
    for (int k = 1; k <= m_nSpans; ++k)
        if (flags[k - 1] != 0 && k != source)
            CopySpanRecord(from, source, k, flags);
}

void CRebarTableDlg::CopySpanRecord(const RebarSpanRecord& from, int source, int target,
                                    const int* flags) {
    if (target < 1 || target > m_nSpans || target == source)
        return;
    // target and source count from 1; t is the subscript into the records.
    const int t = target - 1; // from 0
    RebarSpanRecord& to = m_records[static_cast<std::size_t>(t)];
    // Whole groups are copied byte for byte, which also carries the list index in group 3. Groups
    // 5 to 7, the cut-off points and the section, stay the target's own.
    for (int g = 0; g < 4; ++g)
        std::memcpy(to.slots[g], from.slots[g], sizeof to.slots[g]);
    if (g_SupportBarsTogether != 1)
        return;
    // isTarget takes a span from 1, text a subscript from 0. isTarget has no range check, so the
    // neighbour's existence is tested before each call. text returns a copy, which SetSlotText
    // needs.
    const auto isTarget = [&](int s) { return s != source && flags[s - 1] != 0; };
    const auto text = [&](int s, int slot) {
        return std::string(m_records[static_cast<std::size_t>(s)].Slot(1, slot));
    };
    // The support on the target's left (spans t - 1 and t, from 0): the source's bars, or those
    // of the target before, stay; another span's right bars follow the target.
    if (t > 0) {
        // With source 2 and targets 3 and 4 of 4 spans, span 3 takes the right bars of 2, then
        // span 4 those of 3. With source 1 and target 3, span 2 is neither, so its right bars
        // become the left bars of 3, and 3 takes its right bars from the left ones of 4.
        if (target - 1 == source || isTarget(target - 1))
            SetSlotText(t, 1, 1, text(t - 1, 2));
        else
            SetSlotText(t - 1, 1, 2, text(t, 1));
    }
    // The support on its right: the target's right bars follow the span after it (the source,
    // or a span that is neither); a target after it follows this one when its turn comes.
    if (t + 1 < m_nSpans && !isTarget(target + 1))
        SetSlotText(t, 1, 2, text(t + 1, 1));
}

// ---- Clicks, controls, keys and commands

void CRebarTableDlg::OnNotify(int id, const ui::Notification& n) {
    if (id == tb::GRID && n.code == ui::Notify::CLICKED) {
        // A click in the grid is handled from the grid's selection; the id plays no part.
        OnCommand(id);
        return;
    }
    if (id == tb::LIST_COMBO && n.code == ui::Notify::SELCHANGE) {
        const ui::CControl* combo = GetDlgItem(tb::LIST_COMBO);
        const int index = combo->GetCurSel();
        // A negative index means that no entry is selected; it would also be an invalid subscript
        // below.
        if (index < 0 || !IsValidSpan(m_nCurSpan))
            return;
        m_grid.SetItemText(m_nCurRow, SpanColumn(m_nCurSpan),
                           combo->Items()[static_cast<std::size_t>(index)]);
        // The index is stored here because CommitSpan leaves this slot out; the cell gets just the
        // caption.
        SetSlotIndex(m_nCurSpan, m_nCurGroup, m_nCurItem, index);
        CommitSpan(m_nCurSpan, m_nCurGroup);
        PaintPreviews();
        UpdateHelpLine();
        return;
    }
    if ((id == tb::GRADE_COMBO && n.code == ui::Notify::SELCHANGE) ||
        (id == tb::CELL_EDIT && n.code == ui::Notify::CHANGE)) {
        if (!IsValidSpan(m_nCurSpan))
            return;
        const std::string text = GetDlgItem(id)->ShownValue();
        m_grid.SetItemText(m_nCurRow, SpanColumn(m_nCurSpan), text);
        SetSlotText(m_nCurSpan, m_nCurGroup, m_nCurItem, text);
        CommitSpan(m_nCurSpan, m_nCurGroup);
        PaintPreviews();
        UpdateHelpLine();
        return;
    }
    // The remaining ids are buttons, so any other notification ends here.
    if (n.code != ui::Notify::CLICKED)
        return;
    switch (id) {
    case tb::OPTIONS:
        RunOptions();
        break;
    case tb::COPY:
        RunCopy();
        break;
    case tb::WIDER:
    case tb::NARROWER:
    case tb::TALLER:
    case tb::SHORTER:
        Resize(id);
        break;
    case tb::PICTURE_BUTTON: {
        CBeamPictureDlg popup;
        ui::CRect cell;
        m_grid.GetCellRect(m_nCurRow, kFirstSpanColumn, cell);
        popup.m_rcCell = cell;
        popup.m_nGroup = m_nCurGroup;
        popup.DoModal();
        break;
    }
    default:
        break;
    }
}

void CRebarTableDlg::OnCommand(int /*id*/) {
    const ui::CCellRange range = m_grid.GetSelectedCellRange();
    // Done before the selection is tested, so a selection of several rows also closes an open cell
    // control.
    HideEditors();
    if (!range.IsValid() || range.minRow != range.maxRow)
        return;
    const int row = range.minRow;
    int group = 0;
    // Header rows ascend, so the last one at or above the row names its group: with headers at 0,
    // 5 and 8, row 7 belongs to group 2.
    for (int g = 1; g <= kTableGroups; ++g)
        if (m_nHeaderRow[g] <= row)
            group = g;
    const bool inSpan = range.maxCol >= kFirstSpanColumn;
    if (group > 0 && m_nHeaderRow[group] == row) {
        // All spans are committed before the group is toggled: FillGrid rebuilds the cells from
        // the records, and the row numbers used for reading change with the toggle.
        for (int s = 0; s < m_nSpans; ++s)
            CommitSpan(s, 0);
        m_bExpanded[group] = !m_bExpanded[group];
        m_nIcon[group] = m_bExpanded[group] ? 1 : 0;
        if (m_bExpanded[group])
            m_nCurGroup = group;
        // Rebuilding the grid may lose the scroll position, so it is kept and set again.
        const int scroll = m_grid.GetScrollPos();
        FillGrid();
        m_grid.SetScrollPos(scroll);
        if (inSpan)
            m_nCurSpan = range.maxCol - kFirstSpanColumn;
        CommitSpan(m_nCurSpan, 0);
    } else if (group > 0) {
        if (inSpan) {
            const int span = range.maxCol - kFirstSpanColumn;
            // The span being left is committed while m_nCurSpan still names it; after the
            // assignment below its cells would no longer be read.
            if (span != m_nCurSpan)
                CommitSpan(m_nCurSpan, 0);
            m_nCurSpan = span;
            m_nCurCol = range.maxCol;
        }
        // A click on the icon or label column changes neither span nor column, so the item opens
        // in the span that was current.
        CommitSpan(m_nCurSpan, 0);
        BeginCellEdit(group, row);
    }
    PaintPreviews();
    UpdateHelpLine();
}

void CRebarTableDlg::BeginCellEdit(int group, int row) {
    // Header rows are rejected here, so item is at least 1 below.
    if (group < 1 || group > kTableGroups || row <= m_nHeaderRow[group])
        return;
    const int item = row - m_nHeaderRow[group];
    if (item > ItemCount(group))
        return;
    // The notifications of the cell controls write to the slot these three members name, so they
    // are set before a control is shown.
    m_nCurGroup = group;
    m_nCurItem = item;
    m_nCurRow = row;
    HideEditors();
    ui::CRect cell;
    m_grid.GetCellRect(row, m_nCurCol, cell);
    const ui::CRect& at = m_grid.WindowRect();
    // The cell rectangle is relative to the grid, while the controls are placed in the dialog, so
    // the grid's own offset is added.
    cell.left += at.left;
    cell.right += at.left;
    cell.top += at.top;
    cell.bottom += at.top;
    const int height = m_grid.GetDefCellHeight();
    const int list = m_nList[group - 1][item - 1];
    const std::vector<std::string> none;
    // entries refers to the list or to none without copying, so none must live as long as entries.
    const auto& entries = list >= 0 ? m_lists[static_cast<std::size_t>(list)] : none;
    switch (m_nKind[group - 1][item - 1]) {
    case kKindList: {
        ui::CControl* combo = GetDlgItem(tb::LIST_COMBO);
        combo->MoveWindow(
            ui::CRect{cell.left + 9, cell.top + 3, cell.right + 9, cell.top + 3 + height});
        // The combo box serves every list cell; without the reset, entries would pile up at each
        // opening.
        combo->ResetContent();
        for (const std::string& e : entries)
            combo->AddString(e);
        const int index = IsValidSpan(m_nCurSpan) ? SlotIndex(m_nCurSpan, group, item) : 0;
        // An index off the list selects the first entry in the box; the slot is not rewritten
        // here.
        combo->SetCurSel(index >= 0 && index < combo->GetCount() ? index : 0);
        m_grid.SetFocusCell(row, m_nCurCol);
        combo->ShowWindow(true);
        break;
    }
    case kKindShown:
        m_grid.SetFocusCell(row, m_nCurCol);
        m_grid.SetReadOnly(row, m_nCurCol, true);
        break;
    case kKindGrade: {
        ui::CControl* combo = GetDlgItem(tb::GRADE_COMBO);
        combo->MoveWindow(
            ui::CRect{cell.left + 12, cell.top + 2, cell.right + 12, cell.top + 2 + height});
        combo->ShowWindow(true);
        break;
    }
    case kKindPicture: {
        ui::CControl* button = GetDlgItem(tb::PICTURE_BUTTON);
        // The button covers the right end of the cell, one and a half rows wide: 24 for a row
        // height of 16.
        button->MoveWindow(
            ui::CRect{cell.right - height * 3 / 2, cell.top, cell.right, cell.bottom});
        button->ShowWindow(true);
        m_grid.SetReadOnly(row, m_nCurCol, true);
        break;
    }
    case kKindEdit: {
        ui::CControl* edit = GetDlgItem(tb::CELL_EDIT);
        edit->MoveWindow(cell);
        if (IsValidSpan(m_nCurSpan))
            edit->SetWindowText(m_records[static_cast<std::size_t>(m_nCurSpan)].Slot(group, item));
        edit->ShowWindow(true);
        break;
    }
    default:
        break;
    }
}

bool CRebarTableDlg::PreTranslateKey(int key) {
    switch (key) {
    case ui::VK_TAB:
    case ui::VK_LEFT:
    case ui::VK_UP:
    case ui::VK_RIGHT:
    case ui::VK_DOWN:
    case ui::VK_RETURN: {
        // These keys are not consumed: false lets them go on to the grid, so the selection read
        // here is the one before the key moves it. That is the moment to commit the cell being
        // left.
        const ui::CCellRange range = m_grid.GetSelectedCellRange();
        if (range.IsValid() && range.minRow == range.maxRow) {
            // The span current so far and the span of the selection can differ, as moving by keys
            // does not pass through OnCommand; both are committed.
            CommitSpan(m_nCurSpan, 0);
            if (range.maxCol >= kFirstSpanColumn) {
                m_nCurSpan = range.maxCol - kFirstSpanColumn;
                CommitSpan(m_nCurSpan, 0);
            }
            PaintPreviews();
            UpdateHelpLine();
        }
        return false;
    }
    default:
        break;
    }
    // F2 opens the options, F3 the copy dialog, and F5 to F8 resize. They are sent through
    // OnNotify as clicks, so key and button cannot drift apart.
    static constexpr int kCommandKeys[][2] = {
        {ui::VK_F1 + 1, tb::OPTIONS},  {ui::VK_F1 + 2, tb::COPY},   {ui::VK_F1 + 4, tb::WIDER},
        {ui::VK_F1 + 5, tb::NARROWER}, {ui::VK_F1 + 6, tb::TALLER}, {ui::VK_F1 + 7, tb::SHORTER}};
    for (const auto& k : kCommandKeys) {
        if (k[0] == key) {
            OnNotify(k[1], ui::Notification{ui::Notify::CLICKED});
            return true;
        }
    }
    return false;
}

void CRebarTableDlg::Resize(int command) {
    HideEditors();
    switch (command) {
    case tb::WIDER:
        m_fWidthFactor += 0.1F;
        break;
    case tb::NARROWER:
        m_fWidthFactor -= 0.1F;
        // Narrowing stops at 0.8, while widening has no limit: from 1.0, two steps reach the floor
        // and a third changes nothing.
        if (m_fWidthFactor < 0.8F)
            m_fWidthFactor = 0.8F;
        break;
    case tb::TALLER:
        m_fHeightFactor += 0.2F;
        break;
    default:
        // The remaining command is SHORTER. Rows never fall below their base height of 16; one
        // step up gives 16 * 1.2, cut to 19.
        m_fHeightFactor -= 0.2F;
        if (m_fHeightFactor < 1.0F)
            m_fHeightFactor = 1.0F;
        break;
    }
    FillGrid();
}

void CRebarTableDlg::OnClose() {
    // Just the current span is committed, since the others were committed when they were left. The
    // dialog's result does not matter: the runner stores the records in any case.
    CommitSpan(m_nCurSpan, 0);
    EndDialog(ui::IDCANCEL);
}

void CRebarTableDlg::RunOptions() {
    const int before = g_SupportBarsTogether;
    CRebarEditOptionDlg dlg;
    // The refill brings the greying in line with the switch but does not merge the texts: a
    // right-support text changes when the span after it is next committed.
    if (dlg.DoModal() == ui::IDOK && g_SupportBarsTogether != before)
        FillGrid();
}

void CRebarTableDlg::RunCopy() {
    // Brings typed text into the records first, because the copy works on the records and the
    // refill shows them.
    CommitSpan(m_nCurSpan, 0);
    CRebarCopyDlg dlg;
    dlg.m_nSource = IsValidSpan(m_nCurSpan) ? m_nCurSpan + 1 : 1;
    dlg.m_nSpans = m_nSpans;
    std::fill(std::begin(dlg.m_nFlags), std::end(dlg.m_nFlags), 0);
    // The flags count as checked after IDOK alone; a refused target list leaves the copy dialog
    // open.
    if (dlg.DoModal() != ui::IDOK || dlg.m_nSource < 1 || dlg.m_nSource > m_nSpans)
        return;
    CopySpans(dlg.m_nSource, dlg.m_nFlags);
    // CopySpans changes only records, also those of neighbours at shared supports, so the whole
    // grid is refilled.
    FillGrid();
}

void RUNREBARTABLEDLG(const int& beam, const int& spans) {
    // The upper limit is the size of the record table and of the copy dialog's flags; the lower
    // one keeps FillGrid from dividing by zero.
    if (spans < 1 || spans > kMaxTableSpans) {
        ui::MessageBox(rt::StrCat(beam, "号连梁有", spans, "跨, 表格修改只能用于1到",
                                  kMaxTableSpans, "跨的连梁"));
        return;
    }
    // Edits live in the spans' in-situ records: without them (no annotations made yet, or the
    // store's file refused) whatever was typed would be dropped.
    bool records = g_MainFbpf.FindJz(beam) != nullptr;
    // Each span must have a record; the loop ends at the first one missing.
    for (int k = 1; records && k <= spans; ++k)
        records = g_MainFbpf.FindYw(beam, k) != nullptr;
    if (!records) {
        ui::MessageBox(rt::StrCat(beam, "号连梁没有原位标注数据, 请先用\"DRAWFBGJBZ\"标注钢筋"));
        return;
    }
    CRebarTableDlg dlg;
    // The span count and title have to be set before DoModal, since OnInitDialog lays out the grid
    // from them.
    dlg.m_nSpans = spans;
    dlg.m_strTitle = rt::StrCat("修改", beam, "号连梁钢筋");
    dlg.InitTableModel();
    dlg.LoadFromStore(beam, spans);
    dlg.DoModal();
    // Runs however the dialog was closed: there is no way to leave the editor and discard the
    // changes.
    g_MainFbpf.StoreRebarTable(dlg.m_records.data(), beam, spans);
}
