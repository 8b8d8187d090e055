// The component store: kind-ordered adds, replacement and deletion with partner renumbering,
// deletion by section, the ordered ring-beam add, sorting and the small lookups.
#include "model/file/bridge.h"
#include "model/stores/components.h"
#include "model/stores/sectiontable.h"

#include "storehost.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Record = std::array<int, 5>; // section, node i, node j, key, extra

// Both fields start at -1, which is no valid answer, so a call that leaves its outputs unwritten
// can be told from one that answers 0.
struct Added {
    int index = -1;
    int count = -1;
};

// The store call takes extra before section, the reverse of this helper, which puts section first
// so that extra can default to 0. Section 0 asks for removal instead of an add. The returned index
// counts within the kind, and count is the kind's size after the call.
Added Add(int kind, int ni, int nj, int key, int section, int extra = 0) {
    Added a;
    ADDHZCOMPONENTDATA(kind, ni, nj, key, extra, section, a.index, a.count);
    return a;
}

// The record is prefilled with -7 because the lookup has two kinds of miss: an invalid kind leaves
// the buffer as it was, while an index beyond a valid kind writes zeros.
Record Get(int kind, int i) {
    Record r{-7, -7, -7, -7, -7};
    GETENTITYDATA(kind, i, r.data());
    return r;
}

// Lists the first field of the kind's records in store order. A positive value is a section
// number; a negative one marks a partner, so -3 refers to record 3 of the same kind. Deletions and
// inserts must therefore rewrite these numbers.
std::vector<int> Sections(int kind) {
    std::vector<int> s;
    for (int i = 1; i <= GETHZCMPNTCOUNT(kind); ++i)
        s.push_back(Get(kind, i)[0]);
    return s;
}

using ComponentStoreTest = StoreTest;

// Identity within a kind is node i, node j and key together. Section and extra are payload, so an
// add that differs in those two alone overwrites the record and the count stays.
TEST_F(ComponentStoreTest, AddReplaceAndDeleteByIdentity) {
    EXPECT_EQ(Add(model::KindNumber(model::ComponentKind::WALL), 1, 2, 10, 3).index, 1);
    EXPECT_EQ(Add(model::KindNumber(model::ComponentKind::WALL), 2, 3, 10, 3).index, 2);
    Added again = Add(model::KindNumber(model::ComponentKind::WALL), 1, 2, 10, 4,
                      25); // the same wall: replaced in place
    EXPECT_EQ(again.index, 1);
    EXPECT_EQ(again.count, 2);
    EXPECT_EQ(Get(model::KindNumber(model::ComponentKind::WALL), 1), (Record{4, 1, 2, 10, 25}));

    Added reversed = Add(model::KindNumber(model::ComponentKind::WALL), 2, 1, 10,
                         5); // (j, i) is another component
    EXPECT_EQ(reversed.index, 3);
    EXPECT_EQ(reversed.count, 3);

    // Section 0 deletes record 2. The answer is the index the record had, and the reversed wall
    // moves down from 3 to 2, which the next lookup confirms.
    Added removed = Add(model::KindNumber(model::ComponentKind::WALL), 2, 3, 10, 0);
    EXPECT_EQ(removed.index, 2);
    EXPECT_EQ(removed.count, 2);
    EXPECT_EQ(Get(model::KindNumber(model::ComponentKind::WALL), 2), (Record{5, 2, 1, 10, 0}));

    // Removing an identity that is not stored answers index 0 but still reports the kind's current
    // count, 2 here.
    Added absent = Add(model::KindNumber(model::ComponentKind::WALL), 7, 8, 10, 0);
    EXPECT_EQ(absent.index, 0);
    EXPECT_EQ(absent.count, 2);
}

// Records of different kinds share one list, yet indices and counts are per kind. The second beam
// is added after two strip footings and a wall and still gets index 2.
TEST_F(ComponentStoreTest, KindsFollowEachOtherInTheList) {
    Add(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), 1, 2, 1, 1);
    Add(model::KindNumber(model::ComponentKind::WALL), 1, 2, 1, 1);
    Add(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 1, 2, 1, 1);
    Add(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 2, 3, 1, 1);
    Added beam = Add(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), 2, 3, 1, 2);
    EXPECT_EQ(beam.index, 2); // counted within the foundation beams
    EXPECT_EQ(beam.count, 2);
    // Size spans the kinds: two foundation beams, one wall and two strip footings.
    EXPECT_EQ(g_ComponentSet.Size(), 5);
    EXPECT_EQ(GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::STRIP_FOOTING)), 2);
    EXPECT_EQ(GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::WALL)), 1);
    EXPECT_EQ(Get(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), 2),
              (Record{2, 2, 3, 1, 0}));
    int index = -1;
    GETHZCOMPONENTNUM(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), 2, 3, 1, index);
    EXPECT_EQ(index, 2);
    // Nodes 2, 3 and key 1 are stored for a foundation beam and a strip footing, but the lookup is
    // bound to its kind, so a tie beam there is absent.
    GETHZCOMPONENTNUM(model::KindNumber(model::ComponentKind::TIE_BEAM), 2, 3, 1, index);
    EXPECT_EQ(index, 0);
}

TEST_F(ComponentStoreTest, KindsOutsideOneToSevenLeaveTheStoreUntouched) {
    Add(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 1, 2, 1, 1);
    // 0 and 8 sit just outside the valid range; the others check negative and far larger numbers,
    // which must not be used to index anything kept per kind.
    for (int kind : {0, 8, -1, 9, 1000}) {
        Added a = Add(kind, 3, 4, 1, 1);
        EXPECT_EQ(a.index, 0);
        EXPECT_EQ(a.count, 0);
        EXPECT_EQ(GETHZCMPNTCOUNT(kind), 0);
        EXPECT_EQ(Get(kind, 1), (Record{-7, -7, -7, -7, -7}));
        int deleted = -1;
        DELHZCOMPONENTDATABYLX(kind, 1, deleted);
        EXPECT_EQ(deleted, 0);
        int index = -1;
        GETHZCOMPONENTNUM(kind, 1, 2, 1, index);
        EXPECT_EQ(index, 0);
    }
    // The strip footing added first is still the one record, so none of the refused calls touched
    // a neighbouring kind.
    EXPECT_EQ(g_ComponentSet.Size(), 1);
    // An index beyond the kind reads zeros rather than another kind's record.
    EXPECT_EQ(Get(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 2),
              (Record{0, 0, 0, 0, 0}));
}

// Strip footings 1..12 on one axis line with the given sections.
void AddStrips(const std::vector<int>& sections) {
    // Element k becomes record k + 1, because every footing has its own node pair and is appended.
    // A negative entry can thus name another element by its position in the list, counted from 1.
    // An entry of 0 would delete instead of add.
    for (std::size_t k = 0; k < sections.size(); ++k) {
        int n = static_cast<int>(k) + 1;
        Add(model::KindNumber(model::ComponentKind::STRIP_FOOTING), n, n + 1, 1, sections[k]);
    }
}

// Two records go, so later ones move by one or two places. Old record 6 becomes 5 and -6 turns
// into -5; old record 11 lies behind both gaps, becomes 9, and -11 turns into -9. The -3 stands
// before the gaps and keeps its value.
TEST_F(ComponentStoreTest, DeletingASectionTakesItsPartnersAndRenumbersTheRest) {
    // Record 5 has section 12, record 9 is its partner; -6 and -11 refer to records that move.
    AddStrips({1, 2, 3, -3, 12, 4, -6, 5, -5, 6, 7, -11});
    int deleted = 0;
    DELHZCOMPONENTDATABYLX(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 12, deleted);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(Sections(1), (std::vector<int>{1, 2, 3, -3, 4, -5, 5, 6, 7, -9}));
}

// Removal by identity keeps the partners, unlike deletion by a section such as 12 above. With
// record 3 gone, its partner's -3 becomes -2, the record before it. The -5 also drops to -4, but
// because its target moved from 5 to 4.
TEST_F(ComponentStoreTest, RemovingOneComponentPointsItsPartnersToTheOneBefore) {
    AddStrips({1, 2, 3, -3, -2, -5});
    Add(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 3, 4, 1, 0); // record 3
    EXPECT_EQ(Sections(1), (std::vector<int>{1, 2, -2, -2, -4}));
}

TEST_F(ComponentStoreTest, PolygonalSectionsAreDeletedWithoutTheirPartners) {
    // Polygonal sections are numbered from 1000, also those the store numbers itself (10001..).
    for (int section : {1000, 10000, 10001}) {
        // The passes share one store, so the three records left by the previous section number
        // would otherwise mix with the new ones.
        g_ComponentSet.RemoveAll();
        AddStrips({section, -1, 5, -3, section});
        int deleted = 0;
        DELHZCOMPONENTDATABYLX(model::KindNumber(model::ComponentKind::STRIP_FOOTING), section,
                               deleted);
        EXPECT_EQ(deleted, 2) << section;
        // The partner of the deleted record stays; the partner of record 3 follows it to 2.
        EXPECT_EQ(Sections(1), (std::vector<int>{-1, 5, -2})) << section;
    }
}

// 999 is the last number below the polygonal range. Records 1 and 5 go by their section and record
// 2 as partner of record 1, three in all, and old record 3 becomes record 1.
TEST_F(ComponentStoreTest, ParametricSectionsAreDeletedWithTheirPartners) {
    AddStrips({999, -1, 5, -3, 999});
    int deleted = 0;
    DELHZCOMPONENTDATABYLX(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 999, deleted);
    EXPECT_EQ(deleted, 3);
    // The partner of record 3 follows it to record 1.
    EXPECT_EQ(Sections(1), (std::vector<int>{5, -1}));
}

TEST_F(ComponentStoreTest, DeleteBySectionRefusesMoreThanItsWorkingList) {
    // One record more than a single call can handle. The refusal must be complete: nothing is
    // deleted, the answer is 0 and the host gets one prompt, rather than the first part of the
    // list being removed.
    std::vector<int> many(model::kMaxDeleteBySection + 1, 7);
    AddStrips(many);
    int deleted = -1;
    DELHZCOMPONENTDATABYLX(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 7, deleted);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::STRIP_FOOTING)),
              model::kMaxDeleteBySection + 1);
    EXPECT_EQ(host_.prompts.size(), 1U);

    // Section 0 with the identity of the first footing removes that one record, which brings the
    // number of matches down to exactly the limit.
    Add(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 1, 2, 1, 0); // one fewer fits
    DELHZCOMPONENTDATABYLX(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 7, deleted);
    EXPECT_EQ(deleted, model::kMaxDeleteBySection);
    EXPECT_EQ(GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::STRIP_FOOTING)), 0);
}

// ---- Ring beams

class RingBeamTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The arrays are static, so the addresses handed over here stay valid after SetUp returns.
        static const std::array<std::int16_t, 4> shortList{};
        static const std::array<std::int32_t, 4> longList{};
        TRANSJANDATA(shortList.data(), longList.data(), nullptr);
        // The elevation is the top of the beam in metres, while the height is in millimetres: -0.5
        // gives a top of -500, and 300 less gives the bottom at -800. These ranges decide whether
        // beams on one segment stack or replace each other.
        SETQBEAMDATA(1, 240, 300, 0, 0, -0.5F); // -800 .. -500
        SETQBEAMDATA(2, 240, 300, 0, 0, -1.5F); // -1800 .. -1500
        SETQBEAMDATA(3, 240, 300, 0, 0, -0.6F); // -600: within section 1
        // Nodes 1, 2, 3 lie on line 5 in this order, node 4 first on line 6.
        host_.order = {{{1, 5}, 1}, {{2, 5}, 2}, {{3, 5}, 3}, {{4, 6}, 1}};
    }
    // The record array has the store's field order: section, node i, node j, key, extra. The
    // answer is the position taken within the ring beams, or 0 when nothing was inserted or
    // replaced.
    static int AddRing(int section, int ni, int nj, int key) {
        const int record[5] = {section, ni, nj, key, 0};
        return ADDQLCMPNTDATA(record);
    }
};

TEST_F(RingBeamTest, RingBeamsAreOrderedByLineAndPlace) {
    EXPECT_EQ(AddRing(1, 4, 5, 6), 1);
    EXPECT_EQ(AddRing(1, 3, 4, 5), 1); // line 5 before line 6
    EXPECT_EQ(AddRing(1, 1, 2, 5), 1); // node 1 before node 3 on line 5
    EXPECT_EQ(AddRing(1, 2, 3, 5), 2);
    EXPECT_EQ(Get(model::KindNumber(model::ComponentKind::RING_BEAM), 4), (Record{1, 4, 5, 6, 0}));
    EXPECT_EQ(AddRing(1, 2, 3, 5), 0); // equal in every field: nothing changes
    EXPECT_EQ(GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::RING_BEAM)), 4);
}

// Two beams may share nodes and line if their heights do not meet. Section 2 lies at -1800 to
// -1500 and is kept as a second beam; section 3 has its top at -600, inside -800 to -500, so it
// takes over record 1.
TEST_F(RingBeamTest, RingBeamsOfOneSegmentStackByElevation) {
    AddRing(1, 1, 2, 5);
    AddRing(1, 2, 3, 5);
    EXPECT_EQ(AddRing(2, 1, 2, 5), 2); // below the first: kept after it
    EXPECT_EQ(Sections(6), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(AddRing(3, 1, 2, 5), 1); // within the first one's height: replaces it
    EXPECT_EQ(Sections(6), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(COUNTQLCMPNT(1, 2, 5), 2);
}

TEST_F(RingBeamTest, InsertingARingBeamRenumbersTheLaterPartners) {
    AddRing(1, 1, 2, 5);
    AddRing(1, 4, 5, 6);
    AddRing(-2, 6, 7, 8); // partner of list record 2
    AddRing(1, 2, 3, 5);  // goes in at record 2
    EXPECT_EQ(Sections(6), (std::vector<int>{1, 1, 1, -3}));
}

// Node j is 9 here although the stored beam ends at node 2: removal goes by node i and the line,
// and does not compare the far node.
TEST_F(RingBeamTest, SectionZeroRemovesTheRingBeamAtThatPlace) {
    AddRing(1, 1, 2, 5);
    AddRing(1, 2, 3, 5);
    EXPECT_EQ(AddRing(0, 1, 9, 5), 0);
    EXPECT_EQ(GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::RING_BEAM)), 1);
    EXPECT_EQ(Get(model::KindNumber(model::ComponentKind::RING_BEAM), 1), (Record{1, 2, 3, 5, 0}));
}

TEST_F(RingBeamTest, DuplicatesAndDeletionOfRingBeams) {
    AddRing(1, 1, 2, 5);
    AddRing(2, 1, 2, 5);
    AddRing(1, 2, 3, 5);
    // The section is the last argument here, not the first as in the record. Writing straight to a
    // record skips the duplicate check of the add, which is how two equal beams can arise.
    SETHZCMPNTRECORD(model::KindNumber(model::ComponentKind::RING_BEAM), 3, 1, 2, 5, 0,
                     1); // now equal to the first
    DELSAMEHZCMPNT();
    EXPECT_EQ(Sections(6), (std::vector<int>{1, 2}));
    // Takes both beams stacked on the segment, whatever their sections.
    DELQLCMPNT(1, 2, 5);
    EXPECT_EQ(GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::RING_BEAM)), 0);
}

TEST_F(RingBeamTest, SortOrdersByLineThenPlace) {
    Add(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), 3, 4, 5, 1);
    Add(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), 4, 5, 6, 2);
    Add(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), 1, 2, 5, 3);
    Add(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), 2, 3, 5, 4);
    SORTHZCOMPONENT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM));
    EXPECT_EQ(Sections(3), (std::vector<int>{3, 4, 1, 2}));
}

// ---- Small lookups

TEST_F(ComponentStoreTest, PairMapsAnswerZeroForAbsentKeys) {
    SETHZCMPNTPAIR1(33, 4, 5);
    // A second pair under the same key replaces the first. The other map is separate, so key 33 is
    // absent there and both outputs are set to 0.
    SETHZCMPNTPAIR1(33, 6, 7);
    int a = -1;
    int b = -1;
    GETHZCMPNTPAIR1(33, a, b);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 7);
    GETHZCMPNTPAIR2(33, a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

TEST_F(ComponentStoreTest, WholeKindsAreDeleted) {
    Add(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 1, 2, 1, 1);
    Add(model::KindNumber(model::ComponentKind::WALL), 1, 2, 1, 1);
    Add(model::KindNumber(model::ComponentKind::WALL), 2, 3, 1, 1);
    Add(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), 1, 2, 1, 1);
    DELALLWALLCMPNT();
    EXPECT_EQ(GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::WALL)), 0);
    EXPECT_EQ(Get(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), 1),
              (Record{1, 1, 2, 1, 0}));
    int count = -1;
    // The count is what remains of the kind, not how many were deleted: one footing was there and
    // the answer is 0.
    DELALLHZCMPNT(model::KindNumber(model::ComponentKind::STRIP_FOOTING), count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(g_ComponentSet.Size(), 1);
}

// The store answers "is a component at this place" from a count kept with every change: each
// way a place is vacated or taken must be seen by the next add at that place.
TEST_F(ComponentStoreTest, AnAddFindsThePlaceAfterEveryKindOfChange) {
    const int wall = model::KindNumber(model::ComponentKind::WALL);
    const int beam = model::KindNumber(model::ComponentKind::FOUNDATION_BEAM);
    // The changes are plain function pointers, so the lambdas cannot capture anything and get the
    // two kind numbers as arguments.
    struct Case {
        const char* change;
        void (*apply)(int wall, int beam);
        Added add;  // then wall (1, 2, key 10), section 9
        int beamAt; // then FindIndex of beam (1, 2, key 10)
    };
    // Every case starts with walls (1, 2) and (2, 3) and a beam at (1, 2), all with key 10. If the
    // place is taken, the add overwrites that record and the count stays; if it is free, the wall
    // is appended. Moving wall 1 away gives {3, 3}, while deleting it leaves one wall and gives
    // {2, 2}.
    const Case cases[] = {
        {"nothing", [](int, int) {}, {1, 2}, 1},
        {"the wall moved by SetRecord",
         [](int k, int) {
             g_ComponentSet.SetRecord(k, 1, {3, 7, 8, 10, 0});
         },
         {3, 3},
         1},
        {"another wall moved onto the place",
         [](int k, int) {
             g_ComponentSet.SetRecord(k, 1, {3, 7, 8, 10, 0});
             g_ComponentSet.SetRecord(k, 2, {4, 1, 2, 10, 0});
         },
         {2, 2},
         1},
        {"another wall set onto the vacated place",
         [](int k, int) {
             (void)Add(k, 1, 2, 10, 0);
             // Wall (2, 3) has become record 1 after the deletion and is now moved onto the
             // vacated place. The add must find it there and replace it, leaving one wall.
             g_ComponentSet.SetRecord(k, 1, {4, 1, 2, 10, 0});
         },
         {1, 1},
         1},
        {"the wall deleted by section 0", [](int k, int) { (void)Add(k, 1, 2, 10, 0); }, {2, 2}, 1},
        {"the wall deleted by its section",
         [](int k, int) { EXPECT_EQ(g_ComponentSet.DeleteBySection(k, 3), 1); },
         {2, 2},
         1},
        {"the walls deleted as a kind",
         [](int k, int) { g_ComponentSet.DeleteKind(k); },
         {1, 1},
         1},
        {"the beams deleted as a kind",
         [](int, int b) { g_ComponentSet.DeleteKind(b); },
         {1, 2},
         0},
        {"the walls sorted", [](int k, int) { g_ComponentSet.SortKind(k); }, {1, 2}, 1},
        {"everything removed", [](int, int) { g_ComponentSet.RemoveAll(); }, {1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        g_ComponentSet.RemoveAll();
        Add(wall, 1, 2, 10, 3);
        Add(wall, 2, 3, 10, 4);
        Add(beam, 1, 2, 10, 5);
        c.apply(wall, beam);
        const Added a = Add(wall, 1, 2, 10, 9);
        EXPECT_EQ(a.index, c.add.index);
        EXPECT_EQ(a.count, c.add.count);
        EXPECT_EQ(Get(wall, a.index), (Record{9, 1, 2, 10, 0}));
        EXPECT_EQ(g_ComponentSet.FindIndex(wall, 1, 2, 10), a.index);
        // The beam has the same nodes and key as the wall, so this fails if a change to one kind
        // is counted for the other.
        EXPECT_EQ(g_ComponentSet.FindIndex(beam, 1, 2, 10), c.beamAt);
    }
}

} // namespace
