// The element value sketches: labels, value texts and node marks of two elements of length 95,
// one along x and one along y, their places, sizes and pens, and records that point outside.
#include "design/beams/sketches.h"

#include "design/results/records.h"

#include "cadhost/headless.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using design::At;

struct Text {
    std::string text;
    float x, y, first, second, angle;
    int colour;
};

// Nodes 1 (1000, 2000), 2 (1095, 2000), 3 (1095, 2095); element 1 from node 1 to 2 at 0
// degrees, element 2 from node 2 to 3 at 90 degrees. AG(e, 2 + j) = j / 100 and AG(e, 13 + j) =
// 1.2345 (123 when times 100), but AG(2, 22) = 12345.67, seven digits times 100.
class Sketches : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        std::memset(&CFBSPAN, 0, sizeof CFBSPAN);
        std::memset(&CFBDESIGN, 0, sizeof CFBDESIGN);
        CFBCTRL.NB_ = 2;
        CFBCTRL.NJJ_ = 3;
        const int xy[3][2] = {{1000, 2000}, {1095, 2000}, {1095, 2095}};
        for (int n = 1; n <= 3; ++n) {
            At(CFBSPAN.JXY, n, 1) = xy[n - 1][0];
            At(CFBSPAN.JXY, n, 2) = xy[n - 1][1];
        }
        Element(1, 0, 1, 2);
        Element(2, 900, 2, 3);
        for (int e = 1; e <= 2; ++e) {
            for (int j = 1; j <= 9; ++j) {
                At(CFBDESIGN.AG, e, 2 + j) = static_cast<float>(j) / 100.0F;
                At(CFBDESIGN.AG, e, 13 + j) = 1.2345F;
            }
        }
        At(CFBDESIGN.AG, 2, 22) = 12345.67F;
    }
    void TearDown() override {
        std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
        std::memset(&CFBSPAN, 0, sizeof CFBSPAN);
        std::memset(&CFBDESIGN, 0, sizeof CFBDESIGN);
    }
    static void Element(int e, int tenths, int i, int j) {
        At(CFBSPAN.IBEM1, e, 1) = tenths;
        At(CFBSPAN.IBEM1, e, 2) = i;
        At(CFBSPAN.IBEM1, e, 3) = j;
    }
    std::vector<Text> Texts() const {
        std::vector<Text> out;
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.kind != cadhost::EntityKind::TEXT)
                continue;
            const auto v = d.Values(e);
            const cadhost::EntityAttr& a = d.Attr(e);
            EXPECT_EQ(a.layer, 9);
            EXPECT_EQ(e.i0, 2);
            EXPECT_EQ(e.i1, 2);
            out.push_back({std::string(d.Text(e)), v[0], v[1], v[2], v[3], v[4], a.colour});
        }
        return out;
    }
    std::vector<std::vector<float>> Circles() const {
        std::vector<std::vector<float>> out;
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        for (std::size_t i = 0; i < d.Size(); ++i) {
            if (d.At(i).kind == cadhost::EntityKind::CIRCLE) {
                const auto v = d.Values(d.At(i));
                out.emplace_back(v.begin(), v.end());
            }
        }
        return out;
    }

    cadhost::CHeadlessHost host_;
    ScopedHost use_{&host_};
};

void ExpectAt(const Text& t, const std::string& text, float x, float y, float first, float second,
              float angle, int colour) {
    EXPECT_EQ(t.text, text);
    EXPECT_NEAR(t.x, x, 0.01F) << text;
    EXPECT_NEAR(t.y, y, 0.01F) << text;
    EXPECT_EQ(t.first, first) << text;
    EXPECT_EQ(t.second, second) << text;
    EXPECT_EQ(t.angle, angle) << text;
    EXPECT_EQ(t.colour, colour) << text;
}

TEST_F(Sketches, ElementsCarryTheirLabelAndNineValuePairs) {
    DRAWFBSECGJ();
    const std::vector<Text> t = Texts();
    ASSERT_EQ(t.size(), 38U);
    EXPECT_TRUE(Circles().empty());
    // Element 1: label 100 to the right of the midpoint (1047.5, 2000), values at 9, 18, ..., 81
    // from node 1 (L 95, step 95 / 10 = 9), the second of each pair 20 to the left.
    ExpectAt(t[0], "L 1-  1-R 2", 1047.5F, 1900.0F, 50.0F, 80.0F, 0.0F, 12);
    for (int j = 1; j <= 9; ++j) {
        const auto k = static_cast<std::size_t>(2 * j - 1);
        ExpectAt(t[k], "     " + std::to_string(j), 1000.0F + 9.0F * j, 2000.0F, 10.0F, 15.0F, 0.0F,
                 13);
        ExpectAt(t[k + 1], "   123", 1000.0F + 9.0F * j, 2020.0F, 10.0F, 15.0F, 0.0F, 13);
    }
    // Element 2 at 90 degrees: right of it is +x, left -x; the last value is written in full.
    ExpectAt(t[19], "L 2-  2-R 3", 1195.0F, 2047.5F, 50.0F, 80.0F, 90.0F, 12);
    ExpectAt(t[20], "     1", 1095.0F, 2009.0F, 10.0F, 15.0F, 90.0F, 13);
    ExpectAt(t[21], "   123", 1075.0F, 2009.0F, 10.0F, 15.0F, 90.0F, 13);
    ExpectAt(t[37], "1234567", 1075.0F, 2081.0F, 10.0F, 15.0F, 90.0F, 13);
}

TEST_F(Sketches, NodesAreMarkedAndValuesMovedOffTheLine) {
    DRAWFBSECGJ1();
    const std::vector<Text> t = Texts();
    ASSERT_EQ(t.size(), 41U);
    ExpectAt(t[0], "  1", 1000.0F, 2000.0F, 50.0F, 80.0F, 0.0F, 8);
    ExpectAt(t[2], "  3", 1095.0F, 2095.0F, 50.0F, 80.0F, 0.0F, 8);
    EXPECT_EQ(Circles(), (std::vector<std::vector<float>>{
                             {1000, 2000, 100}, {1095, 2000, 100}, {1095, 2095, 100}}));
    ExpectAt(t[3], "L 1-  1-R 2", 1047.5F, 1800.0F, 50.0F, 80.0F, 0.0F, 7);
    ExpectAt(t[4], "     1", 1009.0F, 2040.0F, 10.0F, 15.0F, 0.0F, 7);
    ExpectAt(t[5], "   123", 1009.0F, 2060.0F, 10.0F, 15.0F, 0.0F, 7);
}

TEST_F(Sketches, WideNumbersAreWrittenInFull) {
    const struct {
        long long v;
        int w;
        const char* text;
    } cases[] = {{7, 3, "  7"}, {123, 3, "123"}, {1234, 3, "1234"}, {-45, 2, "-45"}, {0, 1, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(design::FieldOrFull(c.v, c.w), c.text);
    At(CFBSPAN.IBEM1, 1, 2) = 1;
    At(CFBSPAN.IBEM1, 1, 3) = 2;
    CFBCTRL.NB_ = 1;
    CFBCTRL.NJJ_ = 123;
    At(CFBSPAN.JXY, 2, 1) = 1095;
    At(CFBSPAN.JXY, 2, 2) = 2000;
    DRAWFBSECGJ1();
    // Node 100 and above in their three-character field; the element label keeps node 1 and 2.
    const std::vector<Text> t = Texts();
    ASSERT_EQ(t.size(), 123U + 19U);
    EXPECT_EQ(t[99].text, "100");
    EXPECT_EQ(t[122].text, "123");
}

// Counts outside the records and elements whose nodes lie past NJJ_: nothing is drawn for them
// and nothing is read outside the tables (the address sanitizer build checks the reads).
TEST_F(Sketches, NothingIsDrawnForElementsOutsideTheRecords) {
    const struct {
        const char* what;
        int elements, nodes;
        int nodeJ; // of element 2
        std::size_t texts, texts1;
    } cases[] = {
        {"no elements", 0, 3, 3, 0, 3},
        {"negative counts", -4, -1, 3, 0, 0},
        {"node past NJJ_", 2, 3, 4, 19, 3 + 19},
        {"node 0", 2, 3, 0, 19, 3 + 19},
        {"node past the table", 2, 3, 9000, 19, 3 + 19},
        {"counts past the tables", 99999, 3, 3, 38, 3 + 38},
    };
    for (const auto& c : cases) {
        SetUp();
        CFBCTRL.NB_ = c.elements;
        CFBCTRL.NJJ_ = c.nodes;
        At(CFBSPAN.IBEM1, 2, 3) = c.nodeJ;
        host_.CloseDrawingId(1);
        host_.OpenDrawingId(1, "");
        DRAWFBSECGJ();
        EXPECT_EQ(Texts().size(), c.texts) << c.what;
        host_.CloseDrawingId(1);
        host_.OpenDrawingId(1, "");
        DRAWFBSECGJ1();
        EXPECT_EQ(Texts().size(), c.texts1) << c.what;
    }
}

} // namespace
