// Sequential files on units: unformatted records and free-format text records.
#include "rt/units.h"

#include "rt/path.h"
#include "tempdir.h"

#include <cstdint>

namespace {

using rt::Access;
using rt::Action;
using rt::Form;
using rt::IoStatus;
using rt::OpenStatus;

// Drives sequential units by number through open, transfer and close, then checks the returned
// status, the variables passed in and the bytes or names left on disk. The two shared option sets
// open with UNKNOWN and READWRITE, so they accept a missing file as well as an existing one, and
// the first transfer settles whether the unit reads or writes. Written data reaches its name only
// at the close, so disk checks on a written file follow Close. Tests reuse unit numbers such as
// 97, which works because the fixture closes leftover units after each test.
const rt::OpenOptions kUnformatted{Access::SEQUENTIAL, Form::UNFORMATTED, OpenStatus::UNKNOWN,
                                   Action::READWRITE, 0};
const rt::OpenOptions kFreeFormat{Access::SEQUENTIAL, Form::FORMATTED, OpenStatus::UNKNOWN,
                                  Action::READWRITE, 0};

class SequentialTest : public TempDirTest {};

TEST_F(SequentialTest, UnformattedRecordsAreFramedByTheirLength) {
    ASSERT_EQ(rt::Open(55, "LPINGFA.TMP", kUnformatted), IoStatus::OK);
    const std::int32_t one = 1;
    ASSERT_EQ(rt::WriteUnformatted(55, &one, sizeof one), IoStatus::OK);
    EXPECT_FALSE(rt::FileExists("LPINGFA.TMP")); // the file appears whole, at the close
    ASSERT_EQ(rt::Close(55), IoStatus::OK);
    // Four data bytes become twelve on disk: the length 4, the value 1 and the length 4 again,
    // each a little-endian 32-bit integer. The explicit size 12 is needed because the literal
    // holds zero bytes.
    EXPECT_EQ(ReadFile("LPINGFA.TMP"), std::string("\4\0\0\0\1\0\0\0\4\0\0\0", 12));

    const rt::OpenOptions old{Access::SEQUENTIAL, Form::UNFORMATTED, OpenStatus::OLD,
                              Action::READWRITE, 0};
    ASSERT_EQ(rt::Open(55, "lpingfa.tmp", old), IoStatus::OK);
    std::int32_t v = 0;
    EXPECT_EQ(rt::ReadUnformatted(55, &v, sizeof v), IoStatus::OK);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(rt::ReadUnformatted(55, &v, sizeof v), IoStatus::END);
    EXPECT_EQ(rt::Close(55), IoStatus::OK);
    EXPECT_EQ(Listing(), "LPINGFA.TMP");
}

TEST_F(SequentialTest, BrokenUnformattedRecordsAreReported) {
    // The leading marker is checked against what the file holds and against the trailing marker.
    // The third case claims 2147483647 bytes in a 12-byte file. The fourth is framed correctly,
    // but its 2 bytes cannot fill the 4 requested, so it gets a status of its own. An empty file
    // is a plain end, while a file of 2 bytes is already a broken marker.
    const struct {
        std::string bytes;
        IoStatus status;
    } cases[] = {
        {std::string("\4\0\0\0\5\0", 6), IoStatus::BAD_RECORD_FORMAT}, // cut short
        {std::string("\4\0\0\0\5\0\0\0\3\0\0\0", 12),
         IoStatus::BAD_RECORD_FORMAT}, // markers differ
        {std::string("\xFF\xFF\xFF\x7F\5\0\0\0\4\0\0\0", 12), IoStatus::BAD_RECORD_FORMAT},
        {std::string("\2\0\0\0\5\0\2\0\0\0", 10), IoStatus::RECORD_TOO_SHORT},
        {std::string("\4\0", 2), IoStatus::BAD_RECORD_FORMAT},
        {std::string(), IoStatus::END},
    };
    for (const auto& c : cases) {
        WriteFile("LPINGFA.TMP", c.bytes);
        ASSERT_EQ(rt::Open(55, "LPINGFA.TMP", kUnformatted), IoStatus::OK);
        // 77 occurs in none of the cases, so finding it afterwards shows that a failed read leaves
        // the caller's variable untouched, even where some data bytes were present.
        std::int32_t v = 77;
        EXPECT_EQ(rt::ReadUnformatted(55, &v, sizeof v), c.status) << c.bytes.size();
        EXPECT_EQ(v, 77);
        EXPECT_EQ(rt::Close(55), IoStatus::OK);
        EXPECT_EQ(ReadFile("LPINGFA.TMP"), c.bytes); // reading changes nothing
    }
}

TEST_F(SequentialTest, ReadingAMissingFileCreatesNothing) {
    ASSERT_EQ(rt::Open(97, "JZBZ_DAT.STA", kFreeFormat), IoStatus::OK);
    std::int32_t choice = 3;
    EXPECT_EQ(rt::ReadList(97, {choice}), IoStatus::END);
    EXPECT_EQ(choice, 3);
    EXPECT_EQ(rt::WriteList(97, {1}), IoStatus::WRONG_ACCESS); // read or written, not both
    EXPECT_EQ(rt::Close(97), IoStatus::OK);
    const rt::OpenOptions read{Access::SEQUENTIAL, Form::FORMATTED, OpenStatus::UNKNOWN,
                               Action::READ, 0};
    // With Action::READ the missing file is reported by Open itself; with READWRITE above, the
    // open succeeds and the first read returns END.
    EXPECT_EQ(rt::Open(97, "JZBZ_DAT.STA", read), IoStatus::NOT_FOUND);
    EXPECT_EQ(Listing(), "");
}

TEST_F(SequentialTest, FreeFormatStateFileWrittenAndReadBack) {
    // The longer old text would leave a tail behind the three short records if writing did not
    // replace the whole file.
    WriteFile("JZBZ_DAT.STA", "old content that is longer than the new one\n");
    ASSERT_EQ(rt::Open(97, "JZBZ_DAT.STA", kFreeFormat), IoStatus::OK);
    ASSERT_EQ(rt::WriteList(97, {2}), IoStatus::OK);
    ASSERT_EQ(rt::WriteList(97, {0.0F}), IoStatus::OK);
    ASSERT_EQ(rt::WriteList(97, {0.0F}), IoStatus::OK);
    ASSERT_EQ(rt::Close(97, rt::Disposition::KEEP), IoStatus::OK);
    EXPECT_EQ(ReadFile("JZBZ_DAT.STA"), " 2\n 0.0\n 0.0\n");

    ASSERT_EQ(rt::Open(97, "JZBZ_DAT.STA", kFreeFormat), IoStatus::OK);
    std::int32_t choice = 0;
    float spare1 = 1.0F, spare2 = 1.0F;
    EXPECT_EQ(rt::ReadList(97, {choice}), IoStatus::OK);
    EXPECT_EQ(rt::ReadList(97, {spare1}), IoStatus::OK);
    EXPECT_EQ(rt::ReadList(97, {spare2}), IoStatus::OK);
    EXPECT_EQ(choice, 2);
    EXPECT_EQ(spare1, 0.0F);
    EXPECT_EQ(spare2, 0.0F);
    EXPECT_EQ(rt::ReadList(97, {choice}), IoStatus::END);
    EXPECT_EQ(rt::Close(97), IoStatus::OK);
}

TEST_F(SequentialTest, ListDirectedLineThroughAUnit) {
    WriteFile("USERSHP.ALI", "1, 2.5 'abc' \"d e\"\nENDOFFILE,endoffile\n");
    const rt::OpenOptions read{Access::SEQUENTIAL, Form::FORMATTED, OpenStatus::OLD, Action::READ,
                               0};
    ASSERT_EQ(rt::Open(20, "usershp.ali", read), IoStatus::OK);
    std::int32_t i = 0;
    double d = 0.0;
    // The fields carry no terminating zero, so they are compared through views of explicit length.
    char a[3], b[9];
    // Commas and blanks both separate items, and either kind of quote is stripped. The blank
    // inside "d e" stays, and those 3 characters are padded with 6 blanks to fill b.
    ASSERT_EQ(rt::ReadList(20, {i, d, {a, 3}, {b, 9}}), IoStatus::OK);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(std::string_view(a, 3), "abc");
    EXPECT_EQ(std::string_view(b, 9), "d e      ");
    ASSERT_EQ(rt::ReadList(20, {{a, 3}, {b, 9}}), IoStatus::OK);
    EXPECT_EQ(std::string_view(b, 9), "endoffile");
    // Here the refusal comes from the unit's Action::READ, hence READ_ONLY and not the
    // WRONG_ACCESS that a READWRITE unit gives once it has been read.
    EXPECT_EQ(rt::WriteList(20, {1}), IoStatus::READ_ONLY);
}

TEST_F(SequentialTest, CloseWithDeleteRemovesTheOldFileAndDropsTheNew) {
    WriteFile("FBEAM_DAT.DATA", "from an earlier run\n");
    ASSERT_EQ(rt::Open(97, "FBEAM_DAT.DATA", kFreeFormat), IoStatus::OK);
    ASSERT_EQ(rt::WriteList(97, {20051026}), IoStatus::OK);
    ASSERT_EQ(rt::WriteList(97, {0, 0}), IoStatus::OK);
    EXPECT_EQ(rt::Close(97, rt::Disposition::DELETE), IoStatus::OK);
    EXPECT_EQ(Listing(), "");
}

TEST_F(SequentialTest, FormAndAccessMustSuitTheTransfer) {
    // The unit stays open at the end of the test; TearDown closes it.
    ASSERT_EQ(rt::Open(97, "a.txt", kFreeFormat), IoStatus::OK);
    std::int32_t v = 0;
    EXPECT_EQ(rt::WriteUnformatted(97, &v, 4), IoStatus::WRONG_ACCESS);
    EXPECT_EQ(rt::ReadDirect(97, 1, &v, 4), IoStatus::WRONG_ACCESS);
    EXPECT_EQ(rt::NextRecord(97), 0);
    const rt::OpenOptions scratch{Access::SEQUENTIAL, Form::FORMATTED, OpenStatus::SCRATCH,
                                  Action::READWRITE, 0};
    EXPECT_EQ(rt::Open(98, "", scratch), IoStatus::WRONG_ACCESS);
}

TEST_F(SequentialTest, ActionWriteCreatesTheFileEvenWhenNothingIsWritten) {
    const rt::OpenOptions write{Access::SEQUENTIAL, Form::FORMATTED, OpenStatus::UNKNOWN,
                                Action::WRITE, 0};
    // Action::WRITE settles the direction at the open, so the close produces a file without any
    // transfer. A size of 0 tells an empty file from a missing one, for which FileSize gives -1.
    ASSERT_EQ(rt::Open(97, "empty.txt", write), IoStatus::OK);
    EXPECT_EQ(rt::Close(97), IoStatus::OK);
    EXPECT_EQ(rt::FileSize("empty.txt"), 0);
}

} // namespace
