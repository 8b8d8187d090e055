// The block definition and insertion dialogs, their previews and runners.
#include "settings/blockdlgs.h"

#include "host/cfg.h"
#include "resources/bitmaps.h"
#include "resources/dialogs.h"
#include "rt/strcat.h"
#include "ui/driver.h"

#include <algorithm>
#include <cstdint>

namespace {

namespace bd = res::blockdefine;
namespace bi = res::blockinsert;

// The entities the block dialogs' last pick selected; the define dialog needs at least one.
int g_selectedCount = 0;

// Handed to the host's setters in a variable, this value asks for the current setting, which comes
// back in that variable. PreviewTarget starts its saved values with it for that reason.
constexpr int kQuery = 9999;
constexpr int kPreviewLayer = 2000;

// Only digits, and few enough for a whole number.
bool IsBlockNumber(const std::string& text) {
    // An empty text passes, because all_of is true for an empty range; callers that need a number
    // test for empty themselves. Nine digits reach 999999999 at most, which fits an int, so
    // std::stoi cannot overflow on an accepted text.
    return text.size() <= settings::kMaxBlockDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number a text of at most nine leading digits starts with (what the list compares), -1 when
// it starts with none or with more.
int LeadingNumber(const std::string& text) {
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    // "12a" gives 12, while "a12" and a run of ten digits give -1. The digit limit also keeps
    // std::stoi within the range of int.
    if (n == 0 || n > settings::kMaxBlockDigits)
        return -1;
    return std::stoi(text.substr(0, n));
}

// The host draws into a control between BeginPreview and the destructor: the control's device
// context is the drawing target, entity recording is off and the pen is the preview's.
class PreviewTarget {
public:
    // The device context is held by reference and its address serves as the host's handle, so it
    // must outlive this object. The earlier target is kept for the destructor.
    PreviewTarget(ui::CDialog& dlg, int control) : dc_(dlg.GetControlDC(control)) {
        handle_ = reinterpret_cast<std::intptr_t>(&dc_);
        previous_ = cfgSetDrawTarget(handle_, 0, 0, dc_.Width(), dc_.Height(), 1);
    }
    // After the view is set: saves and switches off the entity recording, saves the pen and sets
    // the preview pen.
    void UsePreviewPen() {
        // The first call still carries kQuery and so reads the current state into recording_; the
        // second switches recording off. Reversed, the saved state would be the off state. The pen
        // below follows the same pattern.
        cfgSetEntityRecording(recording_);
        cfgSetEntityRecording(0);
        cfgSetPen(pen_[0], pen_[1], pen_[2], pen_[3], pen_[4]);
        cfgSetPen(kPreviewLayer, 1, 1, 0, 1);
    }
    // Restores in the reverse order of the changes: pen, recording, then drawing target. The casts
    // make the first argument const, so the calls pick the setter form that cannot write back into
    // the saved values.
    ~PreviewTarget() {
        cfgSetPen(static_cast<const int&>(pen_[0]), pen_[1], pen_[2], pen_[3], pen_[4]);
        cfgSetEntityRecording(static_cast<const int&>(recording_));
        cfgSetDrawTarget(previous_, 0, 0, dc_.Width(), dc_.Height(), 0);
    }
    // A copy would restore the host's state a second time when destroyed.
    PreviewTarget(const PreviewTarget&) = delete;
    PreviewTarget& operator=(const PreviewTarget&) = delete;
    int Width() const { return dc_.Width(); }
    int Height() const { return dc_.Height(); }

private:
    ui::CDC& dc_;
    std::intptr_t handle_ = 0;
    int previous_ = 0;
    int recording_ = kQuery;
    int pen_[5] = {kQuery, kQuery, kQuery, kQuery, kQuery};
};

// Sizes a control where it stands.
void PlaceControl(ui::CDialog& dlg, int id, int widthUnits, int heightUnits) {
    if (ui::CControl* c = dlg.GetDlgItem(id)) {
        const ui::CRect size = ui::MapDialogUnits(widthUnits, heightUnits);
        c->MoveWindow(ui::CRect{c->rect.left, c->rect.top, c->rect.left + size.right,
                                c->rect.top + size.bottom});
    }
}

// Clearing first keeps a refill from doubling the entries. The dialogs use a list position as an
// index into numbers, so the entries must stay in the order of the vector.
void FillNumbers(ui::CControl* list, const std::vector<int>& numbers) {
    list->ResetContent();
    for (const int n : numbers)
        list->AddString(std::to_string(n));
}

} // namespace

namespace settings {

// Returned by reference so that a caller can set it. The define runner does so before DoModal,
// because the define dialog's OnPaint draws nothing while the count is below 1.
int& SelectedEntityCount() {
    return g_selectedCount;
}

// ==== 2005

CBlockDefineDlg::CBlockDefineDlg() : CDialog(res::DialogTemplateOf(res::IDD_BLOCKDEFINE)) {}

bool CBlockDefineDlg::OnInitDialog() {
    GetDlgItem(bd::PICK_POINT)->SetIcon(&res::LoadIcon(bd::kPickPointIcon));
    GetDlgItem(bd::SELECT)->SetIcon(&res::LoadIcon(bd::kSelectIcon));
    ui::CControl* list = GetDlgItem(bd::NUMBER);
    FillNumbers(list, numbers);
    list->SetCurSel(index);
    if (index < 0)
        list->SetWindowText(number);
    else
        list->SetWindowText(list->Items()[static_cast<std::size_t>(list->GetCurSel())]);
    if (selected > 0)
        OnPaint();
    // Runs DoDataExchange towards the controls, which puts number into the block-number field and
    // base into the three coordinate fields.
    UpdateData(false);
    return true;
}

// The block number moves as raw text in both directions, with no check here; CheckNumber and OnOK
// decide whether it is acceptable.
void CBlockDefineDlg::DoDataExchange(ui::CDataExchange& dx) {
    ui::CControl* field = GetDlgItem(bd::NUMBER);
    if (dx.m_bSaveAndValidate)
        number = field->GetWindowText();
    else
        field->SetWindowText(number);
    ui::DDX_Text(dx, bd::BASE_X, base[0]);
    ui::DDX_Text(dx, bd::BASE_Y, base[1]);
    ui::DDX_Text(dx, bd::BASE_Z, base[2]);
}

void CBlockDefineDlg::Warn(const char* text, int focus) {
    ui::MessageBox(text, ui::MB_OK, "警告:");
    GotoDlgCtrl(focus);
}

// Reads the field itself rather than the member number, since on loss of focus the typed text has
// not been transferred yet. A refusal clears the member, the field, the list selection and index
// together, so no part keeps the rejected number.
bool CBlockDefineDlg::CheckNumber() {
    ui::CControl* field = GetDlgItem(bd::NUMBER);
    const std::string text = field->GetWindowText();
    if (IsBlockNumber(text))
        return true;
    ui::MessageBox("图块号必须为整型数,请重输!!", ui::MB_OK, "警告:");
    number.clear();
    field->SetWindowText("");
    field->SetCurSel(-1);
    index = -1;
    GotoDlgCtrl(bd::NUMBER);
    return false;
}

void CBlockDefineDlg::OnNotify(int id, const ui::Notification& n) {
    if (id == bd::NUMBER && n.code == ui::Notify::KILLFOCUS) {
        // The result is not needed: on a bad text CheckNumber has already warned, emptied the
        // field and put the focus back.
        CheckNumber();
        return;
    }
    if (n.code != ui::Notify::CLICKED)
        return;
    if (id == bd::PICK_POINT) {
        // A base point can be picked only once entities are selected; otherwise the dialog stays
        // open with the focus on the select button. Selecting entities has no such condition.
        if (selected > 0) {
            // The values typed so far go back with the action, as with the other buttons.
            if (!UpdateData(true))
                return;
            action = 2;
            EndDialog(ui::IDOK);
        } else {
            Warn("没有选择构成图块的图素,请选择!!!", bd::SELECT);
        }
    } else if (id == bd::SELECT) {
        if (!UpdateData(true))
            return;
        action = 3;
        EndDialog(ui::IDOK);
    }
}

// Each failed test returns with the dialog still open, and action becomes 1 only after all have
// passed. The empty text needs its own test because CheckNumber lets it through.
void CBlockDefineDlg::OnOK() {
    if (!UpdateData(true))
        return;
    if (number.empty()) {
        Warn("没有定义图块号,请输入!!!", bd::NUMBER);
        return;
    }
    // Comparing by value finds an existing block 12 for "012" as well. "12a" also raises the
    // question, but CheckNumber refuses it further down. A result of -1 skips the search.
    const int typed = LeadingNumber(number);
    if (typed >= 0 && std::find(numbers.begin(), numbers.end(), typed) != numbers.end()) {
        const std::string question = number + "图块已定义，是否重复定义此块?";
        if (ui::MessageBox(question, ui::MB_YESNO, "图块定义:") != ui::IDYES) {
            GotoDlgCtrl(bd::NUMBER);
            return;
        }
    }
    if (selected < 1) {
        Warn("没有选择构成图块的图素,请选择!!!", bd::SELECT);
        return;
    }
    if (!CheckNumber())
        return;
    action = 1;
    EndDialog(ui::IDOK);
}

void CBlockDefineDlg::OnCancel() {
    action = 0;
    EndDialog(ui::IDCANCEL);
}

// The selection drawn by the host into the preview frame, scaled to fit, on a cleared view.
void CBlockDefineDlg::OnPaint() {
    if (g_selectedCount < 1)
        return;
    PreviewTarget target(*this, bd::PREVIEW);
    const int w = target.Width();
    const int h = target.Height();
    // Leaves before the scale is computed, so neither division meets a zero size; the target's
    // destructor still gives the drawing target back.
    if (w <= 0 || h <= 0)
        return;
    cfgSetPreviewView(w, h, width, height, -left, -bottom);
    target.UsePreviewPen();
    // Drawing units per pixel, taking the larger ratio so that the whole selection fits. A
    // selection of 400 by 100 in a frame of 200 by 100 pixels gives ratios 2 and 1, hence scale 2
    // and a visible area of 400 by 200.
    const float scale = std::max(width / static_cast<float>(w), height / static_cast<float>(h));
    constexpr float kFar = 10000000.0F;
    // The rectangle reaches kFar beyond the visible area on every side, so its edges fall outside
    // the frame.
    cfgDrawRect(left - kFar, bottom - kFar, static_cast<float>(w) * scale + left + kFar,
                static_cast<float>(h) * scale + bottom + kFar, 1);
    cfgSetHighlight(0);
}

// ==== 2014

CBlockInsertDlg::CBlockInsertDlg() : CDialog(res::DialogTemplateOf(res::IDD_BLOCKINSERT)) {}

// A typed value counts only while its flag is 0, so its fields are enabled just then. The X scale
// is left enabled because with the uniform flag it supplies all three factors.
void CBlockInsertDlg::EnableFields() {
    for (const int id : {bi::POINT_X, bi::POINT_Y, bi::POINT_Z})
        GetDlgItem(id)->EnableWindow(pointOnScreen == 0);
    for (const int id : {bi::SCALE_Y, bi::SCALE_Z})
        GetDlgItem(id)->EnableWindow(uniform == 0);
    GetDlgItem(bi::ANGLE)->EnableWindow(angleOnScreen == 0);
}

// EnableFields works from the flags the runner stored before DoModal. The preview control gets its
// size before OnPaint, which scales the block to that control.
bool CBlockInsertDlg::OnInitDialog() {
    EnableFields();
    PlaceControl(*this, bi::PREVIEW, 84, 50);
    FillNumbers(GetDlgItem(bi::NUMBER), numbers);
    GetDlgItem(bi::NUMBER)->SetCurSel(index);
    OnPaint();
    UpdateData(false);
    return true;
}

void CBlockInsertDlg::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_CBIndex(dx, bi::NUMBER, index);
    ui::DDX_Check(dx, bi::POINT_ON_SCREEN, pointOnScreen);
    ui::DDX_Check(dx, bi::ANGLE_ON_SCREEN, angleOnScreen);
    ui::DDX_Check(dx, bi::UNIFORM, uniform);
    ui::DDX_Check(dx, bi::EXPLODE, explode);
    ui::DDX_Text(dx, bi::POINT_X, point[0]);
    ui::DDX_Text(dx, bi::POINT_Y, point[1]);
    ui::DDX_Text(dx, bi::POINT_Z, point[2]);
    ui::DDX_Text(dx, bi::SCALE_X, scale[0]);
    ui::DDX_Text(dx, bi::SCALE_Y, scale[1]);
    ui::DDX_Text(dx, bi::SCALE_Z, scale[2]);
    ui::DDX_Text(dx, bi::ANGLE, angle);
}

void CBlockInsertDlg::OnNotify(int id, const ui::Notification& n) {
    if (id == bi::NUMBER && n.code == ui::Notify::SELCHANGE) {
        // OnPaint draws the block that index points to, so the new selection has to be stored
        // first.
        index = GetDlgItem(bi::NUMBER)->GetCurSel();
        OnPaint();
        UpdateData(false);
        return;
    }
    if (n.code != ui::Notify::CLICKED)
        return;
    switch (id) {
    case bi::POINT_ON_SCREEN:
    case bi::UNIFORM:
    case bi::ANGLE_ON_SCREEN:
        // EnableFields reads the members and not the check boxes, so the clicked state must be
        // transferred before it runs.
        UpdateData(true);
        EnableFields();
        break;
    case bi::EXPLODE:
        UpdateData(true);
        break;
    case bi::INSERT_FILE:
        action = 2;
        EndDialog(ui::IDOK);
        break;
    case bi::DEFINE:
        action = 3;
        EndDialog(ui::IDOK);
        break;
    case bi::DELETE:
        // With an empty list the question is not even asked. Any answer but Yes leaves the dialog
        // open and action as it was.
        if (GetDlgItem(bi::NUMBER)->GetCount() >= 1 &&
            ui::MessageBox("删除后不能UNDO，请确定是否要删除此图块？",
                           ui::MB_YESNO | ui::MB_ICONEXCLAMATION, "警告:") == ui::IDYES) {
            action = 4;
            EndDialog(ui::IDOK);
        }
        break;
    default:
        break;
    }
}

// The chosen block drawn by the host in the middle of the preview area, at 0.7 of its size.
void CBlockInsertDlg::OnPaint() {
    // No selection, or an index past the list, leaves before the host's drawing target is
    // switched.
    if (index < 0 || index >= static_cast<int>(numbers.size()))
        return;
    const int block = numbers[static_cast<std::size_t>(index)];
    PreviewTarget target(*this, bi::PREVIEW);
    const int w = target.Width();
    const int h = target.Height();
    cfgSetPreviewWindow(w, h, 0, static_cast<float>(h));
    target.UsePreviewPen();
    const float cx = static_cast<float>(w) * 0.5F;
    const float cy = static_cast<float>(h) * 0.5F;
    float x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    cfgGetSymbolExtent(block, x1, y1, z1, x2, y2, z2);
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // A block without extent is drawn at its own size.
    float s = 1.0F;
    // The larger extent decides the factor. A block 20 wide and 10 high in an area of 200 by 100
    // gets 200 / 20 * 0.7 = 7; one 10 wide and 20 high gets 100 / 20 * 0.7 = 3.5. Equal extents
    // take the first branch.
    if (dx >= dy && dx > 0.0F)
        s = static_cast<float>(w) / dx * 0.7F;
    else if (dy > dx && dy > 0.0F)
        s = static_cast<float>(h) / dy * 0.7F;
    // The vertical factor equals s until s reaches the area's height in pixels. At a height of
    // 100, s = 7 is kept, while s = 140 gives a vertical factor of 80.
    const float s2 = s >= static_cast<float>(h) ? 0.8F * static_cast<float>(h) : s;
    cfgDrawRect(0.0F, 0.0F, static_cast<float>(w), static_cast<float>(h), 1);
    // The rectangle above used the pen from UsePreviewPen; the block gets this one. The target's
    // destructor brings back the caller's pen after both.
    cfgSetPen(kPreviewLayer, 1, 1, 15, 1);
    // The block goes to the middle of the area with factors s across and s2 upwards. The midpoint
    // of its extent is passed along below, so that its middle, and not its own origin, lands
    // there.
    const float placement[9] = {cx, cy, 0.0F, s, s2, 1.0F, 0.0F, 0.0F, 0.0F};
    cfgDrawSymbol(block, 1, (x1 + x2) * 0.5F, (y1 + y2) * 0.5F, (z1 + z2) * 0.5F, placement);
}

} // namespace settings

// ==== Runners

namespace {

// Must be tested before Numbers is called, which forms a pointer range from count without checking
// it.
bool NumbersReadable(int count) {
    return count >= 0 && count <= settings::kMaxBlockNumbers;
}

// A null pointer gives an empty list whatever the count; otherwise the dialog works on its own
// copy of the caller's array.
std::vector<int> Numbers(int count, const int* numbers) {
    return numbers == nullptr ? std::vector<int>{} : std::vector<int>(numbers, numbers + count);
}

} // namespace

void RUNBLOCKDEFINEDLG(const int& count, const int* numbers, float* base, int& number,
                       const int& selected, const int& /*unused*/, const float& width,
                       const float& height, const float& left, const float& bottom, int& action) {
    action = 0;
    if (!NumbersReadable(count))
        return;
    settings::CBlockDefineDlg dlg;
    dlg.numbers = Numbers(count, numbers);
    const auto last = std::find(dlg.numbers.rbegin(), dlg.numbers.rend(), number);
    // The search runs backwards, so a repeated number selects its last place: 5 in {5, 7, 5} gives
    // rend - last = 3 and index 2. A number not in the list gives -1.
    dlg.index = last == dlg.numbers.rend() ? -1 : static_cast<int>(dlg.numbers.rend() - last) - 1;
    dlg.number = number == 9999 ? std::string() : std::to_string(number);
    dlg.selected = selected;
    settings::SelectedEntityCount() = selected;
    std::copy(base, base + 3, dlg.base.begin());
    dlg.width = width;
    dlg.height = height;
    dlg.left = left;
    dlg.bottom = bottom;
    // Everything the caller passed stays untouched on this path, apart from action, which is
    // already 0.
    if (dlg.DoModal() != ui::IDOK)
        return;
    action = dlg.action;
    std::copy(dlg.base.begin(), dlg.base.end(), base);
    // OK has checked the text; the pick buttons end without a check, and a text that is no whole
    // number then gives no block either.
    number = !dlg.number.empty() && IsBlockNumber(dlg.number) ? std::stoi(dlg.number) : 9999;
}

void RUNBLOCKINSERTDLG(const int& count, const int* numbers, float* point, int& index, int& number,
                       float* scale, float& angle, int& action, int& pointOnScreen,
                       int& angleOnScreen, int& uniform, int& explode) {
    action = 0;
    // An index of -1 means no block is chosen and is accepted; one equal to count is already
    // outside and is refused with action 0.
    if (!NumbersReadable(count) || index < -1 || index >= count)
        return;
    settings::CBlockInsertDlg dlg;
    dlg.numbers = Numbers(count, numbers);
    dlg.index = index;
    // Scale factors, angle and flags start from the caller's values, but point is output only: the
    // dialog's coordinates start at zero.
    std::copy(scale, scale + 3, dlg.scale.begin());
    dlg.angle = angle;
    dlg.pointOnScreen = pointOnScreen;
    dlg.angleOnScreen = angleOnScreen;
    dlg.uniform = uniform;
    dlg.explode = explode;
    if (dlg.DoModal() != ui::IDOK)
        return;
    // The dialog's own buttons set 2 to 4. A plain OK leaves its action at 0, which is reported as
    // 1.
    action = dlg.action > 0 ? dlg.action : 1;
    index = dlg.index;
    number = index >= 0 && index < count ? dlg.numbers[static_cast<std::size_t>(index)] : -9999;
    if (dlg.pointOnScreen != 0)
        std::fill(point, point + 3, -9999.0F);
    else
        std::copy(dlg.point.begin(), dlg.point.end(), point);
    const float x = dlg.scale[0];
    scale[0] = x;
    // With the uniform flag the Y and Z values in the dialog are ignored: 2, 3, 4 come back as 2,
    // 2, 2.
    scale[1] = dlg.uniform != 0 ? x : dlg.scale[1];
    scale[2] = dlg.uniform != 0 ? x : dlg.scale[2];
    angle = dlg.angle;
    pointOnScreen = dlg.pointOnScreen;
    angleOnScreen = dlg.angleOnScreen;
    uniform = dlg.uniform;
    explode = dlg.explode;
}
