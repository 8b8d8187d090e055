// Direct-access record files on units: zeros between written records, reads over several
// records, the end of the file, and the failures a caller must be able to report.
#include "rt/units.h"

#include "rt/path.h"
#include "tempdir.h"

#include <cstdint>
#include <cstring>

namespace {

using rt::IoStatus;
using rt::OpenStatus;

// The number stands for a connection the run-time keeps between calls, so nothing is handed from
// open to read or write. A test must open this unit before it uses ReadInt or WriteInt, which are
// bound to it. The beam table test works on unit 88 instead.
constexpr int kUnit = 914;

class DirectTest : public TempDirTest {
protected:
    // Starts from -7, a value no test writes, so a read that reports OK without storing anything
    // shows up as a wrong number and not as a plausible zero. The check is an EXPECT because
    // gtest's ASSERT macros return without a value and don't compile in a function that returns
    // one.
    static std::int32_t ReadInt(std::int64_t record) {
        std::int32_t v = -7;
        EXPECT_EQ(rt::ReadDirect(kUnit, record, &v, sizeof v), IoStatus::OK) << record;
        return v;
    }
    // A failed ASSERT here leaves only this helper: the calling test runs on and will show further
    // mismatches after the first one.
    static void WriteInt(std::int64_t record, std::int32_t v) {
        ASSERT_EQ(rt::WriteDirect(kUnit, record, &v, sizeof v), IoStatus::OK);
    }
};

TEST_F(DirectTest, RecordsNeverWrittenReadAsZeros) {
    ASSERT_EQ(rt::OpenDirect(kUnit, "EF_DATA.ef", 4, OpenStatus::UNKNOWN), IoStatus::OK);
    // Writing 1, 5 and 9 skips records 2 to 4 and 6 to 8; each write beyond the end has to leave
    // zeros in the gap before it.
    WriteInt(1, 11);
    WriteInt(5, 55);
    WriteInt(9, 99);
    const std::int32_t expected[] = {11, 0, 0, 0, 55, 0, 0, 0, 99};
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(ReadInt(r), expected[r - 1]) << "record " << r;
    }
    EXPECT_EQ(rt::Close(kUnit), IoStatus::OK);
    // Nine records of 4 bytes make 36, so the file carries no header and no marks between records.
    // The size is taken after the close, when no written data can still be waiting in the unit.
    EXPECT_EQ(rt::FileSize("EF_DATA.ef"), 36);
}

TEST_F(DirectTest, AReadRunsOverConsecutiveRecords) {
    ASSERT_EQ(rt::OpenDirect(kUnit, "zqdat.zq", 4, OpenStatus::NEW), IoStatus::OK);
    WriteInt(3, 10);
    WriteInt(4, 20);
    WriteInt(5, 30);
    std::int32_t v[3] = {};
    // Twelve bytes from record 3 at 4 bytes a record cover records 3, 4 and 5, which leaves the
    // unit at record 6.
    EXPECT_EQ(rt::ReadDirect(kUnit, 3, v, sizeof v), IoStatus::OK);
    EXPECT_EQ(v[0], 10);
    EXPECT_EQ(v[1], 20);
    EXPECT_EQ(v[2], 30);
    EXPECT_EQ(rt::NextRecord(kUnit), 6);
    // An odd length of 16-bit values ends inside a record; the next block starts after it.
    std::int16_t h[3];
    EXPECT_EQ(rt::ReadDirect(kUnit, 3, h, sizeof h), IoStatus::OK);
    // Six bytes at 4 a record touch two records, the second only half, so the position is 3 + 2 =
    // 5.
    EXPECT_EQ(rt::NextRecord(kUnit), 5);
}

TEST_F(DirectTest, TheEndOfTheFile) {
    ASSERT_EQ(rt::OpenDirect(kUnit, "zqdat.zq", 4, OpenStatus::NEW), IoStatus::OK);
    WriteInt(1, 1);
    WriteInt(2, 2);
    WriteInt(3, 3);
    // A read that starts beyond the last record transfers nothing.
    std::int32_t v[3] = {-1, -1, -1};
    // 99 is overwritten only if the call stores a count even when it transfers nothing.
    std::size_t got = 99;
    EXPECT_EQ(rt::ReadDirect(kUnit, 4, v, 4, &got), IoStatus::END);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(v[0], -1);
    // The position moves past the record asked for although nothing was read: 4 + 1 = 5.
    EXPECT_EQ(rt::NextRecord(kUnit), 5);
    // A read that starts inside and runs past the end takes what there is and leaves the rest.
    EXPECT_EQ(rt::ReadDirect(kUnit, 2, v, sizeof v, &got), IoStatus::SHORT);
    EXPECT_EQ(got, 8u);
    EXPECT_EQ(v[0], 2);
    EXPECT_EQ(v[1], 3);
    EXPECT_EQ(v[2], -1);
    // A caller that tests with IsEnd also catches a read that was only partly filled; comparing
    // with END alone would miss it.
    EXPECT_TRUE(rt::IsEnd(IoStatus::SHORT));
}

TEST_F(DirectTest, BeamTableRecordsOf88Bytes) {
    // The struct goes to the file as raw bytes, so its layout is the record layout: 4 + 4*4 + 8*4
    // + 36 = 88. Padding or a changed field would shift the data, which the static_assert below
    // stops at compile time.
    struct Segment {
        std::int32_t number;
        float x1, y1, x2, y2;
        float f[8];
        char unused[36];
    };
    static_assert(sizeof(Segment) == 88);
    ASSERT_EQ(rt::OpenDirect(88, "BEAMEF.ZJ", 88, OpenStatus::UNKNOWN), IoStatus::OK);
    const std::int32_t n = 2;
    // Record 1 holds just the count, so segment i (from 0) lies in record 2 + i.
    ASSERT_EQ(rt::WriteDirect(88, 1, &n, sizeof n), IoStatus::OK);
    for (int i = 0; i < n; ++i) {
        Segment s{};
        s.number = i + 1;
        s.x2 = 1000.0F * static_cast<float>(i + 1);
        s.f[0] = 10.0F;
        ASSERT_EQ(rt::WriteDirect(88, 2 + i, &s, sizeof s), IoStatus::OK);
    }
    ASSERT_EQ(rt::Close(88), IoStatus::OK);
    EXPECT_EQ(rt::FileSize("beamef.zj"), 3 * 88); // record 1 is completed with zeros

    ASSERT_EQ(rt::OpenDirect(88, "beamef.zj", 88, OpenStatus::OLD, rt::Action::READ), IoStatus::OK);
    std::int32_t count = 0;
    ASSERT_EQ(rt::ReadDirect(88, 1, &count, sizeof count), IoStatus::OK);
    ASSERT_EQ(count, 2);
    Segment s{};
    // Record 3 is the segment written with i = 1, hence number 2 and x2 = 1000 * 2.
    ASSERT_EQ(rt::ReadDirect(88, 3, &s, sizeof s), IoStatus::OK);
    EXPECT_EQ(s.number, 2);
    EXPECT_EQ(s.x2, 2000.0F);
    EXPECT_EQ(s.f[0], 10.0F);
    // A count that promises more records than the file holds shows as END, not as garbage.
    EXPECT_EQ(rt::ReadDirect(88, 4, &s, sizeof s), IoStatus::END);
}

TEST_F(DirectTest, ReadsSeeEarlierWritesOfTheSameUnit) {
    ASSERT_EQ(rt::OpenDirect(kUnit, "EF_DATA.ef", 4, OpenStatus::UNKNOWN), IoStatus::OK);
    WriteInt(1, 1);
    EXPECT_EQ(ReadInt(1), 1);
    // Record 1 was read just before, so a copy kept in memory from that read must not hide the new
    // value.
    WriteInt(1, 2); // over a record already read
    EXPECT_EQ(ReadInt(1), 2);
    std::int32_t v = 0;
    // Asking for record 20000 first makes the unit meet the end of the file there; the write that
    // follows must undo that finding.
    EXPECT_EQ(rt::ReadDirect(kUnit, 20000, &v, sizeof v), IoStatus::END);
    WriteInt(20000, 3); // beyond what was the end
    EXPECT_EQ(ReadInt(20000), 3);
    EXPECT_EQ(ReadInt(19999), 0);
}

TEST_F(DirectTest, AWritePartOfARecordCompletesItWithZeros) {
    ASSERT_EQ(rt::OpenDirect(kUnit, "x.dat", 4, OpenStatus::NEW), IoStatus::OK);
    const char two[2] = {'a', 'b'};
    ASSERT_EQ(rt::WriteDirect(kUnit, 2, two, sizeof two), IoStatus::OK);
    char four[4] = {'-', '-', '-', '-'};
    EXPECT_EQ(rt::ReadDirect(kUnit, 2, four, 4), IoStatus::OK);
    // The length 4 is given because the text holds zero bytes; without it the string would stop
    // after "ab".
    EXPECT_EQ(std::string(four, 4), std::string("ab\0\0", 4));
    EXPECT_EQ(rt::NextRecord(kUnit), 3);
}

TEST_F(DirectTest, GoingBackAndForthReadsEachBlockOnce) {
    // 300 records of 1000 bytes (several blocks, the last one short); the header record is read
    // before each data record, as the result store's reader does.
    constexpr int kRecords = 300, kLength = 1000;
    ASSERT_EQ(rt::OpenDirect(kUnit, "EF_DATA.ef", kLength, OpenStatus::UNKNOWN), IoStatus::OK);
    char record[kLength];
    for (int r = 1; r <= kRecords; ++r) {
        // All bytes of a record are equal, so one byte at either end identifies it: record 1 is
        // filled with 1, record 250 with 50. The remainder stays below 100 and fits a char.
        std::memset(record, r % 100, sizeof record);
        ASSERT_EQ(rt::WriteDirect(kUnit, r, record, sizeof record), IoStatus::OK);
    }
    ASSERT_EQ(rt::Close(kUnit), IoStatus::OK);
    ASSERT_EQ(rt::OpenDirect(kUnit, "EF_DATA.ef", kLength, OpenStatus::OLD, rt::Action::READ),
              IoStatus::OK);
    // The counter is compared with its value at this point, so whatever was counted earlier for
    // the file doesn't matter.
    const std::uint64_t before = rt::DirectBytesRead("EF_DATA.ef");
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 2; r <= kRecords; ++r) {
            ASSERT_EQ(rt::ReadDirect(kUnit, 1, record, sizeof record), IoStatus::OK);
            EXPECT_EQ(record[kLength - 1], 1);
            ASSERT_EQ(rt::ReadDirect(kUnit, r, record, sizeof record), IoStatus::OK);
            EXPECT_EQ(record[0], r % 100) << r;
        }
    }
    // The loops ask for 2 * 299 * 2 = 1196 records, yet only the file's own 300 * 1000 = 300000
    // bytes may be read from it. Dropping a block on each jump back to the header, or between the
    // passes, would raise the figure.
    EXPECT_EQ(rt::DirectBytesRead("EF_DATA.ef") - before, std::uint64_t{kRecords} * kLength);
    EXPECT_EQ(rt::ReadDirect(kUnit, kRecords + 1, record, sizeof record), IoStatus::END);
    EXPECT_EQ(rt::Close(kUnit), IoStatus::OK);
}

TEST_F(DirectTest, ABlockReadShortSeesWhatALaterWriteAddedBehindIt) {
    // The end of the file is read (a short block), then a write two blocks further on leaves
    // records between that read as zeros, no longer past the end.
    ASSERT_EQ(rt::OpenDirect(kUnit, "EF_DATA.ef", 4, OpenStatus::UNKNOWN), IoStatus::OK);
    WriteInt(1, 11);
    EXPECT_EQ(ReadInt(1), 11);
    std::int32_t v = -7;
    EXPECT_EQ(rt::ReadDirect(kUnit, 2, &v, sizeof v), IoStatus::END);
    WriteInt(40000, 4);
    // This same record gave END two lines above; a remembered short block would still say so.
    EXPECT_EQ(ReadInt(2), 0);
    EXPECT_EQ(ReadInt(20000), 0);
    EXPECT_EQ(ReadInt(40000), 4);
    EXPECT_EQ(rt::Close(kUnit), IoStatus::OK);
}

TEST_F(DirectTest, FailuresAreStatusesAndCreateNothing) {
    std::int32_t v = 5;
    EXPECT_EQ(rt::OpenDirect(kUnit, "zqdat.zq", 4, OpenStatus::OLD), IoStatus::NOT_FOUND);
    // UNKNOWN may create a file, but not for a unit that is only to read.
    EXPECT_EQ(rt::OpenDirect(kUnit, "zqdat.zq", 4, OpenStatus::UNKNOWN, rt::Action::READ),
              IoStatus::NOT_FOUND);
    EXPECT_EQ(rt::OpenDirect(-1, "zqdat.zq", 4, OpenStatus::UNKNOWN), IoStatus::BAD_UNIT);
    EXPECT_EQ(rt::OpenDirect(kUnit, "zqdat.zq", 0, OpenStatus::UNKNOWN), IoStatus::BAD_RECORD);
    EXPECT_EQ(Listing(), "");
    EXPECT_EQ(rt::ReadDirect(kUnit, 1, &v, 4), IoStatus::NOT_OPEN);
    EXPECT_EQ(rt::WriteDirect(kUnit, 1, &v, 4), IoStatus::NOT_OPEN);
    EXPECT_EQ(rt::ReadDirect(-3, 1, &v, 4), IoStatus::BAD_UNIT);
    EXPECT_EQ(rt::Close(kUnit), IoStatus::NOT_OPEN);
    // Records count from 1, so 0 can't be mistaken for a real position.
    EXPECT_EQ(rt::NextRecord(kUnit), 0);

    WriteFile("zqdat.zq", std::string(8, '\0'));
    EXPECT_EQ(rt::OpenDirect(kUnit, "zqdat.zq", 4, OpenStatus::NEW), IoStatus::EXISTS);
    ASSERT_EQ(rt::OpenDirect(kUnit, "ZQDAT.ZQ", 4, OpenStatus::OLD, rt::Action::READ),
              IoStatus::OK);
    EXPECT_EQ(rt::ReadDirect(kUnit, 0, &v, 4), IoStatus::BAD_RECORD);
    // The byte offset, about four times INT64_MAX, doesn't fit in 64 bits; the number must be
    // refused before it wraps round to some valid place.
    EXPECT_EQ(rt::ReadDirect(kUnit, INT64_MAX, &v, 4), IoStatus::BAD_RECORD);
    EXPECT_EQ(rt::WriteDirect(kUnit, 1, &v, 4), IoStatus::READ_ONLY);
    // The file is still connected to kUnit, and a second unit may not take it as well.
    EXPECT_EQ(rt::OpenDirect(7, "zqdat.zq", 4, OpenStatus::OLD), IoStatus::ALREADY_OPEN);
    EXPECT_EQ(rt::ReadUnformatted(kUnit, &v, 4), IoStatus::WRONG_ACCESS);
    // The 5 set at the top has come through all the refused reads, so a failing read leaves the
    // caller's variable alone.
    EXPECT_EQ(v, 5);
    EXPECT_EQ(ReadFile("zqdat.zq"), std::string(8, '\0'));
}

TEST_F(DirectTest, CloseKeepsOrDeletes) {
    ASSERT_EQ(rt::OpenDirect(kUnit, "EF_DATA.ef", 4, OpenStatus::UNKNOWN), IoStatus::OK);
    EXPECT_EQ(rt::UnitOfFile("ef_data.EF"), kUnit);
    EXPECT_TRUE(rt::IsUnitOpen(kUnit));
    EXPECT_EQ(rt::Close(kUnit, rt::Disposition::KEEP), IoStatus::OK);
    EXPECT_EQ(rt::UnitOfFile("EF_DATA.ef"), -1);
    EXPECT_TRUE(rt::FileExists("EF_DATA.ef"));
    // Opening as OLD succeeds only because KEEP left the file in place; DELETE below then removes
    // it.
    ASSERT_EQ(rt::OpenDirect(kUnit, "EF_DATA.ef", 4, OpenStatus::OLD), IoStatus::OK);
    EXPECT_EQ(rt::Close(kUnit, rt::Disposition::DELETE), IoStatus::OK);
    EXPECT_FALSE(rt::IsUnitOpen(kUnit));
    EXPECT_EQ(Listing(), "");
}

TEST_F(DirectTest, OpeningAnOpenUnitClosesItsFileFirst) {
    ASSERT_EQ(rt::OpenDirect(kUnit, "a.dat", 4, OpenStatus::NEW), IoStatus::OK);
    WriteInt(1, 42);
    // There is no Close before this on purpose: the open itself has to finish a.dat, and the 4
    // bytes checked below show that its record reached the file.
    ASSERT_EQ(rt::OpenDirect(kUnit, "b.dat", 4, OpenStatus::NEW), IoStatus::OK);
    EXPECT_EQ(rt::UnitOfFile("a.dat"), -1);
    EXPECT_EQ(rt::UnitOfFile("b.dat"), kUnit);
    EXPECT_EQ(rt::FileSize("a.dat"), 4);
}

TEST_F(DirectTest, ScratchFilesLeaveNothingBehind) {
    ASSERT_EQ(rt::OpenDirect(kUnit, "", 8, OpenStatus::SCRATCH), IoStatus::OK);
    const double d = 2.5;
    // Record 3 leaves two unwritten records before it, so a scratch file takes gaps like a named
    // one.
    ASSERT_EQ(rt::WriteDirect(kUnit, 3, &d, sizeof d), IoStatus::OK);
    double back = 0.0;
    EXPECT_EQ(rt::ReadDirect(kUnit, 3, &back, sizeof back), IoStatus::OK);
    EXPECT_EQ(back, 2.5);
    EXPECT_EQ(rt::Close(kUnit), IoStatus::OK);
    EXPECT_EQ(Listing(), "");
}

} // namespace
