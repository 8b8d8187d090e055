// Section numbering of the strip footings: like footings share a number, mirror images take its
// negative, the ring beams' order on a footing, footings without a section, and the capacities
// of the numbers and the table.
#include "plan/entries.h"

#include "cadhost/headless.h"
#include "hostguard.h"
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "model/stores/componentkind.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Row = std::array<int, 6>;

class StripSections : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        model::ClearModel();
        std::memset(CPROJECT.stripFootingSections, 0, sizeof CPROJECT.stripFootingSections);
        std::memset(CPROJECT.stripSectionTable, 0, sizeof CPROJECT.stripSectionTable);
        CPROJECT.stripSectionRows = 0;
    }
    // A strip footing from node i to node i + 1 on axis `key`.
    static void Footing(int i, int key, int section, int extra) {
        int index = 0, count = 0;
        ADDHZCOMPONENTDATA(model::KindNumber(model::ComponentKind::STRIP_FOOTING), i, i + 1, key,
                           extra, section, index, count);
    }
    // A ring beam on the footing of Footing(i, key).
    static void Ring(int i, int key, int section, int extra) {
        const int record[5] = {section, i, i + 1, key, extra};
        ADDQLCMPNTDATA(record);
    }
    // A ring-beam section whose value (its elevation, m) orders two ring beams on one footing.
    static void RingSection(int number, float elevation) {
        SETQBEAMDATA(number, 300, 200, 0, 0, elevation);
    }
    static void Number() {
        COUNTSECTION(0, GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::STRIP_FOOTING)),
                     CPROJECT.stripFootingSections, CPROJECT.stripSectionTable,
                     CPROJECT.stripSectionRows,
                     GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::RING_BEAM)));
    }
    static std::vector<int> Numbers() {
        const int n = GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::STRIP_FOOTING));
        return {CPROJECT.stripFootingSections, CPROJECT.stripFootingSections + n};
    }
    static std::vector<Row> Table() {
        std::vector<Row> rows;
        for (int r = 0; r < CPROJECT.stripSectionRows; ++r) {
            Row row{};
            std::copy_n(CPROJECT.stripSectionTable[r], 6, row.begin());
            rows.push_back(row);
        }
        return rows;
    }

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

TEST_F(StripSections, LikeFootingsShareANumber) {
    Footing(1, 1, 5, 0);
    Footing(2, 1, 5, 0);
    Footing(3, 2, 7, 0);
    Footing(4, 2, 5, 0);
    Footing(5, 2, 5, 120); // another wall offset: a section of its own
    Number();
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 1, 2, 1, 3}));
    EXPECT_EQ(Table(),
              (std::vector<Row>{{5, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0}, {5, 120, 0, 0, 0, 0}}));
}

TEST_F(StripSections, RingBeamsOnOppositeSidesMakeAMirrorImage) {
    RingSection(3, -0.5F);
    Footing(1, 1, 5, 0);
    Footing(2, 1, 5, 0);
    Footing(3, 1, 5, 0);
    Ring(1, 1, 3, 150);
    Ring(2, 1, 3, -150);
    Ring(3, 1, 3, 100); // the same side, but nearer: not like footing 1
    Number();
    EXPECT_EQ(Numbers(), (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(Table(), (std::vector<Row>{{5, 0, 3, -150, 0, 0}, {5, 0, 3, -100, 0, 0}}));
}

TEST_F(StripSections, OffsetsFromTheFootingsExtraAndItsSectionsEccentricity) {
    // Section 6 stands 35 mm off its axis (kind 1, b 1200, h 300); w = extra - 35.
    SETTJSECDATA(6, 240, 1, 1200, 300, 0, 0, -1.5F, 35, 0, 0, 0, 0, 0, 0, 0);
    RingSection(3, -0.5F);
    Footing(1, 1, 6, 0);
    Footing(2, 1, 6, 100);
    Ring(1, 1, 3, 20);
    Ring(2, 1, 3, -80);
    Number();
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Table(), (std::vector<Row>{{6, -35, 3, -55, 0, 0}, {6, 65, 3, 145, 0, 0}}));
}

TEST_F(StripSections, RingBeamOfTheGreaterSectionValueComesFirst) {
    struct Case {
        const char* what;
        std::array<float, 3> elevations; // of ring sections 1, 2, 3, added in this order
        Row row;
    } const cases[] = {
        // 2 is above 1: first; 3 is not above 2: it replaces the second (1).
        {"third below the first", {-1.0F, -0.5F, -0.8F}, {5, 0, 2, -20, 3, -30}},
        // 3 is above 2: it becomes first and 2 moves to second.
        {"third above the first", {-1.0F, -0.5F, -0.2F}, {5, 0, 3, -30, 2, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        for (int s = 1; s <= 3; ++s)
            RingSection(s, c.elevations[static_cast<std::size_t>(s - 1)]);
        Footing(1, 1, 5, 0);
        Ring(1, 1, 1, 10);
        Ring(1, 1, 2, 20);
        Ring(1, 1, 3, 30);
        ASSERT_EQ(GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::RING_BEAM)), 3);
        Number();
        EXPECT_EQ(Table(), (std::vector<Row>{c.row}));
    }
}

TEST_F(StripSections, FootingWithoutSectionGetsNoNumberAndNoRow) {
    Footing(1, 1, 5, 0);
    Footing(2, 1, 4, 0);
    SETHZCMPNTRECORD(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 2, 2, 3, 1, 0,
                     0); // footing 2 loses its section
    // A number left from an earlier numbering is not kept.
    CPROJECT.stripFootingSections[1] = 99;
    Number();
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 0}));
    EXPECT_EQ(Table(), (std::vector<Row>{{5, 0, 0, 0, 0, 0}}));
}

TEST_F(StripSections, CapacitiesOfTheNumbersAndTheTable) {
    // 2000 footings of 2000 sections fill the table; the row after it is not written.
    for (int i = 1; i <= model::kMaxNumberedStripFootings; ++i)
        Footing(2 * i, i, i, 0);
    // A table one row longer than its room, the last row a guard.
    const auto table = std::make_unique<int[][6]>(model::kMaxStripSectionRows + 1);
    std::fill_n(table[model::kMaxStripSectionRows], 6, -9);
    std::vector<int> numbers(model::kMaxNumberedStripFootings + 1, -9);
    int count = 0;
    const int n = GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::STRIP_FOOTING));
    COUNTSECTION(0, n, numbers.data(), table.get(), count, 0);
    EXPECT_EQ(count, model::kMaxStripSectionRows);
    EXPECT_EQ(numbers[1999], 2000);
    EXPECT_EQ(table[1999][0], 2000);
    EXPECT_EQ(std::vector<int>(table[2000], table[2000] + 6), std::vector<int>(6, -9));
    EXPECT_EQ(numbers[2000], -9);
    EXPECT_TRUE(host_.Prompts().empty());

    // One footing more is refused with a message.
    Footing(2 * n + 2, n + 1, n + 1, 0);
    COUNTSECTION(0, GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::STRIP_FOOTING)),
                 numbers.data(), table.get(), count, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(numbers[0], 0);
    EXPECT_EQ(numbers[2000], -9);
    EXPECT_FALSE(host_.Prompts().empty());
}

} // namespace
