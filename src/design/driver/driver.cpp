// The design driver: source of results, the store's design values, parameters, materials, element
// result values, and the order of the design steps that follow.
#include "design/driver/driver.h"

#include "design/bars/midspanbars.h"
#include "design/bars/supportbars.h"
#include "design/beams/lengths.h"
#include "design/beams/linking.h"
#include "design/code/designvalues.h"
#include "design/driver/designlimits.h"
#include "design/driver/designparams.h"
#include "design/driver/driversteps.h"
#include "design/results/elementvalues.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "design/results/resultchecks.h"
#include "design/results/storereads.h"
#include "drawkit/dimvars.h"
#include "host/cfg.h"
#include "host/handovers.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "results/efdata.h"
#include "rt/filereport.h"
#include "rt/path.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "settings/entries.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using design::At;

constexpr int kModeDraw = 12;
constexpr int kModeReopen = 13;
constexpr int kModeParameters = 999;
constexpr int kFormulaTextBytes = 15; // one text of COMST_F
constexpr const char* kNoData = "没有数据文件，请先运行交互输入!";

bool g_refused = false;     // the last run stopped before designing
bool g_nothingTold = false; // the results' "nothing to design" said for this model

// ---- Messages ----

// A blocking host message: the text blank-padded to a field of fieldBytes, type 5.
void Blocking(const char* text, int fieldBytes) {
    std::string field(static_cast<std::size_t>(fieldBytes), ' ');
    rt::CopyPadded(field.data(), field.size(), text);
    int type = 5;
    cfgShowMessage(field.data(), fieldBytes, type);
}

// A design without its results: the program that runs the module is told, naming the file and
// the cause (the user has been told in the module's words before). Answers false.
bool Refused(const std::string& file, const char* why) {
    rt::ReportFile(rt::FileEvent::NO_RESULTS, rt::OsPath(file), why);
    return false;
}

// The same, naming the store.
bool NoResults(const char* why) {
    char name[80];
    GETEF_DATAFILENAME(name, static_cast<int>(sizeof name));
    return Refused(std::string(rt::Trimmed(std::string_view(name, sizeof name))), why);
}

// ---- Store access (the store is open; failures are quiet and end the reading) ----

void Scalar(const char* name, void* cell) {
    design::ReadStoreScalar(name, cell);
}
void Array(const char* name, void* data, int lead) {
    design::ReadStoreArray(name, data, lead);
}
void CloseStore() {
    design::CloseDesignStore(-1);
}

// True after a failed read: the user is told which, and the store is closed.
bool ReadFailed() {
    const char* failed = design::FailedStoreRead();
    if (failed == nullptr)
        return false;
    host::ShowMessage(design::StoreFailureText(failed));
    CloseStore();
    return true;
}

// ---- Source of results ----

// Chooses IRESULTSRC while it is 0. False when neither result file is there.
bool ChooseSource(int mode, bool& storeThere) {
    char name[80];
    rt::CopyPadded(name, sizeof name, "");
    const int count = 0;
    SETEF_DATAFILENAME(name, static_cast<int>(sizeof name), count);
    GETEF_DATAFILENAME(name, static_cast<int>(sizeof name));
    storeThere = rt::FileExists(rt::Trimmed(std::string_view(name, sizeof name)));
    if (CDIMVARS.IRESULTSRC != 0)
        return true;
    std::int32_t n = 0;
    // A count of 0 means no table; a negative one counts as a table (and no record is read).
    const bool table = design::ReadBeamTableCount(n) && n != 0;
    if (!storeThere && !table)
        return false;
    if (!storeThere) {
        CDIMVARS.IRESULTSRC = 2;
    } else if (!table || mode == kModeParameters) {
        CDIMVARS.IRESULTSRC = 1;
    } else {
        int choice = 1;
        RUNRESULTKINDDLG(choice);
        CDIMVARS.IRESULTSRC = choice;
    }
    return true;
}

// ---- Steps ----

// The column formulas of the results (their count, texts and the formula of each node), read
// with the design values and handed to the model's formula table once all are read.
std::int32_t g_nkcls = 0;
char g_formulaTexts[model::kMaxFormulas][kFormulaTextBytes];
std::int32_t g_nodeFormulas[design::kMaxNodes];

void ReadDesignValues(int& flangeBars) {
    Scalar("LGJJJ_", &CFBCTRL.LGJJJ_);
    Scalar("IYZJ_", &flangeBars);
    Array("GL", CFBSPAN.GL, 1);
    Array("XCYH", CFBSPAN.XCYH, 1);
    Array("YCYH", CFBSPAN.YCYH, 1);
    Array("K_30", CFBSPAN.K_30, 1);
    if (CFBCTRL.LGJJJ_ > 500 || CFBCTRL.LGJJJ_ < 50)
        CFBCTRL.LGJJJ_ = 200;
    g_nkcls = 0;
    CFBCTRL.FDBG_ = 1.0F;
    Scalar("GBXSL_", &CFBCTRL.GBXSL_);
    Scalar("SKDL_", &CFBCTRL.SKDL_);
    Scalar("ZKDL_", &CFBCTRL.ZKDL_);
    Scalar("KZDJ_", &CFBCTRL.KZDJ_);
    Scalar("IHZL_", &CFBCTRL.IHZL_);
    Scalar("JWQ_", &CFBCTRL.JWQ_);
    Scalar("DWS_", &CFBDESIGN.DWS_);
    Scalar("BLP_", &CFBDESIGN.BLP_);
    Scalar("BLL_", &CFBCTRL.BLL_);
    Scalar("BLC_", &CFBCTRL.BLC_);
    Scalar("NBZ_", &CFBDESIGN.NBZ_);
    Scalar("NZX_", &CFBCTRL.NZX_);
    Scalar("LJFF_", &CFBCTRL.LJFF_);
    Scalar("FDBG_", &CFBCTRL.FDBG_);
    Scalar("NKCLS_", &g_nkcls);
    Array("DBBG_10", CFBDESIGN.DBBG_10, 1);
    Array("TMS", CFBDESIGN.TMS, 1);
    Array("LTYPE", &CFBDESIGN.LTYPE[0][0], design::kMaxElements);
    Array("X123", CFBDESIGN.X123, 1);
    Array("NZ", &CFBDESIGN.NZ[0][0], design::kMaxColumnTypes);
    Array("LZ", &CFBDESIGN.LZ[0][0], design::kMaxNodes);
    if (g_nkcls > 0) {
        Array("COMST_F", g_formulaTexts, 1);
        Array("JCOM_S", g_nodeFormulas, 1);
    }
    Array("JXY", &CFBSPAN.JXY[0][0], design::kMaxNodes + 1);
}

// The store's column formulas replace the model's only when it has some: its texts (15
// characters, blank-padded to the formula's 32) and its formula numbers, which the store keeps per
// analysis node: each column of the model's list takes the number of its node (the table keeps
// one per column, as every reader of it takes it), within the table's room.
void TakeColumnFormulas() {
    if (g_nkcls <= 0)
        return;
    const int count = std::min<int>(g_nkcls, model::kMaxFormulas);
    for (int f = 0; f < count; ++f) {
        std::memset(CS_KCL_STEL.formulas[f], ' ', sizeof CS_KCL_STEL.formulas[f]);
        std::memcpy(CS_KCL_STEL.formulas[f], g_formulaTexts[f], kFormulaTextBytes);
    }
    CS_KCL_STEL.formulaCount = count;
    const int nodes = std::min<int>(CFBCTRL.NJJ_, design::kMaxNodes);
    const int columns =
        std::min({CPROJECT.columnCount, static_cast<std::int32_t>(model::kMaxColumns),
                  static_cast<std::int32_t>(model::kMaxFormulaColumns)});
    for (int c = 0; c < columns; ++c) {
        const int node = CPROJECT.columns[c][0];
        CS_KCL_STEL.columnFormula[c] = node >= 1 && node <= nodes ? g_nodeFormulas[node - 1] : 0;
    }
}

void Materials() {
    float ec = 0, fck = 0, fc = 0, fck2 = 0, fc2 = 0, ftk = 0, ft = 0;
    EFC(CFBCTRL.IR_, ec, fck, fc, fck2, fc2, ftk, ft);
    float fy = 0, fyk = 0, es = 0;
    EFG(CFBCTRL.IG0_, fy, fyk, es);
    CFBSPAN.FTK0 = ftk / 1000.0F;
    CFBSPAN.ES0 = es / 1000.0F;
}

void CountNodeElements() {
    for (int n = 1; n <= CFBCTRL.NJJ_; ++n) {
        int count = 0;
        for (int s = 1; s <= 6; ++s)
            count += At(CFBDESIGN.JBEM, n, s) != 0 ? 1 : 0;
        At(CFBDESIGN.NELNODE, n) = count;
    }
}

constexpr const char* kReadFailed =
    "a value could not be read from the analysis results (the message above names it)";

// Steps 9 to 11: the element values of the chosen source. False after a failed read or on a value
// that is not sound (told and reported, the store left open).
bool ElementValues(const design::BeamTable& table) {
    const int nb = CFBCTRL.NB_;
    const char* const unsound =
        "a value of the analysis results is not a finite number of a foundation's size (the "
        "message above names it)";
    if (CDIMVARS.IRESULTSRC == 2) {
        design::RebuildBeamGroups(nb);
    } else {
        Array("AG", &CFBDESIGN.AG[0][0], design::kMaxElements + 1);
        if (design::FailedStoreRead() != nullptr)
            return NoResults(kReadFailed);
        // The required areas of element e: AG(e, 1..22), a column apart.
        for (int e = 1; e <= nb; ++e) {
            float areas[22];
            for (int c = 1; c <= 22; ++c)
                areas[c - 1] = At(CFBDESIGN.AG, e, c);
            if (!design::ValuesSound("AG", e, areas, 22, 1))
                return NoResults(unsound);
        }
    }
    std::int32_t nhzs = 0;
    Scalar("NHZS_", &nhzs);
    for (int e = 1; e <= nb; ++e) {
        if (CDIMVARS.IRESULTSRC == 2) {
            design::ElementValuesFromTable(e, table);
        } else {
            design::ReadStoreRow("A_5", e, CFBDESIGN.A_5, 11);
            if (design::FailedStoreRead() != nullptr)
                return NoResults(kReadFailed);
            if (!design::ValuesSound("A_5", e, CFBDESIGN.A_5, 11 * nhzs, 11))
                return NoResults(unsound);
            design::ElementValuesFromBlock(e, nhzs);
        }
        design::ScaleAndRaiseEnds(e, CFBCTRL.FDBG_);
    }
    return design::FailedStoreRead() == nullptr || NoResults(kReadFailed);
}

// Step 15: each section to the first identical one before it, for sections with equal flanges.
void MapSections() {
    const int kbm = std::min(CFBCTRL.KBM_, design::kMaxSections);
    std::int32_t map[design::kMaxSections + 1] = {};
    for (int i = 1; i <= kbm; ++i) {
        map[i] = i;
        const auto bee = [](int s, int c) { return At(CFBSPAN.BEE, s, c); };
        if (bee(i, 4) != bee(i, 5))
            continue;
        for (int j = 1; j <= i; ++j) {
            if (bee(j, 5) == bee(i, 5) && bee(j, 4) == bee(i, 4) && bee(j, 1) == bee(i, 1) &&
                bee(j, 2) == bee(i, 2)) {
                map[i] = j;
                break;
            }
        }
    }
    // An overhanging element keeps the sign of its section number.
    for (int e = 1; e <= CFBCTRL.NB_; ++e) {
        std::int32_t& section = At(CFBSPAN.IBEM1, e, 4);
        const int s = section < 0 ? -section : section;
        if (s >= 1 && s <= kbm)
            section = section < 0 ? -map[s] : map[s];
    }
}

// Empties the records of designed bars, the beam lines and the continuous beams built on them.
void ForgetDesignedBars() {
    std::memset(&CFBGJ, 0, sizeof CFBGJ);
    std::memset(&CCFBSPAN, 0, sizeof CCFBSPAN);
    std::memset(CFBSECGJ.BEAMSEG, 0, sizeof CFBSECGJ.BEAMSEG);
    std::memset(CFBSECGJ.ASUP, 0, sizeof CFBSECGJ.ASUP);
}

void ClassifyElements() {
    const int m2 = CFBCTRL.M2_;
    for (int e = 1; e <= CFBCTRL.NB_; ++e) {
        At(CFBDESIGN.ELAXIS0, e) = At(CFBSPAN.IBEM1, e, 5);
        At(CFBDESIGN.ELCLASS, e) = m2 == 0 ? 0 : 1;
    }
}

void ClassifyByKind() {
    if (CFBCTRL.M2_ != 4 && CFBCTRL.M2_ <= 5)
        return;
    for (int e = 1; e <= CFBCTRL.NB_; ++e) {
        const int kind = At(CFBDESIGN.LTYPE, e, 2);
        std::int32_t& c = At(CFBDESIGN.ELCLASS, e);
        if (kind == 1)
            c = 0;
        else if (kind == 3)
            c = 2;
        else if (kind == 4)
            c = 3;
    }
}

void FillBeamLines() {
    auto& seg = CFBSECGJ.BEAMSEG;
    const int lines = CFBCTRL.NZX_ + CFBCTRL.NYH_;
    for (int k = 1; k <= lines; ++k)
        seg[0][k - 1] = 0;
    for (int e = 1; e <= CFBCTRL.NB_; ++e) {
        const int code = At(CFBSPAN.IBEM1, e, 5);
        int line = 0;
        if (code > 0 && code <= CFBCTRL.NZX_)
            line = code;
        else if (code < 0 && -code <= CFBCTRL.NYH_)
            line = CFBCTRL.NZX_ - code;
        if (line == 0)
            continue;
        const int n = ++seg[0][line - 1];
        seg[n][line - 1] = e;
    }
}

void CopySections() {
    const int kbm = std::min(CFBCTRL.KBM_, design::kMaxSections);
    for (int c = 1; c <= 8; ++c) {
        for (int i = 1; i <= kbm; ++i)
            At(CFBSECGJ.BEEC, i, c) = At(CFBSPAN.BEE, i, c);
    }
}

// ---- The run's stages ----

// Steps 1 to 3: the source of results chosen and the results read whole; false (told) when the
// design cannot have them.
bool ResultsAtHand(int mode, design::BeamTable& table) {
    bool storeThere = false;
    if (!ChooseSource(mode, storeThere)) {
        Blocking(kNoData, 32);
        NoResults("neither the analysis results nor the beam table \"BEAMEF.ZJ\" are there");
        return false;
    }
    if (!storeThere) {
        // The beam table holds results only; elements, nodes and sections come from the store.
        Blocking("只有 BEAMEF.ZJ,缺少分析结果文件 EF_DATA.ef,不能配筋!", 56);
        NoResults("the analysis results are missing");
        return false;
    }
    if (!design::ResultsReadWhole()) {
        // RD_EFDATA has told why; nothing is designed and nothing written back.
        NoResults("the analysis results could not be read whole (the messages above say why)");
        return false;
    }
    if (CDIMVARS.IRESULTSRC == 2) {
        std::string error;
        if (!design::ReadBeamTable(table, error)) {
            host::ShowMessage(rt::StrCat(error, ",不能配筋! \\"));
            return Refused(design::kBeamTableFile,
                           "the beam table could not be read whole (the message above says why)");
        }
    }
    return true;
}

// Steps 4 to 7: the store opened, its counts held to the tables' room and the design values read
// and checked against their ranges, the model, the support widths and the beam table; false
// (told and reported, the store closed) when one does not fit.
bool DesignValuesRead(int& flangeBars, const design::BeamTable& table) {
    CFBCTRL.NJJCOPY = CFBCTRL.NJJ_;
    CFBCTRL.RG1COPY = CFBCTRL.RG1_;
    design::OpenDesignStore();
    if (EFDataIndex.isOpen != 1) {
        results::SetQuietTransferFailures(false);
        return NoResults("the analysis results could not be opened (the message above says why)");
    }
    host::ShowPrompt("读取结构数据，请等待！！！\\");
    std::int32_t nhzs = 0;
    Scalar("NHZS_", &nhzs);
    if (ReadFailed())
        return NoResults(kReadFailed);
    if (!design::CountsFitTables(nhzs)) {
        CloseStore();
        return NoResults("a count of the analysis results does not fit the design's tables (the "
                         "message above names it)");
    }
    ReadDesignValues(flangeBars);
    if (ReadFailed())
        return NoResults(kReadFailed);
    if (!design::ResultIntegersInRange()) {
        CloseStore();
        return NoResults("an integer of the analysis results is out of its range (the message "
                         "above names it)");
    }
    if (!design::ResultsFitModel()) {
        CloseStore();
        return NoResults("the analysis results are not those of the model in \"zqdat.zq\" (the "
                         "message above names the first difference)");
    }
    if (!design::SupportFacesApart()) {
        CloseStore();
        return NoResults("a support is as wide as its element, so that its faces cross (the "
                         "message above names the element)");
    }
    if (CDIMVARS.IRESULTSRC == 2 && !design::BeamTableCovers(table)) {
        CloseStore();
        return Refused(design::kBeamTableFile, "the beam table holds no record for an element of "
                                               "the analysis (the message above names the first)");
    }
    TakeColumnFormulas();
    return true;
}

// Step 8: the design parameters of the dialog, for the modes that show it; cancel 1 when the
// user cancels it. False (told, the store closed) when they could not be written back into the
// store: a design whose parameters the store does not keep is not made.
bool AskParameters(int mode, int& flangeBars, int& cancel) {
    int unused = 0;
    int switchValue = 1;
    std::int32_t* sw = CFBCTRL.LABELSW;
    if (mode == kModeDraw || mode == kModeReopen || mode == kModeParameters) {
        int m = mode;
        LCSXG(CFBCTRL.LGJJJ_, flangeBars, unused, switchValue, CFBCTRL.GBXSL_, CFBCTRL.FDBG_,
              CFBCTRL.SKDL_, CFBCTRL.ZKDL_, sw[2], sw[3], sw[4], sw[5], cancel, sw[6],
              CFBCTRL.ITORSIDE, m);
    }
    CFBDESIGN.FDISTDIA = std::clamp(flangeBars / 1000, 6, 36);
    CFBDESIGN.FDISTSPC = std::clamp(flangeBars % 1000, 50, 300);
    if (results::FirstTransferFailure().empty())
        return true;
    host::ShowMessage("EF_DATA.ef 不能写入,配筋参数 LGJJJ_、IYZJ_ 不能写回,不能配筋! \\");
    CloseStore();
    return NoResults("the design parameters could not be written back into the analysis results "
                     "(the file cannot be written)");
}

// Steps 9 to 13: materials, the element values and the merge of the beams; false (told, the store
// closed) when a value is refused or there is nothing to design.
bool ElementsMerged(const design::BeamTable& table) {
    Materials();
    CountNodeElements();
    if (!ElementValues(table)) {
        if (!ReadFailed())
            CloseStore();
        return false;
    }
    BEAMLINK();
    host::ShowPrompt("梁段合并，请等待！！！\\");
    ClassifyElements();
    if (CFBCTRL.MWT_ == 0) {
        // Nothing to design: the bars of an earlier design (another model's, or this one's before
        // its results changed) must reach no plan, sheet, editor or store of this one.
        CloseStore();
        ForgetDesignedBars();
        if (!g_nothingTold)
            host::ShowMessage("EF_DATA.ef 中没有要配筋的基础梁(MWT_=0),不能配筋! \\");
        g_nothingTold = true;
        return false;
    }
    return true;
}

// Step 14: the elements' offsets from their axis lines; false (told, the store closed) when they
// cannot be read or one is out of range.
bool OffsetsRead() {
    Array("LWT", CFBDESIGN.LWT, 1);
    if (ReadFailed())
        return NoResults(kReadFailed);
    if (!design::ElementOffsetsInRange()) {
        CloseStore();
        return NoResults("an offset of the analysis results is out of its range (the message "
                         "above names it)");
    }
    return true;
}

// Steps 15 onwards: the beams linked and, unless the parameters were cancelled, their bars
// designed; the store closed.
void DesignBeams(int mode, int cancel) {
    ClassifyByKind();
    if (CFBCTRL.M2_ > 0)
        MapSections();
    // A run that designs the bars gives its warnings afresh, the side bars' among them.
    const bool designed = !(mode == kModeParameters && cancel == 1);
    if (designed)
        design::ClearWarnings();
    DYAOJIN(CFBCTRL.NB_, CFBCTRL.ITORSIDE);
    FillBeamLines();
    design::CorrectElementLengths();
    const std::vector<int> refused = design::RefuseShortElements();
    design::CopyForLinking();
    XLG();
    CopySections();

    if (!designed) {
        host::ShowPrompt("取消基础梁配筋参数修改！！！");
    } else {
        if (CFBCTRL.M2_ == 0 || CFBCTRL.M2_ == 4 || CFBCTRL.M2_ > 6)
            YYPJ();
        host::ShowPrompt("梁配筋，请等待！！！\\");
        BELJ();
        BEUJ();
        design::ClearBeamBars(refused);
    }
    LPFDD();
    if (designed)
        design::ReportDesignLimits();
    SETFBPFSTYLE(CFBCTRL.IG0_, CFBCTRL.IG1_, CFBCTRL.IG2_, CFBCTRL.IR_, CFBCTRL.LGJJJ_,
                 CFBDESIGN.FDISTDIA, CFBDESIGN.FDISTSPC);
    CloseStore();
}

} // namespace

namespace design {
bool LastDesignRefused() {
    return g_refused;
}
void ForgetLastDesign() {
    g_refused = false;
    g_nothingTold = false;
    ForgetCapacityRefusal();
}
} // namespace design

extern "C" void KUB_MYMAIN(const int& mode, int& cancel) {
    cancel = 0;
    g_refused = true; // until the run reaches the design
    CFBCTRL.IDESMODE = mode;
    design::SetLabelSwitchDefaults();

    design::BeamTable table;
    int flangeBars = 0;
    if (!ResultsAtHand(mode, table) || !DesignValuesRead(flangeBars, table)) {
        cancel = 1;
        return;
    }
    if (!AskParameters(mode, flangeBars, cancel) || !ElementsMerged(table)) {
        cancel = 1;
        return;
    }
    g_refused = false;
    g_nothingTold = false;
    if (!OffsetsRead()) {
        g_refused = true;
        cancel = 1;
        return;
    }
    DesignBeams(mode, cancel);
}
