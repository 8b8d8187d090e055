// Joining the sheet beams whose ends meet, and moving the sheet's detail groups after the parts
// the user drags.
#include "detail/entries.h"
#include "detail/sheet/sheet.h"
#include "detail/sheet/sheetcommand.h"

#include "cadhost/cfghost.h"
#include "design/results/records.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

using design::At;

// A beam on the sheet: its name and its elements, each given by its two nodes.
struct SheetBeamInput {
    // FillSheet copies the name without checking its length, so it must fit into kSheetNameLength
    // characters.
    const char* name;
    std::vector<std::array<int, 2>> spans;
};

// Nodes 1..9 on a line along x every 6000 mm, 10 above node 3, 11 and 12 far away.
void PlaceNodes() {
    // Node n lies at x = 6000 * (n - 1), so node 3 is at 12000 and node 10, at the same x, makes a
    // right-angled corner with the line. Nodes 11 and 12 lie at y = 30000, so a beam between them
    // shares no end with the rest.
    for (int n = 1; n <= 9; ++n) {
        At(CFBSPAN.JXY, n, 1) = 6000 * (n - 1);
        At(CFBSPAN.JXY, n, 2) = 0;
    }
    At(CFBSPAN.JXY, 10, 1) = 12000;
    At(CFBSPAN.JXY, 10, 2) = 6000;
    At(CFBSPAN.JXY, 11, 1) = 0;
    At(CFBSPAN.JXY, 11, 2) = 30000;
    At(CFBSPAN.JXY, 12, 1) = 6000;
    At(CFBSPAN.JXY, 12, 2) = 30000;
}

// The sheet as "LMBREDRAW" fills it before joining; elements numbered in order from 1.
void FillSheet(const std::vector<SheetBeamInput>& beams) {
    CFBSHEET = {};
    CFBSPAN = {};
    // Must follow the clearing of CFBSPAN, which would wipe the coordinates again.
    PlaceNodes();
    int e = 0;
    for (std::size_t k = 0; k < beams.size(); ++k) {
        // A SHEETBEAM row holds the span count, then the first and last position in SHEETSPAN,
        // counted from 1. A beam of two spans followed by one of a single span gives 2, 1, 2 and
        // 1, 3, 3.
        CFBSHEET.SHEETBEAM[k][1] = e + 1;
        for (const auto& nodes : beams[k].spans) {
            ++e;
            At(CFBSPAN.IBEM1, e, 2) = nodes[0];
            At(CFBSPAN.IBEM1, e, 3) = nodes[1];
            // Before joining, each position holds its own number, so any reordering by the join
            // can be read straight from the list.
            At(CFBSHEET.SHEETSPAN, e) = e;
        }
        CFBSHEET.SHEETBEAM[k][2] = e;
        CFBSHEET.SHEETBEAM[k][0] = e - CFBSHEET.SHEETBEAM[k][1] + 1;
        // Names are fixed fields padded with blanks and have no terminator, so the field is
        // blanked before the name goes in.
        std::memset(CFBSHEET.SHEETBEAMNAME[k], ' ', detail::kSheetNameLength);
        std::memcpy(CFBSHEET.SHEETBEAMNAME[k], beams[k].name, std::strlen(beams[k].name));
    }
    CFBSHEET.NSHEETBEAM = static_cast<int>(beams.size());
    CFBSHEET.NSHEETSPAN = e;
    CFBCTRL.NB_ = e;
}

// Each sheet beam as "name: elements".
std::vector<std::string> SheetBeams() {
    std::vector<std::string> out;
    for (int k = 0; k < CFBSHEET.NSHEETBEAM; ++k) {
        std::string name(CFBSHEET.SHEETBEAMNAME[k], detail::kSheetNameLength);
        // For an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole name is erased.
        name.erase(name.find_last_not_of(' ') + 1);
        // A count that disagrees with the first and last positions is added to the row as text, so
        // comparing the strings also catches a wrong count.
        std::string row = name + ":";
        for (int p = CFBSHEET.SHEETBEAM[k][1]; p <= CFBSHEET.SHEETBEAM[k][2]; ++p)
            row += " " + std::to_string(At(CFBSHEET.SHEETSPAN, p));
        // The span count of the beam stands in field 1.
        if (CFBSHEET.SHEETBEAM[k][0] != CFBSHEET.SHEETBEAM[k][2] - CFBSHEET.SHEETBEAM[k][1] + 1)
            row += " (count " + std::to_string(CFBSHEET.SHEETBEAM[k][0]) + ")";
        out.push_back(row);
    }
    return out;
}

class PromptHost : public CCfgHost {
public:
    std::vector<std::string> prompts;
    void ShowPrompt(const char* text, int textLen) override {
        // Built from the length passed, so the text needs no terminator.
        prompts.emplace_back(text, static_cast<std::size_t>(textLen));
    }
};

class SheetJoin : public ::testing::Test {
protected:
    // The sheet, span and control records are globals that outlive the test, so they are emptied
    // for whatever runs next.
    void TearDown() override {
        CFBSHEET = {};
        CFBSPAN = {};
        CFBCTRL = {};
    }
    PromptHost host_;
    // Declared after host_, so it is constructed after the host it points to and destroyed before
    // it.
    ScopedHost useHost_{&host_};
};

// Elements are numbered in the order picked, so the expected strings show the order in space. In
// the second case C (elements 3, 4) ends at node 3 where B (1, 2) begins, giving "B: 3 4 1 2": the
// spans of C go in front but the name of the beam picked first stays. The last two cases share a
// node yet stay apart, because the second beam turns off or runs back.
TEST_F(SheetJoin, BeamsThatRunOnAreJoinedUnderTheNameOfTheBeamThatTakesThemIn) {
    const struct {
        const char* what;
        std::vector<SheetBeamInput> sheet;
        std::vector<std::string> joined;
    } cases[] = {
        {"B begins where A ends, C apart",
         {{"A", {{1, 2}, {2, 3}}}, {"B", {{3, 4}}}, {"C", {{11, 12}}}},
         {"A: 1 2 3", "C: 4"}},
        {"C picked after B ends where B begins",
         {{"B", {{3, 4}, {4, 5}}}, {"C", {{1, 2}, {2, 3}}}},
         {"B: 3 4 1 2"}},
        {"three in a row picked backwards",
         {{"C", {{5, 6}}}, {"B", {{4, 5}}}, {"A", {{3, 4}}}},
         {"C: 3 2 1"}},
        {"a corner is not joined", {{"A", {{1, 2}, {2, 3}}}, {"B", {{3, 10}}}}, {"A: 1 2", "B: 3"}},
        {"a beam running back over the other is not joined",
         {{"A", {{1, 2}, {2, 3}}}, {"B", {{3, 2}}}},
         {"A: 1 2", "B: 3"}},
    };
    for (const auto& c : cases) {
        FillSheet(c.sheet);
        // Read before the join so that the later comparison shows that spans are regrouped but
        // none is lost or added.
        const int spans = CFBSHEET.NSHEETSPAN;
        LINKBEAM();
        EXPECT_EQ(SheetBeams(), c.joined) << c.what;
        EXPECT_EQ(CFBSHEET.NSHEETSPAN, spans) << c.what;
    }
}

TEST_F(SheetJoin, JoinedBeamHoldsItsSpanCountAndItsSpansInOrder) {
    FillSheet({{"A", {{1, 2}, {2, 3}}}, {"B", {{3, 4}}}, {"C", {{11, 12}}}});
    LINKBEAM();
    ASSERT_EQ(CFBSHEET.NSHEETBEAM, 2);
    EXPECT_EQ(
        (std::vector<int>(std::begin(CFBSHEET.SHEETBEAM[0]), std::end(CFBSHEET.SHEETBEAM[0]))),
        (std::vector<int>{3, 1, 3}));
    // C moves up from row 3 to row 2 when B is taken into A, while its span keeps position 4.
    EXPECT_EQ(
        (std::vector<int>(std::begin(CFBSHEET.SHEETBEAM[1]), std::end(CFBSHEET.SHEETBEAM[1]))),
        (std::vector<int>{1, 4, 4}));
    // The row the joined beam left is cleared.
    EXPECT_EQ(
        (std::vector<int>(std::begin(CFBSHEET.SHEETBEAM[2]), std::end(CFBSHEET.SHEETBEAM[2]))),
        (std::vector<int>{0, 0, 0}));
}

TEST_F(SheetJoin, MoreThanTenBeamsAreLeftUnjoinedWithAMessage) {
    std::vector<SheetBeamInput> beams;
    beams.reserve(11);
    static const char* const kNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
    // These eight run on from node 1 to node 9 and could be joined, so finding A still with
    // element 1 alone shows that the limit stopped the join. The three beams added below bring the
    // count to 11.
    for (int k = 0; k < 8; ++k)
        beams.push_back({kNames[k], {{k + 1, k + 2}}});
    beams.push_back({kNames[8], {{11, 12}}});
    beams.push_back({kNames[9], {{12, 11}}});
    beams.push_back({kNames[10], {{11, 12}}});
    FillSheet(beams);
    // Called directly rather than through LINKBEAM to see the result it returns.
    EXPECT_FALSE(detail::JoinSheetBeams());
    EXPECT_EQ(CFBSHEET.NSHEETBEAM, 11);
    EXPECT_EQ(SheetBeams().front(), "A: 1");
    ASSERT_EQ(host_.prompts.size(), 1U);
}

// A host whose drawing parts are dragged as the test says: per pick the reference point
// reported (as entry k of the list), where the part is dropped and the status.
class DragHost final : public PromptHost {
public:
    struct Drag {
        int k;
        float refX, refY, toX, toY;
        int status;
    };
    std::deque<Drag> drags;
    int calls = 0;
    void PickDrawingPart(const int& mode, int& kind, float* values, float* point,
                         int& status) override {
        ++calls;
        EXPECT_EQ(mode, 1);
        // With the list used up the host answers status 1, which stands for Esc and ends the
        // command's loop. The call has already been counted, so calls is one more than the drags
        // carried out.
        if (drags.empty()) {
            status = 1;
            return;
        }
        const Drag d = drags.front();
        drags.pop_front();
        kind = d.k;
        // The x values take the first six places and the y values the next six: k = 3 fills
        // values[2] and values[8]. A k outside 1 to 6 is still reported but writes no point, which
        // keeps it inside the array.
        if (d.k >= 1 && d.k <= 6) {
            values[d.k - 1] = d.refX;
            values[6 + d.k - 1] = d.refY;
        }
        point[0] = d.toX;
        point[1] = d.toY;
        status = d.status;
    }
};

class MoveGroups : public ::testing::Test {
protected:
    void SetUp() override {
        CFBSHEET = {};
        CFBSHEET.NSHEETBEAM = 1;
        CFBSHEET.NDETAILGRP = 3;
        // The first four values are the box, the next two the origin that a pick is matched
        // against, and the seventh is left alone by a move.
        SetGroup(1, {10, 20, 110, 80, 100, 50, 50});
        SetGroup(2, {0, 0, 40, 30, 20, 10, 25});
        SetGroup(3, {5, 5, 45, 35, 100, 50, 1}); // the same origin as group 1
    }
    void TearDown() override { CFBSHEET = {}; }
    static void SetGroup(int g, const std::array<float, 7>& box) {
        std::copy(box.begin(), box.end(), CFBSHEET.DETAILBOX[g - 1]);
    }
    static std::array<float, 7> Group(int g) {
        std::array<float, 7> box{};
        std::copy(CFBSHEET.DETAILBOX[g - 1], CFBSHEET.DETAILBOX[g - 1] + 7, box.begin());
        return box;
    }
    DragHost host_;
    ScopedHost useHost_{&host_};
};

TEST_F(MoveGroups, TheGroupAtThePickedOriginFollowsTheMove) {
    // In the first case group 1 goes from origin 100, 50 to 300, 80, so its box shifts by 200 and
    // 30 and 10, 20, 110, 80 becomes 210, 50, 310, 110. The cases that miss the origin, report
    // status 2 or give count 7 expect the group as SetUp left it.
    const struct {
        const char* what;
        DragHost::Drag drag;
        std::array<float, 7> group1;
    } cases[] = {
        {"within 0.02 of the origin",
         {1, 100.01F, 49.99F, 300.0F, 80.0F, 0},
         {210, 50, 310, 110, 300, 80, 50}},
        {"reference point 3 of the list",
         {3, 100.0F, 50.0F, 90.0F, 40.0F, 0},
         {0, 10, 100, 70, 90, 40, 50}},
        {"just over 0.02 off in x",
         {1, 100.021F, 50.0F, 300.0F, 80.0F, 0},
         {10, 20, 110, 80, 100, 50, 50}},
        {"0.02 off in y", {1, 100.0F, 49.98F, 300.0F, 80.0F, 0}, {10, 20, 110, 80, 100, 50, 50}},
        {"nothing moved", {1, 100.0F, 50.0F, 300.0F, 80.0F, 2}, {10, 20, 110, 80, 100, 50, 50}},
        {"count outside 1..6",
         {7, 100.0F, 50.0F, 300.0F, 80.0F, 0},
         {10, 20, 110, 80, 100, 50, 50}},
    };
    for (const auto& c : cases) {
        // Puts the groups back, since the case before may have moved them.
        SetUp();
        host_.drags = {c.drag};
        YIDONGDY();
        const std::array<float, 7> got = Group(1);
        // The tolerance is finer than the 0.01 by which the first pick misses the origin. The
        // shift must therefore be taken from the group's stored origin (200), not from the
        // reported point (199.99).
        for (std::size_t i = 0; i < 7; ++i)
            EXPECT_NEAR(got[i], c.group1[i], 1e-3F) << c.what << " value " << i + 1;
        // Of two groups at one origin only the first moves.
        EXPECT_EQ(Group(3), (std::array<float, 7>{5, 5, 45, 35, 100, 50, 1})) << c.what;
    }
}

TEST_F(MoveGroups, MovesFollowOneAnotherUntilEsc) {
    // The second drag picks group 2 where the first one dropped it, so it is found only if the
    // stored origin moved along. The shifts 40, 0 and 0, 60 add up to the box 40, 60, 80, 90.
    host_.drags = {{1, 20.0F, 10.0F, 60.0F, 10.0F, 0}, {1, 60.0F, 10.0F, 60.0F, 70.0F, 0}};
    YIDONGDY();
    EXPECT_EQ(Group(2), (std::array<float, 7>{40, 60, 80, 90, 60, 70, 25}));
    EXPECT_EQ(host_.calls, 3); // the third answer is Esc
    ASSERT_EQ(host_.prompts.size(), 3U);
    // One prompt per pick: the first has a wording of its own and the later ones repeat another.
    EXPECT_NE(host_.prompts[0], host_.prompts[1]);
    EXPECT_EQ(host_.prompts[1], host_.prompts[2]);
}

TEST_F(MoveGroups, WithoutASheetOnlyTheMessage) {
    CFBSHEET.NSHEETBEAM = 0;
    // A drag that would move group 1 is waiting, so zero calls and an unchanged box show that the
    // command returned before asking for a pick.
    host_.drags = {{1, 100.0F, 50.0F, 300.0F, 80.0F, 0}};
    YIDONGDY();
    EXPECT_EQ(host_.calls, 0);
    ASSERT_EQ(host_.prompts.size(), 1U);
    EXPECT_EQ(Group(1), (std::array<float, 7>{10, 20, 110, 80, 100, 50, 50}));
}

} // namespace
