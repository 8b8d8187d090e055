// The table editor's popups: the copy dialog (2004), the option dialog (2020) and the beam
// picture popup (2001).
#include "annotation/editors/rebartable.h"

#include "host/cfg.h"
#include "resources/dialogs.h"
#include "ui/driver.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr const char* kSourceMessage = "原始数据跨号输入错误!!";
constexpr const char* kTargetMessage = "拷贝的目标数据输入错误!!";
// The number buffer of the target scan holds 11 characters.
constexpr std::size_t kNumberBuffer = 11;

// The leading digits of the buffer as a decimal number; 0 without digits.
int LeadingNumber(const std::string& buffer) {
    long value = 0;
    for (char c : buffer) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > 1000000)
            break;
    }
    return static_cast<int>(value);
}

} // namespace

// ---- Copy dialog

CRebarCopyDlg::CRebarCopyDlg() : CDialog(res::DialogTemplateOf(res::IDD_REBARCOPY)) {}

void CRebarCopyDlg::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_Text(dx, res::rebarcopy::SOURCE_SPAN, m_nSource);
    ui::DDX_Text(dx, res::rebarcopy::TARGET_SPANS, m_strTargets);
}

void CRebarCopyDlg::OnNotify(int id, const ui::Notification& n) {
    if (id != res::rebarcopy::SOURCE_SPAN || n.code != ui::Notify::CHANGE)
        return;
    if (UpdateData(true) && (m_nSource < 1 || m_nSource > m_nSpans))
        ui::MessageBox(kSourceMessage);
}

bool CRebarCopyDlg::ScanTargets() {
    // Each scan starts from cleared flags: a list refused before does not leave spans flagged.
    std::fill(std::begin(m_nFlags), std::end(m_nFlags), 0);
    std::string buffer;
    bool range = false;
    int start = 0;
    const std::string& text = m_strTargets;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool last = i + 1 == text.size();
        const bool separator = c == ' ' || c == ',' || c == '-';
        if (!separator && !last) {
            buffer += c;
            // A run of digits longer than the buffer cannot name a span.
            if (buffer.size() > kNumberBuffer) {
                ui::MessageBox(kTargetMessage);
                return false;
            }
            continue;
        }
        if (last)
            buffer += c;
        const int number = buffer.size() > kNumberBuffer ? 0 : LeadingNumber(buffer);
        if (number < 1 || number > m_nSpans || number > kMaxTableSpans) {
            ui::MessageBox(kTargetMessage);
            return false;
        }
        if (range) {
            for (int k = start + 1; k <= number; ++k)
                m_nFlags[k - 1] = 1;
        } else {
            start = number;
            m_nFlags[number - 1] = 1;
        }
        range = c == '-';
        buffer.clear();
    }
    return true;
}

void CRebarCopyDlg::OnOK() {
    if (!UpdateData(true))
        return;
    if (m_nSource < 1 || m_nSource > m_nSpans) {
        ui::MessageBox(kSourceMessage);
        return;
    }
    if (ScanTargets())
        EndDialog(ui::IDOK);
}

// ---- Option dialog

CRebarEditOptionDlg::CRebarEditOptionDlg() : CDialog(res::DialogTemplateOf(res::IDD_REBAROPTION)) {}

bool CRebarEditOptionDlg::OnInitDialog() {
    GetDlgItem(res::rebaroption::SUPPORT_BARS_TOGETHER)->SetCheck(g_SupportBarsTogether);
    return true;
}

void CRebarEditOptionDlg::OnOK() {
    g_SupportBarsTogether = GetDlgItem(res::rebaroption::SUPPORT_BARS_TOGETHER)->GetCheck();
    EndDialog(ui::IDOK);
}

// ---- Beam picture popup

CBeamPictureDlg::CBeamPictureDlg() : CDialog(res::DialogTemplateOf(res::IDD_BEAMPICTURE)) {}

bool CBeamPictureDlg::OnInitDialog() {
    // The window keeps its size and stands at the cell's top-right corner.
    m_nLeft = m_rcCell.right;
    m_nTop = m_rcCell.top;
    const ui::DialogTemplate& t = Template();
    OnSize(t.width * 3 / 2, t.height * 2);
    return true;
}

void CBeamPictureDlg::OnSize(int width, int height) {
    CDialog::OnSize(width, height);
    OnPaint();
}

void CBeamPictureDlg::OnPaint() {
    ui::CControl* box = GetDlgItem(res::beampicture::PICTURE_BOX);
    box->MoveWindow(ui::CRect{10, 10, ClientWidth() - 20, ClientHeight() - 40});
    ui::CDC& dc = GetControlDC(res::beampicture::PICTURE_BOX);
    dc.FillSolidRect(0, 0, dc.Width(), dc.Height(), ui::RGB(0, 0, 0));
    // The host draws into the box between the two calls; the module draws nothing itself.
    const auto handle = reinterpret_cast<std::intptr_t>(&dc);
    const int previous = cfgSetDrawTarget(handle, 0, 0, dc.Width(), dc.Height(), 1);
    cfgSetDrawTarget(previous, 0, 0, dc.Width(), dc.Height(), 0);
}
