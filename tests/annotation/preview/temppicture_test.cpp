// The preview display list: the view fitted to the primitives and the transform, text advance
// and arc extents, primitives that are never drawn, the two serialised forms and their bounds,
// the load-time class registrations, and the picture without extent.
#include "annotation/preview/temppicture.h"

#include "rt/archive.h"
#include "ui/dc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Single precision, so results computed from it are compared with a tolerance and not for
// equality.
constexpr float kPi = 3.1415926F;

// The log lines of one kind ("Line", "Ellipse", "Text", ...).
std::vector<std::string> Calls(const ui::CDC& dc, const std::string& kind) {
    // The space after the kind makes the match exact, since a kind whose name merely begins with
    // the same letters fails the test. `rfind` from position 0 looks at the start of the line
    // only. The order of the log is kept, which lets callers compare by index.
    std::vector<std::string> out;
    for (const std::string& l : dc.Log())
        if (l.rfind(kind + " ", 0) == 0)
            out.push_back(l);
    return out;
}

TEST(TempPicture, OneLineFillsTheWidthLessTheMarginsAndStandsInTheMiddle) {
    CTempPicture pic;
    pic.AddLine(1, 1, 0.0F, 0.0F, 100.0F, 0.0F);
    pic.SetViewRect(0, 0, 120, 80);
    ui::CDC dc(120, 80);
    pic.DrawAll(&dc, kDrawCopy, 0, 0);
    // scale = 100 / (120 - 20) = 1; origin x = -10; the free height 60 is split: origin y = -40.
    EXPECT_EQ(Calls(dc, "Line"), std::vector<std::string>{"Line 10 40 110 40 #FF0000"});
    // These functions take no picture: they use the transform of the one `DrawAll` last made
    // current, so the drawing above must come first. Here x is (50 + 10) / 1 = 60, and y, which
    // counts downward on the screen, is 80 - (0 + 40) = 40.
    int px = 0, py = 0;
    WorldToScreen(50.0F, 0.0F, px, py);
    EXPECT_EQ(px, 60);
    EXPECT_EQ(py, 40);
    float x = 0, y = 0;
    ScreenToWorld(px, py, x, y);
    EXPECT_FLOAT_EQ(x, 50.0F);
    EXPECT_FLOAT_EQ(y, 0.0F);
    EXPECT_EQ(WorldToPixels(0.4F), 1) << "a length below a pixel still draws one";
    EXPECT_FLOAT_EQ(PixelsToWorld(7), 7.0F);
}

TEST(TempPicture, TextAdvancesByCharacterWidthAndHalfTheGapOrTwoWidthsAndTheGap) {
    struct Case {
        const char* text;
        std::vector<int> xs; // pixel x of each character drawn
    };
    // The advances add up along the text: in the third case the first letter takes 11, the
    // double-byte character 22, so the last letter starts at 33. A double-byte character is drawn
    // by one call and so has one entry.
    const Case cases[] = {
        {"abc", {0, 11, 22}}, // width 10 + gap 2 / 2
        {"中a", {0, 22}},     // a double-byte character: 2 * 10 + 2
        {"a中b", {0, 11, 33}},
    };
    for (const Case& c : cases) {
        CTempPicture pic;
        auto t = CTextTemp();
        t.Set(1, 0.0F, 0.0F, 0.0F, 0.0F, 10.0F, 10.0F, 2.0F, 0, c.text);
        // `SetViewRect` leaves the view of a picture without primitives alone, so scale and size
        // are set by hand. With scale 1 a world unit is a pixel, and with height 100 the base
        // point y = 0 lands on pixel row 100, which puts the top of a character of height 10 at
        // row 90.
        pic.m_fScale = 1.0F;
        pic.m_nViewHeight = 100;
        pic.m_nViewWidth = 200;
        ui::CDC dc(200, 100);
        pic.DrawAll(&dc, kDrawCopy, 0, 0); // makes the picture current
        // The text is not part of the picture; it only borrows the current transform. As the
        // picture is empty, all texts in the log come from this call.
        t.Draw(&dc, kDrawCopy, 0, 0);
        const auto texts = Calls(dc, "Text");
        // Must stop the test on a mismatch, because the loop below indexes the expected positions
        // by the number of texts drawn.
        ASSERT_EQ(texts.size(), c.xs.size()) << c.text;
        for (std::size_t i = 0; i < texts.size(); ++i)
            // The first character's top-left corner is the base point raised by the height.
            EXPECT_EQ(texts[i].rfind("Text " + std::to_string(c.xs[i]) + " 90 ", 0), 0U)
                << c.text << ": " << texts[i];
    }
}

TEST(TempPicture, ArcExtentsTakeTheAxisPointsInsideTheSweep) {
    struct Case {
        float start, end;
        Box expected;
    };
    // Angles are in radians. In the first case the ends are (0, -10) and (0, 10) and the sweep
    // adds (10, 0), so minX stays 0 where the whole circle would give -10. In the second the ends
    // are (10, 0) and (-10, 0) and the sweep adds (0, 10), so minY stays 0.
    const Case cases[] = {
        // Start above end: the sweep passes angle 0 only.
        {3.0F * kPi / 2.0F, kPi / 2.0F, {0.0F, -10.0F, 10.0F, 10.0F}},
        // 0 to pi: the point at pi/2 widens the box upward.
        {0.0F, kPi, {-10.0F, 0.0F, 10.0F, 10.0F}},
    };
    for (const Case& c : cases) {
        CArcTemp arc;
        arc.Set(1, 1, 1, 0, 1, 0, 0.0F, 0.0F, 10.0F, 0, c.start, c.end);
        Box b;
        arc.AddExtents(b);
        EXPECT_NEAR(b.minX, c.expected.minX, 1e-3) << c.start;
        EXPECT_NEAR(b.minY, c.expected.minY, 1e-3) << c.start;
        EXPECT_NEAR(b.maxX, c.expected.maxX, 1e-3) << c.start;
        EXPECT_NEAR(b.maxY, c.expected.maxY, 1e-3) << c.start;
    }
}

TEST(TempPicture, CircleOfFillMinusOneAndHiddenCirclesAndTextsAreNeverDrawn) {
    CTempPicture pic;
    // The control: this line must still be drawn in every mode, which shows that the missing
    // circles and texts are not due to a drawing that did nothing.
    pic.AddLine(1, 1, 0.0F, 0.0F, 100.0F, 100.0F);
    pic.AddCircle(1, 1, 1, 0, 1, 0, 50.0F, 50.0F, 10.0F, -1);
    pic.AddCircle(2, 2, 1, 0, 1, 0, 20.0F, 20.0F, 5.0F, 1);
    pic.AddText(3, 10.0F, 10.0F, 0.0F, 5.0F, 3.0F, 0.0F, "A", 3, 1);
    pic.SetViewRect(0, 0, 120, 120);
    // The lists hand out const objects, hence the casts. The flags are set after the view is
    // fitted, so they play no part in the fit. Circle 0 keeps its flag untouched, as its fill of
    // -1 alone must suppress it.
    const_cast<CCircleTemp&>(*pic.Circles()[1]).m_bHidden = 1;
    const_cast<CTextTemp&>(*pic.Texts()[0]).m_bHidden = 1;
    for (int highlight : {0, kHighlightDotted, kHighlightColour, kHighlightBlack}) {
        ui::CDC dc(120, 120);
        pic.DrawAll(&dc, kDrawCopy, highlight, 3);
        EXPECT_TRUE(Calls(dc, "Ellipse").empty()) << highlight;
        EXPECT_TRUE(Calls(dc, "Text").empty()) << highlight;
        EXPECT_EQ(Calls(dc, "Line").size(), 1U) << highlight;
    }
}

TEST(TempPicture, HighlightsChangeColourAndPen) {
    CTempPicture pic;
    pic.AddLine(1, 1, 0.0F, 0.0F, 100.0F, 0.0F);
    pic.SetViewRect(0, 0, 120, 80);
    struct Case {
        int highlight, value;
        const char* pen;
    };
    // The pen line gives style, width and colour. Dotted changes the style to 2 and keeps the
    // line's own colour 1, red; the colour highlight keeps the style and takes the colour number
    // from the value, so 3 gives blue; black needs no value.
    const Case cases[] = {{0, 0, "Pen 0 1 #FF0000"},
                          {kHighlightDotted, 0, "Pen 2 1 #FF0000"},
                          {kHighlightColour, 3, "Pen 0 1 #0000FF"},
                          {kHighlightBlack, 0, "Pen 0 1 #000000"}};
    for (const Case& c : cases) {
        ui::CDC dc(120, 80);
        pic.DrawAll(&dc, kDrawCopy, c.highlight, c.value);
        EXPECT_EQ(Calls(dc, "Pen").front(), c.pen) << c.highlight;
    }
}

TEST(TempPicture, NoExtentOrATinyViewIsDrawnAtOneUnitAPixelInTheMiddle) {
    struct Case {
        int width, height;
    };
    // Taking off margins of 20 in all leaves widths of 100, 0 and -5, so the last two sizes have
    // no room to fit anything into.
    for (const Case& c : {Case{120, 80}, Case{20, 20}, Case{15, 200}}) {
        CTempPicture pic;
        // Radius 0 shrinks the box to one point. A fitted scale would be 0 / 100 = 0, and dividing
        // by it would give origins that are not finite.
        pic.AddCircle(1, 1, 1, 0, 1, 0, 5.0F, 7.0F, 0.0F, 1);
        pic.SetViewRect(0, 0, c.width, c.height);
        EXPECT_TRUE(std::isfinite(pic.m_fOriginX) && std::isfinite(pic.m_fOriginY));
        EXPECT_FLOAT_EQ(pic.m_fScale, 1.0F) << c.width << "x" << c.height;
        ui::CDC dc(c.width, c.height);
        pic.DrawAll(&dc, kDrawCopy, 0, 0);
        int px = 0, py = 0;
        WorldToScreen(5.0F, 7.0F, px, py);
        // Integer halves: a width of 15 has its middle at pixel 7.
        EXPECT_EQ(px, c.width / 2);
        EXPECT_EQ(py, c.height / 2);
    }
    CTempPicture empty;
    // Differs from the 1 used for a picture without extent, so falling back to that scale would be
    // noticed.
    empty.m_fScale = 3.0F;
    empty.SetViewRect(0, 0, 100, 100);
    EXPECT_FLOAT_EQ(empty.m_fScale, 3.0F) << "no primitive leaves the view as it was";
}

// Fills every field of a primitive with values that differ from the defaults.
void Fill(CEntityTemp& e, int seed) {
    // Only an odd seed sets the flag. The round trip passes 3, which gives hidden 1 and the
    // numbers 4 to 8 in the five fields below, all different, so two fields swapped on reading
    // show up.
    e.m_bHidden = seed % 2;
    e.m_nColor = static_cast<std::int16_t>(seed + 1);
    e.m_nFillColor = static_cast<std::int16_t>(seed + 2);
    e.m_nWidth = static_cast<std::int16_t>(seed + 3);
    e.m_nStyle = static_cast<std::int16_t>(seed + 4);
    e.m_nFifth = static_cast<std::int16_t>(seed + 5);
    // Not 0, so that the round trip can tell a draw mode that was carried over from one left at
    // its initial value.
    e.m_nDrawMode = -1;
    if (auto* l = dynamic_cast<CLineTemp*>(&e)) {
        l->m_x1 = 1.5F, l->m_y1 = 2.5F, l->m_x2 = -3.25F, l->m_y2 = 4.0F;
    }
    // Separate conditions and not an else chain: an object that passes more than one of these
    // casts gets the fields of each.
    if (auto* c = dynamic_cast<CCircleTemp*>(&e)) {
        c->m_x = 7.0F, c->m_y = -8.5F, c->m_r = 2.25F, c->m_nFill = -1;
    }
    if (auto* a = dynamic_cast<CArcTemp*>(&e)) {
        a->m_fStart = 0.5F, a->m_fEnd = 2.5F;
    }
    // The colour set above is passed back in, so that `Set` does not replace it with another.
    if (auto* t = dynamic_cast<CTextTemp*>(&e))
        t->Set(e.m_nColor, 1.0F, 2.0F, 30.0F, 45.0F, 3.5F, 2.5F, 0.5F, 7, "4B20+2B18中");
}

// The fields a form carries, as text, for comparing two objects.
std::string Fields(const CEntityTemp& e, bool withDrawMode) {
    // `std::to_string` writes floats with six decimals, so differences smaller than that do not
    // show in the comparison.
    std::string s = std::to_string(e.m_bHidden) + "," + std::to_string(e.m_nColor) + "," +
                    std::to_string(e.m_nFillColor) + "," + std::to_string(e.m_nWidth) + "," +
                    std::to_string(e.m_nStyle) + "," + std::to_string(e.m_nFifth);
    if (withDrawMode)
        s += "," + std::to_string(e.m_nDrawMode);
    if (const auto* l = dynamic_cast<const CLineTemp*>(&e))
        s += "|" + std::to_string(l->m_x1) + std::to_string(l->m_y1) + std::to_string(l->m_x2) +
             std::to_string(l->m_y2);
    if (const auto* c = dynamic_cast<const CCircleTemp*>(&e))
        s += "|" + std::to_string(c->m_x) + std::to_string(c->m_y) + std::to_string(c->m_r) +
             std::to_string(c->m_nFill);
    if (const auto* a = dynamic_cast<const CArcTemp*>(&e))
        s += "|" + std::to_string(a->m_fStart) + std::to_string(a->m_fEnd);
    // The stored length is listed beside the text itself, so a length that does not come back with
    // its text is caught.
    if (const auto* t = dynamic_cast<const CTextTemp*>(&e))
        s += "|" + std::to_string(t->m_x) + std::to_string(t->m_y) + std::to_string(t->m_fAngle) +
             std::to_string(t->m_fEscapement) + std::to_string(t->m_fHeight) +
             std::to_string(t->m_fWidth) + std::to_string(t->m_fGap) + std::to_string(t->m_cFlag) +
             t->m_strText + std::to_string(t->m_nLength);
    return s;
}

TEST(TempPicture, BothSerialisedFormsRoundTripEveryKindMadeByItsClassName) {
    for (const char* name : {"CLineTemp", "CCircleTemp", "CArcTemp", "CTextTemp"}) {
        auto made = CreateObjectByName(name);
        ASSERT_NE(made, nullptr) << name << " is registered at load";
        // A reference into the object that `made` owns, so `made` has to outlive it. The cast
        // throws if the class is not a preview primitive.
        auto& original = dynamic_cast<CEntityTemp&>(*made);
        Fill(original, 3);

        std::string bytes;
        rt::ArchiveWriter writer(bytes);
        CArchive out(writer);
        original.Serialize(out);
        rt::ArchiveReader reader(bytes);
        CArchive in(reader);
        auto copy = CreateObjectByName(name);
        auto& archived = dynamic_cast<CEntityTemp&>(*copy);
        archived.Serialize(in);
        // Nothing may remain: a field written but not read back would leave bytes over even if the
        // compared fields agree.
        EXPECT_TRUE(reader.Ok() && reader.Remaining() == 0) << name;
        EXPECT_EQ(Fields(archived, true), Fields(original, true)) << name;

        CFile file;
        ASSERT_TRUE(original.SerializeRaw(&file, true));
        // A second file over the same bytes, so that reading does not depend on where writing left
        // the first one.
        CFile back(file.Bytes());
        auto raw = CreateObjectByName(name);
        auto& rawCopy = dynamic_cast<CEntityTemp&>(*raw);
        ASSERT_TRUE(rawCopy.SerializeRaw(&back, false)) << name;
        EXPECT_EQ(back.Remaining(), 0U) << name;
        // The raw form leaves the draw mode out.
        EXPECT_EQ(Fields(rawCopy, false), Fields(original, false)) << name;
        EXPECT_EQ(rawCopy.m_nDrawMode, 0) << name;

        // Every shorter file is refused rather than read past its end.
        for (std::size_t cut = 0; cut < file.Bytes().size(); ++cut) {
            // The cuts run from the empty file to one byte short; the full length is left out
            // because it is valid. Each cut gets a fresh object, so nothing from an earlier
            // refused read can carry over.
            CFile shorter(file.Bytes().substr(0, cut));
            auto again = CreateObjectByName(name);
            EXPECT_FALSE(dynamic_cast<CEntityTemp&>(*again).SerializeRaw(&shorter, false))
                << name << " cut at " << cut;
        }
    }
}

TEST(TempPicture, RawTextLengthIsBoundedBeforeItIsRead) {
    CTextTemp t;
    t.Set(1, 0, 0, 0, 0, 1, 1, 0, 0, "AB");
    CFile file;
    t.SerializeRaw(&file, true);
    // Kept intact and copied for each length, so the damage of one round does not reach the next.
    std::string bytes = file.Bytes();
    // The length field stands before the text's two bytes.
    const std::size_t at = bytes.size() - 2 - 4;
    // The true length is 2. The cases are a negative length, one byte more than the file still
    // holds, one above the limit, and the largest 32-bit value, which would overflow if anything
    // were added to it.
    for (std::int32_t length : {-1, 3, kMaxRawText + 1, 0x7FFFFFFF}) {
        std::string damaged = bytes;
        std::memcpy(damaged.data() + at, &length, 4);
        CFile in(damaged);
        CTextTemp read;
        EXPECT_FALSE(read.SerializeRaw(&in, false)) << length;
    }
}

TEST(TempPicture, PreviewKindsAreRegisteredAtLoadInTheModulesOrder) {
    // Names and order are compared exactly, so adding a kind or changing the order of registration
    // means changing this list too.
    EXPECT_EQ(RegisteredClassNames(),
              (std::vector<std::string>{"CArcTemp", "CCircleTemp", "CLineTemp", "CTextTemp"}));
    EXPECT_EQ(FindRuntimeClass("CArcTemp")->m_wSchema, 1);
    EXPECT_EQ(CreateObjectByName("CNoSuchTemp"), nullptr);
}

TEST(TempPicture, DimensionAndTextAlignment) {
    CTempPicture pic;
    // Right to left: below the points, upright text of the truncated distance.
    pic.AddDimension(4, 20.0F, 10.0F, 2.0F, 400.0F, 0.0F, 0.0F, 0.0F, 8.0F);
    ASSERT_EQ(pic.Lines().size(), 5U);
    // The dimension line comes first in the list and runs in the order of the points given, from x
    // = 400 to x = 0, at 30 below them.
    const CLineTemp& dim = *pic.Lines()[0];
    EXPECT_NEAR(dim.m_y1, -30.0F, 1e-3);
    EXPECT_NEAR(dim.m_x1, 400.0F, 1e-3);
    EXPECT_NEAR(dim.m_x2, 0.0F, 1e-3);
    ASSERT_EQ(pic.Texts().size(), 1U);
    // The middle of the dimension is x = 200 and half the text is 1.5 * 5.71 = 8.57 wide, so the
    // text starts at about 191.43. Adding 360 before `fmod` lets negative angles and whole turns
    // count as the same direction.
    const CTextTemp& text = *pic.Texts()[0];
    EXPECT_EQ(text.m_strText, "400");
    EXPECT_NEAR(std::fmod(text.m_fAngle + 360.0F, 360.0F), 0.0F, 1e-2);
    // Centred: moved back by half of 3 characters of width 8 / 1.4.
    EXPECT_NEAR(text.m_x, 200.0F - 1.5F * 8.0F / 1.4F, 1e-2);

    struct Case {
        int horizontal, vertical;
        float x, y;
    };
    // Base line at 90 degrees, L = 2 * 3 = 6, H = 4.
    const Case cases[] = {{3, 1, 10, 10}, {2, 1, 10, 7},  {1, 1, 10, 4},
                          {3, 2, 12, 10}, {3, 3, 14, 10}, {1, 3, 14, 4}};
    // At 90 degrees the text runs along +y and its underside faces +x. Horizontal 3 leaves the
    // point alone, 2 moves it back by L / 2 to y = 7 and 1 by L to y = 4. Vertical 1 leaves it
    // alone, 2 moves it by H / 2 to x = 12 and 3 by H to x = 14. The last case shows that both
    // shifts add up.
    for (const Case& c : cases) {
        CTempPicture p;
        p.AddText(1, 10.0F, 10.0F, 90.0F, 4.0F, 3.0F, 0.0F, "AB", c.horizontal, c.vertical);
        EXPECT_NEAR(p.Texts()[0]->m_x, c.x, 1e-3) << c.horizontal << c.vertical;
        EXPECT_NEAR(p.Texts()[0]->m_y, c.y, 1e-3) << c.horizontal << c.vertical;
    }
}

TEST(TempPicture, OperationsNoCommandReaches) {
    CTempPicture arrow;
    arrow.AddArrow(3, 0.0F, 0.0F, 100.0F, 0.0F, "N");
    ASSERT_EQ(arrow.Lines().size(), 22U) << "the shaft and a fan of 21";
    EXPECT_NEAR(arrow.Lines()[0]->m_x2, 100.0F, 1e-3);
    // The first line of the fan ends at 50 * cos(-10 degrees), about 49.24, so the fan reaches
    // back to near the middle of the shaft.
    EXPECT_NEAR(arrow.Lines()[1]->m_x2, 50.0F * std::cos(-10.0F * kPi / 180.0F), 1e-3);
    EXPECT_NEAR(arrow.Texts()[0]->m_fWidth, 37.5F, 1e-4);

    CTempPicture hatch;
    hatch.AddHatchedRect(0.0F, 0.0F, 10.0F, 10.0F, 5.0F);
    ASSERT_EQ(hatch.Lines().size(), 4U + 3U);
    // Starts at 4 to skip the sides of the rectangle. Each hatch line must go up to the right and
    // end within the rectangle.
    for (std::size_t i = 4; i < hatch.Lines().size(); ++i) {
        const CLineTemp& l = *hatch.Lines()[i];
        EXPECT_EQ(l.m_nColor, 2);
        EXPECT_FLOAT_EQ(l.m_x2 - l.m_x1, l.m_y2 - l.m_y1) << "45 degrees";
        EXPECT_TRUE(l.m_x1 >= 0.0F && l.m_x2 <= 10.0F && l.m_y1 >= 0.0F && l.m_y2 <= 10.0F);
    }

    float cx = 0, cy = 0, r = 0, start = 0, end = 0;
    // The three points lie on the circle of radius 10 about the origin. The start angle belongs to
    // the first point, (0, 10), hence pi / 2.
    CTempPicture::CircleThrough(0.0F, 10.0F, 10.0F, 0.0F, 0.0F, -10.0F, cx, cy, r, start, end);
    EXPECT_NEAR(cx, 0.0F, 1e-4);
    EXPECT_NEAR(cy, 0.0F, 1e-4);
    EXPECT_NEAR(r, 10.0F, 1e-4);
    EXPECT_NEAR(start, kPi / 2.0F, 1e-4);
    // No circle passes through three points of one straight line; the radius then comes back as
    // exactly 10000.
    CTempPicture::CircleThrough(0.0F, 0.0F, 1.0F, 1.0F, 2.0F, 2.0F, cx, cy, r, start, end);
    EXPECT_EQ(r, 10000.0F) << "collinear points";
    // Interpolates along the line: 0 + 10 * 5 / 20 = 2.5. The next call has both ends at y = 1,
    // where that division would be by zero, and gets the first point's x.
    EXPECT_FLOAT_EQ(CTempPicture::XAtY(0.0F, 0.0F, 10.0F, 20.0F, 5.0F), 2.5F);
    EXPECT_FLOAT_EQ(CTempPicture::XAtY(3.0F, 1.0F, 10.0F, 1.0F, 5.0F), 3.0F);

    CTempPicture misc;
    // A text given by the caller replaces the measured distance, here 100. Its character width is
    // 7.0 for size 10, not the 10 / 1.4 = 7.14 of the measured form, so the two forms do not share
    // one ratio.
    misc.AddDimension(4, 10.0F, 5.0F, 1.0F, 0.0F, 0.0F, 100.0F, 0.0F, 10.0F, "L0/3");
    EXPECT_EQ(misc.Texts().back()->m_strText, "L0/3");
    EXPECT_FLOAT_EQ(misc.Texts().back()->m_fWidth, 7.0F);
    const float xs[] = {0, 10, 0}, ys[] = {0, 0, 10};
    // The count must match the arrays. Three points give a last side from (0, 10) back to (0, 0),
    // which the two checks below identify.
    misc.AddPolygon(1, 1, xs, ys, 3);
    EXPECT_FLOAT_EQ(misc.Lines().back()->m_x2, 0.0F) << "closed back to the first point";
    EXPECT_FLOAT_EQ(misc.Lines().back()->m_y1, 10.0F);
    misc.AddLevelMark(1, 0.0F, 0.0F, 2.0F, "-2.500");
    EXPECT_EQ(misc.Texts().back()->m_strText, "-2.500");
    // The argument lives in the very list that grows. That list holds pointers, so growing it does
    // not move the text being added again.
    misc.AddText(*misc.Texts().front());
    EXPECT_EQ(misc.Texts().back()->m_strText, "L0/3");
    // Counted beforehand so that the check does not depend on how many lines the calls above have
    // made.
    const std::size_t lines = misc.Lines().size();
    EXPECT_EQ(misc.NewLine()->m_x2, 0.0F);
    EXPECT_EQ(misc.Lines().size(), lines + 1);
    // Length and angle in place of an end point. The angle is in degrees, unlike those of the
    // arcs: 10 at 90 degrees ends at y = 10.
    misc.AddLineAt(1, 1, 0.0F, 0.0F, 10.0F, 90.0F);
    EXPECT_NEAR(misc.Lines().back()->m_y2, 10.0F, 1e-4);
    misc.Clear();
    EXPECT_TRUE(misc.Lines().empty() && misc.Texts().empty());
}

} // namespace
