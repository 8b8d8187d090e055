// The parameter sheet and its pages: data exchange, page rules, file blocks and the sheet's file.
#include "settings/paramsheet.h"

#include "host/handovers.h"
#include "host/prompt.h"
#include "resources/dialogs.h"

#include "rt/strcat.h"

#include <cmath>

namespace {

// A block whose version this program does not know cannot be read field by field: its layout
// is unknown, and everything after it in the file with it.
bool KnownVersion(std::int32_t version, std::int32_t current) {
    return version >= 1 && version <= current;
}

std::string UnknownVersion(std::string_view block, std::int32_t version) {
    return rt::StrCat(block, "的版本", version, "不认识");
}

// Reads a switch of a page. A value outside lo..hi makes the file damaged: the member keeps its
// value and the error says which switch held what. False with the reader's error at the end of
// the file.
bool GetSwitch(rt::ArchiveReader& ar, int& member, int lo, int hi, std::string_view what,
               std::string& error) {
    std::int32_t v = 0;
    if (!ar.GetI32(v, what)) {
        error = ar.Error();
        return false;
    }
    if (v < lo || v > hi) {
        error = rt::StrCat(what, "为", v, "，不在", lo, "到", hi, "之间");
        return false;
    }
    member = v;
    return true;
}

// False also for a value that is not a number.
bool InRange(float v, const FieldRange& range) {
    return v >= range.lo && v <= range.hi;
}

// Reads a value of a page that has a range. A value outside lo..hi, 0 or not a number (older
// pages saved 0 for "the default") takes the page's default `fallback`, and `defaulted` gets the
// field named with the value it held; the other fields keep the file's values. False with the
// reader's error at the end of the file.
bool GetBounded(rt::ArchiveReader& ar, float& member, const FieldRange& range,
                std::vector<std::string>& defaulted, std::string& error) {
    float v = 0.0F;
    if (!ar.GetF32(v, range.name)) {
        error = ar.Error();
        return false;
    }
    if (InRange(v, range)) {
        member = v;
        return true;
    }
    defaulted.push_back(rt::StrCat(range.name, "为", v, "，不在", range.lo, "到", range.hi,
                                   "之间，取缺省值", range.fallback));
    member = range.fallback;
    return true;
}

// Each value the file held outside its range is named once with the default taken; the rest of
// the file is the user's and stays.
void TellDefaulted(std::string_view file, const CParamFilePage& page) {
    for (const std::string& field : page.Defaulted())
        host::ShowMessage(rt::StrCat("\"", file, "\"中", field, " \\"));
}

} // namespace

// ---- Pages with a file of their own ----

bool CParamFilePage::SaveFile() const {
    return WriteParameterFile(fileName_, [this](rt::ArchiveWriter& ar) { Store(ar); });
}

int CParamFilePage::LoadFile() {
    const int read = LoadParameterFile(
        fileName_,
        [this](rt::ArchiveReader& ar, std::string& error) { return Blank()->Load(ar, error); },
        [this](rt::ArchiveReader& ar, std::string& error) { return Load(ar, error); });
    TellDefaulted(fileName_, *this);
    return read;
}

const std::vector<std::string>& CParamFilePage::Defaulted() const {
    static const std::vector<std::string> none;
    return none;
}

// ---- Drawing page ----

CDrawParamPage::CDrawParamPage()
    : CParamFilePage(res::DialogTemplateOf(res::IDD_DRAWPARAM), ".//fbeam1.par") {}

void CDrawParamPage::Store(rt::ArchiveWriter& ar) const {
    ar.PutI32(kVersion);
    for (int v : {columns, columnFill, pileCaps, footings, elasticBeams, tieBeams, piles, raft,
                  stripFootings, walls, raftFill, beamStyle}) {
        ar.PutI32(v);
    }
    ar.PutF32(planScale);
    ar.PutI32(postCastStrips);
}

bool CDrawParamPage::Load(rt::ArchiveReader& ar, std::string& error) {
    std::int32_t version = 0;
    if (!ar.GetI32(version, "绘图参数页的版本")) {
        error = ar.Error();
        return false;
    }
    if (!KnownVersion(version, kVersion)) {
        error = UnknownVersion("绘图参数页", version);
        return false;
    }
    int* const switches[] = {&columns,       &columnFill, &pileCaps, &footings,
                             &elasticBeams,  &tieBeams,   &piles,    &raft,
                             &stripFootings, &walls,      &raftFill};
    for (int* f : switches) {
        if (!GetSwitch(ar, *f, 0, 1, "绘图参数页的开关", error))
            return false;
    }
    if (!GetSwitch(ar, beamStyle, -1, 2, "地基梁画法", error))
        return false;
    if (version > 12) {
        float scale = 0.0F;
        if (!ar.GetF32(scale, "平面图比例")) {
            error = ar.Error();
            return false;
        }
        if (!std::isfinite(scale) || scale <= 0.0F) {
            error = rt::StrCat("平面图比例1:", scale, "不是正数");
            return false;
        }
        planScale = scale;
    }
    if (version >= 14 && !GetSwitch(ar, postCastStrips, 0, 1, "后浇带开关", error))
        return false;
    return true;
}

void CDrawParamPage::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_Check(dx, res::drawparam::COLUMNS, columns);
    ui::DDX_Check(dx, res::drawparam::COLUMN_FILL, columnFill);
    ui::DDX_Check(dx, res::drawparam::PILE_CAPS, pileCaps);
    ui::DDX_Check(dx, res::drawparam::FOOTINGS, footings);
    ui::DDX_Check(dx, res::drawparam::ELASTIC_BEAMS, elasticBeams);
    ui::DDX_Check(dx, res::drawparam::TIE_BEAMS, tieBeams);
    ui::DDX_Check(dx, res::drawparam::PILES, piles);
    ui::DDX_Check(dx, res::drawparam::RAFT, raft);
    ui::DDX_Check(dx, res::drawparam::STRIP_FOOTINGS, stripFootings);
    ui::DDX_Check(dx, res::drawparam::WALLS, walls);
    ui::DDX_Check(dx, res::drawparam::RAFT_FILL, raftFill);
    ui::DDX_CBIndex(dx, res::drawparam::BEAM_STYLE, beamStyle);
    ui::DDX_Text(dx, res::drawparam::PRECAST_GAP, precastGap);
    // The plan's titles, notes and line types are sized by the scale: only a positive number is
    // taken.
    float scale = planScale;
    ui::DDX_Text(dx, res::drawparam::PLAN_SCALE, scale);
    if (dx.m_bSaveAndValidate && !dx.Failed()) {
        if (!std::isfinite(scale) || scale <= 0.0F) {
            dx.Fail(rt::StrCat("平面图比例1:", scale, "不是正数"));
        } else {
            planScale = scale;
        }
    }
    ui::DDX_Check(dx, res::drawparam::POST_CAST_STRIPS, postCastStrips);
}

void CDrawParamPage::ApplyColumnRule() {
    ui::CControl* column = GetDlgItem(res::drawparam::COLUMNS);
    ui::CControl* fill = GetDlgItem(res::drawparam::COLUMN_FILL);
    const bool on = column->GetCheck() == 1;
    if (!on) {
        fill->SetCheck(0);
    }
    fill->EnableWindow(on);
}

bool CDrawParamPage::OnInitDialog() {
    UpdateData(false);
    ApplyColumnRule();
    return true;
}

void CDrawParamPage::OnNotify(int id, const ui::Notification& /*n*/) {
    if (id == res::drawparam::COLUMNS) {
        ApplyColumnRule();
    }
    TakeValues();
}

// ---- Rebar-annotation page ----

CRebarLabelPage::CRebarLabelPage()
    : CParamFilePage(res::DialogTemplateOf(res::IDD_REBARLABEL), ".//fbeam.par") {}

void CRebarLabelPage::Store(rt::ArchiveWriter& ar) const {
    // A ranged value is written as the design takes it: one outside its range (a page never set
    // holds 0) as its default, so that the file reads back to the values it was saved from.
    const auto ranged = [&ar](float v, const FieldRange& range) {
        ar.PutF32(InRange(v, range) ? v : range.fallback);
    };
    ar.PutI32(kVersion);
    ranged(stirrupSpacing, kStirrupSpacingRange);
    ranged(flangeBarDiameter, kFlangeDiameterRange);
    ranged(flangeBarSpacing, kFlangeSpacingRange);
    ar.PutI32(sectionWithFlange);
    ar.PutI32(tieDiameterIndex);
    ranged(stirrupFactor, kStirrupFactorRange);
    ranged(midSpanFactor, kMidSpanFactorRange);
    ranged(supportFactor, kSupportFactorRange);
    ranged(mergeFactor, kMergeFactorRange);
    ar.PutI32(spacingSign);
    ar.PutI32(nameWithDash);
    ar.PutI32(nameWithSpanCount);
    ar.PutI32(onlyMidSpanBars);
    ar.PutString(beamName);
    ar.PutI32(autoByCrackWidth);
    ar.PutF32(crackWidth);
    ar.PutI32(torsionToSideBars);
}

bool CRebarLabelPage::Load(rt::ArchiveReader& ar, std::string& error) {
    std::int32_t version = 0;
    if (!ar.GetI32(version, "钢筋标注页的版本")) {
        error = ar.Error();
        return false;
    }
    if (!KnownVersion(version, kVersion)) {
        error = UnknownVersion("钢筋标注页", version);
        return false;
    }
    const auto real = [&](float& member, std::string_view what) {
        if (ar.GetF32(member, what))
            return true;
        error = ar.Error();
        return false;
    };
    defaulted_.clear();
    const auto ranged = [&](float& member, const FieldRange& range) {
        return GetBounded(ar, member, range, defaulted_, error);
    };
    // The tie bar diameter is an index into "6" .. "32"; the spacing sign a radio pair that
    // may still be unset (-1).
    bool ok =
        ranged(stirrupSpacing, kStirrupSpacingRange) &&
        ranged(flangeBarDiameter, kFlangeDiameterRange) &&
        ranged(flangeBarSpacing, kFlangeSpacingRange) &&
        GetSwitch(ar, sectionWithFlange, 0, 1, "截面尺寸标注翼缘开关", error) &&
        GetSwitch(ar, tieDiameterIndex, 0, 11, "腰筋拉结筋直径", error) &&
        ranged(stirrupFactor, kStirrupFactorRange) && ranged(midSpanFactor, kMidSpanFactorRange) &&
        ranged(supportFactor, kSupportFactorRange) && ranged(mergeFactor, kMergeFactorRange) &&
        GetSwitch(ar, spacingSign, -1, 1, "间距符号", error) &&
        GetSwitch(ar, nameWithDash, 0, 1, "梁名称开关", error) &&
        GetSwitch(ar, nameWithSpanCount, 0, 1, "梁名称开关", error) &&
        GetSwitch(ar, onlyMidSpanBars, 0, 1, "梁名称开关", error);
    if (ok && !ar.GetString(beamName, "地基梁名称")) {
        error = ar.Error();
        ok = false;
    }
    ok = ok && GetSwitch(ar, autoByCrackWidth, 0, 1, "按裂缝宽度选筋开关", error) &&
         real(crackWidth, "允许裂缝宽度");
    if (ok && version >= 17)
        ok = GetSwitch(ar, torsionToSideBars, 0, 1, "抗扭纵筋开关", error);
    return ok;
}

void CRebarLabelPage::DoDataExchange(ui::CDataExchange& dx) {
    // The stirrup spacing and the flange bars within what the design and the bar texts take.
    const auto ranged = [&dx](int id, float& member, const FieldRange& range) {
        ui::DDX_Text(dx, id, member);
        ui::DDV_MinMaxFloat(dx, member, range.lo, range.hi);
    };
    ranged(res::rebarlabel::STIRRUP_SPACING, stirrupSpacing, kStirrupSpacingRange);
    ranged(res::rebarlabel::FLANGE_BAR_DIAMETER, flangeBarDiameter, kFlangeDiameterRange);
    ranged(res::rebarlabel::FLANGE_BAR_SPACING, flangeBarSpacing, kFlangeSpacingRange);
    ui::DDX_Check(dx, res::rebarlabel::SECTION_WITH_FLANGE, sectionWithFlange);
    ui::DDX_CBIndex(dx, res::rebarlabel::TIE_DIAMETER, tieDiameterIndex);
    // A factor of 0 or below would drop the bars to their minimum or make negative areas, a huge
    // one thousands of bars: the page takes only a factor a designer can mean.
    ranged(res::rebarlabel::STIRRUP_FACTOR, stirrupFactor, kStirrupFactorRange);
    ranged(res::rebarlabel::MID_SPAN_FACTOR, midSpanFactor, kMidSpanFactorRange);
    ranged(res::rebarlabel::SUPPORT_FACTOR, supportFactor, kSupportFactorRange);
    ranged(res::rebarlabel::MERGE_FACTOR, mergeFactor, kMergeFactorRange);
    ui::DDX_Radio(dx, res::rebarlabel::SPACING_DASH, spacingSign);
    ui::DDX_Check(dx, res::rebarlabel::NAME_WITH_DASH, nameWithDash);
    ui::DDX_Check(dx, res::rebarlabel::NAME_WITH_SPAN_COUNT, nameWithSpanCount);
    ui::DDX_Check(dx, res::rebarlabel::ONLY_MID_SPAN_BARS, onlyMidSpanBars);
    ui::DDX_Text(dx, res::rebarlabel::BEAM_NAME, beamName);
    static_assert(host::kMaxBeamPrefixBytes == 4, "the page's label beside the field says 4");
    // The beams are named by the prefix followed by their number, and a name passes through a
    // field of host::kBeamNameBytes: a longer prefix would cut the number off, or a character.
    if (dx.m_bSaveAndValidate && !dx.Failed() && beamName.size() > host::kMaxBeamPrefixBytes) {
        dx.Fail(rt::StrCat("地基梁名称最多", host::kMaxBeamPrefixBytes,
                           "个字节(一个汉字占2个字节), 名称加梁号不能超过", host::kBeamNameBytes,
                           "个字节"));
    }
    ui::DDX_Check(dx, res::rebarlabel::AUTO_BY_CRACK_WIDTH, autoByCrackWidth);
    ui::DDX_Text(dx, res::rebarlabel::CRACK_WIDTH, crackWidth);
    // A width of 0 or 1 mm or more would reach the design as "use 0.3" without a word, so the
    // page takes only a width the selection can design with; a hidden width is not the user's.
    if (autoByCrackWidth == 1) {
        ui::DDV_MinMaxFloat(dx, crackWidth, kMinCrackWidth, kMaxCrackWidth);
    }
    ui::DDX_Check(dx, res::rebarlabel::TORSION_TO_SIDE_BARS, torsionToSideBars);
}

void CRebarLabelPage::ApplyCrackWidthRule() {
    const bool on = GetDlgItem(res::rebarlabel::AUTO_BY_CRACK_WIDTH)->GetCheck() == 1;
    for (int id : {res::rebarlabel::CRACK_WIDTH_LABEL, res::rebarlabel::CRACK_WIDTH,
                   res::rebarlabel::CRACK_WIDTH_UNIT}) {
        GetDlgItem(id)->ShowWindow(on);
    }
}

bool CRebarLabelPage::OnInitDialog() {
    UpdateData(false);
    ApplyCrackWidthRule();
    return true;
}

void CRebarLabelPage::OnNotify(int id, const ui::Notification& /*n*/) {
    switch (id) {
    case res::rebarlabel::SPACING_DASH:
        spacingSign = 0;
        break;
    case res::rebarlabel::SPACING_AT:
        spacingSign = 1;
        break;
    case res::rebarlabel::AUTO_BY_CRACK_WIDTH:
        ApplyCrackWidthRule();
        TakeValues();
        break;
    default:
        TakeValues();
        break;
    }
}

// ---- Sheet ----

CDrawingParamSheetDlg::CDrawingParamSheetDlg(int mode)
    : CDialog(res::DialogTemplateOf(res::IDD_PARAMSHEET)), mode_(mode),
      draw_(std::make_unique<CDrawParamPage>()) {
    if (mode == 2) {
        rebar_ = std::make_unique<CRebarLabelPage>();
    }
}

bool CDrawingParamSheetDlg::OnInitDialog() {
    if (rebar_) {
        sheet_.AddPage(*rebar_);
    }
    sheet_.AddPage(*draw_);
    sheet_.Create(*this);
    return true;
}

void CDrawingParamSheetDlg::OnOK() {
    // A page whose last change was refused keeps the sheet open and says why again: the refused
    // value must not reach the file or the design.
    for (CParamFilePage* page :
         {static_cast<CParamFilePage*>(rebar_.get()), static_cast<CParamFilePage*>(draw_.get())}) {
        if (page != nullptr && page->Refused() && !page->UpdateData(true)) {
            return;
        }
    }
    EndDialog(ui::IDOK);
}

void CDrawingParamSheetDlg::Store(rt::ArchiveWriter& ar) const {
    const CRebarLabelPage* rebar = rebar_ ? rebar_.get() : keptRebar_.get();
    ar.PutI32(rebar != nullptr ? 1 : 0);
    ar.PutI32(draw_ ? 1 : 0);
    if (rebar != nullptr) {
        rebar->Store(ar);
    }
    if (draw_) {
        draw_->Store(ar);
    }
}

bool CDrawingParamSheetDlg::Load(rt::ArchiveReader& ar, std::string& error) {
    std::int32_t hasRebar = 0;
    std::int32_t hasDraw = 0;
    if (!ar.GetI32(hasRebar, "页面标志") || !ar.GetI32(hasDraw, "页面标志")) {
        error = ar.Error();
        return false;
    }
    for (const std::int32_t flag : {hasRebar, hasDraw}) {
        if (flag != 0 && flag != 1) {
            error = rt::StrCat("页面标志为", flag, "，应为0或1");
            return false;
        }
    }
    if (hasRebar == 1) {
        // A sheet without the rebar page reads the block past, and keeps it for its save.
        auto kept = rebar_ ? nullptr : std::make_unique<CRebarLabelPage>();
        CRebarLabelPage& target = rebar_ ? *rebar_ : *kept;
        if (!target.Load(ar, error)) {
            return false;
        }
        if (kept) {
            keptRebar_ = std::move(kept);
        }
    }
    if (draw_ && hasDraw == 1) {
        return draw_->Load(ar, error);
    }
    return true;
}

bool CDrawingParamSheetDlg::SaveTo(std::string_view name) const {
    return WriteParameterFile(name, [this](rt::ArchiveWriter& ar) { Store(ar); });
}

int CDrawingParamSheetDlg::LoadFrom(std::string_view name) {
    const int mode = mode_;
    const int read = LoadParameterFile(
        name,
        [mode](rt::ArchiveReader& ar, std::string& error) {
            return CDrawingParamSheetDlg(mode).Load(ar, error);
        },
        [this](rt::ArchiveReader& ar, std::string& error) { return Load(ar, error); });
    const CRebarLabelPage* rebar = rebar_ ? rebar_.get() : keptRebar_.get();
    if (rebar != nullptr)
        TellDefaulted(name, *rebar);
    return read;
}
