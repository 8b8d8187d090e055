// Alias lists: free-format pairs into the 500-entry table, the end marker in any case, the
// configuration list after the named one, names cut and upper-cased; the sibling module's folder;
// deleting picked blocks.
#include "drawkit/aliases.h"

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "host/constants.h"
#include "hostguard.h"
#include "rt/strcat.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Both ends count and each line ends in a newline: prefix "c" from 1 to 3 gives "c1 v1", "c2 v2",
// "c3 v3". A range with `to` below `from` gives an empty string.
std::string Numbered(const char* prefix, int from, int to) {
    std::string s;
    for (int k = from; k <= to; ++k)
        rt::StrAppend(s, prefix, k, " v", k, "\n");
    return s;
}

// k is the 1-based entry number, hence k - 1. The result has the full field width with its
// trailing blanks, so expected values must be padded too: "n120" is compared as "N120     ".
std::string First(int k) {
    return std::string(drawkit::Aliases().first[k - 1], drawkit::kAliasNameLength);
}
std::string Second(int k) {
    return std::string(drawkit::Aliases().second[k - 1], drawkit::kAliasNameLength);
}

// Member order matters: the temporary folder is set up first, then the headless host, the log that
// wraps it, and last the scope that installs the log. Destruction runs backwards, so the scope
// ends while the hosts it refers to still exist.
class AliasLists : public ::testing::Test {
protected:
    // The table and the fallback folders are shared state reached through functions, so what one
    // test loaded or set would otherwise still be there in the next.
    void SetUp() override {
        drawkit::Aliases() = {};
        drawkit::AliasFolders() = {};
    }
    // Loads the named list of the current folder (and "CFG.ALI" when withConfig is set).
    int Load(const std::string& name, int withConfig, int used = -1) {
        // No load can report -1, so a call that leaves the count unwritten fails the comparison.
        int count = -1;
        // Only a negative value stands for the whole name. 0 is passed on as it is, which the
        // table cases use to leave out the named list.
        const int n = used < 0 ? static_cast<int>(name.size()) : used;
        LOADALII(withConfig, name.data(), static_cast<int>(name.size()), n, count);
        return count;
    }
    TempFolder dir_{TempFolder::Cwd::ENTER};
    cadhost::CHeadlessHost headless_;
    cadhost::CCallLogHost log_{&headless_};
    ScopedHost use_{&log_};
};

// The third word on a line is dropped, while "alone" takes its partner from the next line.
// "endoffile keep" is stored as a pair; reading ends at the line where both names are the marker,
// so "after it" is not counted.
TEST_F(AliasLists, ReadsPairsInFreeFormatUpToTheEndMarkerInAnyCase) {
    dir_.Write("A.ALI", "line l\n"
                        "circle, c extra values\n"
                        "'two words' \"a,b\"\n"
                        "alone\n"
                        "next\n"
                        "endoffile keep\n"
                        "abcdefghijk ab\n"
                        "EndOfFile endoffile\n"
                        "after it\n");
    EXPECT_EQ(Load("A.ALI", 0), 6);
    const drawkit::AliasTable& t = drawkit::Aliases();
    EXPECT_EQ(t.total, 6);
    EXPECT_EQ(t.user, 6);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"LINE     ", "L        "}, {"CIRCLE   ", "C        "}, {"TWO WORDS", "A,B      "},
        {"ALONE    ", "NEXT     "}, {"ENDOFFILE", "KEEP     "}, {"ABCDEFGHI", "AB       "},
    };
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(First(k), expected[static_cast<std::size_t>(k - 1)].first) << k;
        EXPECT_EQ(Second(k), expected[static_cast<std::size_t>(k - 1)].second) << k;
    }
    EXPECT_EQ(First(7), "ENDOFFILE"); // the marker's slot holds what was read
}

TEST_F(AliasLists, NamesAreCutAtAWholeCharacterAndDoubleByteCharactersStayAsRead) {
    // "钢筋混凝土" is ten bytes: the fifth character does not fit whole in nine. The trail byte
    // of "乤" is the byte of "a" and stays small.
    dir_.Write("B.ALI", "钢筋混凝土 乤ab\n");
    EXPECT_EQ(Load("B.ALI", 0), 1);
    // Four characters of two bytes fill eight of the nine bytes, and a blank fills the ninth.
    EXPECT_EQ(First(1), "钢筋混凝 ");
    EXPECT_EQ(Second(1), "乤AB     ");
}

struct TableCase {
    const char* what;
    int named;  // entries of the named list (0: no such file)
    int config; // entries of "CFG.ALI"
    int withConfig;
    int used; // -1: the name's length
    int total;
    int user;
};
// In the second row 120 + 400 makes 520, so 380 configuration entries fit and total is 500. The
// user count covers the named list alone and stays 120.
const TableCase kTableCases[] = {
    {"500 named, no marker; the configuration list adds nothing", 500, 10, 1, -1, 500, 500},
    {"120 named and 400 configuration entries fill the table", 120, 400, 1, -1, 500, 120},
    {"used length 0: the configuration list alone", 30, 40, 1, 0, 40, 0},
    {"without the switch the configuration list is not read", 30, 40, 0, -1, 30, 30},
    {"a missing named list", 0, 40, 0, -1, 0, 0},
    {"a named list past 500 stops at 500", 600, 0, 1, -1, 500, 500},
};

TEST_F(AliasLists, FillsTheTableFromBothLists) {
    for (const TableCase& c : kTableCases) {
        SCOPED_TRACE(c.what);
        drawkit::Aliases() = {};
        // The rows share one folder. Without the removal, the row for a missing list would read
        // the file left by the row before it.
        std::filesystem::remove(dir_ / "N.ALI");
        if (c.named > 0)
            dir_.Write("N.ALI", Numbered("n", 1, c.named));
        dir_.Write("CFG.ALI", Numbered("c", 1, c.config));
        EXPECT_EQ(Load("N.ALI", c.withConfig, c.used), c.total);
        EXPECT_EQ(drawkit::Aliases().total, c.total);
        EXPECT_EQ(drawkit::Aliases().user, c.user);
    }
}

TEST_F(AliasLists, ConfigurationEntriesFollowTheNamedOnes) {
    dir_.Write("N.ALI", Numbered("n", 1, 120));
    dir_.Write("CFG.ALI", Numbered("c", 1, 400));
    EXPECT_EQ(Load("N.ALI", 1), 500);
    EXPECT_EQ(First(120), "N120     ");
    EXPECT_EQ(First(121), "C1       ");
    EXPECT_EQ(Second(121), "V1       ");
    // 500 - 120 leaves room for 380 entries, so the last slot holds the 380th of the 400.
    EXPECT_EQ(First(500), "C380     ");
}

// Neither list exists here, yet one unit is taken and given back: both lists share it, and a
// failed open does not keep it.
TEST_F(AliasLists, TakesAFileUnitFromTheHostAndGivesItBack) {
    EXPECT_EQ(Load("MISSING.ALI", 1), 0);
    EXPECT_EQ(log_.CallsOf("AllocFileUnit").size(), 1U);
    ASSERT_EQ(log_.CallsOf("FreeFileUnit").size(), 1U);
    EXPECT_EQ(log_.CallsOf("FreeFileUnit")[0], "FreeFileUnit(1000)");
}

// Opening a pipe for reading blocks until something writes to it, so a load that opened this one
// would hang the test instead of failing it. The count of 3 shows that the configuration list is
// still read after the skipped name.
TEST_F(AliasLists, ANameThatIsNoRegularFileIsSkippedWithoutWaiting) {
    ASSERT_EQ(mkfifo((dir_ / "PIPE.ALI").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir_ / "DIR.ALI").c_str(), 0700), 0);
    dir_.Write("CFG.ALI", Numbered("c", 1, 3));
    EXPECT_EQ(Load("PIPE.ALI", 1), 3);
    EXPECT_EQ(Load("DIR.ALI", 0), 0);
}

// The whole name has 307 characters: 150 + 1 + 150 for the folders and 6 for "/L.ALI". Two folders
// are needed because file systems commonly limit a single name to 255 bytes.
TEST_F(AliasLists, ALongNameOpens) {
    // Past the 255-byte name field of the original open, in two folders of 150 characters.
    const std::string sub = std::string(150, 'd') + "/" + std::string(150, 'e');
    ASSERT_TRUE(std::filesystem::create_directories(dir_ / sub));
    dir_.Write(sub + "/L.ALI", "x y\n");
    EXPECT_EQ(Load(sub + "/L.ALI", 0), 1);
}

TEST_F(AliasLists, AFallbackFolderIsTriedWhenTheNameAloneDoesNotOpen) {
    ASSERT_TRUE(std::filesystem::create_directory(dir_ / "alt"));
    dir_.Write("alt/F.ALI", "p q\n");
    drawkit::AliasFallbackFolders& f = drawkit::AliasFolders();
    const std::string folder = "alt/";
    // The folder is stored with its closing slash and without a terminator; the length field tells
    // where it ends.
    std::memcpy(f.secondFolder, folder.data(), folder.size());
    f.secondLength = static_cast<int>(folder.size());
    EXPECT_EQ(Load("F.ALI", 0), 1);
}

// ---- The sibling module's folder and the user list

class SuiteFolder : public AliasLists {
protected:
    // A suite folder with a "VOK" subfolder, under a path of at least `length` characters.
    std::string MakeSuite(std::size_t length) {
        std::filesystem::path p = dir_.Path();
        // Each round adds 41 characters, the separator included, so a length of 260 gives a path
        // of 260 to 300. With length 0 the suite is the temporary folder itself.
        while (p.string().size() < length)
            p /= std::string(40, 's');
        std::filesystem::create_directories(p / "VOK");
        headless_.SetSymbolFolder(p.string());
        return (p / "VOK").string();
    }
};

// The list lies in "VOK" and not in the current folder, so a total of 2 can come only from the
// module's folder.
TEST_F(SuiteFolder, UserListIsFoundInTheVokFolder) {
    const std::string vok = MakeSuite(0);
    std::ofstream(vok + "/USERSHP.ALI") << "ab cd\nef gh\n";
    LOADSYSALI();
    EXPECT_EQ(drawkit::Aliases().total, 2);
    EXPECT_EQ(First(1), "AB       ");
    // "VOK_MENU" is asked first; the headless host knows only "VOK".
    const auto asked = log_.CallsOf("GetModulePath");
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_NE(asked[0].find("\"VOK_MENU\""), std::string::npos);
    EXPECT_NE(asked[1].find("\"VOK\""), std::string::npos);
}

TEST_F(SuiteFolder, AFolderOver245CharactersStillFindsTheUserList) {
    const std::string vok = MakeSuite(260);
    ASSERT_GT(vok.size(), 245U);
    std::ofstream(vok + "/USERSHP.ALI") << "ab cd\n";
    LOADSYSALI();
    EXPECT_EQ(drawkit::Aliases().total, 1);
}

TEST_F(SuiteFolder, WithoutTheFolderTheUserListOfTheCurrentFolderIsRead) {
    headless_.SetSymbolFolder(""); // the host knows neither module
    dir_.Write("USERSHP.ALI", "ab cd\n");
    LOADSYSALI();
    EXPECT_EQ(drawkit::Aliases().total, 1);
    // The table still holds the entry of the first load. An empty list must bring the total back
    // to 0, not leave the old 1.
    dir_.Write("USERSHP.ALI", "");
    LOADSYSALI();
    EXPECT_EQ(drawkit::Aliases().total, 0);
}

TEST_F(SuiteFolder, GetLibPathKeepsToTheDeclaredField) {
    const std::string vok = MakeSuite(0);
    std::array<char, 24> buffer{};
    // The buffer is longer than the declared eight bytes, and the 16 marks behind them reveal a
    // write past the field.
    buffer.fill('#');
    int n = -1;
    GET_LIB_PATH(buffer.data(), 8, n); // the folder does not fit eight bytes
    EXPECT_EQ(n, 0);
    EXPECT_EQ(std::string(buffer.data() + 8, 16), std::string(16, '#'));
    std::array<char, 1024> field{};
    GET_LIB_PATH(field.data(), static_cast<int>(field.size()), n);
    EXPECT_EQ(std::string(field.data(), static_cast<std::size_t>(n)), vok + "/");
}

// ---- Deleting picked blocks

// Answers block picks from a list of handles (0: nothing under the cursor), then Esc.
class BlockPickHost final : public CCfgHost {
public:
    std::vector<int> handles;
    bool endless = false;
    int asked = 0;
    // A pick sets the handle alone and Esc sets the status alone, so the host relies on the caller
    // passing both in as 0.
    void PickBlock(const int& /*mode*/, const int& /*kind*/, int& handle, int& status) override {
        ++asked;
        if (endless)
            return; // handle and status stay 0
        // Checked before the list is indexed, so an empty or used-up list answers Esc.
        if (next_ >= handles.size()) {
            status = 1;
            return;
        }
        handle = handles[next_++];
    }

private:
    std::size_t next_ = 0;
};

// Handle 5 is deleted after the running command is cancelled, 0 leads straight to the next pick, 7
// is deleted like 5, and the fourth pick gets Esc. The log shows arguments as passed in, so the
// zeros also prove that handle and status are reset before each pick.
TEST(DeleteBlock, DeletesEachPickedBlockAndPicksAgainOnNothing) {
    BlockPickHost picks;
    picks.handles = {5, 0, 7};
    cadhost::CCallLogHost log(&picks);
    ScopedHost use(&log);
    DELETE_BLOCK();
    const std::vector<std::string> expected{
        "PickBlock(0, 10008, 0, 0)", "IsCancelled()",
        "CancelCommand()",           "DeleteEntity(5)",
        "PickBlock(0, 10008, 0, 0)", "IsCancelled()",
        "PickBlock(0, 10008, 0, 0)", "IsCancelled()",
        "CancelCommand()",           "DeleteEntity(7)",
        "PickBlock(0, 10008, 0, 0)", "IsCancelled()",
    };
    EXPECT_EQ(log.Calls(), expected);
}

TEST(DeleteBlock, AFirstEscDeletesNothing) {
    cadhost::CHeadlessHost headless;
    cadhost::CCallLogHost log(&headless);
    ScopedHost use(&log);
    headless.Input().Push(cadhost::InputEvent::Esc());
    DELETE_BLOCK();
    EXPECT_FALSE(log.Called("DeleteEntity"));
    EXPECT_EQ(log.CallsOf("PickBlock").size(), 1U);
}

// With neither a block nor Esc coming back, the answer limit is what ends the loop, after exactly
// host::kMaxAnswers picks.
TEST(DeleteBlock, EndsWithoutAHostAndOnAHostThatNeverAnswersEsc) {
    {
        ScopedHost none(nullptr);
        DELETE_BLOCK(); // returns: nothing to pick from
    }
    BlockPickHost picks;
    picks.endless = true;
    ScopedHost use(&picks);
    DELETE_BLOCK();
    EXPECT_EQ(picks.asked, host::kMaxAnswers);
}

} // namespace
