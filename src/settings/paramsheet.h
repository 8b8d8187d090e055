// The parameter sheet of the beam design and plan drawing: its two pages, their file blocks, and
// the parameter files ".//zqsgt.par" and ".//zqzwpmt.par".
#pragma once

#include "ui/dialog.h"

#include "rt/archive.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A page of the sheet with a file block of its own, which it also keeps in a file of its own.
class CParamFilePage : public ui::CPropertyPage {
public:
    virtual void Store(rt::ArchiveWriter& ar) const = 0;
    // Reads a block into the members; a field the block does not hold keeps its value. False
    // with the reader's error when the block is not complete, or with the cause when it is
    // damaged (an unknown version, a switch outside its range, a plan scale that is not a
    // positive number); the reader is still Ok in the second case.
    virtual bool Load(rt::ArchiveReader& ar, std::string& error) = 0;
    // The page's own file: the block without page flags.
    bool SaveFile() const;
    // Names each value the file held outside its range, with the default taken.
    int LoadFile();
    // The fields the last Load defaulted, each with the value the block held and its range.
    virtual const std::vector<std::string>& Defaulted() const;
    // The page's values are taken at every change; true while the last taking was refused (a
    // refused value stands in its control and must not leave with OK).
    bool Refused() const { return refused_; }

protected:
    CParamFilePage(const ui::DialogTemplate& t, const char* fileName)
        : CPropertyPage(t), fileName_(fileName) {}
    // A page of the defaults, which reads a file through once before this page takes it.
    virtual std::unique_ptr<CParamFilePage> Blank() const = 0;
    void TakeValues() { refused_ = !UpdateData(true); }

private:
    const char* fileName_;
    bool refused_ = false;
};

// The plan-drawing page "绘图参数" (2007), file ".//fbeam1.par". Members in the order of its
// file block.
class CDrawParamPage final : public CParamFilePage {
public:
    static constexpr std::int32_t kVersion = 14;

    CDrawParamPage();

    int columns = 0;
    int columnFill = 0;
    int pileCaps = 0;
    int footings = 0;
    int elasticBeams = 0;
    int tieBeams = 0;
    int piles = 0;
    int raft = 0;
    int stripFootings = 0;
    int walls = 0;
    int raftFill = 0;         // hidden on the page
    int beamStyle = -1;       // 0 single line, 1 double line, 2 four lines
    float precastGap = 0.0F;  // not stored in the file
    float planScale = 100.0F; // n of 1:n
    int postCastStrips = 0;

    void Store(rt::ArchiveWriter& ar) const override;
    bool Load(rt::ArchiveReader& ar, std::string& error) override;
    bool OnInitDialog() override;
    void OnNotify(int id, const ui::Notification& n) override;
    void DoDataExchange(ui::CDataExchange& dx) override;

private:
    std::unique_ptr<CParamFilePage> Blank() const override {
        return std::make_unique<CDrawParamPage>();
    }
    // "柱填充" only while "柱" is checked.
    void ApplyColumnRule();
};

// A number of a page that has a range: its name in messages, its bounds and the default it takes
// when a file holds a value outside them.
struct FieldRange {
    const char* name;
    float lo, hi, fallback;
};

// The rebar-annotation page "钢筋标注" (2015), file ".//fbeam.par". Members in the order of its
// file block.
class CRebarLabelPage final : public CParamFilePage {
public:
    static constexpr std::int32_t kVersion = 17;
    // The allowed crack widths the page takes while the selection by crack width is on, mm.
    static constexpr float kMinCrackWidth = 0.01F;
    static constexpr float kMaxCrackWidth = 0.99F;
    // The factors a designer can mean: the stirrup, mid-span and support bar factors raise the
    // analysis areas (1 keeps them, below 1 would design less steel than the analysis asks for);
    // the merge factor is the share by which the bars of neighbouring spans may differ and still
    // be made one (below 0.05 the flange bars would need more types than they have).
    static constexpr float kMinAreaFactor = 1.0F;
    static constexpr float kMaxAreaFactor = 2.0F;
    static constexpr float kMinMergeFactor = 0.05F;
    static constexpr float kMaxMergeFactor = 0.5F;
    // The stirrup spacing and the flange distribution bars the design takes (the store's spacing
    // outside 50..500 is taken as 200; the bars are held to 6..36 mm and 50..300 mm): a value
    // outside would reach the plan as a text no one can build ("A10-0(4)") or be changed
    // without a word. The defaults are those of an analysis that gives none.
    static constexpr FieldRange kStirrupSpacingRange{"箍筋间距", 50.0F, 500.0F, 200.0F};
    static constexpr FieldRange kFlangeDiameterRange{"翼缘分布筋直径", 6.0F, 36.0F, 10.0F};
    static constexpr FieldRange kFlangeSpacingRange{"翼缘分布筋间距", 50.0F, 300.0F, 200.0F};
    static constexpr FieldRange kStirrupFactorRange{"箍筋放大系数", kMinAreaFactor, kMaxAreaFactor,
                                                    1.0F};
    static constexpr FieldRange kMidSpanFactorRange{"跨中筋放大系数", kMinAreaFactor,
                                                    kMaxAreaFactor, 1.0F};
    static constexpr FieldRange kSupportFactorRange{"支座筋放大系数", kMinAreaFactor,
                                                    kMaxAreaFactor, 1.0F};
    static constexpr FieldRange kMergeFactorRange{"跨间归并系数", kMinMergeFactor, kMaxMergeFactor,
                                                  0.2F};

    CRebarLabelPage();

    float stirrupSpacing = 0.0F;
    float flangeBarDiameter = 0.0F;
    float flangeBarSpacing = 0.0F;
    int sectionWithFlange = 0;
    int tieDiameterIndex = 1; // into "6", "8", ..., "32"
    // A blank page holds the factors that leave the analysis areas as they are, and the usual
    // merge factor: a factor of 0 is out of the page's ranges.
    float stirrupFactor = 1.0F;
    float midSpanFactor = 1.0F;
    float supportFactor = 1.0F;
    float mergeFactor = 0.2F;
    int spacingSign = -1; // 0 "-", 1 "@"
    int nameWithDash = 0;
    int nameWithSpanCount = 0;
    int onlyMidSpanBars = 0; // hidden and disabled on the page
    std::string beamName;    // GBK
    int autoByCrackWidth = 0;
    float crackWidth = 0.3F; // mm, 0..1
    int torsionToSideBars = 0;

    void Store(rt::ArchiveWriter& ar) const override;
    // A ranged value of the block outside its range (or 0) takes its default and is listed in
    // Defaulted(); the block still counts as read.
    bool Load(rt::ArchiveReader& ar, std::string& error) override;
    bool OnInitDialog() override;
    void OnNotify(int id, const ui::Notification& n) override;
    void DoDataExchange(ui::CDataExchange& dx) override;
    const std::vector<std::string>& Defaulted() const override { return defaulted_; }

private:
    std::unique_ptr<CParamFilePage> Blank() const override {
        return std::make_unique<CRebarLabelPage>();
    }
    std::vector<std::string> defaulted_;
    // The allowed crack width and its labels only while selection by crack width is on.
    void ApplyCrackWidthRule();
};

// The sheet dialog "地基梁平法施工图参数设置" (2017): mode 1 holds the drawing page alone, mode 2
// the rebar page and the drawing page.
class CDrawingParamSheetDlg final : public ui::CDialog {
public:
    explicit CDrawingParamSheetDlg(int mode);

    int Mode() const { return mode_; }
    CRebarLabelPage* RebarPage() { return rebar_.get(); }
    CDrawParamPage* DrawPage() { return draw_.get(); }

    void Store(rt::ArchiveWriter& ar) const;
    // The two page flags (each 0 or 1), then the blocks they announce; in a mode 1 sheet a rebar
    // block is read into a page that is then dropped. False with a reason when the file is not
    // complete or is damaged, as the pages' Load.
    bool Load(rt::ArchiveReader& ar, std::string& error);

    bool SaveSettings() const { return SaveTo(".//zqsgt.par"); }
    bool SavePlanSettings() const { return SaveTo(".//zqzwpmt.par"); }
    // 1 when the file was opened and read to the end of its blocks, else 0.
    int LoadSettings() { return LoadFrom(".//zqsgt.par"); }
    int LoadPlanSettings() { return LoadFrom(".//zqzwpmt.par"); }

    bool SaveTo(std::string_view name) const;
    int LoadFrom(std::string_view name);

    bool OnInitDialog() override;
    // The pages hold the values of their last change; OK does not read them again.
    void OnOK() override;

private:
    int mode_;
    std::unique_ptr<CRebarLabelPage> rebar_;
    // The rebar block a sheet without the rebar page read from its file: written back with the
    // drawing block, so that saving the drawing page alone keeps the design's parameters.
    std::unique_ptr<CRebarLabelPage> keptRebar_;
    std::unique_ptr<CDrawParamPage> draw_;
    ui::CPropertySheet sheet_;
};

// ---- Parameter files ----

// Writes a file through `store` under a temporary name renamed into place. A file that cannot
// be created or written is reported on the prompt line and in a message box, with its name and
// the cause (and its number), and an existing file is left as it was.
bool WriteParameterFile(std::string_view name,
                        const std::function<void(rt::ArchiveWriter&)>& store);

using ParameterLoad = std::function<bool(rt::ArchiveReader&, std::string&)>;
// Reads a parameter file: 1 when `load` read it whole. 0 without a message when the file does
// not exist. A file that cannot be read (prompt line and message box), a damaged one and one
// that ends early (prompt line) give 0 and are reported with the file's name, the cause and
// that defaults are used. `probe` first reads the file into scratch values, so that a damaged
// file changes nothing; a file that merely ends early is read as far as it goes.
int LoadParameterFile(std::string_view name, const ParameterLoad& probe, const ParameterLoad& load);

// ---- The allowed crack width between the design (one value, 1.1 for "selection off") and the
// rebar page (a switch and a width) ----

// The page's switch and width for a design value: 1 or more, or 0 or less, is "off" with the
// width 0.3; any other value is "on" with that width.
void CrackWidthToPage(float designValue, int& autoOn, float& width);
// The design value for the page's switch and width: the width when on (0.3 when it is 1 or more,
// or 0 or less), 1.1 when off.
float CrackWidthFromPage(int autoOn, float width);
