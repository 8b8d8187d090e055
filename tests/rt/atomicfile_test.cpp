// The atomic writer: the target changes only on commit, and no temporary file is left behind.
#include "rt/atomicfile.h"

#include "tempdir.h"

#include <filesystem>

namespace {

class AtomicFileTest : public TempDirTest {};

TEST_F(AtomicFileTest, CommitReplacesTheTargetAtOnce) {
    WriteFile("state.sta", "old");
    rt::AtomicFile f;
    ASSERT_EQ(f.Open("STATE.STA"), rt::IoStatus::OK);
    EXPECT_EQ(f.Target(), "state.sta"); // the existing file, whatever the case of the name
    EXPECT_EQ(f.Write("new content"), rt::IoStatus::OK);
    EXPECT_EQ(ReadFile("state.sta"), "old"); // unchanged until the commit
    EXPECT_EQ(f.Commit(), rt::IoStatus::OK);
    EXPECT_EQ(ReadFile("state.sta"), "new content");
    EXPECT_EQ(Listing(), "state.sta");
}

TEST_F(AtomicFileTest, AbortLeavesTheTargetAndNoTemporaryFile) {
    WriteFile("fbeam.gj", "old");
    {
        rt::AtomicFile f;
        ASSERT_EQ(f.Open(".//fbeam.gj"), rt::IoStatus::OK);
        f.Write("half a fi");
        EXPECT_NE(Listing(), "fbeam.gj"); // the temporary file is there
        f.Abort();
        EXPECT_EQ(Listing(), "fbeam.gj");
        EXPECT_EQ(f.Commit(), rt::IoStatus::NOT_OPEN);
    }
    {
        rt::AtomicFile f; // dropped without a commit
        ASSERT_EQ(f.Open("fbeam.gj"), rt::IoStatus::OK);
        f.Write(std::string(200000, 'x'));
    }
    EXPECT_EQ(ReadFile("fbeam.gj"), "old");
    EXPECT_EQ(Listing(), "fbeam.gj");
}

TEST_F(AtomicFileTest, WritesLargerThanTheBufferArriveWhole) {
    std::string bytes;
    for (int i = 0; i < 300000; ++i) {
        bytes.push_back(static_cast<char>('a' + i % 26));
    }
    rt::AtomicFile f;
    ASSERT_EQ(f.Open("big.bin"), rt::IoStatus::OK);
    f.Write(bytes.substr(0, 10));
    f.Write(bytes.substr(10, 100000));
    f.Write(bytes.substr(100010));
    ASSERT_EQ(f.Commit(), rt::IoStatus::OK);
    EXPECT_EQ(ReadFile("big.bin"), bytes);
}

TEST_F(AtomicFileTest, AMissingFolderIsReportedAndNothingIsCreated) {
    rt::AtomicFile f;
    EXPECT_EQ(f.Open("施工图\\LIANG.t"), rt::IoStatus::NOT_FOUND);
    EXPECT_EQ(f.Write("x"), rt::IoStatus::NOT_OPEN);
    EXPECT_EQ(Listing(), "");
}

TEST_F(AtomicFileTest, AFailedCommitKeepsTheOldFile) {
    std::filesystem::create_directory("Fbpf.T"); // a folder cannot be replaced by a file
    rt::AtomicFile f;
    ASSERT_EQ(f.Open("FBPF.T"), rt::IoStatus::OK);
    f.Write("x");
    EXPECT_EQ(f.Commit(), rt::IoStatus::IO_ERROR);
    EXPECT_EQ(Listing(), "Fbpf.T");
    EXPECT_TRUE(std::filesystem::is_directory("Fbpf.T"));
}

} // namespace
