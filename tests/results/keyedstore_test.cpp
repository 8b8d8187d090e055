// The keyed result store: creating a store, scalars, arrays in row and flat order, blocks, texts,
// the short-integer array, capacities, the old format and the command messages.
#include "storetest.h"

#include "cadhost/headless.h"

#include <cstring>
#include <fstream>

using namespace results;

namespace {

constexpr int kS = 178; // the scalar block of a new store

TEST_F(StoreTest, CreateWritesTheHeaderAndTheIndexOfTheFixedRegions) {
    Create();
    EXPECT_EQ(LastOpenOutcome(), OpenOutcome::OK);
    Close();
    EXPECT_TRUE(Prompts().empty());

    // What `od -An -t d4 -j 20 -N 4 EF_DATA.ef` prints: the version.
    std::ifstream in("EF_DATA.ef", std::ios::binary);
    char head[24];
    in.read(head, sizeof head);
    ASSERT_TRUE(in);
    EXPECT_EQ(std::string(head, 20), std::string(kSignature));
    const unsigned char version[4] = {0x38, 0x0F, 0x03, 0x00}; // 200504, least significant first
    EXPECT_EQ(std::memcmp(head + 20, version, 4), 0);

    const auto r = Records();
    EXPECT_EQ(r[6], 72);
    EXPECT_EQ(r[7], 94);
    EXPECT_EQ(r[10], 12);           // I0
    EXPECT_EQ(r[12], kS);           // record I0 + 1: S
    EXPECT_EQ(IndexRecord(1), 250); // X123
    EXPECT_EQ(IndexRecord(45), 61275);
    EXPECT_EQ(IndexRecord(94), 81122);
    EXPECT_EQ(IndexRecord(46), 82122); // D0
    for (int n : {S_NJJ, S_NP, S_NB})
        EXPECT_EQ(r[kS + n - 1], kNotFound) << n;
}

TEST_F(StoreTest, ReadingASizingCountOfANewStoreReportsItMissing) {
    Create();
    std::int32_t cell = 1234;
    Read(1, "NJJ_ ", &cell);
    EXPECT_EQ(cell, 1234);
    Read(1, "NP_ ", &cell);
    EXPECT_EQ(cell, 1234);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"没有找到数据索引,不能读入本数据! \\",
                                                   "没有找到数据索引,不能读入本数据! \\"}));
    EXPECT_EQ(log_.CallsOf("PauseMessage").at(0), "PauseMessage(1, 30)");
}

TEST_F(StoreTest, SizingCountsPlaceTheSizedRegions) {
    Create();
    WriteInt("NJJ_", 10);
    WriteInt("NP_", 3);
    WriteInt("NB_", 7);
    Close();
    const int d0 = 82122;
    const int e0 = d0 + 32 * 10;
    const int f0 = e0 + 120 * 3;
    struct Case {
        int slot;
        int first;
    };
    const Case cases[] = {
        {46, d0},           {47, d0 + 60},     {48, d0 + 80},     {49, d0 + 120},
        {50, d0 + 180},     {51, d0 + 200},    {52, d0 + 210},    {93, d0 + 220},
        {53, e0},           {54, f0},          {55, f0 + 30 * 7}, {56, f0 + 36 * 7},
        {57, f0 + 37 * 7},  {58, f0 + 59 * 7}, {59, f0 + 60 * 7}, {60, f0 + 61 * 7},
        {61, f0 + 62 * 7},  {62, f0 + 68 * 7}, {63, f0 + 69 * 7}, {64, f0 + 70 * 7},
        {65, f0 + 71 * 7},  {66, f0 + 72 * 7}, {67, f0 + 73 * 7}, {86, f0 + 403 * 7},
        {87, f0 + 405 * 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndexRecord(c.slot), c.first) << c.slot;
}

TEST_F(StoreTest, ScalarsKeepTheirBytesAndSurviveReopening) {
    Create();
    WriteInt("KBM_", 12);
    WriteFloat("gbxs_", 1.25f);
    WriteInt("LGJJJ_ ", 150);
    // The next read sees the write without reopening, and record S + 66 holds it.
    std::int32_t lgjjj = 0;
    Read(1, "LGJJJ_ ", &lgjjj);
    EXPECT_EQ(lgjjj, 150);
    Fill();
    Close();
    EXPECT_EQ(Records()[kS + 66 - 1], 150);

    EFDataIndex.scalars[1] = 0; // a reopen must load the values from the file
    OpenForReading();
    ASSERT_EQ(LastOpenOutcome(), OpenOutcome::OK);
    std::int32_t kbm = 0;
    float gbxs = 0;
    Read(1, "KBM_ ", &kbm);
    Read(1, "GBXS_ ", &gbxs);
    EXPECT_EQ(kbm, 12);
    EXPECT_EQ(gbxs, 1.25f);
    WriteInt("IYZJ_ ", 2);
    Close();
    EXPECT_EQ(Records()[kS + 69 - 1], 2);
    EXPECT_TRUE(Prompts().empty());
}

// A caller's Fortran-style area of `lead` rows: value (r, c) at (r - 1) + (c - 1) * lead.
std::vector<std::int32_t> ColumnMajor(int rows, int columns, int lead) {
    std::vector<std::int32_t> a(static_cast<std::size_t>(lead * columns), -1);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            a[(r - 1) + (c - 1) * lead] = 100 * r + c;
    return a;
}

TEST_F(StoreTest, ARowOrderArrayIsStoredRowByRowAndReadBackInAnyLeadingDimension) {
    Create();
    WriteInt("NJJ_", 0);
    WriteInt("NP_", 0);
    WriteInt("NB_", 3);
    const auto written = ColumnMajor(3, 22, 5);
    Write(0, "AG ", written.data(), 5);

    std::vector<std::int32_t> back(std::size_t{4} * 22, 0);
    Read(0, "AG ", back.data(), 4);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 22; ++c)
            EXPECT_EQ(back[(r - 1) + (c - 1) * 4], 100 * r + c);
    EXPECT_EQ(back[3], 0); // row 4 of the reader's area is not touched

    // Row selector 2: the 22 values of row 2, flat.
    std::vector<std::int32_t> row2(22, 0);
    Read(2, "AG ", row2.data(), 1);
    for (int c = 1; c <= 22; ++c)
        EXPECT_EQ(row2[c - 1], 200 + c);
    Close();

    const int start = IndexRecord(57);
    const auto rec = Records();
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 22; ++c)
            EXPECT_EQ(rec[start + (r - 1) * 22 + (c - 1) - 1], 100 * r + c);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(StoreTest, AFlatArrayReadInRowOrderTakesTheWritersValuesInFileOrder) {
    Create();
    WriteInt("NBL_", 3); // IBEM: NBL_ rows, 2 columns
    const std::int32_t flat[6] = {1, 2, 3, 4, 5, 6};
    Write(0, "IBEM", flat, -1);
    std::int32_t rowOrder[6] = {};
    Read(0, "IBEM", rowOrder, 3);
    // The reader's (r, c), at r + 3 (c - 1), holds the writer's value 2 (r - 1) + c.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(rowOrder[(r - 1) + (c - 1) * 3], 2 * (r - 1) + c);
    std::int32_t same[6] = {};
    Read(0, "IBEM", same, -1);
    EXPECT_EQ(std::memcmp(same, flat, sizeof flat), 0);
}

TEST_F(StoreTest, TheRowSelectorChoosesBlocksOfA5AndPJD) {
    Create();
    WriteInt("NJJ_", 2);
    WriteInt("NP_", 2);
    WriteInt("NB_", 2);
    WriteInt("NHZS_", 3);
    // A_5: blocks of 11 x NHZS_ values, one per beam element.
    for (int block = 1; block <= 2; ++block) {
        const auto a = ColumnMajor(11, 3, 11);
        std::vector<std::int32_t> b(a);
        for (auto& v : b)
            v += 10000 * block;
        Write(block, "A_5 ", b.data(), 11);
    }
    std::vector<std::int32_t> back(33, 0);
    Read(2, "A_5 ", back.data(), 11);
    EXPECT_EQ(back[0], 20101);  // (1, 1)
    EXPECT_EQ(back[10], 21101); // (11, 1)
    EXPECT_EQ(back[32], 21103); // (11, 3)

    // PJD: blocks of NP_ x 4 values; block 3 of up to 30.
    const std::int32_t pjd[8] = {1, 2, 3, 4, 5, 6, 7, 8}; // 2 x 4, lead 2
    Write(3, "PJD ", pjd, 2);
    Close();

    const auto rec = Records();
    const int a5 = IndexRecord(67);
    EXPECT_EQ(rec[a5 + 33 - 1], 20101);     // block 2 starts 11 * NHZS_ records in
    EXPECT_EQ(rec[a5 + 33 + 1 - 1], 20102); // row order inside the block
    const int pjdStart = IndexRecord(53);
    EXPECT_EQ(pjdStart, 82122 + 32 * 2);
    const std::int32_t rowOrder[8] = {1, 3, 5, 7, 2, 4, 6, 8};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(rec[pjdStart + 16 + i - 1], rowOrder[i]) << i;
}

std::string RecordBytes(const std::vector<std::int32_t>& rec, int first, int count) {
    return std::string(reinterpret_cast<const char*>(&rec[first - 1]),
                       static_cast<std::size_t>(count) * 4);
}

TEST_F(StoreTest, TextArraysLeaveTheFirstRecordEmptyAndPadEachElementToWholeRecords) {
    Create();
    WriteInt("NZX_", 2);
    WriteInt("IZH_", 1);
    WriteInt("NKCLS_", 1);
    Write(0, "X123", "ABCDEFGHIJ");
    Write(0, "ZFSU", "ZF-01234");
    Write(0, "COMST_F", "4B20+2B18/A8-10");
    char x123[11] = {};
    Read(0, "X123", x123);
    EXPECT_STREQ(x123, "ABCDEFGHIJ");
    char comstf[16] = {};
    Read(0, "COMST_F", comstf);
    EXPECT_STREQ(comstf, "4B20+2B18/A8-10");
    Close();

    const auto rec = Records();
    const int x = IndexRecord(1);
    EXPECT_EQ(rec[x - 1], 0);
    EXPECT_EQ(RecordBytes(rec, x + 1, 4), std::string("ABCDE\0\0\0FGHIJ\0\0\0", 16));
    EXPECT_EQ(RecordBytes(rec, IndexRecord(33) + 1, 2), "ZF-01234");
    EXPECT_EQ(RecordBytes(rec, IndexRecord(79) + 1, 4), std::string("4B20+2B18/A8-10\0", 16));
}

TEST_F(StoreTest, JanHoldsTwoShortIntegersToARecord) {
    Create();
    WriteInt("NJAN_", 3);
    const std::int16_t jan[3] = {1, -2, 3};
    Write(0, "JAN ", jan);
    std::int16_t back[4] = {9, 9, 9, 9};
    Read(0, "JAN ", back);
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(back[1], -2);
    EXPECT_EQ(back[2], 3);
    EXPECT_EQ(back[3], 9);
    Close();
    const auto rec = Records();
    const int r = IndexRecord(2);
    EXPECT_EQ(rec[r], static_cast<std::int32_t>(0xFFFE0001u)); // values 1 and 2
    EXPECT_EQ(rec[r + 1], 3);                                  // value 3 in the first two bytes
}

TEST_F(StoreTest, ConstantSizedArraysAndEmptyCounts) {
    Create();
    std::vector<std::int32_t> safe(1000);
    for (int i = 0; i < 1000; ++i)
        safe[i] = i + 1;
    Write(0, "SAFE", safe.data());
    // A count of 0 or -9999 transfers nothing and says nothing.
    WriteInt("NHZS_", 0);
    std::int32_t untouched[4] = {7, 7, 7, 7};
    Write(0, "TP", untouched);
    Read(0, "Q_20", untouched); // NHZS_ = 0 rows, NB_ = -9999 columns
    Read(0, "JBEM", untouched); // NJJ_ = -9999
    EXPECT_EQ(untouched[0], 7);
    Close();
    const auto rec = Records();
    EXPECT_EQ(rec[81122 - 1], 1);
    EXPECT_EQ(rec[82121 - 1], 1000);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(StoreTest, CountsBeyondTheCapacityOfTheirSlotAreRefused) {
    struct Case {
        const char* count;
        int value;
        const char* array;
        bool fits;
    };
    const Case cases[] = {
        {"NZX_", 699, "X123", true},       {"NZX_", 700, "X123", false},
        {"NJAN_", 9998, "JAN", true},      {"NJAN_", 9999, "JAN", false},
        {"NKCLS_", 199, "COMSTEL", true},  {"NKCLS_", 200, "COMSTEL", false},
        {"NKCLS_", 200, "COMST_F", false}, {"NBO_", 30, "IBLX", true},
        {"NBO_", 31, "IBLX", false},       {"NBJ_", 401, "XIB_10", true},
        {"NBJ_", 402, "XIB_10", false},    {"NHZS_", 31, "TP_10", false},
    };
    std::vector<std::int32_t> area(20000, 5);
    for (const Case& c : cases) {
        log_.Clear();
        Create();
        WriteInt(c.count, c.value);
        Write(0, c.array, area.data());
        EXPECT_EQ(Prompts().empty(), c.fits) << c.count << " = " << c.value;
        if (!c.fits) {
            EXPECT_TRUE(Shown("数据个数超出存储容量,不能写入本数据! \\")) << c.array;
        }
        Close();
    }
    // The sized A_5 has room for NB_ blocks.
    log_.Clear();
    Create();
    WriteInt("NJJ_", 1);
    WriteInt("NP_", 1);
    WriteInt("NB_", 2);
    WriteInt("NHZS_", 3);
    Write(3, "A_5", area.data(), 11); // there are NB_ = 2 blocks
    Write(3, "AG", area.data(), 1);   // and NB_ rows
    EXPECT_EQ(Prompts(), std::vector<std::string>(2, "数据个数超出存储容量,不能写入本数据! \\"));
    Close();
}

TEST_F(StoreTest, AnOldFormatStoreGivesZerosForTheNewArraysAndWarnsForTheLastOnes) {
    Create();
    WriteInt("NBO_", 1);
    std::vector<std::int32_t> values(1000, 42);
    Write(0, "IBLX", values.data());
    Write(0, "JBZ", values.data());
    Write(0, "SAFE", values.data());
    Close();
    PatchRecord(6, 200301);

    OpenForReading();
    ASSERT_EQ(LastOpenOutcome(), OpenOutcome::OK);
    std::vector<std::int32_t> iblx(201, 9);
    Read(0, "IBLX", iblx.data());
    EXPECT_EQ(iblx[0], 0);
    EXPECT_EQ(iblx[199], 0);
    EXPECT_EQ(iblx[200], 9); // nothing beyond NBO_ x 200
    EXPECT_TRUE(Prompts().empty());
    std::vector<std::int32_t> safe(1000, 0);
    Read(0, "SAFE", safe.data());
    EXPECT_EQ(Prompts(), std::vector<std::string>{"EF_DATA.ef 文件是旧格式! \\"});
    EXPECT_EQ(safe[999], 42);
    // Arrays before slot 42 read as usual.
    std::int32_t jbz[2] = {};
    Read(0, "JBZ", jbz, -1);
    EXPECT_EQ(jbz[1], 42);
    Close();
}

// The edges of the old format: versions below 200407 are old; in an old store slots 42 to 91 read
// as zeros without a message, slots 92 to 94 warn and then read, the slots before 42 read.
TEST_F(StoreTest, TheOldFormatEndsAtVersion200407AndItsSlotsChangeAt42And92) {
    struct Case {
        const char* name;
        int values; // 11 values, or NBO_ = 1 row of IBLK's 5 columns
        bool zeros; // in an old store
        bool warns; // in an old store
    };
    const Case cases[] = {
        {"IBLK", 5, false, false},    // slot 41
        {"IBLX", 200, true, false},   // slot 42
        {"DBBG_10", 11, true, false}, // slot 91
        {"FSD", 11, false, true},     // slot 92
    };
    for (const std::int32_t version : {200406, 200407}) {
        Create();
        WriteInt("NBO_", 1);
        std::vector<std::int32_t> written(200, 42);
        for (const Case& c : cases)
            Write(0, c.name, written.data());
        Close();
        PatchRecord(6, version);
        const bool old = version < 200407;
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " version " << version);
            OpenForReading();
            const std::size_t shownBefore = Prompts().size();
            std::vector<std::int32_t> read(200, 9);
            Read(0, c.name, read.data());
            const std::int32_t expected = old && c.zeros ? 0 : 42;
            EXPECT_EQ(read[0], expected);
            EXPECT_EQ(read[static_cast<std::size_t>(c.values) - 1], expected);
            EXPECT_EQ(Prompts().size() - shownBefore, old && c.warns ? 1U : 0U);
            Close();
        }
    }
}

TEST_F(StoreTest, CommandsInTheWrongStateAreReported) {
    std::int32_t cell = 5;
    Read(1, "NJJ_", &cell);
    Write(1, "NJJ_", &cell);
    Close();
    Create();
    Create(); // a second open keeps the first
    WriteInt("KBM_", 3);
    Read(1, "KBM_", &cell);
    Write(0, "NOSUCH", &cell);
    Read(0, "NOSUCH_", &cell);
    Close();
    EXPECT_EQ(cell, 3);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{
                             "EF_DATA.ef 文件没打开,不能读数据! \\",
                             "EF_DATA.ef 文件没有打开,不能读数据! \\",
                             "EF_DATA.ef 文件没有打开! \\",
                             "注意,EF_DATA.ef 文件已经被打开! \\",
                             "没有找到数据索引,不能写入本数据! \\",
                             "没有找到数据索引,不能读入本数据! \\",
                         }));
}

TEST_F(StoreTest, NameReadsAndWritesTheSignature) {
    Create();
    char sig[20];
    Read(0, "NAME", sig);
    EXPECT_EQ(std::string(sig, 20), kSignature);
    Write(0, "NAME", "EFDA2.EF            ");
    Close();
    EXPECT_EQ(RecordBytes(Records(), 1, 5), "EFDA2.EF            ");
}

TEST_F(StoreTest, ReadOpenAndReadCloseServeTheSameStore) {
    Create();
    WriteInt("NZX_", 1);
    Write(0, "X123", "COL01");
    Fill();
    Close();
    Read(0, "OPEN ", nullptr);
    EXPECT_EQ(LastOpenOutcome(), OpenOutcome::OK);
    char x[6] = {};
    Read(0, "X123", x);
    Read(-1, "CLOSE", nullptr);
    EXPECT_STREQ(x, "COL01");
    EXPECT_EQ(EFDataIndex.isOpen, 0);
    EXPECT_TRUE(Prompts().empty());
}

} // namespace

// Every message of the store, whatever its cause, is a beep of 4000 Hz for 1000 ms, then the text
// on the prompt line, then the host's pause.
TEST_F(StoreTest, EveryMessageIsABeepThenThePromptThenThePause) {
    cadhost::CHeadlessHost host;
    m_pCfg = &host;
    Close(); // no store is open
    std::int32_t cell = 0;
    Read(1, "NJJ_ ", &cell); // nor for reading
    using cadhost::MessageKind;
    std::vector<std::pair<MessageKind, std::string>> shown;
    for (const cadhost::HostMessage& m : host.Messages())
        shown.emplace_back(m.kind, m.text);
    const std::vector<std::pair<MessageKind, std::string>> expected{
        {MessageKind::BEEP, "4000 Hz 1000 ms"},
        {MessageKind::PROMPT, "EF_DATA.ef 文件没有打开! \\"},
        {MessageKind::PAUSE, "mode 1, 30 s"},
        {MessageKind::BEEP, "4000 Hz 1000 ms"},
        {MessageKind::PROMPT, "EF_DATA.ef 文件没打开,不能读数据! \\"},
        {MessageKind::PAUSE, "mode 1, 30 s"},
    };
    EXPECT_EQ(shown, expected);
}
