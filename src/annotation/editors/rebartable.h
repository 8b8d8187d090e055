// The reinforcement table editor of one continuous beam (dialog 2013): every bar text of the
// beam's spans in a grid, one column per span, with section previews of the current span over
// it, and its popups: the copy dialog (2004), the option dialog (2020) and the beam picture
// popup (2001).
#pragma once

#include "annotation/editors/rebarspan.h"
#include "annotation/preview/temppicture.h"
#include "ui/dialog.h"

#include <string>
#include <vector>

// The table editor of one beam with its span count: the beam's texts are copied out of the
// annotation store, edited, and handed back to the store however the editor ends. A span count
// outside 1..150 is refused with a message and the store is left alone.
void RUNREBARTABLEDLG(const int& beam, const int& spans);

// "支座左右钢筋同时修改": the bottom-right bars of a span follow the next span's bottom-left bars.
// 1 at load, not saved; the option dialog sets it.
extern int g_SupportBarsTogether;

inline constexpr int kMaxTableSpans = 150;
inline constexpr int kTableGroups = 7;
inline constexpr int kSlotTextBytes = RebarSpanRecord::kSlotBytes - 1;

// Copy dialog 2004: the source span and the spans to copy onto.
class CRebarCopyDlg : public ui::CDialog {
public:
    CRebarCopyDlg();
    void DoDataExchange(ui::CDataExchange& dx) override;
    void OnOK() override;
    void OnNotify(int id, const ui::Notification& n) override;
    // Scans the target list into the flags (cleared first): false after the target message.
    bool ScanTargets();

    // One flag a span, for every span a beam of the editor can have.
    int m_nFlags[kMaxTableSpans] = {};
    int m_nSpans = 0;
    int m_nSource = 1;
    std::string m_strTargets;
};

// Option dialog 2020: g_SupportBarsTogether in check box 1119.
class CRebarEditOptionDlg : public ui::CDialog {
public:
    CRebarEditOptionDlg();
    bool OnInitDialog() override;
    void OnOK() override;
};

// Beam picture popup 2001: opened over a picture-button cell; the host draws into its box.
class CBeamPictureDlg : public ui::CDialog {
public:
    CBeamPictureDlg();
    bool OnInitDialog() override;
    void OnPaint() override;
    void OnSize(int width, int height) override;

    ui::CRect m_rcCell; // screen rectangle of the cell it was opened for
    int m_nGroup = 0;
    int m_nLeft = 0, m_nTop = 0; // where the window stands
};

class CRebarGrid : public ui::CGridCtrl {};

class CRebarTableDlg : public ui::CDialog {
public:
    CRebarTableDlg();

    void InitTableModel();
    void LoadFromStore(int beam, int spans);
    bool OnInitDialog() override;
    void FillGrid();
    void FormatSupportRows();
    void OnNotify(int id, const ui::Notification& n) override;
    void OnCommand(int id);
    void BeginCellEdit(int group, int row);
    // group 0 for all groups, else 1..6.
    void CommitSpan(int span, int group);
    // Spans from 1: groups 1 to 4 of the source onto the target (CopySpanRecord).
    void CopySpan(int source, int target);
    // Groups 1 to 4 of the source span onto the flagged targets (spans from 1, flags[k - 1] for
    // span k), in order; the source itself is never changed. With g_SupportBarsTogether each
    // support of a target shows one text on both sides: a support shared with the source keeps
    // the source's bars, one shared with the target before keeps that target's bars, and at a
    // support shared with a span that is neither, that span's bars give way to the target's.
    void CopySpans(int source, const int* flags);
    bool PreTranslateKey(int key) override;
    void UpdateHelpLine();
    void OnSize(int width, int height) override;
    void OnClose() override;
    void OnPaint() override { PaintPreviews(); }
    std::string OnToolTip(int id) override;
    void CreateToolBar();
    void PaintPreviews();
    // k: 1 left support (window 1016), 2 mid-span (1018), 3 right support (1017).
    void BuildSectionPreview(int k);

    // ---- State
    std::vector<RebarSpanRecord> m_records;
    int m_nSpans = 1;
    int m_nBeam = 0;
    std::string m_strTitle;
    int m_nCurSpan = 0; // from 0
    int m_nCurRow = 0, m_nCurCol = 2;
    int m_nCurGroup = 1, m_nCurItem = 1;
    bool m_bExpanded[kTableGroups + 1] = {};
    int m_nIcon[kTableGroups + 1] = {};
    int m_nHeaderRow[kTableGroups + 1] = {};
    float m_fWidthFactor = 1.0F, m_fHeightFactor = 1.0F;
    int m_bFirstCantilever = 0, m_bLastCantilever = 0;
    ui::CRect m_rcGrid;
    int m_nKind[10][10] = {};
    int m_nList[10][10] = {};
    std::vector<std::vector<std::string>> m_lists;
    CRebarGrid m_grid;
    // The group header icons: image 0 collapsed, image 1 expanded.
    ui::CImageList m_imageList;
    CTempPicture m_pictures[3];

    // The list index a list slot holds in its first four bytes.
    int SlotIndex(int span, int group, int slot) const;
    void SetSlotIndex(int span, int group, int slot, int index);
    void SetSlotText(int span, int group, int slot, std::string_view text);
    int ItemCount(int group) const;
    int SpanColumn(int span) const { return span + 2; }
    bool IsValidSpan(int span) const { return span >= 0 && span < m_nSpans; }

private:
    void HideEditors();
    void RunOptions();
    void RunCopy();
    void CopySpanRecord(const RebarSpanRecord& from, int source, int target, const int* flags);
    void Resize(int command);
};
