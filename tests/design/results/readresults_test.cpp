// Reading the analysis results into the design records: every value lands where the design looks
// for it, converted as the design needs; the conditional reads; counts beyond the records' room
// are refused before anything is read.
#include "design/results/readresults.h"
#include "design/results/records.h"

#include "prompttexts.h"
#include "results/efdata.h"
#include "resultsdesc.h"
#include "resultsfixture.h"
#include "rt/units.h"
#include "storereset.h"
#include "tempfolder.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using designtest::FloatAt;
using designtest::FloatRows;
using designtest::IntAt;
using designtest::IntRows;
using nlohmann::json;

// Fixture for the store reader. Each test writes a store from a JSON description, calls RD_EFDATA
// and then looks at the global design records. Because those records are global, tests that prove
// something was left alone plant a recognisable value first and look for it afterwards.
class ReadResultsTest : public ResultStoreTest {
protected:
    static void Write(const json& description) { fixtures::WriteResults(description, "."); }

    std::vector<std::string> Prompts() const { return designtest::PromptTexts(log_); }

    // RD_EFDATA takes no path and Write targets ".", so both depend on the current folder.
    // Entering a temporary folder for the whole life of the fixture makes them meet on the same
    // store and keeps tests from seeing each other's files.
    TempFolder folder_{TempFolder::Cwd::ENTER};
};

// ---- A full description ----

// Counts of the full description.
constexpr int NB = 3, NJJ = 4, KBM = 2, IZH = 2, NYH = 2, NBZ = 1, NBJ = 3, NJH = 2, NBL1 = 2,
              NBO = 2, NUG = 2;

// Scalars of a store of kind 1 (M2_ = 1). The fractions are exact in binary, so the float
// comparisons can demand equality. GBXS_/GBXSL_, ZKD_/ZKDL_ and SKD_/SKDL_ hold different values
// on purpose: the result then tells which name of the pair was used.
json FullScalars() {
    return {{"M2_", 1},     {"KBM_", KBM}, {"NB_", NB},       {"NJJ_", NJJ},   {"NP_", 0},
            {"FM_", 1.5},   {"RG_", 2.5},  {"RG1_", 3.5},     {"RG2_", 4.5},   {"IR_", 30},
            {"IG0_", 2},    {"IG1_", 3},   {"IG2_", 1},       {"MWT_", 1},     {"MZJ_", 5},
            {"LDH_", 7},    {"LZT_", 1},   {"NGB_", 8},       {"NYH_", NYH},   {"IZH_", IZH},
            {"BZPJMS_", 9}, {"IGROJ_", 4}, {"GBXS_", 1.125},  {"GLX_", 5.5},   {"ZKD_", 6.5},
            {"SKD_", 8.5},  {"NBL_", 11},  {"NBL1_", NBL1},   {"AREA_", 12.5}, {"NJAN_", 0},
            {"NSLAB_", 12}, {"NBJ_", NBJ}, {"NJH_", NJH},     {"NUG_", NUG},   {"NBO_", NBO},
            {"NUG1_", 13},  {"NBJ1_", 0},  {"GBXSL_", 1.375}, {"ZKDL_", 7.5},  {"SKDL_", 9.5},
            {"KZDJ_", 14},  {"IHZL_", 15}, {"JWQ_", 1},       {"DWS_", 100.0}, {"BLL_", 0.25},
            {"BLC_", 0.75}, {"NBZ_", NBZ}, {"NZX_", 16},      {"LJFF_", 17}};
}

// An array of the description and where the design finds it: entry (i, j) at
// base[(i - 1) + (j - 1) * lead], as the store's value IntAt/FloatAt(k, i, j).
struct Placed {
    const char* name;
    // Number of the array in the generated pattern. IntAt and FloatAt derive the expected value
    // from it together with i and j, so the number used to write the description must be the one
    // used to check it.
    int k;
    bool isFloat;
    int rows;
    int columns;
    void* base;
    // Distance between neighbouring columns, counted in elements rather than bytes. It is the row
    // room of the record, not the number of rows in use: JBEM has 4 rows here but a lead of 6000,
    // so JBEM(2, 3) lies at 1 + 2 * 6000 = 12001.
    int lead;
};

// Table of the arrays that arrive unchanged. It serves both sides, as FullDescription writes from
// it and EveryArrayLandsWhereTheDesignReadsIt checks against it, so a new plain array needs one
// entry only. Arrays that are converted, cleared or hold text are added separately in
// FullDescription. For one-column arrays the lead has no effect, since j - 1 is 0.
const std::vector<Placed>& PlacedArrays() {
    static const std::vector<Placed> arrays = {
        {"JBEM", 1, false, NJJ, 6, &CFBDESIGN.JBEM[0][0], 6000},
        {"IGROP", 2, false, IZH, 5, &CFBSPAN.IGROP[0][0], 1100},
        {"JXY", 3, false, NJJ, 2, &CFBSPAN.JXY[0][0], 6001},
        {"IDXS", 4, false, 11, 1, CSLABGJ.IDXS, 11},
        {"NJH_10", 5, false, 10, 1, CSLABGJ.NJH_10, 10},
        {"IBHD", 6, false, 10, 1, CSLABGJ.IBHD, 10},
        {"IBJHD", 7, false, 10, 1, CSLABGJ.IBJHD, 10},
        {"LTYPE", 8, false, NB, 2, &CSLABGJ.LTYPE[0][0], 3500},
        {"IBEM_JH", 9, false, NBL1, 2, &CSLABGJ.IBEM_JH[0][0], 401},
        {"LWT", 10, false, NB, 1, CFBDESIGN.LWT, 3500},
        {"IBLK", 11, false, NBO, 5, &CSLABGJ.IBLK[0][0], 20},
        {"IBLX", 12, false, NBO, 200, &CSLABGJ.IBLX[0][0], 20},
        {"IBLY", 13, false, NBO, 200, &CSLABGJ.IBLY[0][0], 20},
        {"NGC", 14, false, NB, 1, CFBDESIGN.NGC, 3500},
        {"JGJ", 15, false, NUG, 8, &CFBSECGJ.JGJ[0][0], 80},
        {"JBZ", 16, false, NBO, 2, &CSLABGJ.JBZ[0][0], 40},
        {"NZ", 17, false, NBZ, 8, &CFBDESIGN.NZ[0][0], 201},
        {"LZ", 18, false, NJJ, 4, &CFBDESIGN.LZ[0][0], 6000},
        {"XCYH", 19, true, NYH, 1, CSLABGJ.XCYH, 1100},
        {"YCYH", 20, true, NYH, 1, CSLABGJ.YCYH, 1100},
        {"XIB_10", 21, true, NBJ, 10, &CSLABGJ.XIB_10[0][0], 400},
        {"YIB_10", 22, true, NBJ, 10, &CSLABGJ.YIB_10[0][0], 400},
        {"XJH_10", 23, true, NJH, 10, &CSLABGJ.XJH_10[0][0], 200},
        {"YJH_10", 24, true, NJH, 10, &CSLABGJ.YJH_10[0][0], 200},
        {"DBBG_10", 25, true, 11, 1, CSLABGJ.DBBG_10, 11},
    };
    return arrays;
}

// Array numbers of the arrays the design converts or clears.
constexpr int K_BBE = 30, K_BEE = 31, K_IBEM1 = 32, K_TEX = 33, K_TEY = 34, K_NBJ10 = 35;

// Joins the plain arrays with those that need chosen values to show a conversion. Tests of other
// kinds take a copy and change single scalars, so the arrays stay in the store even where the
// reader is expected to skip them.
json FullDescription() {
    json arrays;
    for (const Placed& p : PlacedArrays())
        arrays[p.name] =
            p.isFloat ? FloatRows(p.k, p.rows, p.columns) : IntRows(p.k, p.rows, p.columns);
    arrays["BBE"] = FloatRows(K_BBE, KBM, 8);
    arrays["BEE"] = FloatRows(K_BEE, KBM, 8);
    json ibem1 = IntRows(K_IBEM1, NB, 6);
    // Column 4 gets one value above a thousand, one of exactly a thousand and one small value.
    // They are expected back as 3, 1000 and 2, which fixes the limit: only values above 1000 lose
    // their thousand.
    designtest::Set(ibem1, 1, 4, 1003);
    designtest::Set(ibem1, 2, 4, 1000);
    designtest::Set(ibem1, 3, 4, 2);
    arrays["IBEM1"] = ibem1;
    arrays["GL"] = {{"type", "float"}, {"values", {4.2006, -0.0006, 6.0}}};
    arrays["ZFSU"] = {"JL1", "JL2-A"};
    arrays["TEX_25"] = IntRows(K_TEX, NBO, 4);
    arrays["TEY_25"] = IntRows(K_TEY, NBO, 4);
    json nbj10 = IntRows(K_NBJ10, 10, 1);
    // The first entry must be the true point count of the outline, because the closing point is
    // placed right after it: 3 points put the copy of point 1 in entry 4. The other entries keep
    // their pattern values.
    designtest::Set(nbj10, 1, 1, NBJ);
    arrays["NBJ_10"] = nbj10;
    return {{"scalars", FullScalars()}, {"arrays", arrays}};
}

TEST_F(ReadResultsTest, EveryArrayLandsWhereTheDesignReadsIt) {
    Write(FullDescription());
    ASSERT_EQ(RD_EFDATA(), 0);
    // The streamed front() is evaluated only when the expectation fails, that is when there is at
    // least one prompt, so an empty list does no harm here.
    EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    EXPECT_EQ(EFDataIndex.isOpen, 0); // closed again

    for (const Placed& p : PlacedArrays()) {
        for (int i = 1; i <= p.rows; ++i) {
            for (int j = 1; j <= p.columns; ++j) {
                // Zero-based position in a table whose first index runs fastest. For JXY(4, 2)
                // this is 3 + 1 * 6001 = 6004. Using the row count as the stride would look at the
                // wrong place in every column after the first.
                const auto at =
                    static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(j - 1) * p.lead;
                if (p.isFloat) {
                    // ASSERT rather than EXPECT: one misplaced array would otherwise report a
                    // failure for each of its entries, up to 400 for IBLX.
                    ASSERT_EQ(static_cast<const float*>(p.base)[at], FloatAt(p.k, i, j))
                        << p.name << "(" << i << ", " << j << ")";
                } else {
                    ASSERT_EQ(static_cast<const std::int32_t*>(p.base)[at], IntAt(p.k, i, j))
                        << p.name << "(" << i << ", " << j << ")";
                }
            }
        }
    }
    // Names fill eight characters padded with blanks, so the length is passed explicitly instead
    // of relying on a terminating zero.
    EXPECT_EQ(std::string(CFBSPAN.ZFSU[0], 8), "JL1     ");
    EXPECT_EQ(std::string(CFBSPAN.ZFSU[1], 8), "JL2-A   ");
}

TEST_F(ReadResultsTest, ScalarsLandInTheirRecords) {
    Write(FullDescription());
    ASSERT_EQ(RD_EFDATA(), 0);
    struct IntCase {
        const char* name;
        std::int32_t actual;
        std::int32_t expected;
    };
    // All values are expected as written except IAREA, which is the whole number made from AREA_:
    // 12.5 becomes 13, so the half is neither cut off nor rounded to the even 12.
    const IntCase ints[] = {
        {"M2_", CFBCTRL.M2_, 1},        {"KBM_", CFBCTRL.KBM_, KBM},
        {"NB_", CFBCTRL.NB_, NB},       {"NJJ_", CFBCTRL.NJJ_, NJJ},
        {"IR_", CFBCTRL.IR_, 30},       {"IG0_", CFBCTRL.IG0_, 2},
        {"IG1_", CFBCTRL.IG1_, 3},      {"IG2_", CFBCTRL.IG2_, 1},
        {"MWT_", CFBCTRL.MWT_, 1},      {"MZJ_", CFBCTRL.MZJ_, 5},
        {"LDH_", CSLABGJ.LDH_, 7},      {"LZT_", CFBCTRL.LZT_, 1},
        {"NGB_", CFBCTRL.NGB_, 8},      {"NYH_", CFBCTRL.NYH_, NYH},
        {"IZH_", CFBSPAN.IZH_, IZH},    {"BZPJMS_", CFBCTRL.BZPJMS_, 9},
        {"IGROJ_", CFBSPAN.IGROJ_, 4},  {"NBL_", CFBCTRL.NBL_, 11},
        {"NBL1_", CFBCTRL.NBL1_, NBL1}, {"IAREA", CSLABGJ.IAREA, 13},
        {"NSLAB_", CSLABGJ.NSLAB_, 12}, {"NUG_", CFBCTRL.NUG_, NUG},
        {"NBO_", CFBCTRL.NBO_, NBO},    {"NBJ_", CSLABGJ.NBJ_, NBJ},
        {"NUG1_", CSLABGJ.NUG1_, 13},   {"KZDJ_", CFBCTRL.KZDJ_, 14},
        {"IHZL_", CFBCTRL.IHZL_, 15},   {"JWQ_", CFBCTRL.JWQ_, 1},
        {"NBZ_", CFBDESIGN.NBZ_, NBZ},  {"NZX_", CFBCTRL.NZX_, 16},
        {"LJFF_", CFBCTRL.LJFF_, 17},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(c.actual, c.expected) << c.name;
    struct FloatCase {
        const char* name;
        float actual;
        float expected;
    };
    // The store holds both names of three pairs, and the value of the name ending in L_ must win:
    // GBXS_ is 1.375 and not 1.125, ZKD_ 7.5 and not 6.5, SKD_ 9.5 and not 8.5. DWS_ leaves the
    // control record altogether and is kept as a float in the paper record.
    const FloatCase floats[] = {
        {"FM_", CFBCTRL.FM_, 1.5F},
        {"RG_", CFBCTRL.RG_, 2.5F},
        {"RG1_", CFBCTRL.RG1_, 3.5F},
        {"RG2_", CFBCTRL.RG2_, 4.5F},
        {"GBXS_ (from GBXSL_)", CFBCTRL.GBXS_, 1.375F},
        {"GLX_", CFBCTRL.GLX_, 5.5F},
        {"ZKD_ (from ZKDL_)", CFBCTRL.ZKD_, 7.5F},
        {"SKD_ (from SKDL_)", CFBCTRL.SKD_, 9.5F},
        {"DWS_ (paper record)", CPAPERPARA.paperNumber, 100.0F},
        {"BLL_", CFBCTRL.BLL_, 0.25F},
        {"BLC_", CFBCTRL.BLC_, 0.75F},
    };
    for (const FloatCase& c : floats)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST_F(ReadResultsTest, LengthsAndSizesBecomeWholeMillimetresAndSectionsLoseTheirThousand) {
    Write(FullDescription());
    ASSERT_EQ(RD_EFDATA(), 0);
    // 4.2006 m is 4200.6 mm and rounds up to 4201; -0.0006 m is -0.6 mm and rounds to -1. Cutting
    // off the fraction would give 4200 and 0, so these two values tell rounding from truncation.
    EXPECT_EQ(design::At(CFBSPAN.GL, 1), 4201.0F);
    EXPECT_EQ(design::At(CFBSPAN.GL, 2), -1.0F);
    EXPECT_EQ(design::At(CFBSPAN.GL, 3), 6000.0F);
    EXPECT_EQ(design::At(CFBSPAN.IBEM1, 1, 4), 3);
    EXPECT_EQ(design::At(CFBSPAN.IBEM1, 2, 4), 1000);
    EXPECT_EQ(design::At(CFBSPAN.IBEM1, 3, 4), 2);
    for (int i = 1; i <= NB; ++i) {
        // Only column 4 is a section number with a thousand to drop; the other columns must pass
        // through untouched.
        for (int j : {1, 2, 3, 5, 6})
            EXPECT_EQ(design::At(CFBSPAN.IBEM1, i, j), IntAt(K_IBEM1, i, j)) << i << ", " << j;
    }
    for (int i = 1; i <= KBM; ++i) {
        // Sizes 1..5 from "BEE" in mm, 6 and 7 as stored, 8 is column 6 of "BBE".
        for (int j = 1; j <= 5; ++j) {
            // The expected size is worked out in single precision, as the record holds it. A
            // product in double precision could fall on the other side of a half and differ by a
            // whole millimetre.
            const float metres = FloatAt(K_BEE, i, j);
            EXPECT_EQ(design::At(CFBSPAN.BEE, i, j), std::round(metres * 1000.0F)) << i << j;
        }
        EXPECT_EQ(design::At(CFBSPAN.BEE, i, 6), FloatAt(K_BEE, i, 6));
        EXPECT_EQ(design::At(CFBSPAN.BEE, i, 7), FloatAt(K_BEE, i, 7));
        EXPECT_EQ(design::At(CFBSPAN.BEE, i, 8), FloatAt(K_BBE, i, 6));
    }
}

TEST_F(ReadResultsTest, SlabBandsKeepTheirFirstTwoColumnsAndTheOutlineIsClosed) {
    Write(FullDescription());
    ASSERT_EQ(RD_EFDATA(), 0);
    for (int i = 1; i <= NBO; ++i) {
        for (int j = 1; j <= 2; ++j) {
            EXPECT_EQ(design::At(CSLABGJ.TEX_25, i, j), IntAt(K_TEX, i, j));
            EXPECT_EQ(design::At(CFBDESIGN.TEY_25, i, j), IntAt(K_TEY, i, j));
        }
        // The description fills four columns of both bands, so the zeros here show that columns 3
        // and 4 are cleared after or instead of being read.
        for (int j = 3; j <= 4; ++j) {
            EXPECT_EQ(design::At(CSLABGJ.TEX_25, i, j), 0);
            EXPECT_EQ(design::At(CFBDESIGN.TEY_25, i, j), 0);
        }
    }
    EXPECT_EQ(design::At(CSLABGJ.NBJ_10, 1), NBJ);
    for (int i = 1; i <= NBJ; ++i) {
        // Arrays 21 and 22 are XIB_10 and YIB_10; their first column is the outline that gets
        // copied.
        EXPECT_EQ(design::At(CSLABGJ.XOUTLINE, i), FloatAt(21, i, 1));
        EXPECT_EQ(design::At(CSLABGJ.YOUTLINE, i), FloatAt(22, i, 1));
    }
    // The outline is closed by repeating its first point behind the last one, here in entry 4.
    // This is why XOUTLINE and YOUTLINE need one entry more than the largest point count.
    EXPECT_EQ(design::At(CSLABGJ.XOUTLINE, NBJ + 1), FloatAt(21, 1, 1));
    EXPECT_EQ(design::At(CSLABGJ.YOUTLINE, NBJ + 1), FloatAt(22, 1, 1));
}

// ---- The kinds of analysis ----

TEST_F(ReadResultsTest, KindsTwoAndThreeHaveNoBeamGroups) {
    for (int kind : {2, 3}) {
        json d = FullDescription();
        d["scalars"]["M2_"] = kind;
        // The full description has LZT_ = 1, which alone would cause TEY_25 to be read. It is
        // switched off so that the fill pattern below can survive.
        d["scalars"]["LZT_"] = 0;
        Write(d);
        // Filling each byte with 0x11 makes every integer 0x11111111, a value the store does not
        // deliver. Finding it after the read proves that the array was skipped, which a zeroed
        // record could not show. The fill is repeated for each kind.
        std::memset(&CFBSPAN.IGROP, 0x11, sizeof CFBSPAN.IGROP);
        std::memset(&CFBDESIGN.TEY_25, 0x22, sizeof CFBDESIGN.TEY_25);
        ASSERT_EQ(RD_EFDATA(), 0) << kind;
        // The store says 4, yet these kinds must end with 1: the count is set by the reader and
        // not taken from the store.
        EXPECT_EQ(CFBSPAN.IGROJ_, 1) << kind;
        EXPECT_EQ(design::At(CFBSPAN.IGROP, 1, 1), 0x11111111) << kind;
        // Neither LZT_ = 1 nor kind 1 nor more than five sections: "TEY_25" is not read, but
        // columns 3 and 4 of the bands are cleared all the same.
        EXPECT_EQ(design::At(CFBDESIGN.TEY_25, 1, 1), 0x22222222) << kind;
        EXPECT_EQ(design::At(CFBDESIGN.TEY_25, 1, 3), 0) << kind;
        EXPECT_EQ(design::At(CSLABGJ.TEX_25, 1, 1), IntAt(K_TEX, 1, 1)) << kind;
    }
}

TEST_F(ReadResultsTest, KindZeroReadsNoSlabBands) {
    json d = FullDescription();
    d["scalars"]["M2_"] = 0;
    Write(d);
    std::memset(&CSLABGJ.IBLK, 0x33, sizeof CSLABGJ.IBLK);
    // A count left over from an earlier read. The store itself has NBO_ = 2, so the expected 0
    // shows that the reader resets the count for this kind, neither keeping the 5 nor taking the
    // 2.
    CFBCTRL.NBO_ = 5;
    ASSERT_EQ(RD_EFDATA(), 0);
    EXPECT_EQ(CFBCTRL.NBO_, 0);
    EXPECT_EQ(CFBCTRL.NUG_, 0);
    EXPECT_EQ(design::At(CSLABGJ.IBLK, 1, 1), 0x33333333);
    EXPECT_EQ(design::At(CSLABGJ.TEX_25, 1, 1), 0);
    // Beam groups are read for this kind.
    EXPECT_EQ(design::At(CFBSPAN.IGROP, 2, 5), IntAt(2, 2, 5));
}

// ---- Stores that cannot be read ----

TEST_F(ReadResultsTest, WithoutAStoreNothingIsReadAndOneMessageIsShown) {
    // Values of an earlier read. When no store can be opened they must survive, counts included; a
    // store refused for its counts behaves differently and leaves the counts at 0 (see
    // RefusedCounts).
    CFBCTRL.NB_ = 2;
    design::At(CFBSPAN.GL, 1) = 4201.0F;
    EXPECT_EQ(RD_EFDATA(), 1);
    EXPECT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(CFBCTRL.NB_, 2);
    EXPECT_EQ(design::At(CFBSPAN.GL, 1), 4201.0F);
}

// An element length beyond any site (a million metres, past the nodes' 100 km) is a damaged
// store: nothing of it is read, and the message names the element.
TEST_F(ReadResultsTest, AnElementLengthBeyondAnySiteRefusesTheStore) {
    Write({{"scalars", {{"NB_", 3}, {"NJJ_", 1}, {"NP_", 0}}},
           {"arrays", {{"GL", {{"type", "float"}, {"values", {4.2, 1.0e6, 6.0}}}}}}});
    EXPECT_EQ(RD_EFDATA(), 1);
    EXPECT_FALSE(design::ResultsReadWhole());
    ASSERT_EQ(Prompts().size(), 1U);
    EXPECT_NE(Prompts()[0].find("数组GL单元2长度="), std::string::npos) << Prompts()[0];
}

TEST_F(ReadResultsTest, AStoreWithoutElementCountDoesNotScaleOldLengthsAgain) {
    // The store lacks NB_: the element lists are not read, and the lengths of an earlier read
    // must not be taken for metres.
    CFBCTRL.NB_ = 2;
    // Already in millimetres. If the old count of 2 were still used for the conversion, 4201 would
    // be multiplied again and become 4201000.
    design::At(CFBSPAN.GL, 1) = 4201.0F;
    Write({{"scalars", {{"NJJ_", 2}, {"KBM_", 1}, {"M2_", 1}}}});
    RD_EFDATA();
    EXPECT_EQ(CFBCTRL.NB_, 0);
    EXPECT_EQ(design::At(CFBSPAN.GL, 1), 4201.0F);
}

// One store that does not fit the records: the scalars replace or extend those of the valid store,
// and null arrays mean that the description gets no "arrays" entry.
struct OverCase {
    const char* label;
    json scalars; // over a small valid store of kind 1
    json arrays;
    std::string shown; // part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OverCase. It makes failure output show the label.
void PrintTo(const OverCase& c, std::ostream* os) {
    *os << c.label;
}

class RefusedCounts : public ReadResultsTest, public ::testing::WithParamInterface<OverCase> {};

TEST_P(RefusedCounts, AreRefusedBeforeAnythingIsRead) {
    const OverCase& c = GetParam();
    json scalars = {{"M2_", 1}, {"NJJ_", 4}, {"NB_", 3}, {"NP_", 0}, {"KBM_", 2}, {"IZH_", 1}};
    // Overrides are laid over the valid store one by one, so each case breaks a single limit. The
    // closing-point case passes empty scalars, and the loop then does nothing.
    for (const auto& [name, value] : c.scalars.items())
        scalars[name] = value;
    json d = {{"scalars", scalars}};
    if (!c.arrays.is_null())
        d["arrays"] = c.arrays;
    Write(d);
    std::memset(&CFBSPAN.GL, 0x44, sizeof CFBSPAN.GL);
    std::memset(&CFBSPAN.IBEM1, 0x44, sizeof CFBSPAN.IBEM1);
    std::memset(&CSLABGJ.XOUTLINE, 0x44, sizeof CSLABGJ.XOUTLINE);
    CFBCTRL.IR_ = 77;

    EXPECT_EQ(RD_EFDATA(), 1);
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_NE(Prompts()[0].find(c.shown), std::string::npos) << Prompts()[0];
    EXPECT_EQ(EFDataIndex.isOpen, 0);
    // Nothing read, the counts cleared.
    EXPECT_EQ(CFBCTRL.IR_, 77);
    // The float is compared through its bits, copied with memcpy, so the check is for the exact
    // fill pattern and needs no float equal to it.
    std::int32_t bits = 0;
    std::memcpy(&bits, &design::At(CFBSPAN.GL, 1), sizeof bits);
    EXPECT_EQ(bits, 0x44444444);
    EXPECT_EQ(design::At(CFBSPAN.IBEM1, 1, 1), 0x44444444);
    EXPECT_EQ(CFBCTRL.NB_, 0);
    EXPECT_EQ(CFBCTRL.NJJ_, 0);
    EXPECT_EQ(CFBCTRL.KBM_, 0);
    EXPECT_EQ(CFBSPAN.IZH_, 0);
}

// Each count is one above the room of its record, the smallest value that must be refused;
// FullRoomIsAccepted covers the other side for elements. The last case breaks no scalar limit: the
// count sits inside NBJ_10, and 401 points would leave no entry for the closing point.
INSTANTIATE_TEST_SUITE_P(
    DesignRecords, RefusedCounts,
    ::testing::Values(OverCase{"elements", {{"NB_", 3501}}, nullptr, "NB_=3501 超过容量 3500"},
                      OverCase{"nodes", {{"NJJ_", 6001}}, nullptr, "NJJ_=6001 超过容量 6000"},
                      OverCase{"sections", {{"KBM_", 201}}, nullptr, "KBM_=201 超过容量 200"},
                      OverCase{"beam groups", {{"IZH_", 1101}}, nullptr, "IZH_=1101 超过容量 1100"},
                      OverCase{"outline points", {{"NBJ_", 401}}, nullptr, "NBJ_=401 超过容量 400"},
                      OverCase{"opening points", {{"NJH_", 201}}, nullptr, "NJH_=201 超过容量 200"},
                      OverCase{"slab bands", {{"NBO_", 21}}, nullptr, "NBO_=21 超过容量 20"},
                      OverCase{"bar rows", {{"NUG_", 81}}, nullptr, "NUG_=81 超过容量 80"},
                      OverCase{"outline closing point",
                               {},
                               {{"NBJ_10", {400 + 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
                               "NBJ_10(1)=401"}),
    [](const ::testing::TestParamInfo<OverCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and names
        // must be unique within the suite. Blanks in the labels are therefore replaced, and a new
        // label must not contain other punctuation.
        std::string name = param.param.label;
        for (char& ch : name) {
            if (ch == ' ')
                ch = '_';
        }
        return name;
    });

TEST_F(ReadResultsTest, SlabCountsOfAKindWithoutSlabsAreNotChecked) {
    // NBO_ = 25 is above the room of 20 and would be refused for kind 1. Kind 0 does not use the
    // count, so the store is accepted and the count ends as 0.
    Write({{"scalars", {{"M2_", 0}, {"NJJ_", 1}, {"NB_", 0}, {"NP_", 0}, {"NBO_", 25}}}});
    EXPECT_EQ(RD_EFDATA(), 0) << ::testing::PrintToString(Prompts());
    EXPECT_EQ(CFBCTRL.NBO_, 0);
}

TEST_F(ReadResultsTest, FullRoomIsAccepted) {
    // 3500 elements, the most the element lists hold, are read to the last one.
    json gl = json::array();
    // The last length differs from the rest, so the expected 2500 can only come from element 3500
    // itself and not from a neighbour.
    for (int e = 1; e <= design::kMaxElements; ++e)
        gl.push_back(e == design::kMaxElements ? 2.5 : 1.0);
    Write({{"scalars", {{"M2_", 1}, {"NJJ_", 2}, {"NB_", design::kMaxElements}, {"NP_", 0}}},
           {"arrays", {{"GL", {{"type", "float"}, {"values", gl}}}}}});
    EXPECT_EQ(RD_EFDATA(), 0);
    EXPECT_EQ(CFBCTRL.NB_, design::kMaxElements);
    EXPECT_EQ(design::At(CFBSPAN.GL, design::kMaxElements), 2500.0F);
}

TEST_F(ReadResultsTest, TheDesignsA5WorkBlockHoldsAWholeBlockOfTheStore) {
    // The design driver reads one element's block of "A_5" (11 rows, NHZS_ columns, lead 11)
    // into the work block; NHZS_ may be 30, the most the store holds. The block must not run
    // into the reinforcement values that follow it.
    constexpr int kA5 = 40;
    constexpr int kHzs = 30;
    json block = FloatRows(kA5, 11, kHzs)["rows"];
    Write({{"scalars", {{"NJJ_", 1}, {"NP_", 0}, {"NB_", 1}, {"NHZS_", kHzs}}},
           {"arrays", {{"A_5", {{"type", "float"}, {"blocks", {block}}}}}}});
    // A marker in the first reinforcement value. A block written too far would replace it, and the
    // last check of the test would notice.
    design::At(CFBDESIGN.AG, 1, 1) = -7.0F;

    char signature[21] = "EFDA1.EF            ";
    const int open = 0;
    const int one = 1;
    // Opening and closing both go through WRITE_EFDAT, told apart by the first argument (0 and -1)
    // and the command word, even though the store is only read. The lengths passed count the
    // trailing blank: "OPEN " is 5.
    WRITE_EFDAT(open, "OPEN ", 5, signature, one);
    ASSERT_EQ(EFDataIndex.isOpen, 1);
    const int lead = 11;
    READ_EFDAT(one, "A_5 ", 4, CFBDESIGN.A_5, lead);
    const int close = -1;
    WRITE_EFDAT(close, "CLOSE ", 6, nullptr, one);

    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(CFBDESIGN.A_5[0], FloatAt(kA5, 1, 1));
    // Last value of the block, row 11 of column 30: 10 + 29 * 11 = 329, so the block needs 330
    // entries.
    EXPECT_EQ(CFBDESIGN.A_5[10 + 29 * 11], FloatAt(kA5, 11, kHzs));
    EXPECT_EQ(design::At(CFBDESIGN.AG, 1, 1), -7.0F);
}

} // namespace

// Lengths in metres become whole millimetres with halves away from zero, computed in single
// precision as the records hold them: 6.0025 m is 6002.5 mm in 32 bits, so 6003; 3.0005 m
// gives 3000.5, so 3001; -0.0025 m gives -2.5, so -3 (halves to even would give 6002, 3000, -2).
TEST_F(ReadResultsTest, LengthsRoundHalvesAwayFromZero) {
    Write({{"scalars", {{"NB_", 3}, {"NJJ_", 1}, {"NP_", 0}}},
           {"arrays", {{"GL", {{"type", "float"}, {"values", {6.0025, 3.0005, -0.0025}}}}}}});
    ASSERT_EQ(RD_EFDATA(), 0);
    EXPECT_EQ(design::At(CFBSPAN.GL, 1), 6003.0F);
    EXPECT_EQ(design::At(CFBSPAN.GL, 2), 3001.0F);
    EXPECT_EQ(design::At(CFBSPAN.GL, 3), -3.0F);
}

// The bar merge coefficient: GBXSL_ when the store has it, else GBXS_, else 1.0 (whatever the
// record held before). A scalar the store does not have holds the integer -9999 in its record
// S + n (S = 178 in a new store; GBXS_ is scalar 30, GBXSL_ scalar 58).
TEST_F(ReadResultsTest, TheMergeCoefficientIsOneWhenTheStoreHasNeitherName) {
    struct Case {
        const char* what;
        bool hasGbxs, hasGbxsl;
        float expected;
    };
    const Case cases[] = {
        {"neither", false, false, 1.0F},
        {"GBXS_ only", true, false, 1.25F},
        {"GBXSL_ only", false, true, 1.5F},
        {"both", true, true, 1.5F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(
            {{"scalars", {{"NB_", 1}, {"NJJ_", 1}, {"NP_", 0}, {"GBXS_", 1.25}, {"GBXSL_", 1.5}}}});
        {
            // Opened for input and output together, because output alone would empty the file. The
            // inner braces matter too: the stream is flushed and closed at their end, before
            // RD_EFDATA opens the store.
            std::fstream f("EF_DATA.ef", std::ios::binary | std::ios::in | std::ios::out);
            const std::int32_t missing = -9999;
            for (const auto& [has, scalar] : {std::pair{c.hasGbxs, 30}, {c.hasGbxsl, 58}}) {
                if (has)
                    continue;
                // Records are 4 bytes long and counted from 1. GBXS_ is in record 178 + 30 = 208
                // and so starts at byte 207 * 4 = 828; GBXSL_ is in record 236 and starts at byte
                // 940.
                f.seekp(std::streamoff{178 + scalar - 1} * 4);
                f.write(reinterpret_cast<const char*>(&missing), 4);
            }
        }
        // A stale value that no case expects, so a reader that leaves the record alone fails in
        // all four cases.
        CFBCTRL.GBXS_ = 7.0F;
        ASSERT_EQ(RD_EFDATA(), 0);
        EXPECT_EQ(CFBCTRL.GBXS_, c.expected);
        // Units still open are closed first, since an open file cannot be deleted on every
        // platform. Removing the store makes the next case start with a new one, for which the
        // record numbers used above hold.
        rt::CloseAllUnits();
        std::filesystem::remove("EF_DATA.ef");
    }
}
