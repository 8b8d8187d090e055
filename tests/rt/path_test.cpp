// The path resolver: separators, prefixes, case-insensitive lookup; file tests by name.
#include "rt/path.h"

#include "rt/atomicfile.h"
#include "rt/strcat.h"
#include "rt/units.h"
#include "tempdir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <vector>

namespace {

// The UTF-8 bytes of a u8 literal.
std::string U8(std::u8string_view s) {
    return {reinterpret_cast<const char*>(s.data()), s.size()};
}
// A name that is not GBK: the grade code 0x82 stands alone, 0xFF is no lead byte.
const std::string kNotGbk = "\x82"
                            "20\xFF.T";

TEST(PathTest, NamesChangeEncodingComponentByComponent) {
    struct Case {
        std::string module;
        std::string os;
    };
    const Case cases[] = {
        {"fbeam.gj", "fbeam.gj"},
        {"施工图", U8(u8"施工图")},
        {"/w/施工图/梁LIANG.T", U8(u8"/w/施工图/梁LIANG.T")},
        // A component that is not GBK keeps its bytes; the others are still converted.
        {"施工图/" + kNotGbk, U8(u8"施工图/") + kNotGbk},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::OsPath(c.module), c.os) << c.module;
        EXPECT_EQ(rt::ModuleName(c.os), c.module) << c.module;
    }
    // A system name with no GBK code, or that is not UTF-8, reaches the module unchanged.
    EXPECT_EQ(rt::ModuleName(U8(u8"a/\U0001F600.t")), U8(u8"a/\U0001F600.t"));
    EXPECT_EQ(rt::ModuleName("\xC3(.t"), "\xC3(.t");
}

TEST(PathTest, NormalizePathTakesTheModulesNames) {
    struct Case {
        std::string_view in;
        std::string out;
    };
    const Case cases[] = {
        {".//fbeam.gj", "fbeam.gj"},
        {"./zqsgt.par", "zqsgt.par"},
        {"EF_DATA.ef          ", "EF_DATA.ef"},
        {std::string_view("LIANG.t\0junk", 12), "LIANG.t"},
        {"施工图\\LIANG.t", "施工图/LIANG.t"},
        {"a\\\\b//c/", "a/b/c"},
        {"/abs/./x", "/abs/x"},
        {"\\\\root", "/root"},
        {"../up", "../up"},
        {".", "."},
        {"", ""},
        // 怽 is 0x90 0x5C: its trail byte is a backslash and must stay one.
        {"\x90\x5C"
         "a\\b",
         "\x90\x5C"
         "a/b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::NormalizePath(c.in), c.out) << c.in;
    }
    EXPECT_EQ(rt::JoinPath("施工图\\", "LIANG.t"), "施工图/LIANG.t");
    EXPECT_EQ(rt::JoinPath("", ".//fbeam.gj"), "fbeam.gj");
    EXPECT_EQ(rt::JoinPath("/work/", "a"), "/work/a");
}

class ResolveTest : public TempDirTest {};

TEST_F(ResolveTest, FindsExistingNamesWhateverTheirCase) {
    WriteFile("Fbpf.T", "plan");
    std::filesystem::create_directory("Sub");
    WriteFile("Sub/Data.TXT", "x");
    EXPECT_EQ(rt::ResolvePath("FBPF.T"), "Fbpf.T");
    EXPECT_EQ(rt::ResolvePath(".//fbpf.t"), "Fbpf.T");
    EXPECT_EQ(rt::ResolvePath("sub\\data.txt"), "Sub/Data.TXT");
    EXPECT_EQ(rt::ResolvePath(dir_ + "/SUB/DATA.txt"), dir_ + "/Sub/Data.TXT");
}

TEST_F(ResolveTest, KeepsMissingNamesAsGiven) {
    std::filesystem::create_directory("Sub");
    EXPECT_EQ(rt::ResolvePath("NoSuch\\File.T"), "NoSuch/File.T");
    EXPECT_EQ(rt::ResolvePath("SUB\\New.T"), "Sub/New.T"); // the folder is found, the file is new
    EXPECT_EQ(rt::ResolvePath("zqdat.zq  "), "zqdat.zq");
    EXPECT_EQ(Listing(), "Sub"); // resolving creates nothing
}

TEST_F(ResolveTest, PrefersTheExactNameThenTheFirstInByteOrder) {
    WriteFile("abc", "1");
    WriteFile("ABC", "2");
    EXPECT_EQ(rt::ResolvePath("abc"), "abc");
    EXPECT_EQ(rt::ResolvePath("ABC"), "ABC");
    EXPECT_EQ(rt::ResolvePath("Abc"), "ABC");
}

// A file an earlier build wrote under its GBK bytes is still found.
TEST_F(ResolveTest, GbkNamesAreMatchedByteForByte) {
    WriteFile("施工图.T", "x");
    EXPECT_EQ(rt::ResolvePath("施工图.t"), "施工图.T");
    EXPECT_TRUE(rt::FileExists("施工图.t"));
}

TEST_F(ResolveTest, ChineseNamesAreUtf8OnDisk) {
    // Written through the module's name, the folder and file are UTF-8 on disk.
    ASSERT_EQ(rt::MakeFolders("施工图"), rt::IoStatus::OK);
    ASSERT_EQ(rt::AtomicFile::WriteWhole("施工图\\LIANG.T", "beam"), rt::IoStatus::OK);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(u8"施工图/LIANG.T")));
    EXPECT_EQ(Listing(), U8(u8"施工图"));
    // A folder made outside (a file manager, a shell) is reached by the module's name, and its
    // ASCII file whatever the case.
    std::filesystem::create_directories(std::filesystem::path(u8"结果/Sub"));
    { std::ofstream(std::filesystem::path(u8"结果/Sub/Liang.T")) << "12345"; }
    EXPECT_TRUE(rt::FolderExists("结果"));
    EXPECT_EQ(rt::ResolvePath("结果\\SUB\\liang.t"), "结果/Sub/Liang.T");
    EXPECT_EQ(rt::OsPath("结果\\SUB\\liang.t"), U8(u8"结果/Sub/Liang.T"));
    EXPECT_EQ(rt::FileSize("结果\\sub\\LIANG.T"), 5);
    std::string bytes;
    EXPECT_EQ(rt::ReadWholeFile("结果/sub/liang.t", bytes), rt::IoStatus::OK);
    EXPECT_EQ(bytes, "12345");
    EXPECT_EQ(rt::Open(31, "结果/SUB/LIANG.T", {.access = rt::Access::SEQUENTIAL}),
              rt::IoStatus::OK);
    EXPECT_EQ(rt::UnitOfFile("结果/Sub/Liang.T"), 31);
    EXPECT_EQ(rt::Close(31, rt::Disposition::DELETE), rt::IoStatus::OK);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(u8"结果/Sub/Liang.T")));
}

// Names that are not GBK reach the bytes they name, as before the conversion.
TEST_F(ResolveTest, NamesThatAreNotGbkKeepTheirBytes) {
    WriteFile(kNotGbk, "x");
    std::string bytes;
    EXPECT_EQ(rt::ReadWholeFile(kNotGbk, bytes), rt::IoStatus::OK);
    EXPECT_EQ(bytes, "x");
    EXPECT_EQ(rt::ResolvePath("\x82"
                              "20\xFF.t"),
              kNotGbk);
    ASSERT_EQ(rt::AtomicFile::WriteWhole(kNotGbk, "y"), rt::IoStatus::OK);
    EXPECT_EQ(ReadFile(kNotGbk), "y");
    EXPECT_EQ(rt::DeleteFile(kNotGbk), rt::IoStatus::OK);
    // A system name with no GBK code is found by its bytes, whatever the case of its letters.
    WriteFile(U8(u8"\U0001F600.T"), "z");
    EXPECT_EQ(rt::ReadWholeFile(U8(u8"\U0001F600.t"), bytes), rt::IoStatus::OK);
    EXPECT_EQ(bytes, "z");
}

// The current folder reaches the module as GBK, and that name opens files in it.
TEST_F(ResolveTest, ChineseWorkFolderRoundTrips) {
    const std::filesystem::path work = folder_.Path() / std::filesystem::path(u8"工程一");
    std::filesystem::create_directory(work);
    std::filesystem::current_path(work);
    const std::string cwd = rt::CurrentFolder();
    EXPECT_EQ(cwd, dir_ + "/工程一");
    ASSERT_EQ(rt::AtomicFile::WriteWhole(rt::JoinPath(cwd, "fbeam.gj"), "gj"), rt::IoStatus::OK);
    std::filesystem::current_path(folder_.Path());
    std::string bytes;
    EXPECT_EQ(rt::ReadWholeFile("工程一/FBEAM.GJ", bytes), rt::IoStatus::OK);
    EXPECT_EQ(bytes, "gj");
    EXPECT_TRUE(std::filesystem::is_regular_file(work / "fbeam.gj"));
}

TEST_F(ResolveTest, FileTestsByName) {
    WriteFile("Fbpf.T", "12345");
    std::filesystem::create_directory("Folder");
    EXPECT_TRUE(rt::FileExists("FBPF.T"));
    EXPECT_FALSE(rt::FileExists("Folder"));
    EXPECT_TRUE(rt::FolderExists("folder"));
    EXPECT_FALSE(rt::FileExists("zqdat.zq"));
    EXPECT_EQ(rt::FileSize("fbpf.t"), 5);
    EXPECT_EQ(rt::FileSize("zqdat.zq"), -1);
    EXPECT_EQ(rt::FileSize("Folder"), -1);
    EXPECT_EQ(rt::DeleteFile("FBPF.t"), rt::IoStatus::OK);
    EXPECT_EQ(rt::DeleteFile("FBPF.t"), rt::IoStatus::NOT_FOUND);
    EXPECT_EQ(rt::DeleteFile("Folder"), rt::IoStatus::IO_ERROR);
    EXPECT_EQ(Listing(), "Folder");
}

TEST_F(ResolveTest, MakeFoldersMakesWhatIsMissing) {
    WriteFile("File", "x");
    std::filesystem::create_directory("Folder");
    EXPECT_EQ(rt::MakeFolders("施工图\\a\\b"), rt::IoStatus::OK);
    EXPECT_TRUE(rt::FolderExists("施工图/a/b"));
    EXPECT_EQ(rt::MakeFolders("施工图\\a"), rt::IoStatus::OK); // there already
    // An existing folder is found whatever the case of its name, not made a second time.
    EXPECT_EQ(rt::MakeFolders("FOLDER\\x"), rt::IoStatus::OK);
    EXPECT_TRUE(rt::FolderExists("Folder/x"));
    // A file in the way.
    EXPECT_EQ(rt::MakeFolders("File\\sub"), rt::IoStatus::IO_ERROR);
    EXPECT_EQ(rt::MakeFolders("file"), rt::IoStatus::IO_ERROR);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(u8"施工图/a/b")));
    EXPECT_EQ(Listing(), rt::StrCat("File Folder ", U8(u8"施工图")));
}

TEST_F(ResolveTest, ReadWholeFileRefusesWhatIsTooLarge) {
    WriteFile("A.bin", std::string(100, 'x'));
    std::string bytes = "old";
    EXPECT_EQ(rt::ReadWholeFile("a.BIN", bytes, 99), rt::IoStatus::TOO_LARGE);
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(rt::ReadWholeFile("a.BIN", bytes, 100), rt::IoStatus::OK);
    EXPECT_EQ(bytes.size(), 100u);
    EXPECT_EQ(rt::ReadWholeFile("none", bytes), rt::IoStatus::NOT_FOUND);
    EXPECT_EQ(Listing(), "A.bin");
}

// A file read a block at a time: every byte once and in order, whatever the blocks; refused as
// ReadWholeFile refuses it, and refused when it grows past the limit after it was opened.
TEST_F(ResolveTest, FileReaderReadsBlockByBlockWithinItsLimit) {
    std::string bytes;
    for (int i = 0; i < 10000; ++i)
        bytes.push_back(static_cast<char>('a' + i % 26));
    WriteFile("Big.t", bytes);
    for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{4096},
                                    std::size_t{10000}, std::size_t{65536}}) {
        SCOPED_TRACE(block);
        rt::FileReader file;
        ASSERT_EQ(file.Open("big.T", 10000), rt::IoStatus::OK);
        EXPECT_EQ(file.Size(), 10000U);
        std::string read;
        std::vector<char> buffer(block);
        std::size_t got = 0;
        while (file.Read(buffer.data(), block, got) == rt::IoStatus::OK && got > 0)
            read.append(buffer.data(), got);
        EXPECT_EQ(got, 0U);
        EXPECT_EQ(read, bytes);
    }
    rt::FileReader file;
    EXPECT_EQ(file.Open("big.t", 9999), rt::IoStatus::TOO_LARGE);
    EXPECT_EQ(file.Open("none.t"), rt::IoStatus::NOT_FOUND);
    std::filesystem::create_directory("Folder");
    EXPECT_EQ(file.Open("folder"), rt::IoStatus::NOT_FOUND);
    std::size_t got = 9;
    char c = 0;
    EXPECT_EQ(file.Read(&c, 1, got), rt::IoStatus::NOT_OPEN);
    EXPECT_EQ(got, 0U);

    // Opened within the limit, the file grows past it: the read that crosses it is refused.
    ASSERT_EQ(file.Open("big.t", 10005), rt::IoStatus::OK);
    std::ofstream("Big.t", std::ios::app) << "0123456789";
    std::vector<char> buffer(20000);
    std::size_t total = 0;
    rt::IoStatus status = rt::IoStatus::OK;
    while ((status = file.Read(buffer.data(), buffer.size(), got)) == rt::IoStatus::OK && got > 0)
        total += got;
    EXPECT_EQ(status, rt::IoStatus::TOO_LARGE);
    EXPECT_EQ(total, 10005U);
    EXPECT_EQ(rt::ReadWholeFile("big.t", bytes, 10005), rt::IoStatus::TOO_LARGE);
    EXPECT_EQ(rt::ReadWholeFile("big.t", bytes, 10010), rt::IoStatus::OK);
    EXPECT_EQ(bytes.size(), 10010U);
}

} // namespace

// A FIFO under a file's name (a parameter file, a drawing) has no writer: opening it to read
// would wait for one for ever. Reads and unit opens refuse anything but a regular file.
TEST_F(ResolveTest, ReadsNeverWaitOnAFifo) {
    ASSERT_EQ(mkfifo("zqsgt.par", 0600), 0);
    ASSERT_EQ(mkfifo("Fbpf.T", 0600), 0);
    // Should a read wait after all, a writer that opens and closes the FIFO ends it, so that
    // the test fails instead of hanging.
    const auto refused = [](const char* name, auto&& read) {
        auto result = std::async(std::launch::async, read);
        if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ::close(::open(name, O_WRONLY | O_CLOEXEC));
            result.wait();
            return false;
        }
        return result.get() == rt::IoStatus::IO_ERROR;
    };
    std::string bytes = "old";
    EXPECT_TRUE(refused("zqsgt.par", [&] { return rt::ReadWholeFile("ZQSGT.PAR", bytes); }));
    EXPECT_TRUE(refused("Fbpf.T", [&] { return rt::ReadWholeFile("FBPF.T", bytes); }));
    EXPECT_EQ(bytes, "old");
    constexpr int kFifoUnit = 31;
    EXPECT_TRUE(refused("zqsgt.par", [&] {
        return rt::Open(kFifoUnit, "zqsgt.par", {.access = rt::Access::SEQUENTIAL});
    }));
    EXPECT_TRUE(refused(
        "Fbpf.T", [&] { return rt::OpenDirect(kFifoUnit, "Fbpf.T", 4, rt::OpenStatus::OLD); }));
    rt::CloseAllUnits();
}
