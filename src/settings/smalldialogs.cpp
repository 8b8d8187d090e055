// The small parameter dialogs (2012, 2022, 2008, 2009, 2010, 2006, 2016) and their runners.
#include "settings/smalldialogs.h"
#include "settings/sheetscales.h"

#include "resources/dialogs.h"
#include "ui/driver.h"

#include "rt/numbers.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <cstring>

namespace {

// Shows small modal dialogs for drawing settings and carries their values between the controls and
// the caller's variables. Where a RUN function edits settings, it fills the dialog's members,
// calls DoModal and copies the members back only after IDOK, so a cancelled dialog leaves those
// settings alone. DoDataExchange ties members to controls in both directions: UpdateData(true)
// reads the controls and UpdateData(false) writes them. The OnNotify handlers read at each change,
// and the paper size dialog also recomputes its other fields from the new values.
constexpr float kRatioStep = 0.125F;
constexpr int kRatioItems = 8;
constexpr int kCustomPaper = 5;

// Rows 0 to 4 take their sizes from the table when the dialog opens; row 5 is the custom paper and
// still counts as a row. Testing both ends keeps -1, the value for no selection, from being used
// as a table index.
bool IsPaperRow(int k) {
    return k >= 0 && k <= kCustomPaper;
}

// The ratio list entry of a ratio; none (-1) when the list has no such entry.
int RatioIndex(float ratio) {
    // The offset is just short of one step, so an exact multiple never reaches the next entry: 0
    // becomes 0.9992 steps and 0.125 becomes 1.9992 before the conversion. The list covers 0 to
    // 0.875, and 1.0 gives 8.9992, which is past its end.
    const int index = rt::Int((ratio + 0.1249F) / kRatioStep);
    return index >= 0 && index < kRatioItems ? index : -1;
}

} // namespace

// The cut length comes from rt::FittingLength and the bytes are copied into a new string. With
// maxBytes 3, a text of two double-byte characters keeps only the first, 2 bytes.
std::string CutAtCharacter(std::string_view text, std::size_t maxBytes) {
    return std::string(text.substr(0, rt::FittingLength(text, maxBytes)));
}

// ---- 2012 ----

CElevSectParamDlg::CElevSectParamDlg() : CDialog(res::DialogTemplateOf(res::IDD_ELEVSECTPARAM)) {}

void CElevSectParamDlg::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_Text(dx, res::elevsectparam::ELEVATION_SCALE, elevationScale);
    ui::DDX_Text(dx, res::elevsectparam::SECTION_SCALE, sectionScale);
    ui::DDX_Radio(dx, res::elevsectparam::SPLICE_SINGLE_LAP, spliceMethod);
    ui::DDX_Check(dx, res::elevsectparam::DRAW_BAR_TABLE, drawBarTable);
    ui::DDX_Text(dx, res::elevsectparam::PAPER_NUMBER, paperNumber);
    ui::DDX_Text(dx, res::elevsectparam::WIDTH_RATIO, widthRatio);
    ui::DDX_Text(dx, res::elevsectparam::HEIGHT_RATIO, heightRatio);
    ui::DDX_Check(dx, res::elevsectparam::AUTO_JOIN, autoJoin);
}

void CElevSectParamDlg::OnNotify(int id, const ui::Notification& n) {
    const bool edit =
        n.code == ui::Notify::CHANGE &&
        (id == res::elevsectparam::ELEVATION_SCALE || id == res::elevsectparam::SECTION_SCALE ||
         id == res::elevsectparam::PAPER_NUMBER || id == res::elevsectparam::WIDTH_RATIO ||
         id == res::elevsectparam::HEIGHT_RATIO);
    // For the check box only the id is tested, so whatever its notification code, the values are
    // taken.
    if (edit || id == res::elevsectparam::DRAW_BAR_TABLE) {
        UpdateData(true);
    }
}

void CElevSectParamDlg::OnOK() {
    // The members must be current before the tables below are built, because those copy the
    // values.
    if (!UpdateData(true))
        return;
    struct Field {
        const char* name;
        int value, least, most;
    };
    const Field fields[] = {{"立面图比例", elevationScale, 1, kMaxScale},
                            {"剖面图比例", sectionScale, 1, kMaxScale},
                            {"图纸号", paperNumber, 0, kCustomPaper}};
    // The wide range is tested first, so 1200 gets the range message, while 60 as an elevation
    // scale passes here and is stopped by the limit of 50 further down. Only the first failing
    // field is reported, and returning without EndDialog keeps the dialog open.
    for (const Field& f : fields) {
        if (f.value < f.least || f.value > f.most) {
            ui::MessageBox(rt::StrCat(f.name, ": ",
                                      ui::RangeMessage(static_cast<float>(f.least),
                                                       static_cast<float>(f.most))),
                           ui::MB_OK | ui::MB_ICONEXCLAMATION);
            return;
        }
    }
    // A scale the sheet's fixed-size texts and marks would crowd is kept in its field and the
    // coarsest readable one named.
    const Field readable[] = {{"立面图比例", elevationScale, 1, kReadableElevationScale},
                              {"剖面图比例", sectionScale, 1, kReadableSectionScale}};
    for (const Field& f : readable) {
        if (f.value > f.most) {
            ui::MessageBox(rt::StrCat(f.name, ": 1:", f.value,
                                      "的图上文字和标注会重叠,请用1:", f.most, "或更大的比例"),
                           ui::MB_OK | ui::MB_ICONEXCLAMATION);
            return;
        }
    }
    EndDialog(ui::IDOK);
}

void RUNLPMPARADLG(int& ok, float& elevationScale, float& sectionScale, int& spliceMethod,
                   int& noBarTable, int& paperNumber, float& widthRatio, float& heightRatio,
                   int& autoJoin) {
    CElevSectParamDlg dlg;
    dlg.elevationScale = rt::Int(elevationScale);
    dlg.sectionScale = rt::Int(sectionScale);
    dlg.spliceMethod = spliceMethod;
    // The caller's flag has the opposite sense to the check box: 0 shows it checked. The flag
    // comes back as 0 or 1 only, so a 2 passed in returns as 1 if the box is left alone.
    dlg.drawBarTable = noBarTable == 0 ? 1 : 0;
    dlg.paperNumber = paperNumber;
    dlg.widthRatio = widthRatio;
    dlg.heightRatio = heightRatio;
    dlg.autoJoin = autoJoin;
    // Cleared before the dialog runs, so the early return on cancel needs to set nothing more.
    ok = 0;
    if (dlg.DoModal() != ui::IDOK) {
        return;
    }
    elevationScale = static_cast<float>(dlg.elevationScale);
    sectionScale = static_cast<float>(dlg.sectionScale);
    spliceMethod = dlg.spliceMethod;
    noBarTable = dlg.drawBarTable == 1 ? 0 : 1;
    // A paper number without a paper behind it is not taken.
    if (IsPaperRow(dlg.paperNumber)) {
        paperNumber = dlg.paperNumber;
    }
    widthRatio = dlg.widthRatio;
    heightRatio = dlg.heightRatio;
    autoJoin = dlg.autoJoin;
    ok = 1;
}

// ---- 2022 ----

CDrawingNameDlg::CDrawingNameDlg() : CDialog(res::DialogTemplateOf(res::IDD_DRAWINGNAME)) {}

void CDrawingNameDlg::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_Text(dx, res::drawingname::NAME, name);
}

void CDrawingNameDlg::OnNotify(int id, const ui::Notification& n) {
    if (id == res::drawingname::NAME && n.code == ui::Notify::CHANGE) {
        UpdateData(true);
    }
}

void RUNNAMEDLG(char* name, const int& nameLength, int& n, int& ok) {
    CDrawingNameDlg dlg;
    const std::size_t length = nameLength > 0 ? static_cast<std::size_t>(nameLength) : 0;
    // The buffer need not hold a zero byte: the search stops at the field length. A null name
    // counts as an empty text.
    const std::size_t used = name == nullptr ? 0 : strnlen(name, length);
    dlg.name.assign(name == nullptr ? "" : name, used);
    ok = 0;
    if (dlg.DoModal() != ui::IDOK) {
        return;
    }
    // This test must come before the cut, because length - 1 on an unsigned 0 would wrap round to
    // a huge limit.
    if (length == 0 || name == nullptr) {
        // No room even for the zero byte: nothing can be stored.
        n = 0;
        ok = 1;
        return;
    }
    // A longer name is cut to the field less its zero byte, between characters.
    const std::string text = CutAtCharacter(dlg.name, length - 1);
    // With a field of 20 bytes the text has at most 19, so the zero byte still falls inside the
    // buffer. The returned n does not count that byte.
    std::memcpy(name, text.data(), text.size());
    name[text.size()] = '\0';
    n = static_cast<int>(text.size());
    ok = 1;
}

// ---- 2008 ----

CPaperSizeDlg::CPaperSizeDlg(const float (&table)[6][4])
    : CDialog(res::DialogTemplateOf(res::IDD_PAPERSIZE)), table_(table) {}

void CPaperSizeDlg::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_CBIndex(dx, res::papersize::PAPER, paper);
    ui::DDX_CBIndex(dx, res::papersize::LENGTH_RATIO, lengthIndex);
    ui::DDX_CBIndex(dx, res::papersize::WIDTH_RATIO, widthIndex);
    ui::DDX_Text(dx, res::papersize::SIZE_B, b);
    ui::DDX_Text(dx, res::papersize::SIZE_L, l);
    ui::DDX_Text(dx, res::papersize::SIZE_C, c);
    ui::DDX_Text(dx, res::papersize::SIZE_A, a);
    ui::DDX_Check(dx, res::papersize::TURNED, turned);
}

// A choice in a list recomputes the sizes; typing a size switches to the custom paper. Both end by
// writing all members back to the controls.
void CPaperSizeDlg::OnNotify(int id, const ui::Notification& n) {
    if (n.code == ui::Notify::SELCHANGE &&
        (id == res::papersize::PAPER || id == res::papersize::LENGTH_RATIO ||
         id == res::papersize::WIDTH_RATIO)) {
        if (!UpdateData(true) || !IsPaperRow(paper)) {
            return;
        }
        const float* row = table_[paper];
        // No selection counts as no enlargement. An index of 2 gives a factor of 2 * 0.125 + 1 =
        // 1.25 on the table's size.
        const float nl = static_cast<float>(lengthIndex < 0 ? 0 : lengthIndex);
        const float nw = static_cast<float>(widthIndex < 0 ? 0 : widthIndex);
        l = (nl * kRatioStep + 1.0F) * row[0];
        b = (nw * kRatioStep + 1.0F) * row[1];
        a = row[2];
        c = row[3];
        fifth = nw * row[0] * kRatioStep;
        // The test relies on the ids of the four size fields lying together between SIZE_A and
        // SIZE_L.
        UpdateData(false);
    } else if (n.code == ui::Notify::CHANGE && id >= res::papersize::SIZE_A &&
               id <= res::papersize::SIZE_L) {
        if (!UpdateData(true)) {
            return;
        }
        paper = kCustomPaper;
        // Typed sizes are final, so both enlargements go back to entry 0; otherwise OK would
        // return ratios that no longer belong to them.
        lengthIndex = 0;
        widthIndex = 0;
        fifth = kRatioStep * l;
        UpdateData(false);
    }
}

void RUNPAPERSIZEDLG(int& paperNumber, float (&table)[6][4], float& lengthRatio, float& widthRatio,
                     float& fifth, int& turned, float& b, float& l, float& c, float& a,
                     int& status) {
    CPaperSizeDlg dlg(table);
    dlg.paper = IsPaperRow(paperNumber) ? paperNumber : -1;
    dlg.fifth = fifth;
    dlg.turned = turned;
    // Row 5 is left out on purpose of this branch, though it is a valid selection: its sizes come
    // from the caller and not from the table.
    if (paperNumber >= 0 && paperNumber < kCustomPaper) {
        const float* row = table[paperNumber];
        dlg.l = (1.0F + lengthRatio) * row[0];
        dlg.b = (1.0F + widthRatio) * row[1];
        dlg.a = row[2];
        dlg.c = row[3];
        // The sizes above use the exact ratio, while the list can show only its own steps. A ratio
        // outside the list gives -1, and if the user leaves it so, the caller's ratio survives OK.
        dlg.lengthIndex = RatioIndex(lengthRatio);
        dlg.widthIndex = RatioIndex(widthRatio);
    } else {
        // The custom paper, or a number without a paper: the sizes as the caller has them.
        dlg.b = b;
        dlg.l = l;
        dlg.c = c;
        dlg.a = a;
        dlg.lengthIndex = 0;
        dlg.widthIndex = 0;
    }
    if (dlg.DoModal() != ui::IDOK) {
        // Here 1 means cancelled and 0 accepted, the reverse of the ok flags of the other runners.
        status = 1;
        return;
    }
    // A list without a selection leaves its value as it was.
    if (IsPaperRow(dlg.paper)) {
        paperNumber = dlg.paper;
    }
    if (dlg.lengthIndex >= 0) {
        // The index turns back into a ratio: entry 3 gives 0.375.
        lengthRatio = static_cast<float>(dlg.lengthIndex) * kRatioStep;
    }
    if (dlg.widthIndex >= 0) {
        widthRatio = static_cast<float>(dlg.widthIndex) * kRatioStep;
    }
    turned = dlg.turned;
    b = dlg.b;
    l = dlg.l;
    c = dlg.c;
    a = dlg.a;
    fifth = dlg.fifth;
    status = 0;
}

// ---- 2009 ----

CResultSourceDlg::CResultSourceDlg() : CDialog(res::DialogTemplateOf(res::IDD_RESULTSOURCE)) {}

void RUNRESULTKINDDLG(int& choice) {
    CResultSourceDlg dlg;
    // Every way of closing the dialog other than OK counts as the second choice; the caller gets
    // no separate cancel result.
    choice = dlg.DoModal() == ui::IDOK ? 1 : 2;
}

// ---- 2010 ----

CTextSizeDlg::CTextSizeDlg() : CDialog(res::DialogTemplateOf(res::IDD_TEXTSIZE)) {}

void CTextSizeDlg::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_Text(dx, res::textsize::WIDTH, width);
    ui::DDX_Text(dx, res::textsize::HEIGHT, height);
}

void CTextSizeDlg::OnNotify(int id, const ui::Notification& n) {
    if ((id == res::textsize::WIDTH || id == res::textsize::HEIGHT) &&
        n.code == ui::Notify::CHANGE) {
        // Width and height are read together, whichever of the two fields changed.
        UpdateData(true);
    }
}

void RUNCHARSIZEDLG(float& width, float& height, int& ok) {
    CTextSizeDlg dlg;
    dlg.width = width;
    dlg.height = height;
    if (dlg.DoModal() != ui::IDOK) {
        // On cancel only the flag is written; width and height keep the caller's values.
        ok = 0;
        return;
    }
    width = dlg.width;
    height = dlg.height;
    ok = 1;
}

// ---- 2006, 2016 ----

CGridParamDlg::CGridParamDlg() : CDialog(res::DialogTemplateOf(res::IDD_GRIDPARAM)) {}

// The class declares no change handler of its own, so typing alone does not update these members
// through code here; they follow the fields when UpdateData(true) runs.
void CGridParamDlg::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_Text(dx, res::gridparam::GRID_WIDTH, gridWidth);
    ui::DDX_Text(dx, res::gridparam::GRID_THICKNESS, gridThickness);
}

CLinePatternNameDlg::CLinePatternNameDlg() : CDialog(res::DialogTemplateOf(res::IDD_LINEPATTERN)) {}

// The same call fills the box from patternName or reads it back, depending on the direction held
// in dx.
void CLinePatternNameDlg::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_Text(dx, res::linepattern::PATTERN_NAME, patternName);
}
