// Stores that come from elsewhere: missing, too small, with a wrong signature, or with a header,
// index or count that points outside the file. Reading never changes the file.
#include "storetest.h"

#include <cstring>
#include <fstream>

using namespace results;

namespace {

// Binary mode keeps the bytes exact, so two calls can prove that a store did not change. The extra
// parentheses around the first iterator keep the line from being parsed as a function declaration.
// A file that cannot be opened gives an empty string.
std::string FileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
// the statement, before the store opens the same file.
void WriteBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

TEST_F(StoreTest, AStoreNotNamedYetIsTheUsualFileOfTheCurrentFolder) {
    Create();
    WriteInt("KBM_", 4);
    Fill();
    Close();
    // As at load, before the start-up names the store: the name field is zero bytes.
    std::memset(EFDataIndex.fileName, 0, sizeof EFDataIndex.fileName);
    OpenForReading();
    EXPECT_EQ(LastOpenOutcome(), OpenOutcome::OK);
    EXPECT_EQ(EFDataIndex.isOpen, 1);
    Close();
}

TEST_F(StoreTest, AMissingStoreIsNoResultsAndNoFileIsCreated) {
    OpenForReading();
    EXPECT_EQ(LastOpenOutcome(), OpenOutcome::NO_RESULTS);
    EXPECT_EQ(EFDataIndex.isOpen, 0);
    // The same missing file is now opened through READ_EFDAT, while OpenForReading goes through
    // WRITE_EFDAT. Both paths must report it, hence the two equal prompts expected below.
    Read(0, "OPEN ", nullptr);
    EXPECT_EQ(LastOpenOutcome(), OpenOutcome::NO_RESULTS);
    EXPECT_FALSE(std::filesystem::exists("EF_DATA.ef"));
    // The 8 is a marker: a read on a store that is not open must leave the caller's value alone
    // and give the third prompt.
    std::int32_t cell = 8;
    Read(1, "NJJ_", &cell);
    EXPECT_EQ(cell, 8);
    EXPECT_EQ(Prompts(),
              (std::vector<std::string>{"EF_DATA.ef 文件不存在! \\", "EF_DATA.ef 文件不存在! \\",
                                        "EF_DATA.ef 文件没打开,不能读数据! \\"}));
}

TEST_F(StoreTest, AStoreShorterThanItsHeaderIsLeftAsItIs) {
    // The signature is right and 20 + 80 = 100 bytes follow from the start of the file, so it is
    // the length that gets this store refused, not its signature.
    const std::string small = std::string(kSignature) + std::string(80, '\x01');
    WriteBytes("EF_DATA.ef", small);
    OpenForReading();
    EXPECT_EQ(LastOpenOutcome(), OpenOutcome::NO_RESULTS);
    Read(0, "OPEN ", nullptr);
    EXPECT_EQ(LastOpenOutcome(), OpenOutcome::NO_RESULTS);
    EXPECT_EQ(FileBytes("EF_DATA.ef"), small);
    EXPECT_TRUE(Shown("EF_DATA.ef 文件太短,不是完整的分析结果文件! \\"));
}

TEST_F(StoreTest, AnEmptyStoreOrAFolderIsReportedAsSuchNotAsMissing) {
    struct Case {
        const char* what;
        bool folder;
        const char* shown;
    };
    const Case cases[] = {
        {"empty file", false, "EF_DATA.ef 文件是空的! \\"},
        {"folder", true, "EF_DATA.ef 是文件夹,不是分析结果文件! \\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is emptied in each round so that the exact list below holds just the two prompts
        // of this case, one from each way of opening. The path is removed because the round before
        // leaves a file there.
        log_.Clear();
        std::filesystem::remove_all("EF_DATA.ef");
        if (c.folder)
            std::filesystem::create_directory("EF_DATA.ef");
        else
            WriteBytes("EF_DATA.ef", "");
        OpenForReading();
        EXPECT_EQ(LastOpenOutcome(), OpenOutcome::NO_RESULTS);
        Read(0, "OPEN ", nullptr);
        EXPECT_EQ(LastOpenOutcome(), OpenOutcome::NO_RESULTS);
        EXPECT_EQ(Prompts(), (std::vector<std::string>{c.shown, c.shown}));
        EXPECT_EQ(std::filesystem::is_directory("EF_DATA.ef"), c.folder);
    }
    std::filesystem::remove_all("EF_DATA.ef");
}

TEST_F(StoreTest, AWrongSignatureIsNotOpenedAndNotChanged) {
    Create();
    WriteInt("KBM_", 4);
    Fill();
    Close();
    const std::string before = FileBytes("EF_DATA.ef");
    // Here the caller's signature is the wrong one; the file still carries the one it was created
    // with.
    WRITE_EFDAT(0, "OPEN ", 5, "ZQDAT.ZQ            ", 8);
    EXPECT_EQ(LastOpenOutcome(), OpenOutcome::BAD_STORE);
    EXPECT_EQ(EFDataIndex.isOpen, 0);
    EXPECT_TRUE(Shown("EF_DATA.ef 文件标志不对,不是分析结果文件! \\"));
    EXPECT_EQ(FileBytes("EF_DATA.ef"), before);
    // The signature is compared up to the first blank or control character on both sides.
    const char zeroPadded[20] = "EFDA1.EF";
    // Eight letters are followed by twelve zero bytes here, but by twelve blanks in the signature
    // the store was created with. Both end at the ninth byte, so they compare as equal.
    WRITE_EFDAT(0, "OPEN ", 5, zeroPadded, 8);
    EXPECT_EQ(LastOpenOutcome(), OpenOutcome::OK);
    Close();
}

TEST_F(StoreTest, AHeaderThatPointsPastTheEndIsRefused) {
    struct Case {
        const char* what;
        std::int64_t record;
        std::int32_t value;
    };
    // Records count from 1. Record 11 holds the index base I0, and a region's start is in record
    // I0 + 1 + region. With I0 = 12, record 13 is therefore the start of region 0, the scalar
    // block. A base of 3 would put the index inside the header itself.
    const Case cases[] = {
        {"index base beyond the file", 11, 100000000},
        {"index base inside the header", 11, 3},
        {"index base negative", 11, -5},
        {"scalar block beyond the file", 13, 2000000000},
    };
    for (const Case& c : cases) {
        log_.Clear();
        // The old file must go first: creating over a store of the same signature keeps its
        // contents, so the damage of the previous round would carry over.
        std::filesystem::remove("EF_DATA.ef");
        Create();
        Fill();
        Close();
        PatchRecord(c.record, c.value);
        const std::string before = FileBytes("EF_DATA.ef");
        OpenForReading();
        EXPECT_EQ(LastOpenOutcome(), OpenOutcome::BAD_STORE) << c.what;
        EXPECT_EQ(EFDataIndex.isOpen, 0) << c.what;
        EXPECT_EQ(Prompts(), std::vector<std::string>{"EF_DATA.ef 文件已损坏,索引超出文件范围! \\"})
            << c.what;
        EXPECT_EQ(FileBytes("EF_DATA.ef"), before) << c.what;
    }
}

TEST_F(StoreTest, AnArrayThatLiesPastTheEndOfTheFileIsNotRead) {
    Create();
    WriteInt("NJJ_", 4);
    WriteInt("NP_", 0);
    WriteInt("NB_", 2);
    const float gl[2] = {6.0f, 4.5f};
    Write(0, "GL", gl);
    // Fill is not called in this test, so the file ends with GL.
    Close();
    // The last region written ends the file; LTYPE lies beyond it, AG's start is corrupted.
    const std::int32_t agStart = IndexRecord(57);
    PatchRecord(12 + 1 + 57, 50000000);
    OpenForReading();
    float back[2] = {0, 0};
    Read(0, "GL", back);
    EXPECT_EQ(back[1], 4.5f);
    // The 77s are markers: a refused read must not touch the caller's array. GL was read before
    // this without a prompt, so the two prompts expected below belong to LTYPE and AG.
    std::vector<std::int32_t> ltype(4, 77);
    Read(0, "LTYPE", ltype.data(), 2);
    std::vector<std::int32_t> ag(44, 77);
    Read(0, "AG", ag.data(), 2);
    EXPECT_EQ(ltype[0], 77);
    EXPECT_EQ(ag[0], 77);
    EXPECT_EQ(Prompts(), std::vector<std::string>(2, "EF_DATA.ef 文件不完整,数据超出文件末尾! \\"));
    Close();
    EXPECT_NE(agStart, 50000000);
}

TEST_F(StoreTest, CountsReadFromTheFileAreCheckedBeforeUse) {
    Create();
    WriteInt("NJJ_", 0);
    WriteInt("NP_", 0);
    WriteInt("NB_", 1);
    Fill();
    Close();
    // NBO_ = 1000 would make IBLX 200000 values long in a region of 6000.
    PatchRecord(178 + 17, 1000);
    // KBM_ = 100000 would run BBE into the following regions.
    PatchRecord(178 + 2, 100000);
    // NB_ = 100000000 gives AG a region far beyond the end of the file.
    PatchRecord(178 + 9, 100000000);
    // Opening succeeds because the patches hit scalar values, records 195, 180 and 187, and not
    // the header or the index. The bad counts must therefore be caught by the single reads.
    OpenForReading();
    ASSERT_EQ(LastOpenOutcome(), OpenOutcome::OK);
    // The area holds just 16 values, so a count has to be refused before anything is copied.
    // Following the patched NBO_ would write 200000 values into it.
    std::vector<std::int32_t> area(16, 3);
    Read(0, "IBLX", area.data());
    Read(0, "BBE", area.data(), 8);
    Read(0, "AG", area.data(), 8);
    EXPECT_EQ(area[0], 3);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{
                             "数据个数超出存储容量,不能读入本数据! \\",
                             "数据个数超出存储容量,不能读入本数据! \\",
                             "EF_DATA.ef 文件不完整,数据超出文件末尾! \\",
                         }));
    Close();
}

TEST_F(StoreTest, CreatingOverAStoreOfAnotherSignatureStartsAnew) {
    // These 12000 bytes make 3000 records, more than a newly created store has, so the size check
    // below shows that the file was cut and not overwritten in place.
    WriteBytes("EF_DATA.ef", std::string(12000, 'x'));
    Create();
    EXPECT_EQ(LastOpenOutcome(), OpenOutcome::OK);
    Close();
    const auto rec = Records();
    EXPECT_EQ(rec[5], 200504);
    EXPECT_LT(rec.size(), 12000u / 4); // the old bytes are gone
}

TEST_F(StoreTest, CreatingOverAStoreOfTheSameSignatureKeepsItsValues) {
    Create();
    WriteInt("KBM_", 6);
    WriteInt("NBZ_", 1);
    const std::int32_t nz[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    Write(0, "NZ", nz, 1);
    Fill();
    Close();
    // This is the same call that creates a new store, mode -1 included. The matching signature in
    // the existing file is what makes it keep the contents.
    Create();
    std::int32_t kbm = 0;
    Read(1, "KBM_", &kbm);
    // The array starts as zeros, so an 8 in the last place can only have come from the file,
    // through the second Create.
    std::int32_t back[8] = {};
    Read(0, "NZ", back, 1);
    Close();
    EXPECT_EQ(kbm, 6);
    EXPECT_EQ(back[7], 8);
}

} // namespace
