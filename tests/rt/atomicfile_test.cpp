// The atomic writer: the target changes only on commit, and no temporary file is left behind.
#include "rt/atomicfile.h"

#include "rt/filereport.h"
#include "tempdir.h"

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

// What a program that runs the module hears of the writes: each file written whole, and each
// that could not be, with the system's cause; an abandoned write is neither.
TEST_F(AtomicFileTest, EveryOutcomeIsReportedWithItsCause) {
    std::vector<std::string> heard;
    const int owner = 0;
    rt::FileListener previous = rt::SetFileListener(
        {&owner, [&heard](rt::FileEvent e, const std::string& name, const std::string& cause) {
             heard.push_back(std::to_string(static_cast<int>(e)) + " " + name + " " + cause);
         }});
    EXPECT_EQ(rt::AtomicFile::WriteWhole("a.txt", "a"), rt::IoStatus::OK);
    EXPECT_EQ(rt::AtomicFile::WriteWhole("none/b.txt", "b"), rt::IoStatus::NOT_FOUND);
    std::filesystem::create_directory("c.txt");
    EXPECT_EQ(rt::AtomicFile::WriteWhole("c.txt", "c"), rt::IoStatus::IO_ERROR);
    {
        rt::AtomicFile dropped;
        ASSERT_EQ(dropped.Open("d.txt"), rt::IoStatus::OK);
        dropped.Write("d");
    }
    // A write the system refuses half way (as on a full disk): here the file size limit.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = limit;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const rt::IoStatus big = rt::AtomicFile::WriteWhole("e.txt", std::string(200000, 'e'));
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(big, rt::IoStatus::IO_ERROR);
    rt::RestoreFileListener(&owner, std::move(previous));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"0 a.txt ", "1 none/b.txt No such file or directory",
                                        "1 c.txt Is a directory", "1 e.txt File too large"}));
    EXPECT_EQ(Listing(), "a.txt c.txt");
}

// While it is written the file stands beside its target under the writer's own name,
// ".NAME.XXXXXX.saving", which a later start takes for a leftover; no user's file has that end.
TEST_F(AtomicFileTest, TheTemporaryBearsTheWritersOwnName) {
    rt::AtomicFile f;
    ASSERT_EQ(f.Open("plan.t"), rt::IoStatus::OK);
    const std::string listing = Listing();
    ASSERT_EQ(listing.size(), std::string(".plan.t.XXXXXX.saving").size()) << listing;
    EXPECT_EQ(listing.rfind(".plan.t.", 0), 0U) << listing;
    EXPECT_TRUE(listing.ends_with(rt::kTemporarySuffix)) << listing;
    f.Abort();
    EXPECT_EQ(Listing(), "");
}

// A write the system refuses for want of room says so; other refusals stay the system's refusal.
TEST(IoStatusTest, AFullDiskIsToldAsSuch) {
    const std::pair<int, rt::IoStatus> cases[] = {{ENOSPC, rt::IoStatus::NO_SPACE},
                                                  {EDQUOT, rt::IoStatus::NO_SPACE},
                                                  {EACCES, rt::IoStatus::IO_ERROR},
                                                  {EIO, rt::IoStatus::IO_ERROR},
                                                  {EFBIG, rt::IoStatus::IO_ERROR}};
    for (const auto& [err, status] : cases)
        EXPECT_EQ(rt::SystemFailure(err), status) << err;
    EXPECT_EQ(std::string(rt::IoStatusMessage(rt::IoStatus::NO_SPACE)), "磁盘空间不足");
}

} // namespace
