// The grid-segment store through its entries: each segment kept once per orientation, numbers
// from 1, zeros out of range, and removal of the segments the host reports erased.
#include "model/stores/gridsegstore.h"

#include "model/file/records.h"

#include "cadhost/cfghost.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Seg = std::array<int, 3>;

// Answers the erased-id list it was given.
class ErasedIdsHost final : public CCfgHost {
public:
    // Kept apart from the size of ids so that a test can report a count that is too large or
    // negative.
    int n = 0;
    std::vector<int> ids;
    void GetErasedIds(int& count, int* out) override {
        // Copies the whole id list whatever count says, so the caller's buffer must hold at least
        // ids.size() entries.
        count = n;
        std::copy(ids.begin(), ids.end(), out);
    }
};

// The store is global and outlives a test, so it is emptied on both sides. Removing number 1
// repeatedly works because the later segments move down.
class GridSegStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        while (g_GridSegmentStore.Count() > 0)
            g_GridSegmentStore.Remove(1);
    }
    void TearDown() override {
        while (g_GridSegmentStore.Count() > 0)
            g_GridSegmentStore.Remove(1);
    }

    static void Add(Seg s) { ADDGRIDSEG(s.data()); }
    static Seg Get(int n) {
        // Prefilled with -9 so that zeros in the result must have been written by the lookup.
        Seg s{-9, -9, -9};
        GETGRIDSEG(n, s.data());
        return s;
    }
    static std::vector<Seg> All() {
        std::vector<Seg> all;
        for (int n = 1; n <= GETGRIDSEGNUM(); ++n)
            all.push_back(Get(n));
        return all;
    }

    // Declared before the guard that holds its address, so the host is constructed first and
    // destroyed last.
    ErasedIdsHost host_;
    ScopedHost useHost_{&host_};
};

} // namespace

TEST_F(GridSegStoreTest, KeepsEachSegmentOncePerOrientation) {
    Add({3, 7, 2});
    Add({3, 7, 2});
    Add({7, 3, 2});
    Add({5, 5, 1});
    Add({3, 7, 4});
    EXPECT_EQ(All(), (std::vector<Seg>{{3, 7, 2}, {7, 3, 2}, {3, 7, 4}}));
}

TEST_F(GridSegStoreTest, FindsOnlyTheSameOrientation) {
    Add({3, 7, 2});
    Seg seg{-9, -9, -9};
    EXPECT_EQ(FINDGRIDSEG(7, 3, 2, seg.data()), 0);
    EXPECT_EQ(seg, (Seg{0, 0, 0}));

    Add({7, 3, 2});
    EXPECT_EQ(FINDGRIDSEG(7, 3, 2, seg.data()), 2);
    EXPECT_EQ(seg, (Seg{7, 3, 2}));
    EXPECT_EQ(FINDGRIDSEG(3, 7, 2, seg.data()), 1);
    EXPECT_EQ(seg, (Seg{3, 7, 2}));
}

// With two segments stored, 3 is the first number past the end. Reads there give zeros and writes
// are ignored; they do not append.
TEST_F(GridSegStoreTest, NumbersOutsideTheStoreGiveZerosAndChangeNothing) {
    Add({1, 2, 1});
    Add({2, 3, 1});
    for (int n : {-1, 0, 3})
        EXPECT_EQ(Get(n), (Seg{0, 0, 0})) << n;

    Seg other{8, 9, 3};
    SETGRIDSEG(0, other.data());
    SETGRIDSEG(3, other.data());
    EXPECT_EQ(All(), (std::vector<Seg>{{1, 2, 1}, {2, 3, 1}}));
    SETGRIDSEG(2, other.data());
    EXPECT_EQ(Get(2), other);
}

TEST_F(GridSegStoreTest, ListsTheSegmentsOfAnAxisLineInStoreOrder) {
    Add({1, 2, 2});
    Add({4, 5, 5});
    Add({2, 3, 2});
    // The call takes no size, so the list has room for the largest possible store. It receives
    // segment numbers, not the segments themselves.
    std::vector<int> list(model::kMaxGridSegments, -1);
    int count = -1;
    GETGRIDSEGSBYAXIS(2, count, list.data());
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 3);
    GETGRIDSEGSBYAXIS(9, count, list.data());
    EXPECT_EQ(count, 0);
}

TEST_F(GridSegStoreTest, RemovesErasedSegmentsByTheirNumberAtTheTimeOfRemoval) {
    for (int k = 1; k <= 5; ++k)
        Add({k, k + 1, 1});
    // 2 removes segment 2, the next 2 removes what was segment 3; 9 names no segment; 0 ends.
    host_.n = 5;
    host_.ids = {2, 2, 9, 0, 1};
    std::vector<int> ids(model::kMaxGridSegments);
    int n = 0;
    // n comes back as the host's count, 5, not as the two segments removed. The trailing 1 stands
    // after the ending 0, so segment 1 survives.
    DELERASEDGRIDSEGS(n, ids.data());
    EXPECT_EQ(n, 5);
    EXPECT_EQ(All(), (std::vector<Seg>{{1, 2, 1}, {4, 5, 1}, {5, 6, 1}}));
}

TEST_F(GridSegStoreTest, ErasedIdCountIsBoundedByTheListsRoom) {
    for (int k = 1; k <= 3; ++k)
        Add({k, k + 1, 1});
    host_.n = model::kMaxGridSegments + 1000;
    // Every id is 1: the first three empty the store and the rest find nothing. The list is
    // exactly as long as the buffer, since the host copies all of it.
    host_.ids.assign(model::kMaxGridSegments, 1);
    std::vector<int> ids(model::kMaxGridSegments);
    int n = 0;
    DELERASEDGRIDSEGS(n, ids.data());
    EXPECT_EQ(n, model::kMaxGridSegments);
    EXPECT_EQ(GETGRIDSEGNUM(), 0);

    Add({1, 2, 1});
    // The host's ids are still all 1, so a negative count that was not treated as 0 could cost the
    // remaining segment.
    host_.n = -4;
    DELERASEDGRIDSEGS(n, ids.data());
    EXPECT_EQ(n, 0);
    EXPECT_EQ(GETGRIDSEGNUM(), 1);
}

TEST_F(GridSegStoreTest, WithoutHostNothingIsRemoved) {
    Add({1, 2, 1});
    Add({2, 3, 1});
    const ScopedHost noHost(nullptr);
    // The ids and n start with values that would remove segments, which shows that the call sets n
    // to 0 itself and does not act on what the caller left there.
    std::vector<int> ids(model::kMaxGridSegments, 1);
    int n = 2;
    DELERASEDGRIDSEGS(n, ids.data());
    EXPECT_EQ(n, 0);
    EXPECT_EQ(GETGRIDSEGNUM(), 2);
}

// Whether a segment is stored is kept with every change: a segment overwritten or removed is
// added again, one written over another is found at its first number.
TEST_F(GridSegStoreTest, AddAndFindFollowOverwritesAndRemovals) {
    Add({1, 2, 1});
    Add({2, 3, 1});
    Add({3, 4, 1});
    g_GridSegmentStore.Set(1, {5, 6, 2});
    EXPECT_EQ(g_GridSegmentStore.Find({1, 2, 1}), 0);
    EXPECT_EQ(g_GridSegmentStore.Find({5, 6, 2}), 1);
    // Overwriting does not check for duplicates as adding does. Once one copy is removed, the
    // other must still count as stored, so adding (2, 3, 1) again changes nothing.
    g_GridSegmentStore.Set(3, {2, 3, 1}); // now stored twice, as 2 and 3
    g_GridSegmentStore.Remove(2);
    int seg[3] = {-1, -1, -1};
    EXPECT_EQ(FINDGRIDSEG(2, 3, 1, seg), 2);
    Add({2, 3, 1});
    Add({1, 2, 1});
    Add({5, 6, 2});
    EXPECT_EQ(All(), (std::vector<Seg>{{5, 6, 2}, {2, 3, 1}, {1, 2, 1}}));
    // The last copy goes, so the segment is absent and the next add appends it as number 3, behind
    // (5, 6, 2) and (1, 2, 1).
    g_GridSegmentStore.Remove(2);
    EXPECT_EQ(g_GridSegmentStore.Find({2, 3, 1}), 0);
    Add({2, 3, 1});
    EXPECT_EQ(g_GridSegmentStore.Find({2, 3, 1}), 3);
}
