// orva's storesave statement: the annotation records that design 12 makes from the demo's design,
// as the store's file holds them, pinned by their golden dump; malformed statements.
#include "demorun.h"
#include "golden.h"
#include "rt/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using demorun::Slurp;

class DemoStoreTest : public demorun::DemoFolder {};

TEST_F(DemoStoreTest, TheDemosAnnotationRecords) {
    ASSERT_EQ(Run("load\ndialog 2009 ok\nstart\ndesign 12\nstoresave\nunload\n"), 0)
        << Slurp(dir_ / "err");
    // Every span of the demo found its elements.
    EXPECT_EQ(Slurp(dir_ / "out").find(rt::GbkToUtf8("找不到对应的计算单元")), std::string::npos)
        << Slurp(dir_ / "out");
    ASSERT_EQ(Run("storedump fbeam.gj\n"), 0) << Slurp(dir_ / "err");
    const std::string dump = Slurp(dir_ / "out");
    EXPECT_NE(dump.find("collective annotations 8\n"), std::string::npos);
    EXPECT_NE(dump.find("in-situ annotations 26\n"), std::string::npos);
    // Axis A ends in a cantilever, axis 1 begins with one; axis C is grouped under axis B.
    EXPECT_NE(dump.find("CBz_Jz 1\n  m_bGrouped 0\n  m_nCantilever -1\n"), std::string::npos);
    EXPECT_NE(dump.find("CBz_Jz 3\n  m_bGrouped 1\n"), std::string::npos);
    EXPECT_NE(dump.find("  m_strName \"JZL3\"\n  m_strLeader \"JZL2\"\n"), std::string::npos);
    EXPECT_NE(dump.find("CBz_Jz 5\n  m_bGrouped 0\n  m_nCantilever 1\n"), std::string::npos);
    EXPECT_TRUE(
        golden::MatchesGolden(dump, testpaths::SourceDir() / "tests/orva/golden/demostore.txt"));
}

TEST_F(DemoStoreTest, MalformedStatementsAndAMissingModule) {
    EXPECT_EQ(Run("storesave\n"), 1);
    EXPECT_EQ(Run("load\nstoresave now\n"), 2);
}

} // namespace
