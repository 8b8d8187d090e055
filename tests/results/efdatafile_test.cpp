// Naming, measuring and deleting the result file.
#include "storetest.h"

#include <fstream>

namespace {

// Keeps all 80 characters, since the field is filled with blanks and not ended by a null;
// comparisons therefore check the padding too.
std::string StoredName() {
    char name[80];
    GETEF_DATAFILENAME(name, sizeof name);
    return std::string(name, sizeof name);
}

std::string Padded(const std::string& s, std::size_t n) {
    std::string out = s.substr(0, n);
    out.resize(n, ' ');
    return out;
}

// The third argument says how many characters of the folder count: 0 leaves the bare file name, 5
// takes "proj/" out of the nine characters passed.
TEST_F(StoreTest, TheStoreIsNamedInTheCurrentFolderOrAfterTheGivenFolder) {
    std::filesystem::create_directory("proj");
    const char folder[] = "proj/    ";
    SETEF_DATAFILENAME(folder, sizeof folder - 1, 0);
    EXPECT_EQ(StoredName(), Padded("EF_DATA.ef", 80));
    SETEF_DATAFILENAME(folder, sizeof folder - 1, 5);
    EXPECT_EQ(StoredName(), Padded("proj/EF_DATA.ef", 80));
    // A folder longer than the field is cut to 80 characters.
    const std::string longFolder(100, 'a');
    // All 100 characters count here, so the cut at 80 leaves no room for the file name itself.
    SETEF_DATAFILENAME(longFolder.data(), 100, 100);
    EXPECT_EQ(StoredName(), longFolder.substr(0, 80));
    // A store in the current folder wins over the folder.
    std::ofstream("EF_DATA.ef") << "x";
    // The temporary stream above has closed by now, so the file exists when the name is chosen.
    SETEF_DATAFILENAME(folder, sizeof folder - 1, 5);
    EXPECT_EQ(StoredName(), Padded("EF_DATA.ef", 80));

    char shortField[4];
    GETEF_DATAFILENAME(shortField, sizeof shortField);
    EXPECT_EQ(std::string(shortField, 4), "EF_D");
}

// Checks both ends of the path: the file lies in the subfolder, and a later open finds it there
// without the name being set again.
TEST_F(StoreTest, AStoreNamedAfterAFolderIsCreatedAndReadThere) {
    std::filesystem::create_directory("proj");
    SETEF_DATAFILENAME("proj/", 5, 5);
    Create();
    WriteInt("KBM_", 2);
    Fill();
    Close();
    EXPECT_TRUE(std::filesystem::exists("proj/EF_DATA.ef"));
    OpenForReading();
    // Starts at 0 so that a read that stores nothing cannot pass for the 2 written above.
    std::int32_t kbm = 0;
    Read(1, "KBM_", &kbm);
    Close();
    EXPECT_EQ(kbm, 2);
}

TEST_F(StoreTest, FileSizeByName) {
    std::ofstream("sized.bin", std::ios::binary) << std::string(1234, 'z');
    struct Case {
        std::string name;
        int size;
    };
    const Case cases[] = {
        {"sized.bin", 1234},         {"sized.bin      ", 1234}, // trailing blanks do not count
        {"missing.bin", -1},         {"", -1},
        {std::string(261, 'n'), -1}, // longer than a file name may be
    };
    for (const Case& c : cases)
        EXPECT_EQ(GETFILESIZE(c.name.data(), static_cast<int>(c.name.size())), c.size) << c.name;
}

// The flag and the second Create show that deletion also releases the open state, not just the
// file.
TEST_F(StoreTest, DeletingTheStoreClosesItFirst) {
    Create();
    Fill();
    DELETEEF_DATAFILE();
    EXPECT_FALSE(std::filesystem::exists("EF_DATA.ef"));
    EXPECT_EQ(EFDataIndex.isOpen, 0);
    Create(); // the unit is free again
    EXPECT_EQ(results::LastOpenOutcome(), results::OpenOutcome::OK);
    Close();
}

} // namespace
