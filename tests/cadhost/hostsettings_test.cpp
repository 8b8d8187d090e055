// File units, module folders by key, the work folder, and the host's table of open drawings
// as the suite's main module keeps it through the drawing observer.
#include "filesfixture.h"
#include "zqmain/followdrawings.h"

#include "host/cfg.h"
#include "zqmain/functions.h"

#include <filesystem>
#include <set>

// Takes all thousand units of the range, 1000 to 1999; the set shows that no number came twice.
// The test needs the whole range free when it starts. One call more must answer -1 instead of
// starting again at 1000.
TEST_F(FilesTest, FileUnitsComeFromTheirOwnRangeUntilItIsUsedUp) {
    std::set<int> units;
    for (int i = 0; i < 1000; ++i) {
        int unit = 0;
        cfgAllocFileUnit(unit);
        ASSERT_GE(unit, 1000);
        ASSERT_LE(unit, 1999);
        units.insert(unit);
    }
    EXPECT_EQ(units.size(), 1000U);
    int unit = 0;
    cfgAllocFileUnit(unit);
    EXPECT_EQ(unit, -1);
    // Every other unit is still taken, so the allocator has to find this one gap in the middle of
    // the range. Counting on from the last number given would not reach it.
    cfgFreeFileUnit(1500);
    cfgAllocFileUnit(unit);
    EXPECT_EQ(unit, 1500);
}

TEST_F(FilesTest, ModuleFoldersAreAnsweredFromTheSuiteFolder) {
    std::filesystem::create_directories(folder_.Path() / "zq");
    host_.SetSymbolFolder(folder_.Path().string());
    const std::string suite = folder_.Path().string() + "/";
    struct Case {
        const char* key;
        int folderLen;
        std::string want; // empty: n 0
    };
    // Keys and the field length that goes with them. ZQ leads to the subfolder, three keys to the
    // suite folder itself, and VOK_MENU is refused although it begins with the accepted key VOK.
    const std::vector<Case> cases = {
        {"ZQ", 256, suite + "zq/"},
        {"QX_LZB", 256, suite},
        {"STAT", 80, suite},
        {"VOK", 256, suite},
        {"VOK_MENU", 256, ""},
        {"OTHER", 256, ""},
        {"STAT", 5, ""}, // the folder does not fit the field: not cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const Field80 key(c.key);
        std::string folder(static_cast<std::size_t>(c.folderLen), '#');
        // Starts at -1, so a call that leaves n alone fails even where the wanted length is 0. The
        // '#' filling likewise cannot pass for a path.
        int n = -1;
        cfgGetModulePath(key.bytes, 80, key.Significant(), folder.data(), c.folderLen, n);
        EXPECT_EQ(n, static_cast<int>(c.want.size()));
        if (!c.want.empty()) {
            EXPECT_EQ(folder.substr(0, static_cast<std::size_t>(n)), c.want);
        }
    }
}

TEST_F(FilesTest, WorkFolderIsTheCurrentFolderWithItsSeparator) {
    char folder[256];
    int n = 0;
    cfgGetWorkFolder(folder, 256, n);
    ASSERT_GT(n, 0);
    // The string is cut to n bytes, so the test relies on no terminator in the field. The length n
    // includes the closing "/".
    EXPECT_EQ(std::string(folder, static_cast<std::size_t>(n)),
              std::filesystem::current_path().string() + "/");
}

// A work folder with a Chinese name (UTF-8 on disk) reaches the module as GBK, every way the
// module asks for it, and that name leads back to it.
TEST_F(FilesTest, ChineseWorkFolderReachesTheModuleAsGbk) {
    const std::filesystem::path work = folder_.Path() / std::filesystem::path(u8"工程");
    std::filesystem::create_directory(work);
    // The current folder belongs to the whole process. It is kept here and set back at the end, or
    // later tests would run inside this one's folder.
    const std::filesystem::path start = std::filesystem::current_path();
    std::filesystem::current_path(work);
    const std::string want = folder_.Path().string() + "/工程/";
    char field[256];
    int n = 0;
    cfgGetWorkFolder(field, 256, n);
    // A negative n turned into size_t would be a huge length. Held at 0, a failed call gives an
    // empty string and an ordinary mismatch.
    EXPECT_EQ(std::string(field, static_cast<std::size_t>(std::max(n, 0))), want);
    GetWorkPath(field, 256, n);
    EXPECT_EQ(std::string(field, static_cast<std::size_t>(std::max(n, 0))), want);
    // The answer is the path's length in GBK bytes without the closing separator, hence one less
    // than want.
    EXPECT_EQ(cfgSaveCurrentPath(field, 256, n), static_cast<int>(want.size()) - 1);
    // Moves away first, so that the restore below has something to change.
    std::filesystem::current_path(folder_.Path());
    EXPECT_EQ(cfgRestoreCurrentPath(field, 256), 1);
    EXPECT_EQ(std::filesystem::current_path(), work);
    std::filesystem::current_path(start);
}

// The observer has to be in place before a drawing is opened, since the table learns of opening,
// closing and switching through the host. Right after FollowDrawings drawing 1 must already be the
// current one.
TEST_F(FilesTest, TheMainModulesTableFollowsTheHostsDrawings) {
    zqmain::FollowDrawings(host_);
    int current = 0;
    NEF_GETNWAYS(current);
    EXPECT_EQ(current, 1);

    int free = 0;
    GETFREETD(free);
    EXPECT_NE(free, 1);
    const std::string name = Path("BEAMCRACK.t");
    cfgOpenDrawing(free, name.c_str(), static_cast<int>(name.size()),
                   static_cast<int>(name.size()));
    NEF_GETNWAYS(current);
    EXPECT_EQ(current, free);
    int found = 0;
    // The same name with the case of its letters swapped: the lookup must find the drawing all the
    // same.
    const std::string asked = Path("beamcrack.T");
    CHECKTFILENAME(asked.c_str(), static_cast<int>(asked.size()), static_cast<int>(asked.size()),
                   found);
    EXPECT_EQ(found, free);

    // Closing drops the name from the table and leaves no drawing current: the answer is 0 until
    // drawing 1 is chosen explicitly.
    cfgCloseDrawing(free);
    CHECKTFILENAME(asked.c_str(), static_cast<int>(asked.size()), static_cast<int>(asked.size()),
                   found);
    EXPECT_EQ(found, 0);
    NEF_GETNWAYS(current);
    EXPECT_EQ(current, 0);
    cfgSetCurrentDrawing(1);
    NEF_GETNWAYS(current);
    EXPECT_EQ(current, 1);
    // The table is read without naming a host, so it outlasts this test. The observer is taken off
    // first, then the table is emptied for the tests that follow.
    host_.SetDrawingObserver({});
    zqmain::ResetDrawings();
}
