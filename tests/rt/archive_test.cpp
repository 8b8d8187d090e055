// The archive format: byte-exact values and text lengths, wide texts, and files that end early or
// declare more than they hold.
#include "rt/archive.h"

#include "tempdir.h"

#include <cstdint>
#include <string>

namespace {

using Bytes = std::string;

// Gives the tests the exact bytes that a sequence of Put calls leaves on disk. The callback gets
// the writer, and the file is read back after Commit, so the bytes have gone through AtomicFile
// too.
class ArchiveTest : public TempDirTest {
protected:
    // Writes through an ArchiveWriter into a file and returns the file's bytes.
    template <class F> Bytes Written(F&& write) {
        rt::AtomicFile file;
        EXPECT_EQ(file.Open(".//fbeam.gj"), rt::IoStatus::OK);
        rt::ArchiveWriter w(file);
        write(w);
        EXPECT_EQ(file.Commit(), rt::IoStatus::OK);
        return ReadFile("fbeam.gj");
    }
};

TEST_F(ArchiveTest, PlainValuesAreLittleEndian) {
    const Bytes bytes = Written([](rt::ArchiveWriter& w) {
        w.PutI32(20080509);
        w.PutF32(1.5F);
        w.PutF64(-2.25);
        w.PutI16(-2);
        w.PutU8(7);
        w.PutU32(0xFFFFFFFEu);
    });
    // The length 23 is given because a string built from the bare literal would stop at its first
    // zero byte. It is 4 + 4 + 8 + 2 + 1 + 4, so nothing is padded between the values. 20080509 is
    // 0x0132677D, stored from its lowest byte up.
    EXPECT_EQ(bytes, Bytes("\x7D\x67\x32\x01"
                           "\x00\x00\xC0\x3F"
                           "\x00\x00\x00\x00\x00\x00\x02\xC0"
                           "\xFE\xFF"
                           "\x07"
                           "\xFE\xFF\xFF\xFF",
                           23));
    rt::ArchiveReader r(bytes);
    std::int32_t i = 0;
    float f = 0;
    double d = 0;
    std::int16_t h = 0;
    std::uint8_t b = 0;
    std::uint32_t u = 0;
    // The archive carries no types or names, so values must be read in the order they were
    // written. The && chain fixes that order, and the text arguments serve the error messages.
    EXPECT_TRUE(r.GetI32(i, "version") && r.GetF32(f, "f") && r.GetF64(d, "d") &&
                r.GetI16(h, "h") && r.GetU8(b, "b") && r.GetU32(u, "u"));
    EXPECT_EQ(i, 20080509);
    EXPECT_EQ(f, 1.5F);
    EXPECT_EQ(d, -2.25);
    EXPECT_EQ(h, -2);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(u, 0xFFFFFFFEu);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_TRUE(r.Ok());
}

TEST_F(ArchiveTest, TextLengthForms) {
    // The lengths sit on both sides of each change of form. Up to 254 one byte is enough; from 255
    // an 0xFF comes first and two bytes follow; from 65534 an 0xFFFF comes next and four bytes
    // follow. So 70000, which is 0x00011170, ends in 70 11 01 00.
    const struct {
        std::size_t length;
        Bytes prefix;
    } cases[] = {
        {0, Bytes("\x00", 1)},
        {254, Bytes("\xFE")},
        {255, Bytes("\xFF\xFF\x00", 3)},
        {256, Bytes("\xFF\x00\x01", 3)},
        {65533, Bytes("\xFF\xFD\xFF")},
        {65534, Bytes("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)}, // 0xFFFE would be the wide marker
        {70000, Bytes("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
    };
    for (const auto& c : cases) {
        Bytes text(c.length, 'x');
        // Letters at every seventh place (a, h, o and so on) break up the run of x, so a text that
        // comes back shifted by a byte does not compare equal.
        for (std::size_t k = 0; k < c.length; k += 7) {
            text[k] = static_cast<char>('a' + k % 26);
        }
        const Bytes bytes = Written([&](rt::ArchiveWriter& w) { w.PutString(text); });
        EXPECT_EQ(bytes, c.prefix + text) << c.length;
        rt::ArchiveReader r(bytes);
        std::string back;
        EXPECT_TRUE(r.GetString(back, "m_strName")) << c.length;
        EXPECT_EQ(back, text);
        EXPECT_EQ(r.Remaining(), 0u);
    }
}

TEST_F(ArchiveTest, AnEmptyStoreByteForByte) {
    const Bytes bytes = Written([](rt::ArchiveWriter& w) {
        w.PutI32(20080509);
        w.PutI32(0);
        w.PutI32(0);
        w.PutI32(0);
        w.PutString("");
        w.PutF32(0.0F);
    });
    // Four integers or reals of 4 bytes before and after the text make 16 + 4, and the empty text
    // is a single zero length byte: 21 in all.
    EXPECT_EQ(bytes, Bytes("\x7D\x67\x32\x01"
                           "\0\0\0\0"
                           "\0\0\0\0"
                           "\0\0\0\0"
                           "\0"
                           "\0\0\0\0",
                           21));
}

TEST(ArchiveReadTest, WideTextsBecomeGbk) {
    // 0xFF 0xFFFE, then the length in code units and UTF-16LE: "A" and 梁 (U+6881).
    const Bytes shortForm("\xFF\xFE\xFF\x02"
                          "A\x00\x81\x68",
                          8);
    // The length 2 counts code units, not bytes, so four bytes of text follow the four bytes of
    // marker and length.
    rt::ArchiveReader r(shortForm);
    std::string text;
    ASSERT_TRUE(r.GetString(text, "m_strPrefix"));
    EXPECT_EQ(text, "A梁");
    EXPECT_EQ(r.Remaining(), 0u);

    // The length in its 3-byte form: 300 code units.
    Bytes longForm("\xFF\xFE\xFF\xFF\x2C\x01", 6);
    for (int k = 0; k < 300; ++k) {
        // The explicit size 2 keeps the zero high byte; without it half of the text would be
        // missing.
        longForm += Bytes("Z\x00", 2);
    }
    rt::ArchiveReader r2(longForm);
    ASSERT_TRUE(r2.GetString(text, "m_strPrefix"));
    EXPECT_EQ(text, std::string(300, 'Z'));

    // A character GBK cannot hold, and a lone surrogate, become "?".
    const Bytes odd("\xFF\xFE\xFF\x03"
                    "\x3D\xD8\x00\xDE"
                    "\x00\xD8",
                    10);
    rt::ArchiveReader r3(odd);
    ASSERT_TRUE(r3.GetString(text, "text"));
    // Three code units give two marks: D83D DE00 is a surrogate pair and counts as one character,
    // and the single D800 is the other.
    EXPECT_EQ(text, "??");
}

TEST(ArchiveReadTest, ATruncatedFileStopsWithAnErrorAtEveryCut) {
    // A record: int, text "JZL1", real.
    const Bytes whole("\x7D\x67\x32\x01"
                      "\x04JZL1"
                      "\x00\x00\xC0\x3F",
                      13);
    // The integer takes bytes 0 to 3, the text's length byte 4, its letters bytes 5 to 8 and the
    // real bytes 9 to 12. The loop ends before the full 13 bytes, so a read must fail at each cut.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const Bytes part = whole.substr(0, cut);
        rt::ArchiveReader r(part);
        std::int32_t version = -1;
        std::string name = "unchanged";
        float elev = -1.0F;
        // The chain stops at the first failed read, so the error names the field in which the file
        // ends, and the later variables are not reached.
        const bool ok = r.GetI32(version, "version") && r.GetString(name, "m_strName") &&
                        r.GetF32(elev, "m_fBaseElev");
        EXPECT_FALSE(ok) << cut;
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(r.Position() <= cut, true);
        const char* what = cut < 4 ? "version" : cut < 9 ? "m_strName" : "m_fBaseElev";
        EXPECT_NE(r.Error().find(what), std::string::npos) << r.Error();
        if (cut < 4) { // in the module's language, as the messages it is shown in
            // Searching backwards from position 0 can match only at the start, so this tests how
            // the message begins.
            EXPECT_EQ(r.Error().rfind("文件在version处结束(第0字节，需要4字节", 0), 0U)
                << r.Error();
        }
        // A value is delivered whole or not at all. With a cut at 6 the version has been read, but
        // the name keeps its old text although its length byte and one letter are there.
        EXPECT_EQ(version, cut < 4 ? -1 : 20080509);
        EXPECT_EQ(name, cut < 9 ? "unchanged" : "JZL1");
        EXPECT_EQ(elev, -1.0F);
    }
}

TEST(ArchiveReadTest, DeclaredLengthsLargerThanTheFileAreErrors) {
    const struct {
        Bytes bytes;
        const char* message;
    } texts[] = {
        {Bytes("\xFF\xFF\xFF\xFF\xFF\xFF\x7F"
               "abc",
               10),
         "m_strTop的长度2147483647(第0字节)"},
        {Bytes("\xFF\xFD\xFF"
               "abc",
               6),
         "m_strTop的长度65533(第0字节)超出剩余的3字节"},
        {Bytes("\x05"
               "abc",
               4),
         "m_strTop的长度5"},
        {Bytes("\xFF\xFE\xFF\x02"
               "A\x00",
               6),
         "m_strTop的长度2"}, // 2 code units = 4 bytes
        {Bytes("\xFF\xFE\xFF\xFF\xFE\xFF\x01", 7), "第二个宽字符标志"},
    };
    // A declared length is checked against the bytes left: 65533 is refused when 3 remain, and 2
    // wide units need 4 bytes when 2 remain. The last case repeats the wide marker where a length
    // belongs. The caller's text stays as it was in all of them.
    for (const auto& c : texts) {
        rt::ArchiveReader r(c.bytes);
        std::string text = "unchanged";
        EXPECT_FALSE(r.GetString(text, "m_strTop"));
        EXPECT_EQ(text, "unchanged");
        EXPECT_NE(r.Error().find(c.message), std::string::npos) << r.Error();
    }

    const Bytes counts("\x40\x42\x0F\x00"
                       "\0\0\0\0\0\0\0\0",
                       12); // 1000000 records in 8 bytes
    rt::ArchiveReader r(counts);
    std::int32_t n = -5;
    // The second argument is the least size of one record in bytes. A million records would need
    // 4000000 bytes and 8 are left, so the count is refused before a caller can size anything by
    // it.
    EXPECT_FALSE(r.GetCount(n, 4, "collective records"));
    EXPECT_EQ(n, -5);
    EXPECT_NE(r.Error().find("collective records的个数1000000"), std::string::npos);
    // Once failed, every later read fails too.
    std::int32_t v = 9;
    // At least 8 bytes are still there, enough for an integer, so this read fails because of the
    // earlier error and not for lack of data.
    EXPECT_FALSE(r.GetI32(v, "next"));
    EXPECT_EQ(v, 9);

    const Bytes negative("\xFF\xFF\xFF\xFF", 4);
    rt::ArchiveReader r2(negative);
    // The bytes are -1 as a signed integer; a negative count is an error, not an empty list.
    EXPECT_FALSE(r2.GetCount(n, 4, "name records"));
    const Bytes fits("\x02\0\0\0"
                     "12345678",
                     12);
    rt::ArchiveReader r3(fits);
    // Two records of 4 bytes need exactly the 8 bytes that remain, so a count that uses up the
    // file is accepted.
    EXPECT_TRUE(r3.GetCount(n, 4, "name records"));
    EXPECT_EQ(n, 2);
}

} // namespace
