// The annotation store's file ".//fbeam.gj": its bytes, both layouts, save and load, appending,
// damaged files, the save at unload and the golden files of each layout and its dump.
#include "annotation/store/storelayout.h"

#include "annotationtest.h"
#include "storebytes.h"
#include "storegolden.h"

#include "rt/strcat.h"
#include "rt/text.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr const char* kFile = "fbeam.gj";

// A store with every field of every record set to a value of its own.
void FillStore(CMain_Fbpf& store) {
    // The prefix must be set before AddWeizhi below, which builds each name from the prefix and
    // the beam number. The values depend only on the loop counters, so two calls on two stores
    // give equal contents, which the round-trip test relies on.
    store.m_strPrefix = "地梁";
    store.m_fBaseElev = -1.5F;
    for (int b = 1; b <= 2; ++b) {
        CBz_Jz& j = AddJz(store, b, 2, "地梁" + std::to_string(b));
        j.m_strStirrup = "A8-100(4)";
        j.m_strTop = "4B20+2B18,4/2";
        j.m_strBottom = "4B25";
        j.m_strSideBars = "N4B12";
        j.m_nReserved1 = 11 * b;
        j.m_nReserved2 = 12 * b;
        j.m_strSideTies = "A8-400";
        j.m_strFlangeMain = "B12-200";
        j.m_strFlangeDist = "A8-250";
        j.m_strSpare1 = "s1";
        j.m_strSpare2 = "s2";
        // Beam 2 is grouped under beam 1, so its leader text has to equal the name given to beam 1
        // above. Beam 1 covers the other case, with no leader and the flag at 0.
        j.m_strLeader = b == 2 ? "地梁1" : "";
        j.m_bGrouped = b == 2 ? 1 : 0;
        j.m_nSection = 3 + b;
        j.m_nCantilever = b == 1 ? 2 : -1;
        j.m_nFirstElem = 10 * b;
        j.m_nLastElem = 10 * b + 4;
        j.m_fX1 = 1000.5F * b;
        j.m_fY1 = -250.25F;
        j.m_fX2 = 9000.0F;
        j.m_fY2 = 0.125F * b;
        // The first reserved real is left unset here because its place in the file carries the
        // relative elevation. Beam 2 has 0.3 there and beam 1 has 0, so both a used and an unused
        // slot are written.
        j.m_fReserved2 = 0.5F;
        j.m_fRelElev = b == 2 ? 0.3F : 0.0F;
        for (int s = 1; s <= 2; ++s) {
            CBz_Yw& y = AddYw(store, b, s);
            y.m_nSpanLength = 6000 + 100 * s;
            y.m_strTop = s == 1 ? "2B20" : "";
            y.m_strBottomLeft = "4B25+(2B20)";
            y.m_strBottomRight = "6B25,2/4";
            y.m_strBottomThrough = "4B25";
            y.m_strStirrup = "A10-150(4)";
            y.m_strSideBars = "G2B14";
            y.m_strSideTies = "A6-400";
            y.m_strCutLeft1 = "2100";
            y.m_strCutRight1 = "1900";
            y.m_strCutLeft2 = "1400";
            y.m_strCutRight2 = "1300";
            y.m_strFlangeMain = "B14-150";
            y.m_strFlangeDist = "A8-200";
            y.m_nTag = 1;
            y.m_nSection = s;
            y.m_bCantilever = s == 1 ? 1 : 0;
            y.m_nFirstElem = 10 * b + s;
            y.m_nLastElem = 10 * b + s + 1;
            y.m_fX1 = 100.0F * s;
            y.m_fY1 = 200.0F * s;
            y.m_fX2 = 300.0F * s;
            y.m_fY2 = 400.0F * s;
            y.m_fReserved1 = 0.25F;
            y.m_fReserved2 = 0.75F;
            y.m_fBaseElev = s == 2 ? -0.3F : 0.0F;
        }
        store.AddWeizhi(b);
    }
}

// Reals are compared exactly, which holds because the file keeps each as its four raw bytes. The
// first reserved real is compared too: it must come back as 0 although its slot in the file held
// the relative elevation.
void ExpectSameJz(const CBz_Jz& a, const CBz_Jz& b) {
    EXPECT_EQ(a.m_strName, b.m_strName);
    EXPECT_EQ(a.m_nSpanCount, b.m_nSpanCount);
    EXPECT_EQ(a.m_nBeam, b.m_nBeam);
    EXPECT_EQ(a.m_strStirrup, b.m_strStirrup);
    EXPECT_EQ(a.m_strTop, b.m_strTop);
    EXPECT_EQ(a.m_strBottom, b.m_strBottom);
    EXPECT_EQ(a.m_strSideBars, b.m_strSideBars);
    EXPECT_EQ(a.m_nReserved1, b.m_nReserved1);
    EXPECT_EQ(a.m_nReserved2, b.m_nReserved2);
    EXPECT_EQ(a.m_strSideTies, b.m_strSideTies);
    EXPECT_EQ(a.m_strFlangeMain, b.m_strFlangeMain);
    EXPECT_EQ(a.m_strFlangeDist, b.m_strFlangeDist);
    EXPECT_EQ(a.m_strSpare1, b.m_strSpare1);
    EXPECT_EQ(a.m_strSpare2, b.m_strSpare2);
    EXPECT_EQ(a.m_strLeader, b.m_strLeader);
    EXPECT_EQ(a.m_bGrouped, b.m_bGrouped);
    EXPECT_EQ(a.m_nSection, b.m_nSection);
    EXPECT_EQ(a.m_nCantilever, b.m_nCantilever);
    EXPECT_EQ(a.m_nFirstElem, b.m_nFirstElem);
    EXPECT_EQ(a.m_nLastElem, b.m_nLastElem);
    EXPECT_EQ(a.m_fX1, b.m_fX1);
    EXPECT_EQ(a.m_fY1, b.m_fY1);
    EXPECT_EQ(a.m_fX2, b.m_fX2);
    EXPECT_EQ(a.m_fY2, b.m_fY2);
    EXPECT_EQ(a.m_fReserved1, b.m_fReserved1);
    EXPECT_EQ(a.m_fReserved2, b.m_fReserved2);
    EXPECT_EQ(a.m_fRelElev, b.m_fRelElev);
}

// Covers the cut lengths after the first pair and the flange texts as well, which EqualTexts
// leaves out of its comparison, so that method could not stand in for this one.
void ExpectSameYw(const CBz_Yw& a, const CBz_Yw& b) {
    EXPECT_EQ(a.m_nSpanLength, b.m_nSpanLength);
    EXPECT_EQ(a.m_nSpan, b.m_nSpan);
    EXPECT_EQ(a.m_nBeam, b.m_nBeam);
    EXPECT_EQ(a.m_strTop, b.m_strTop);
    EXPECT_EQ(a.m_strBottomLeft, b.m_strBottomLeft);
    EXPECT_EQ(a.m_strBottomRight, b.m_strBottomRight);
    EXPECT_EQ(a.m_strBottomThrough, b.m_strBottomThrough);
    EXPECT_EQ(a.m_strStirrup, b.m_strStirrup);
    EXPECT_EQ(a.m_strSideBars, b.m_strSideBars);
    EXPECT_EQ(a.m_strSideTies, b.m_strSideTies);
    EXPECT_EQ(a.m_strCutLeft1, b.m_strCutLeft1);
    EXPECT_EQ(a.m_strCutRight1, b.m_strCutRight1);
    EXPECT_EQ(a.m_strCutLeft2, b.m_strCutLeft2);
    EXPECT_EQ(a.m_strCutRight2, b.m_strCutRight2);
    EXPECT_EQ(a.m_strFlangeMain, b.m_strFlangeMain);
    EXPECT_EQ(a.m_strFlangeDist, b.m_strFlangeDist);
    EXPECT_EQ(a.m_nTag, b.m_nTag);
    EXPECT_EQ(a.m_nSection, b.m_nSection);
    EXPECT_EQ(a.m_bCantilever, b.m_bCantilever);
    EXPECT_EQ(a.m_nFirstElem, b.m_nFirstElem);
    EXPECT_EQ(a.m_nLastElem, b.m_nLastElem);
    EXPECT_EQ(a.m_fX1, b.m_fX1);
    EXPECT_EQ(a.m_fY1, b.m_fY1);
    EXPECT_EQ(a.m_fX2, b.m_fX2);
    EXPECT_EQ(a.m_fY2, b.m_fY2);
    EXPECT_EQ(a.m_fReserved1, b.m_fReserved1);
    EXPECT_EQ(a.m_fReserved2, b.m_fReserved2);
    EXPECT_EQ(a.m_fBaseElev, b.m_fBaseElev);
}

// A file of the older layout (20051229): records without stamps, spans without base elevation,
// no base elevation of the store. One beam of one span.
std::string OldLayoutFile() {
    Bytes b;
    // The version, then the number of collective records. The fields follow in file order, which
    // is not the order FillStore sets them in: the bottom bars, for example, come before the
    // stirrups and the top bars.
    b.I32(20051229).I32(1);
    b.I32(0).I32(0).Str("").Str("").I32(2).Str("JL1").Str("").I32(0).I32(1).I32(0).I32(1);
    b.Str("4B25").Str("A8-100(4)").Str("").Str("").Str("4B20").Str("").Str("");
    // First and last element, then the end coordinates (0, 0) and (6000, 0), then the two reserved
    // reals.
    b.I32(1).I32(3).F32(0).F32(0).F32(6000).F32(0).F32(0).F32(0);
    // The number of span records. In the record that follows, the second text is the left bottom
    // bars and the last one the top bars; the older-layout test checks both to show that no field
    // has slipped.
    b.I32(1);
    b.I32(1).Str("").Str("2B25+2B20").Str("1900").Str("").Str("").Str("2000").Str("");
    b.I32(0).I32(6000).I32(0).Str("").Str("").I32(1).Str("").Str("").Str("").Str("2B20");
    // The span ends with its six reals. The newer layout would have the base elevation after them,
    // so reading it here would swallow the count of name records.
    b.I32(1).I32(1).I32(3).F32(0).F32(0).F32(6000).F32(0).F32(0).F32(0);
    // One name record, a text and its beam number, then the prefix as the last item of the file.
    b.I32(1).Str("JL1").I32(1);
    b.Str("JL");
    return b.str();
}

using StoreFileTest = StoreTest;

TEST_F(StoreFileTest, EmptyStoreIs21Bytes) {
    g_MainFbpf.SaveFile();
    const std::string bytes = ReadBytes(kFile);
    // Little-endian version 20080509 (0x0132677d), three zero counts, a one-byte length for the
    // empty prefix and the base elevation as a real: 4 + 12 + 1 + 4 = 21. The explicit size is
    // needed because the literal holds zero bytes, at which a plain C string would end.
    const std::string expected("\x7d\x67\x32\x01"
                               "\0\0\0\0"
                               "\0\0\0\0"
                               "\0\0\0\0"
                               "\0"
                               "\0\0\0\0",
                               21);
    EXPECT_EQ(Hex(bytes), Hex(expected));
    // Written through a temporary file renamed into place: nothing else is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1);
}

TEST_F(StoreFileTest, TextLengthForms) {
    struct Case {
        std::size_t length;
        std::string head; // the length's bytes
    };
    // Each side of both limits. Up to 254 the length is one byte; from 255 it is ff and a 16-bit
    // number; from 65534 it is ff, ffff and a 32-bit number. 65534 already needs the long form
    // although it would fit in 16 bits.
    const Case cases[] = {{254, "\xfe"},
                          {255, std::string("\xff\xff\x00", 3)},
                          {65533, std::string("\xff\xfd\xff", 3)},
                          {65534, std::string("\xff\xff\xff\xfe\xff\x00\x00", 7)}};
    for (const Case& c : cases) {
        g_MainFbpf.m_strPrefix = std::string(c.length, 'x');
        g_MainFbpf.SaveFile();
        const std::string bytes = ReadBytes(kFile);
        // The empty store's 21 bytes lose their one-byte zero length and gain the new length and
        // the text. For 255 characters that is 20 + 3 + 255 = 278.
        ASSERT_EQ(bytes.size(), 21 - 1 + c.head.size() + c.length) << c.length;
        // The prefix length starts at byte 16, after the version and three counts of four bytes
        // each.
        EXPECT_EQ(Hex(bytes.substr(16, c.head.size())), Hex(c.head)) << c.length;
        // Cleared so that the prefix checked below can only have come from the file.
        g_MainFbpf.m_strPrefix.clear();
        g_MainFbpf.LoadFile();
        // Read whole (a length misread would refuse the file and move it aside); the store takes
        // the prefix cut to what a beam's name leaves room for.
        EXPECT_TRUE(fs::exists(Dir() / "fbeam.gj")) << c.length;
        EXPECT_EQ(g_MainFbpf.m_strPrefix, "xxxx") << c.length;
    }
}

TEST_F(StoreFileTest, SaveAndLoadGiveEveryFieldBack) {
    FillStore(g_MainFbpf);
    g_MainFbpf.SaveFile();
    // A second store is filled in the same way because the global one is emptied before the load;
    // comparing with it shows that the values came back from the file.
    CMain_Fbpf expected;
    FillStore(expected);
    ResetStore(g_MainFbpf);
    g_MainFbpf.LoadFile();
    EXPECT_TRUE(Messages().empty());
    // The sizes are asserted, not just expected, since the loops below index the arrays and would
    // run past the end of a shorter one. Comparing by index also checks that loading keeps the
    // order of the records.
    ASSERT_EQ(g_MainFbpf.m_arrJz.size(), 2U);
    ASSERT_EQ(g_MainFbpf.m_arrYw.size(), 4U);
    ASSERT_EQ(g_MainFbpf.m_arrWeizhi.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i)
        ExpectSameJz(*g_MainFbpf.m_arrJz[i], *expected.m_arrJz[i]);
    for (std::size_t i = 0; i < 4; ++i)
        ExpectSameYw(*g_MainFbpf.m_arrYw[i], *expected.m_arrYw[i]);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(g_MainFbpf.m_arrWeizhi[i]->m_strName, expected.m_arrWeizhi[i]->m_strName);
        EXPECT_EQ(g_MainFbpf.m_arrWeizhi[i]->m_nBeam, expected.m_arrWeizhi[i]->m_nBeam);
    }
    EXPECT_EQ(g_MainFbpf.m_strPrefix, "地梁");
    EXPECT_EQ(g_MainFbpf.m_fBaseElev, -1.5F);
}

TEST_F(StoreFileTest, RelativeElevationTravelsInTheFirstReservedReal) {
    CBz_Jz& j = AddJz(g_MainFbpf, 1, 0, "J");
    j.m_fRelElev = 0.3F;
    g_MainFbpf.SaveFile();
    const std::string bytes = ReadBytes(kFile);
    // version, count, stamp, 3 ints, 2 empty texts, int, "J", "", 4 ints, 7 empty texts,
    // 2 ints, 4 reals: then the first reserved real.
    const std::size_t at = 4 + 4 + 4 + 8 + 2 + 4 + 2 + 1 + 16 + 7 + 8 + 16;
    // The bytes are copied out because offset 76 in a character buffer need not be a valid place
    // to read a float from directly.
    float carried = 0;
    std::memcpy(&carried, bytes.data() + at, 4);
    EXPECT_EQ(carried, 0.3F);
    ResetStore(g_MainFbpf);
    g_MainFbpf.LoadFile();
    ASSERT_NE(g_MainFbpf.FindJz(1), nullptr);
    EXPECT_EQ(g_MainFbpf.FindJz(1)->m_fRelElev, 0.3F);
    // On loading, the value is moved to the relative elevation and the reserved field is left at
    // 0, so the number is not held twice.
    EXPECT_EQ(g_MainFbpf.FindJz(1)->m_fReserved1, 0.0F);
}

TEST_F(StoreFileTest, LoadingAppendsAndTheFirstRecordWins) {
    FillStore(g_MainFbpf);
    g_MainFbpf.SaveFile();
    ResetStore(g_MainFbpf);
    // A prefix unlike the file's makes the source of each name visible: KL1 was built before the
    // load, while the prefix itself is replaced by the file's.
    g_MainFbpf.m_strPrefix = "KL";
    AddJz(g_MainFbpf, 1, 2, "KL1").m_strTop = "mine";
    AddYw(g_MainFbpf, 1, 1).m_strTop = "mine";
    g_MainFbpf.AddWeizhi(1);
    g_MainFbpf.LoadFile();
    // One own record plus two from the file. Beam 1 now has two collective records, and lookups
    // return the first, which is the one that was there before loading.
    EXPECT_EQ(g_MainFbpf.m_arrJz.size(), 3U);
    EXPECT_EQ(g_MainFbpf.FindJz(1)->m_strTop, "mine");
    EXPECT_EQ(g_MainFbpf.FindYw(1, 1)->m_strTop, "mine");
    EXPECT_EQ(g_MainFbpf.FindJz(2)->m_strName, "地梁2");
    EXPECT_EQ(g_MainFbpf.m_strPrefix, "地梁");
    EXPECT_EQ(g_MainFbpf.m_fBaseElev, -1.5F);
    // One name record a beam: the store's own for beam 1 stays, the file adds beam 2's; a second
    // load and a design naming the beams again add none.
    ASSERT_EQ(g_MainFbpf.m_arrWeizhi.size(), 2U);
    EXPECT_EQ(g_MainFbpf.FindWeizhi(1)->m_strName, "KL1");
    EXPECT_EQ(g_MainFbpf.FindWeizhi(2)->m_strName, "地梁2");
    g_MainFbpf.LoadFile();
    // The beam already has a name record, so this call must leave both the count and the name
    // alone.
    g_MainFbpf.AddWeizhi(2);
    EXPECT_EQ(g_MainFbpf.m_arrWeizhi.size(), 2U);
    EXPECT_EQ(g_MainFbpf.FindWeizhi(2)->m_strName, "地梁2");
    g_MainFbpf.SaveFile();
    ResetStore(g_MainFbpf);
    g_MainFbpf.LoadFile();
    EXPECT_EQ(g_MainFbpf.m_arrWeizhi.size(), 2U);
    // Collective records, unlike name records, are not merged: 1 + 2 + 2 from the two loads, and
    // all five survive the save and the reload.
    EXPECT_EQ(g_MainFbpf.m_arrJz.size(), 5U);
}

// Saving what a load gave, and loading it again onto the same design, leaves the same bytes.
TEST_F(StoreFileTest, ReloadingAnUnchangedStoreLeavesItsBytes) {
    FillStore(g_MainFbpf);
    g_MainFbpf.SaveFile();
    const std::string first = ReadBytes(kFile);
    for (int session = 0; session < 3; ++session) {
        ResetStore(g_MainFbpf);
        g_MainFbpf.LoadFile();
        // Names the beams again, as a design does after a load. If a second name record were added
        // for a beam, the saved file would grow with each session.
        for (int b = 1; b <= 2; ++b)
            g_MainFbpf.AddWeizhi(b);
        g_MainFbpf.SaveFile();
        EXPECT_EQ(Hex(ReadBytes(kFile)), Hex(first)) << session;
    }
}

TEST_F(StoreFileTest, OlderLayoutRecomputesTheBaseElevation) {
    WriteBytes(kFile, OldLayoutFile());
    // Records present before the load count too: two spans at -1.5 outnumber the file's one.
    AddJz(g_MainFbpf, 5, 2);
    AddYw(g_MainFbpf, 5, 1).m_fBaseElev = -1.5F;
    AddYw(g_MainFbpf, 5, 2).m_fBaseElev = -1.5F;
    g_MainFbpf.LoadFile();
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(g_MainFbpf.FindJz(1), nullptr);
    EXPECT_EQ(g_MainFbpf.FindJz(1)->m_strBottom, "4B25");
    EXPECT_EQ(g_MainFbpf.FindJz(1)->m_fX2, 6000.0F);
    ASSERT_NE(g_MainFbpf.FindYw(1, 1), nullptr);
    EXPECT_EQ(g_MainFbpf.FindYw(1, 1)->m_strBottomLeft, "2B25+2B20");
    EXPECT_EQ(g_MainFbpf.FindYw(1, 1)->m_strTop, "2B20");
    EXPECT_EQ(g_MainFbpf.m_strPrefix, "JL");
    // The store now has -1.5 twice and 0 once, the file's span having no elevation of its own.
    // From the file alone the result would have been 0.
    EXPECT_EQ(g_MainFbpf.m_fBaseElev, -1.5F);
}

// A version the module cannot read loads nothing, is named as such, and the file is moved aside
// (to the next free name), so that saving the store later cannot lose it.
TEST_F(StoreFileTest, VersionsTheModuleDoesNotReadAreNamedAndSetAside) {
    struct Case {
        std::int32_t version;
        const char* aside;
    };
    // A version above the module's own comes from a later module, whose layout it cannot know.
    const Case cases[] = {{20051228, "fbeam.gj.bad"},
                          {0, "fbeam.gj.bad2"},
                          {-7, "fbeam.gj.bad3"},
                          {20080510, "fbeam.gj.bad4"},
                          {0x7fffffff, "fbeam.gj.bad5"}};
    for (const Case& c : cases) {
        // Starts the case with no messages, so that exactly one is expected from the load below.
        ResetDriver();
        const std::string bytes = Bytes().I32(c.version).I32(1).str();
        WriteBytes(kFile, bytes);
        g_MainFbpf.m_strPrefix = "KL";
        g_MainFbpf.LoadFile();
        EXPECT_TRUE(g_MainFbpf.m_arrJz.empty());
        EXPECT_EQ(g_MainFbpf.m_strPrefix, "KL");
        ASSERT_EQ(Messages().size(), 1U) << c.version;
        EXPECT_EQ(
            Messages()[0],
            rt::StrCat("标注文件\".//fbeam.gj\"的版本号", c.version,
                       "不是本模块能读的版本(能读20051229到20080509的版本)，未读入；原文件已改名为"
                       "\".//fbeam.gj",
                       std::string_view(c.aside).substr(8), "\"留存"));
        // Checked before the save, which may create the file anew now that the refused one has
        // been moved out of the way.
        EXPECT_FALSE(fs::exists(kFile));
        EXPECT_EQ(ReadBytes(c.aside), bytes);
        // Writing the store must reach only the original name; the bytes set aside have to stay as
        // they were.
        g_MainFbpf.SaveFile();
        EXPECT_EQ(ReadBytes(c.aside), bytes);
    }
}

// Having no file yet is an ordinary start, so it gives no message, unlike an empty file, which is
// refused as the cut at 0 in the damaged-files test.
TEST_F(StoreFileTest, MissingFileChangesNothing) {
    AddJz(g_MainFbpf, 1, 1);
    g_MainFbpf.LoadFile();
    EXPECT_EQ(g_MainFbpf.m_arrJz.size(), 1U);
    EXPECT_TRUE(Messages().empty());
}

// Every cut of a whole file, and counts and lengths that the rest cannot hold, are refused with
// a message; the store keeps exactly what it held.
TEST_F(StoreFileTest, DamagedFilesAreReportedAndChangeNothing) {
    FillStore(g_MainFbpf);
    g_MainFbpf.SaveFile();
    const std::string whole = ReadBytes(kFile);
    ResetStore(g_MainFbpf);

    std::vector<std::pair<std::string, std::string>> files; // description, bytes
    // The cuts run from 0 to one byte short of the whole, which would load. Late cuts matter most:
    // by then many records have been read, and still none of them may show up in the store.
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        files.emplace_back("cut at " + std::to_string(cut), whole.substr(0, cut));
    // The version is valid, so these two are refused for their record counts and not as an unknown
    // layout.
    files.emplace_back("huge count", Bytes().I32(20080509).I32(0x7fffffff).str());
    files.emplace_back("negative count", Bytes().I32(20080509).I32(-1).str());
    // No collective records, then two span records announced with only 77 bytes behind the count.
    files.emplace_back("in-situ count past the end",
                       Bytes().I32(20080509).I32(0).I32(2).Raw(whole.data() + 8, 77).str());
    // The text announces 300 characters, but the file is cut to 200 bytes, of which the version
    // and the three counts already take 16.
    files.emplace_back(
        "prefix longer than the file",
        Bytes().I32(20080509).I32(0).I32(0).I32(0).Str(std::string(300, 'x')).str().substr(0, 200));
    // The seven raw bytes are the long form of a length of 0x7fffffff, followed by only the four
    // bytes of the base elevation.
    files.emplace_back("long-form length past the end", Bytes()
                                                            .I32(20080509)
                                                            .I32(0)
                                                            .I32(0)
                                                            .I32(0)
                                                            .Raw("\xff\xff\xff\xff\xff\xff\x7f", 7)
                                                            .F32(0)
                                                            .str());

    for (const auto& [what, bytes] : files) {
        ResetDriver();
        // Frees the first aside name, so that every case finds its bytes under the same name
        // instead of a numbered one.
        fs::remove("fbeam.gj.bad");
        ResetStore(g_MainFbpf);
        // Prefix, elevation and the single record differ from what FillStore puts in the file, so
        // anything taken over from a partial read would be noticed.
        g_MainFbpf.m_strPrefix = "KL";
        g_MainFbpf.m_fBaseElev = 2.0F;
        AddJz(g_MainFbpf, 9, 1, "KL9");
        WriteBytes(kFile, bytes);
        g_MainFbpf.LoadFile();
        ASSERT_EQ(Messages().size(), 1U) << what;
        EXPECT_NE(Messages()[0].find("标注文件\".//fbeam.gj\"不完整或已损坏("), std::string::npos)
            << what;
        EXPECT_EQ(ReadBytes("fbeam.gj.bad"), bytes) << what;
        EXPECT_EQ(g_MainFbpf.m_arrJz.size(), 1U) << what;
        EXPECT_TRUE(g_MainFbpf.m_arrYw.empty()) << what;
        EXPECT_TRUE(g_MainFbpf.m_arrWeizhi.empty()) << what;
        EXPECT_EQ(g_MainFbpf.m_strPrefix, "KL") << what;
        EXPECT_EQ(g_MainFbpf.m_fBaseElev, 2.0F) << what;
    }
}

TEST_F(StoreFileTest, FailedSaveKeepsTheOldFileAndShowsItsNameAndCause) {
    // A folder in the file's place: the rename fails, the cause is shown, nothing is left over.
    fs::create_directory(kFile);
    g_MainFbpf.SaveFile();
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_EQ(Messages()[0], "标注文件\".//fbeam.gj\"不能写入(系统拒绝读写(没有权限或不是普通文件)"
                             "，错误号13)，本次的标注没有保存");
    // The folder is still there and is the only entry left, so the temporary file written before
    // the rename has been removed as well.
    EXPECT_TRUE(fs::is_directory(kFile));
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1);
}

// A refused file that cannot be moved aside (its aside names are all taken) stays and is never
// saved over; saving says so.
TEST_F(StoreFileTest, ARefusedFileThatCannotBeMovedIsNeverSavedOver) {
    // Takes up every name the load may try, the first without a number and the rest numbered from
    // 2 up to the limit.
    for (int n = 1; n <= annotation::kMaxAsideNames; ++n)
        WriteBytes(n == 1 ? std::string("fbeam.gj.bad") : "fbeam.gj.bad" + std::to_string(n), "");
    // Three bytes cannot even hold the four-byte version, so the load refuses the file and then
    // finds no free name for it.
    WriteBytes(kFile, "cut");
    g_MainFbpf.LoadFile();
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_NE(Messages()[0].find("原文件不能改名(文件已经存在"), std::string::npos)
        << Messages()[0];
    // Gives the store something worth saving, so the file is kept because of the refusal and not
    // because the store is empty.
    AddJz(g_MainFbpf, 1, 1, "JL1");
    g_MainFbpf.SaveFile();
    EXPECT_EQ(ReadBytes(kFile), "cut");
    ASSERT_EQ(Messages().size(), 2U);
    EXPECT_EQ(Messages()[1], "标注文件\".//fbeam.gj\"在读入时被拒绝，保留原样，本次的标注没有保存");
}

TEST_F(StoreFileTest, UnloadSavesOnlyAfterAnAnnotationRun) {
    // The order matters: the second pass leaves the file that the load after the loop reads.
    for (int done : {0, 1}) {
        fs::remove(kFile);
        CDIMVARS.IBZDONE = done;
        // A store of its own is used, so that beam 4 can reach the global store only through the
        // file.
        CMain_Fbpf store;
        AddJz(store, 4, 1, "JL4");
        store.SaveAtUnload();
        EXPECT_EQ(fs::exists(kFile), done != 0) << done;
    }
    // The flag is global and would otherwise stay set after the loop, where a later SaveAtUnload
    // would write a file.
    CDIMVARS.IBZDONE = 0;
    g_MainFbpf.LoadFile();
    ASSERT_NE(g_MainFbpf.FindJz(4), nullptr);
    EXPECT_EQ(g_MainFbpf.FindJz(4)->m_strName, "JL4");
}

TEST_F(StoreFileTest, GoldenFilesOfBothLayoutsAndTheirDumps) {
    FillStore(g_MainFbpf);
    g_MainFbpf.SaveFile();
    const std::string current = ReadBytes(kFile);
    // The round-trip tests would also pass if writing and reading changed together; the stored hex
    // text pins the bytes themselves.
    EXPECT_TRUE(MatchesGolden("store20080509.hex", Hex(current)));
    struct Layout {
        const char* name;
        std::string bytes;
    };
    const Layout layouts[] = {{"store20080509.dump", current},
                              {"store20051229.dump", OldLayoutFile()}};
    // This pins the hand-built older file, which the dump below is made from, as SaveFile writes
    // only the newer layout.
    EXPECT_TRUE(MatchesGolden("store20051229.hex", Hex(OldLayoutFile())));
    for (const Layout& l : layouts) {
        // Reading into an image goes past the global store, so the dump shows what the file holds
        // without the merging of names or the recomputed elevation of a load.
        annotation::StoreImage image;
        std::string error;
        ASSERT_EQ(annotation::ReadStoreImage(l.bytes, image, error),
                  annotation::StoreImageStatus::LOADED)
            << error;
        EXPECT_TRUE(MatchesGolden(l.name, rt::GbkToUtf8(annotation::DumpStoreImage(image))));
    }
}

} // namespace
