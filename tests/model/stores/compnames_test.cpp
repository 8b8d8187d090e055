// Component names: table names trimmed into the caller's field with a NUL, empty names, the
// polygonal strip-footing sections' names, and the strip-footing material names.
#include "model/stores/compnames.h"

#include "cadhost/hosthelpers.h"
#include "hostguard.h"
#include "model/file/records.h"
#include "model/stores/plancmp.h"
#include "model/stores/stripfootingsection.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class NamesHost final : public cadhost::CHostHelpers {};

class CompNamesTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::memset(CFBEAM.sectionNames, 0, sizeof CFBEAM.sectionNames);
        std::memset(CDLQL.ringNames, 0, sizeof CDLQL.ringNames);
        g_TjPolySectionMap.RemoveAll();
    }
    static void Put(char (&entry)[20], const char* text) {
        std::memset(entry, ' ', sizeof entry);
        std::memcpy(entry, text, std::strlen(text));
    }
    // The 20-character result field as a string, with a NUL shown as '|'.
    static std::string Field(const char* f) {
        std::string s(f, 20);
        for (char& c : s)
            c = c == '\0' ? '|' : c;
        return s;
    }

    NamesHost host_;
    ScopedHost useHost_{&host_};
};

TEST_F(CompNamesTest, ANameIsItsSignificantCharactersANulAndBlanks) {
    Put(CFBEAM.sectionNames[3], "JL-4");
    Put(CDLQL.ringNames[0], "QL1");
    char f[20];
    std::memset(f, 'x', sizeof f);
    GETFBEAMNAME(4, f, 20);
    EXPECT_EQ(Field(f), "JL-4|               ");
    GETQBEAMNAME(1, f, 20);
    EXPECT_EQ(Field(f), "QL1|                ");
    // A blank entry and the strip-footing table, which nothing fills: empty names.
    GETFBEAMNAME(5, f, 20);
    EXPECT_EQ(Field(f), "|                   ");
    GETTJNAME(12, f, 20);
    EXPECT_EQ(Field(f), "|                   ");
    // Numbers outside a table give an empty name instead of reading past it.
    for (int n : {0, -3, 501}) {
        std::memset(f, 'x', sizeof f);
        GETFBEAMNAME(n, f, 20);
        EXPECT_EQ(Field(f), "|                   ") << n;
    }
    GETLBEAMNAME(201, f, 20);
    EXPECT_EQ(Field(f), "|                   ");
}

TEST_F(CompNamesTest, AFullTwentyCharacterNameHasNoRoomForItsNul) {
    Put(CFBEAM.sectionNames[0], "ABCDEFGHIJKLMNOPQRST");
    char f[20];
    GETFBEAMNAME(1, f, 20);
    EXPECT_EQ(Field(f), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(CompNamesTest, PolygonalStripFootingsAreNamedFromTheirSection) {
    int number = model::kFirstPolySection + 5;
    const int codes[1] = {1};
    const int counts[1] = {3};
    const float x[3] = {0, 1000, 0};
    const float y[3] = {0, 0, 500};
    SETTJPOLYSECT(number, 1, codes, counts, x, y, "TJP-A", 5);
    char f[20];
    std::memset(f, ' ', sizeof f);
    GETTJNAME(number, f, 20);
    EXPECT_EQ(Field(f), "TJP-A|              ");
    // An unknown polygonal number leaves what the field held, measured again.
    std::copy_n("OLD                 ", 20, f);
    GETTJNAME(number + 1, f, 20);
    EXPECT_EQ(Field(f), "OLD|                ");
}

TEST_F(CompNamesTest, WithoutAHostEveryNameIsEmpty) {
    Put(CFBEAM.sectionNames[0], "JL1");
    const ScopedHost noHost(nullptr);
    char f[20];
    GETFBEAMNAME(1, f, 20);
    EXPECT_EQ(Field(f), "|                   ");
}

TEST_F(CompNamesTest, StripFootingMaterialsAreNamedByKind) {
    struct Case {
        int kind;
        const char* name;
    };
    for (Case c : {Case{1, "灰土"}, Case{2, "素砼"}, Case{3, "钢砼"}, Case{4, "弹性地基梁"},
                   Case{5, "毛石"}, Case{6, "砖"}, Case{7, "钢砼毛石"}}) {
        char f[80];
        int len = -1;
        TJKINDCHAR(c.kind, f, 80, len);
        EXPECT_EQ(len, static_cast<int>(std::strlen(c.name))) << c.kind;
        EXPECT_EQ(std::string(f, static_cast<std::size_t>(len)), c.name);
        EXPECT_EQ(f[79], ' ');
    }
    // Another kind leaves the field: the previous name is measured again.
    char f[80];
    int len = 0;
    TJKINDCHAR(6, f, 80, len);
    TJKINDCHAR(8, f, 80, len);
    EXPECT_EQ(len, 2);
}

} // namespace
