// Keeping texts apart: a text's box by its alignment, the overlap of turned boxes, and the set
// that files boxes by place answering the same as a search of every box.
#include "annotation/plan/textboxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

using annotation::TextBox;
using annotation::TextBoxAt;

TEST(TextBoxes, AlignmentPlacesTheBox) {
    struct Case {
        int hAlign, vAlign;
        float x, y; // the corner: left end, top
    } cases[] = {
        {3, 3, 0.0F, 0.0F},     // begins at the point, hangs below it
        {1, 3, -1000.0F, 0.0F}, // ends at it
        {2, 3, -500.0F, 0.0F},  // centred on it
        {3, 1, 0.0F, 300.0F},   // stands on it
        {3, 2, 0.0F, 150.0F},   // centred across it
    };
    for (const Case& c : cases) {
        const TextBox b = TextBoxAt(0.0F, 0.0F, 0.0F, c.hAlign, c.vAlign, 1000.0F, 300.0F, 0.0F);
        EXPECT_NEAR(b.x, c.x, 1e-3F) << c.hAlign << c.vAlign;
        EXPECT_NEAR(b.y, c.y, 1e-3F) << c.hAlign << c.vAlign;
    }
    // Turned 90 degrees, a text run from (0, 0) and hanging below it covers x 0..300 (below is
    // to the right of its run) and y 0..1000.
    const TextBox up = TextBoxAt(0.0F, 0.0F, 90.0F, 3, 3, 1000.0F, 300.0F, 0.0F);
    const TextBox inside{100.0F, 600.0F, 1.0F, 0.0F, 50.0F, 50.0F};
    const TextBox left{-200.0F, 600.0F, 1.0F, 0.0F, 50.0F, 50.0F};
    EXPECT_TRUE(annotation::Overlap(up, inside));
    EXPECT_FALSE(annotation::Overlap(up, left));
}

TEST(TextBoxes, OverlapOfTurnedBoxes) {
    const TextBox flat{0.0F, 100.0F, 1.0F, 0.0F, 1000.0F, 100.0F}; // x 0..1000, y 0..100
    const float r = std::sqrt(0.5F);
    struct Case {
        const char* what;
        TextBox other;
        bool overlap;
    } cases[] = {
        {"sharing an edge only", {0.0F, 200.0F, 1.0F, 0.0F, 1000.0F, 100.0F}, false},
        {"crossing it", {500.0F, 500.0F, 0.0F, -1.0F, 1000.0F, 10.0F}, true},
        // A diagonal box whose bounding square covers the corner of `flat` but which passes it.
        {"a diagonal past the corner", {1050.0F, 150.0F, r, r, 500.0F, 20.0F}, false},
        {"a diagonal through it", {900.0F, 50.0F, r, r, 500.0F, 20.0F}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(annotation::Overlap(flat, c.other), c.overlap) << c.what;
        EXPECT_EQ(annotation::Overlap(c.other, flat), c.overlap) << c.what;
    }
}

// A line across a text's box, the box's margin (a tenth of the height) left out: a line through
// the characters at more than 30 degrees to them crosses it; one along them, one that only
// touches or passes the characters, or one that ends before them does not.
TEST(TextBoxes, LinesAcrossTexts) {
    // "4B18" from (0, 0) hanging below it at height 300 and width 250: characters over
    // x 0..TextExtent, y -300..0, the box a margin of 30 bigger all round.
    const TextBox box = annotation::TextBoxOf("4B18", 0.0F, 0.0F, 0.0F, 3, 3, 250.0F, 300.0F);
    const float end = box.length - 2.0F * 30.0F; // the characters' length
    ASSERT_GT(end, 500.0F);
    struct Case {
        const char* what;
        annotation::Segment line;
        bool crosses;
    } cases[] = {
        {"square across the characters", {400, 500, 400, -800}, true},
        {"at 45 degrees through them", {-200, 200, 400, -400}, true},
        {"along their middle", {-500, -150, 2000, -150}, false},
        {"at 20 degrees through them", {0, -100, 600, -100 - 600 * 0.364F}, false},
        {"at their end", {end, 500, end, -800}, false},
        {"in the margin past their end", {end + 20, 500, end + 20, -800}, false},
        {"just inside their end", {end - 20, 500, end - 20, -800}, true},
        {"ending above them", {400, 500, 400, 10}, false},
        {"reaching into them", {400, 500, 400, -100}, true},
        {"of no length", {400, -100, 400, -100}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(annotation::CrossesText(box, c.line), c.crosses) << c.what;
}

// Boxes over many cells, across cell borders, far out and not finite: the set answers as a
// search of every box does.
struct Asked {
    const char* what;
    TextBox box;
};

const float kNan = std::numeric_limits<float>::quiet_NaN();

const Asked kAsked[] = {
    {"at the cell corner", {2000.0F, 2000.0F, 1.0F, 0.0F, 5.0F, 5.0F}},
    {"beside it", {2100.0F, 2100.0F, 1.0F, 0.0F, 5.0F, 5.0F}},
    {"on the long one", {-4900.0F, 1000.0F, 1.0F, 0.0F, 10.0F, 10.0F}},
    {"far out", {1.0e9F + 50.0F, 1.0e9F - 50.0F, 1.0F, 0.0F, 10.0F, 10.0F}},
    {"inside the huge one", {5.0e7F, -5.0e7F, 1.0F, 0.0F, 10.0F, 10.0F}},
    {"below everything", {0.0F, -2.0e8F, 1.0F, 0.0F, 10.0F, 10.0F}},
    {"not finite", {kNan, kNan, 1.0F, 0.0F, 10.0F, 10.0F}},
};

// The set answers each question as a search of `boxes` (a box not finite covers nothing), and
// names the boxes it covers by their place.
void ExpectAsASearch(const annotation::TextBoxSet& set, const std::vector<TextBox>& boxes) {
    for (const Asked& c : kAsked) {
        std::vector<std::size_t> any;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (!std::isnan(c.box.x) && !std::isnan(boxes[i].x) &&
                annotation::Overlap(c.box, boxes[i]))
                any.push_back(i);
        EXPECT_EQ(set.Covers(c.box), !any.empty()) << c.what;
        std::vector<std::size_t> named;
        set.Covers(c.box, [&](std::size_t i) {
            if (std::find(named.begin(), named.end(), i) == named.end())
                named.push_back(i);
            return false;
        });
        std::sort(named.begin(), named.end());
        EXPECT_EQ(named, any) << c.what;
    }
}

TEST(TextBoxes, SetAnswersAsASearchOfEveryBox) {
    std::vector<TextBox> boxes = {
        {1990.0F, 2010.0F, 1.0F, 0.0F, 30.0F, 30.0F},      // over a cell corner
        {-5000.0F, -7000.0F, 0.0F, 1.0F, 9000.0F, 200.0F}, // long, turned
        {1.0e9F, 1.0e9F, 1.0F, 0.0F, 100.0F, 100.0F},      // far out
        {0.0F, 0.0F, 1.0F, 0.0F, 1.0e8F, 1.0e8F},          // over more cells than are filed
    };
    annotation::TextBoxSet set;
    for (const TextBox& b : boxes)
        set.Add(b);
    set.Add({kNan, 0.0F, 1.0F, 0.0F, 10.0F, 10.0F}); // covers nothing
    EXPECT_EQ(set.Size(), boxes.size());
    ExpectAsASearch(set, boxes);
    EXPECT_FALSE(annotation::TextBoxSet().Covers(boxes[0]));
}

// A box replaced is asked about at its new place only, whether it moved between cells, out of
// the list of boxes too wide to file by cell or into it, or off every finite place.
TEST(TextBoxes, SetAnswersAsASearchOnceBoxesAreReplaced) {
    std::vector<TextBox> boxes = {
        {1990.0F, 2010.0F, 1.0F, 0.0F, 30.0F, 30.0F},
        {-5000.0F, -7000.0F, 0.0F, 1.0F, 9000.0F, 200.0F},
        {1.0e9F, 1.0e9F, 1.0F, 0.0F, 100.0F, 100.0F},
        {0.0F, 0.0F, 1.0F, 0.0F, 1.0e8F, 1.0e8F},
    };
    annotation::TextBoxSet set;
    for (const TextBox& b : boxes)
        set.Add(b);
    const TextBox replaced[] = {
        {2095.0F, 2105.0F, 1.0F, 0.0F, 30.0F, 30.0F},         // to the next cell
        {kNan, 0.0F, 1.0F, 0.0F, 10.0F, 10.0F},               // off every finite place
        {-1.0e8F, -1.0e8F, 1.0F, 0.0F, 2.0e8F, 1.0e8F},       // into the wide list
        {1.0e9F - 100.0F, 1.0e9F, 1.0F, 0.0F, 200.0F, 100.0F} // out of it
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = replaced[i];
        set.Replace(i, replaced[i]);
        SCOPED_TRACE(i);
        ExpectAsASearch(set, boxes);
    }
    // The cells a box left no longer hold it: a question there examines nothing.
    annotation::TextBoxSet one;
    one.Add(kAsked[0].box);
    one.Replace(0, {5.0e4F, 5.0e4F, 1.0F, 0.0F, 10.0F, 10.0F});
    const std::size_t examined = annotation::NeighboursExamined();
    EXPECT_FALSE(one.Covers(kAsked[0].box));
    EXPECT_EQ(annotation::NeighboursExamined(), examined);
}

} // namespace
