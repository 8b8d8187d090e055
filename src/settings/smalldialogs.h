// The small parameter dialogs, the layer-copy dialog and the axis dimension dialogs.
#pragma once

#include "settings/entries.h"
#include "ui/dialog.h"

#include <string>

// "立剖面参数" (2012): scales, dowel splice method, rebar table, sheet size, joining of beams.
class CElevSectParamDlg final : public ui::CDialog {
public:
    CElevSectParamDlg();
    int elevationScale = 0;
    int sectionScale = 0;
    int spliceMethod = -1;
    int drawBarTable = 0; // the box "地梁施工图中要画梁钢筋表"
    int paperNumber = 0;
    float widthRatio = 0.0F;
    float heightRatio = 0.0F;
    int autoJoin = 0;
    void DoDataExchange(ui::CDataExchange& dx) override;
    void OnNotify(int id, const ui::Notification& n) override;
    // A scale outside 1 to kMaxScale or a paper number outside the list (0 to 5) is refused with
    // a message naming the field, and the dialog stays open; so is a scale coarser than the
    // readable ones (settings/sheetscales.h), with the message naming the scale to use.
    void OnOK() override;
    static constexpr int kMaxScale = 1000;
};

// "输入名称" (2022).
class CDrawingNameDlg final : public ui::CDialog {
public:
    CDrawingNameDlg();
    std::string name; // GBK
    void DoDataExchange(ui::CDataExchange& dx) override;
    void OnNotify(int id, const ui::Notification& n) override;
};

// "输入图纸尺寸" (2008).
class CPaperSizeDlg final : public ui::CDialog {
public:
    explicit CPaperSizeDlg(const float (&table)[6][4]);
    int paper = -1;
    int lengthIndex = 0;
    int widthIndex = 0;
    float b = 0.0F;
    float l = 0.0F;
    float c = 0.0F;
    float a = 0.0F;
    int turned = 0;
    float fifth = 0.0F; // computed by the handlers only
    void DoDataExchange(ui::CDataExchange& dx) override;
    void OnNotify(int id, const ui::Notification& n) override;

private:
    const float (&table_)[6][4];
};

// Source of analysis results (2009): two buttons, no caption.
class CResultSourceDlg final : public ui::CDialog {
public:
    CResultSourceDlg();
};

// "请输入字符高度" (2010).
class CTextSizeDlg final : public ui::CDialog {
public:
    CTextSizeDlg();
    float width = 0.0F;
    float height = 0.0F;
    void DoDataExchange(ui::CDataExchange& dx) override;
    void OnNotify(int id, const ui::Notification& n) override;
};

// "选择要复制的图层" (2019): one row per entry; its check box is the entry's copy flag.
class CLayerCopyDlg final : public ui::CDialog {
public:
    CLayerCopyDlg(LayerCopyEntry* entries, int count);
    bool OnInitDialog() override;
    void OnNotify(int id, const ui::Notification& n) override;
    virtual void SetCheck(int row, bool on);

private:
    LayerCopyEntry* entries_;
    int count_;
};

// "栅格参数设置对话框" (2006); no routine of the module shows it.
class CGridParamDlg final : public ui::CDialog {
public:
    CGridParamDlg();
    int gridWidth = 0;
    int gridThickness = 0;
    void DoDataExchange(ui::CDataExchange& dx) override;
};

// "线图案名称指定对话框" (2016); no routine of the module shows it.
class CLinePatternNameDlg final : public ui::CDialog {
public:
    CLinePatternNameDlg();
    std::string patternName;
    void DoDataExchange(ui::CDataExchange& dx) override;
};

// "标注轴线参数" (2003).
class CAxisDimParamDlg final : public ui::CDialog {
public:
    CAxisDimParamDlg();
    int bothSides = 0;
    int overall = -1;     // 0 "不标注", 1 "标注"
    int axisNumbers = -1; // 0 "不标注", 1 "标注"
    int gridLines = 0;
    void DoDataExchange(ui::CDataExchange& dx) override;
};

// "自动标注轴线参数设置" (2002); no routine of the module shows it. With one group or none the
// group-number row is hidden and the dialog is 30 pixels shorter.
class CAutoAxisDimDlg final : public ui::CDialog {
public:
    CAutoAxisDimDlg();
    int bottom = 0;
    int top = 0;
    int left = 0;
    int right = 0;
    int groupNumber = 0;
    int groupCount = 0;
    bool OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange& dx) override;
};

// The longest start of a GBK text that fits in maxBytes without splitting a double-byte character.
std::string CutAtCharacter(std::string_view text, std::size_t maxBytes);
