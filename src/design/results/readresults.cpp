// RD_EFDATA: the analysis results read by name from the keyed result store into the design
// records, after the store's counts have been checked against the records' room.
#include "design/results/readresults.h"

#include "design/results/records.h"
#include "design/results/resultchecks.h"
#include "design/results/storereads.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "results/catalogue.h"
#include "results/efdata.h"
#include "rt/numbers.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "zqmain/records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace {

using design::At;

// ---- Store access ----

// Whether the last read took the whole store (the design runs only then), and whether it refused
// a count over the room of the records.
bool g_readWhole = false;
bool g_overCapacity = false;
// The message of the last count over capacity told since the model was read.
std::string g_capacityTold;

void ReadScalar(const char* name, void* cell) {
    design::ReadStoreScalar(name, cell);
}

void ReadArray(const char* name, void* data, int lead) {
    design::ReadStoreArray(name, data, lead);
}

void CloseStore() {
    design::CloseDesignStore(0);
}

// The value of scalar `n` in the open store's index.
std::int32_t IndexScalar(int n) {
    return EFDataIndex.scalars[n - 1];
}

// ---- Capacities ----

// A count of the store that sizes the arrays read into a record, with the room the record has
// for them and the record's copy of the count.
struct Room {
    int scalar;
    const char* name;
    const char* what;
    int limit;
    bool slabOnly; // read only for analyses of kind M2_ > 0
    std::int32_t* count;
};

// Element, node, section and beam-group lists are the tightest rooms: "GL", "NGC", "LWT" and
// "LTYPE" hold 3500 elements; "JBEM" and "LZ" 6000 nodes; the section table 200 sections with
// the kept column of "BBE"; "IGROP" and "ZFSU" 1100 groups.
const Room* Rooms(int& n) {
    static std::int32_t noCopy = 0; // the table below holds its address
    static const Room rooms[] = {
        {results::S_NB, "NB_", "分析单元数 ", design::kMaxElements, false, &CFBCTRL.NB_},
        {results::S_NJJ, "NJJ_", "分析节点数 ", design::kMaxNodes, false, &CFBCTRL.NJJ_},
        {results::S_KBM, "KBM_", "截面数 ", design::kMaxSections - 1, false, &CFBCTRL.KBM_},
        {results::S_IZH, "IZH_", "梁组数 ", design::kMaxBeamGroups, false, &CFBSPAN.IZH_},
        {results::S_NYH, "NYH_", "弧形轴线数 ", design::kMaxBeamGroups, false, &CFBCTRL.NYH_},
        {results::S_NBZ, "NBZ_", "柱类型数 ", design::kMaxColumnTypes, false, &CFBDESIGN.NBZ_},
        {results::S_NBJ, "NBJ_", "边界点数 ", design::kMaxOutlinePoints, false, &CSLABGJ.NBJ_},
        {results::S_NJH, "NJH_", "洞口点数 ", design::kMaxHolePoints, false, &noCopy},
        {results::S_NBL1, "NBL1_", "连接单元数 ", design::kMaxJointElements, false, &CFBCTRL.NBL1_},
        {results::S_NBO, "NBO_", "板带数 ", design::kMaxSlabBands, true, &CFBCTRL.NBO_},
        {results::S_NUG, "NUG_", "配筋行数 ", design::kMaxBarRows, true, &CFBCTRL.NUG_},
    };
    n = static_cast<int>(std::size(rooms));
    return rooms;
}

constexpr int kScalarM2 = 19;
const char* const kRefused = ",不能读入分析结果! \\";

// Checks every count of the open store that sizes a read against the records' room, before
// anything is read; tells the user of the first one that does not fit.
bool CountsFit() {
    std::int32_t m2 = IndexScalar(kScalarM2);
    if (m2 == results::kNotFound)
        m2 = CFBCTRL.M2_;
    int n = 0;
    const Room* rooms = Rooms(n);
    for (int i = 0; i < n; ++i) {
        const Room& room = rooms[i];
        if (room.slabOnly && m2 <= 0)
            continue;
        const std::int32_t value = IndexScalar(room.scalar);
        // A count the store lacks reads as not found and leaves the records empty.
        if (value == results::kNotFound)
            continue;
        if (value > room.limit) {
            g_overCapacity = true;
            std::string message =
                rt::StrCat(room.what, room.name, "=", value, " 超过容量 ", room.limit, kRefused);
            if (message != g_capacityTold) {
                host::ShowMessage(message);
                g_capacityTold = std::move(message);
            }
            return false;
        }
        if (value < 0) {
            host::ShowMessage(rt::StrCat(room.what, room.name, "=", value, " 小于 0", kRefused));
            return false;
        }
    }
    if (m2 > 0) {
        // The slab outline is closed by repeating its first point after the last one.
        std::int32_t nbj10[10] = {};
        ReadArray("NBJ_10", nbj10, 1);
        if (nbj10[0] < 0 || nbj10[0] > design::kMaxOutlinePoints) {
            host::ShowMessage(rt::StrCat("板边界点数 NBJ_10(1)=", nbj10[0], " 超出 0..",
                                         design::kMaxOutlinePoints, kRefused));
            return false;
        }
    }
    return true;
}

// After a refusal the records hold no analysis: every count that sizes them is 0.
void ClearCounts() {
    int n = 0;
    const Room* rooms = Rooms(n);
    for (int i = 0; i < n; ++i)
        *rooms[i].count = 0;
}

// A count of the records, kept within the room of the lists it counts.
int Within(std::int32_t count, int room) {
    return count < 0 ? 0 : (count > room ? room : count);
}

// ---- The reading steps ----

void ReadSectionTable() {
    // Column 8 of the table keeps column 6 of "BBE"; columns 1 to 7 come from "BEE".
    float kept[200];
    ReadArray("BBE", &CFBSPAN.BEE[0][0], design::kMaxSections);
    for (int i = 1; i <= 200; ++i)
        kept[i - 1] = At(CFBSPAN.BEE, i, 6);
    ReadArray("BEE", &CFBSPAN.BEE[0][0], design::kMaxSections);
    for (int i = 1; i <= 200; ++i)
        At(CFBSPAN.BEE, i, 8) = kept[i - 1];
}

void ReadSlabBands() {
    std::int32_t nbj1 = 0;
    ReadScalar("NUG_", &CFBCTRL.NUG_);
    ReadScalar("NBO_", &CFBCTRL.NBO_);
    ReadScalar("NBL_", &CFBCTRL.NBL_);
    ReadScalar("NBJ_", &CSLABGJ.NBJ_);
    ReadScalar("NUG1_", &CSLABGJ.NUG1_);
    ReadScalar("NBJ1_", &nbj1);
    ReadArray("IBLK", &CSLABGJ.IBLK[0][0], design::kMaxSlabBands);
    ReadArray("IBLX", &CSLABGJ.IBLX[0][0], design::kMaxSlabBands);
    ReadArray("IBLY", &CSLABGJ.IBLY[0][0], design::kMaxSlabBands);
    ReadArray("TEX_25", &CSLABGJ.TEX_25[0][0], design::kMaxSlabBandRows);
    ReadArray("NGC", CFBDESIGN.NGC, 1);
    ReadArray("JGJ", &CFBSECGJ.JGJ[0][0], design::kMaxBarRows);
    ReadArray("JBZ", &CSLABGJ.JBZ[0][0], design::kMaxSlabBandRows);
    // Both conditions may hold; the second read gives the same values.
    if (CFBCTRL.LZT_ == 1)
        ReadArray("TEY_25", &CFBDESIGN.TEY_25[0][0], design::kMaxSlabBandRows);
    if (CFBCTRL.M2_ == 1 || CFBCTRL.KBM_ > 5)
        ReadArray("TEY_25", &CFBDESIGN.TEY_25[0][0], design::kMaxSlabBandRows);

    const int m = Within(At(CSLABGJ.NBJ_10, 1), design::kMaxOutlinePoints);
    for (int i = 1; i <= m; ++i) {
        At(CSLABGJ.XOUTLINE, i) = At(CSLABGJ.XIB_10, i, 1);
        At(CSLABGJ.YOUTLINE, i) = At(CSLABGJ.YIB_10, i, 1);
    }
    At(CSLABGJ.XOUTLINE, m + 1) = At(CSLABGJ.XOUTLINE, 1);
    At(CSLABGJ.YOUTLINE, m + 1) = At(CSLABGJ.YOUTLINE, 1);
}

// The run's controls: counts, grades, switches.
void ReadControls() {
    // A count the store lacks means no elements, nodes or sections: the conversions below must not
    // run over lists that this read did not fill (they would be scaled a second time).
    CFBCTRL.KBM_ = 0;
    CFBCTRL.NB_ = 0;
    CFBCTRL.NJJ_ = 0;
    ReadScalar("M2_", &CFBCTRL.M2_);
    ReadScalar("KBM_", &CFBCTRL.KBM_);
    ReadScalar("NB_", &CFBCTRL.NB_);
    ReadScalar("Njj_", &CFBCTRL.NJJ_);
    ReadScalar("FM_", &CFBCTRL.FM_);
    ReadScalar("RG_", &CFBCTRL.RG_);
    ReadScalar("RG1_", &CFBCTRL.RG1_);
    ReadScalar("RG2_", &CFBCTRL.RG2_);
    ReadScalar("IR_", &CFBCTRL.IR_);
    ReadScalar("IG0_", &CFBCTRL.IG0_);
    ReadScalar("IG1_", &CFBCTRL.IG1_);
    ReadScalar("IG2_", &CFBCTRL.IG2_);
    ReadScalar("MWT_", &CFBCTRL.MWT_);
    ReadScalar("MZJ_", &CFBCTRL.MZJ_);
    ReadScalar("LDH_", &CSLABGJ.LDH_);
    ReadScalar("LZT_", &CFBCTRL.LZT_);
    ReadScalar("NGB_", &CFBCTRL.NGB_);
    ReadScalar("NYH_", &CFBCTRL.NYH_);
    ReadScalar("IZH_", &CFBSPAN.IZH_);
    ReadScalar("BZPJMS_", &CFBCTRL.BZPJMS_);
}

// The slab's records: its regions, holes and bands, their outlines and the element types.
void ReadSlabRecords() {
    std::int32_t njan = 0;
    ReadArray("IDXS", CSLABGJ.IDXS, 1);
    ReadScalar("NJAN_", &njan);
    ReadScalar("NSLAB_", &CSLABGJ.NSLAB_);
    ReadArray("NBJ_10", CSLABGJ.NBJ_10, 1);
    ReadArray("NJH_10", CSLABGJ.NJH_10, 1);
    ReadArray("IBHD", CSLABGJ.IBHD, 1);
    ReadArray("IBJHD", CSLABGJ.IBJHD, 1);
    ReadArray("XIB_10", &CSLABGJ.XIB_10[0][0], design::kMaxOutlinePoints);
    ReadArray("YIB_10", &CSLABGJ.YIB_10[0][0], design::kMaxOutlinePoints);
    ReadArray("XJH_10", &CSLABGJ.XJH_10[0][0], design::kMaxHolePoints);
    ReadArray("YJH_10", &CSLABGJ.YJH_10[0][0], design::kMaxHolePoints);
    ReadArray("LTYPE", &CSLABGJ.LTYPE[0][0], design::kMaxElements);
    ReadArray("IBEM_JH", &CSLABGJ.IBEM_JH[0][0], design::kMaxJointElements);
    ReadArray("LWT", CFBDESIGN.LWT, 1);
}

void ReadAll() {
    ReadControls();

    ReadSectionTable();

    ReadArray("IBEM1", &CFBSPAN.IBEM1[0][0], design::kMaxElements + 1);
    ReadArray("GL", CFBSPAN.GL, 1);
    ReadArray("JBEM", &CFBDESIGN.JBEM[0][0], design::kMaxNodes);
    ReadArray("XCYH", CSLABGJ.XCYH, 1);
    ReadArray("YCYH", CSLABGJ.YCYH, 1);

    if (CFBCTRL.M2_ == 2 || CFBCTRL.M2_ == 3) {
        CFBSPAN.IGROJ_ = 1; // these analyses store no beam groups
    } else {
        ReadScalar("IGROJ_", &CFBSPAN.IGROJ_);
        ReadArray("IGROP", &CFBSPAN.IGROP[0][0], design::kMaxBeamGroups);
        ReadArray("ZFSU", CFBSPAN.ZFSU, 1);
    }

    ReadArray("JXY", &CFBSPAN.JXY[0][0], design::kMaxNodes + 1);

    float area = 0.0F;
    CFBCTRL.NBL1_ = 0;
    CFBCTRL.GBXS_ = 1.0F;
    ReadScalar("GBXS_", &CFBCTRL.GBXS_);
    ReadScalar("GLX_", &CFBCTRL.GLX_);
    ReadScalar("ZKD_", &CFBCTRL.ZKD_);
    ReadScalar("SKD_", &CFBCTRL.SKD_);
    ReadScalar("NBL_", &CFBCTRL.NBL_);
    ReadScalar("NBL1_", &CFBCTRL.NBL1_);
    ReadScalar("AREA_", &area);
    CSLABGJ.IAREA = rt::Nint(area);

    ReadSlabRecords();

    if (CFBCTRL.M2_ > 0)
        ReadSlabBands();
    // No slab-bar row carries its label on the plan yet.
    std::fill(std::begin(CFBSECGJ.JGJLABEL), std::end(CFBSECGJ.JGJLABEL), 0);

    for (int i = 1; i <= Within(CFBCTRL.NBO_, design::kMaxSlabBands); ++i) {
        At(CSLABGJ.TEX_25, i, 3) = 0;
        At(CSLABGJ.TEX_25, i, 4) = 0;
        At(CFBDESIGN.TEY_25, i, 3) = 0;
        At(CFBDESIGN.TEY_25, i, 4) = 0;
    }

    // The later names hold the values the design uses.
    ReadScalar("GBXSL_", &CFBCTRL.GBXS_);
    ReadScalar("ZKDL_", &CFBCTRL.ZKD_);
    ReadScalar("SKDL_", &CFBCTRL.SKD_);
    ReadScalar("KZDJ_", &CFBCTRL.KZDJ_);
    ReadScalar("IHZL_", &CFBCTRL.IHZL_);
    ReadScalar("JWQ_", &CFBCTRL.JWQ_);
    ReadScalar("DWS_", &CPAPERPARA.paperNumber);
    ReadScalar("BLL_", &CFBCTRL.BLL_);
    ReadScalar("BLC_", &CFBCTRL.BLC_);
    ReadScalar("NBZ_", &CFBDESIGN.NBZ_);
    ReadScalar("NZX_", &CFBCTRL.NZX_);
    ReadScalar("LJFF_", &CFBCTRL.LJFF_);
    ReadArray("DBBG_10", CSLABGJ.DBBG_10, 1);
    ReadArray("NZ", &CFBDESIGN.NZ[0][0], design::kMaxColumnTypes);
    ReadArray("LZ", &CFBDESIGN.LZ[0][0], design::kMaxNodes);
}

// Section numbers above 1000 mark a variant of section n - 1000; the design wants n.
// Lengths and section sizes arrive in metres and are kept as whole millimetres.
void ConvertElementsAndSections() {
    const int nb = Within(CFBCTRL.NB_, design::kMaxElements);
    for (int e = 1; e <= nb; ++e) {
        std::int32_t& section = At(CFBSPAN.IBEM1, e, 4);
        if (section > 1000)
            section -= 1000;
    }
    for (int e = 1; e <= nb; ++e) {
        float& length = At(CFBSPAN.GL, e);
        length = rt::Anint(length * 1000.0F);
    }
    const int kbm = Within(CFBCTRL.KBM_, design::kMaxSections);
    for (int j = 1; j <= 5; ++j) {
        for (int i = 1; i <= kbm; ++i) {
            float& size = At(CFBSPAN.BEE, i, j);
            size = rt::Anint(size * 1000.0F);
        }
    }
}

} // namespace

namespace design {

bool ResultsReadWhole() {
    return g_readWhole;
}

bool ResultsOverCapacity() {
    return g_overCapacity;
}

void ForgetCapacityRefusal() {
    g_overCapacity = false;
    g_capacityTold.clear();
}

} // namespace design

extern "C" int RD_EFDATA() {
    g_readWhole = false;
    g_overCapacity = false;
    CFBCTRL.NBO_ = 0;
    CFBSPAN.IZH_ = 0;
    CFBCTRL.BZPJMS_ = 0;
    design::OpenDesignStore();
    // Without an open store every read would only repeat the store's message.
    if (EFDataIndex.isOpen != 1) {
        results::SetQuietTransferFailures(false);
        return 1;
    }
    if (!CountsFit()) {
        ClearCounts();
        CloseStore();
        return 1;
    }
    ReadAll();
    if (const char* failed = design::FailedStoreRead(); failed != nullptr) {
        // The records hold part of a store: none of it may be designed on.
        host::ShowMessage(design::StoreFailureText(failed));
        ClearCounts();
        CloseStore();
        return 1;
    }
    if (!design::SectionsPhysical() || !design::ElementLengthsPhysical()) {
        ClearCounts();
        CloseStore();
        return 1;
    }
    ConvertElementsAndSections();
    CloseStore();
    g_readWhole = true;
    return 0;
}
