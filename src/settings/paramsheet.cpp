// The parameter sheet and its pages: data exchange, page rules, file blocks and the sheet's file.
#include "settings/paramsheet.h"

#include "resources/dialogs.h"

#include "rt/strcat.h"

namespace {

// A block whose version this program does not know cannot be read field by field: its layout
// is unknown, and everything after it in the file with it.
bool KnownVersion(std::int32_t version, std::int32_t current) {
    return version >= 1 && version <= current;
}

std::string UnknownVersion(std::string_view block, std::int32_t version) {
    return rt::StrCat("unknown version ", version, " of the ", block);
}

} // namespace

// ---- Drawing page ----

CDrawParamPage::CDrawParamPage() : CPropertyPage(res::DialogTemplateOf(res::IDD_DRAWPARAM)) {}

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
    if (!ar.GetI32(version, "the version of the drawing page")) {
        error = ar.Error();
        return false;
    }
    if (!KnownVersion(version, kVersion)) {
        error = UnknownVersion("drawing page", version);
        return false;
    }
    int* const fields[] = {&columns,       &columnFill, &pileCaps, &footings,
                           &elasticBeams,  &tieBeams,   &piles,    &raft,
                           &stripFootings, &walls,      &raftFill, &beamStyle};
    bool ok = true;
    for (int* f : fields) {
        ok = ok && ar.GetI32(*f, "the switches of the drawing page");
    }
    if (version > 12) {
        ok = ok && ar.GetF32(planScale, "the plan scale");
    }
    if (version >= 14) {
        ok = ok && ar.GetI32(postCastStrips, "the post-cast strip switch");
    }
    if (!ok) {
        error = ar.Error();
    }
    return ok;
}

bool CDrawParamPage::SaveFile() const {
    return WriteParameterFile(".//fbeam1.par", [this](rt::ArchiveWriter& ar) { Store(ar); });
}

int CDrawParamPage::LoadFile() {
    std::string bytes;
    if (!ReadParameterFile(".//fbeam1.par", bytes)) {
        return 0;
    }
    rt::ArchiveReader ar(bytes);
    std::string error;
    if (!Load(ar, error)) {
        ReportIncompleteFile(".//fbeam1.par", error);
        return 0;
    }
    return 1;
}

void CDrawParamPage::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_Check(dx, 1002, columns);
    ui::DDX_Check(dx, 1003, columnFill);
    ui::DDX_Check(dx, 1004, pileCaps);
    ui::DDX_Check(dx, 1005, footings);
    ui::DDX_Check(dx, 1006, elasticBeams);
    ui::DDX_Check(dx, 1007, tieBeams);
    ui::DDX_Check(dx, 1008, piles);
    ui::DDX_Check(dx, 1009, raft);
    ui::DDX_Check(dx, 1012, stripFootings);
    ui::DDX_Check(dx, 1013, walls);
    ui::DDX_Check(dx, 1010, raftFill);
    ui::DDX_CBIndex(dx, 1011, beamStyle);
    ui::DDX_Text(dx, 1284, precastGap);
    ui::DDX_Text(dx, 1276, planScale);
    ui::DDX_Check(dx, 2001, postCastStrips);
}

void CDrawParamPage::ApplyColumnRule() {
    ui::CControl* column = GetDlgItem(1002);
    ui::CControl* fill = GetDlgItem(1003);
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
    if (id == 1002) {
        ApplyColumnRule();
    }
    UpdateData(true);
}

// ---- Rebar-annotation page ----

CRebarLabelPage::CRebarLabelPage() : CPropertyPage(res::DialogTemplateOf(res::IDD_REBARLABEL)) {}

void CRebarLabelPage::Store(rt::ArchiveWriter& ar) const {
    ar.PutI32(kVersion);
    ar.PutF32(stirrupSpacing);
    ar.PutF32(flangeBarDiameter);
    ar.PutF32(flangeBarSpacing);
    ar.PutI32(sectionWithFlange);
    ar.PutI32(tieDiameterIndex);
    ar.PutF32(stirrupFactor);
    ar.PutF32(midSpanFactor);
    ar.PutF32(supportFactor);
    ar.PutF32(mergeFactor);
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
    if (!ar.GetI32(version, "the version of the rebar page")) {
        error = ar.Error();
        return false;
    }
    if (!KnownVersion(version, kVersion)) {
        error = UnknownVersion("rebar page", version);
        return false;
    }
    // Each read leaves its member alone once the reader has failed.
    ar.GetF32(stirrupSpacing, "the stirrup spacing");
    ar.GetF32(flangeBarDiameter, "the flange bar diameter");
    ar.GetF32(flangeBarSpacing, "the flange bar spacing");
    ar.GetI32(sectionWithFlange, "the section size switch");
    ar.GetI32(tieDiameterIndex, "the tie bar diameter");
    ar.GetF32(stirrupFactor, "the stirrup factor");
    ar.GetF32(midSpanFactor, "the mid-span bar factor");
    ar.GetF32(supportFactor, "the support bar factor");
    ar.GetF32(mergeFactor, "the merge factor");
    ar.GetI32(spacingSign, "the spacing sign");
    ar.GetI32(nameWithDash, "the name switches");
    ar.GetI32(nameWithSpanCount, "the name switches");
    ar.GetI32(onlyMidSpanBars, "the name switches");
    ar.GetString(beamName, "the beam name");
    ar.GetI32(autoByCrackWidth, "the crack width switch");
    ar.GetF32(crackWidth, "the allowed crack width");
    if (version >= 17) {
        ar.GetI32(torsionToSideBars, "the torsion switch");
    }
    if (!ar.Ok()) {
        error = ar.Error();
    }
    return ar.Ok();
}

bool CRebarLabelPage::SaveFile() const {
    return WriteParameterFile(".//fbeam.par", [this](rt::ArchiveWriter& ar) { Store(ar); });
}

int CRebarLabelPage::LoadFile() {
    std::string bytes;
    if (!ReadParameterFile(".//fbeam.par", bytes)) {
        return 0;
    }
    rt::ArchiveReader ar(bytes);
    std::string error;
    if (!Load(ar, error)) {
        ReportIncompleteFile(".//fbeam.par", error);
        return 0;
    }
    return 1;
}

void CRebarLabelPage::DoDataExchange(ui::CDataExchange& dx) {
    ui::DDX_Text(dx, 1008, stirrupSpacing);
    ui::DDX_Text(dx, 1009, flangeBarDiameter);
    ui::DDX_Text(dx, 1010, flangeBarSpacing);
    ui::DDX_Check(dx, 1012, sectionWithFlange);
    ui::DDX_CBIndex(dx, 1011, tieDiameterIndex);
    ui::DDX_Text(dx, 1016, stirrupFactor);
    ui::DDX_Text(dx, 1014, midSpanFactor);
    ui::DDX_Text(dx, 1015, supportFactor);
    ui::DDX_Text(dx, 1013, mergeFactor);
    ui::DDX_Radio(dx, 1017, spacingSign);
    ui::DDX_Check(dx, 1019, nameWithDash);
    ui::DDX_Check(dx, 1020, nameWithSpanCount);
    ui::DDX_Check(dx, 1021, onlyMidSpanBars);
    ui::DDX_Text(dx, 1022, beamName);
    ui::DDX_Check(dx, 1043, autoByCrackWidth);
    ui::DDX_Text(dx, 1045, crackWidth);
    ui::DDV_MinMaxFloat(dx, crackWidth, 0.0F, 1.0F);
    ui::DDX_Check(dx, 1047, torsionToSideBars);
}

void CRebarLabelPage::ApplyCrackWidthRule() {
    const bool on = GetDlgItem(1043)->GetCheck() == 1;
    for (int id : {1044, 1045, 1046}) {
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
    case 1017:
        spacingSign = 0;
        break;
    case 1018:
        spacingSign = 1;
        break;
    case 1043:
        ApplyCrackWidthRule();
        UpdateData(true);
        break;
    default:
        UpdateData(true);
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
    EndDialog(ui::IDOK);
}

void CDrawingParamSheetDlg::Store(rt::ArchiveWriter& ar) const {
    ar.PutI32(rebar_ ? 1 : 0);
    ar.PutI32(draw_ ? 1 : 0);
    if (rebar_) {
        rebar_->Store(ar);
    }
    if (draw_) {
        draw_->Store(ar);
    }
}

bool CDrawingParamSheetDlg::Load(rt::ArchiveReader& ar, std::string& error) {
    std::int32_t hasRebar = 0;
    std::int32_t hasDraw = 0;
    if (!ar.GetI32(hasRebar, "the page flags") || !ar.GetI32(hasDraw, "the page flags")) {
        error = ar.Error();
        return false;
    }
    if (hasRebar == 1) {
        // A sheet without the rebar page still has to read past its block.
        CRebarLabelPage discarded;
        CRebarLabelPage& target = rebar_ ? *rebar_ : discarded;
        if (!target.Load(ar, error)) {
            return false;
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
    std::string bytes;
    if (!ReadParameterFile(name, bytes)) {
        return 0;
    }
    rt::ArchiveReader ar(bytes);
    std::string error;
    if (!Load(ar, error)) {
        ReportIncompleteFile(name, error);
        return 0;
    }
    return 1;
}
