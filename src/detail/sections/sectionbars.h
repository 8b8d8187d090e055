// The longitudinal bars of a beam cross section: bar dots, leaders, bar-mark circles and callout
// texts, and the legs of the inner stirrups. Every argument by reference; model millimetres in a
// coordinate system of scale 1:s, s being the section scale the sections store in CZQDAT.
#pragma once

namespace detail {
inline constexpr int kMaxBarPositions = 200;

// Where a section's stirrup stands (mm from the web faces, the underside and the top to its outer
// face) with the diameters of the stirrup and of the first-layer bars at the bottom and the top.
struct BarCover {
    float side = 0, bottom = 0, top = 0;
    int stirrup = 0, bottomBar = 0, topBar = 0;
    int bottomBar2 = 0, topBar2 = 0; // the second layers' diameters, 0 none
    // How far over the underside the bottom second layers' callouts keep (the flange's top at
    // the web, whose outline slopes away under them); 0 none.
    float labelFloor = 0;
};
// The cover of a section with the bars of mark (kinds 1 to 13): the design's cover to the
// stirrup on every face, each layer's largest bar diameter.
BarCover DesignCover(const int* mark);
// The outer stirrup and the bars of kinds 1 to 8 (as MAINBAR draws them) at the cover c, the bar
// grid centred between the web faces and every leg of the stirrups holding a bar of each first
// layer; the inner stirrups' legs lie against their bars.
void SectionBars(float xl, float xr, float yb, float yt, const int* cnt, const int* mark, int cls,
                 int b, float xlim, const BarCover& c);

// The heights of the leaders that run out to the right inside the section: those of the second
// layers at the bottom and the top and of their surplus bars (SectionBars between yb and yt with
// the cover c).
struct InnerLeaders {
    float y[4] = {};
    int n = 0;
};
InnerLeaders InnerLeadersOf(float yb, float yt, const int* cnt, const BarCover& c);

// A stirrup as a section figure draws it: width and height over its outer faces, mm.
struct StirrupOutline {
    float w = 0, h = 0;
};
// The stirrups of a section of web width b and total height h (mm) with the bars of cnt and mark
// (kinds 1 to 13), as SectionBars places them: the outer stirrup at the design's cover and the
// inner ones around the bars their legs hold. The diameters are those of the sheet's second list.
struct SectionStirrups {
    StirrupOutline outer;
    int stirrup = 0; // the outer stirrup's diameter
    StirrupOutline inner[2];
    int inners = 0;
};
SectionStirrups StirrupsOf(int b, int h, const int* cnt, const int* mark);
} // namespace detail

// The bars of kinds 1 to 8 of a section (cnt and mark hold kinds 1 to 13; count and bar mark per
// kind) between the web faces xl, xr, the underside yb and the top yt; cls the steel class, b the
// web width (mm), xlim the right end of the flange that rising leaders must clear. Leaves the
// first and last bar position, the top and xlim in words 269 to 272 of CZQDAT for DK.
void MAINBAR(const float& xl, const float& xr, const float& yb, const float& yt, const int* cnt,
             const int* mark, const int& cls, const int& b, const float& xlim);
// One bar group of n bars at the height y on positions x(1..nmax), k0 positions from each end
// being taken by the groups before it (skip 1 leaves out the second pair): dots, vertical
// leaders of length dy, the horizontal leader, the bar-mark circle mk with the partner's pmk, and
// the callout. A group without bars draws nothing; positions outside 1..nmax are left out.
void DK(const int& n, const float& y, const float& dy, const int& mk, const int& pmk,
        const int& cls, const int& nmax, const float* x, const int& k0, const int& skip);
// The two legs of an inner stirrup around the bars at xa and xb, from the underside y1 to the
// top y2, with the hook at the top of the right leg.
void JIALIJN(const float& xa, const float& xb, const float& y1, const float& y2);
