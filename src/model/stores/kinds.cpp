// The component kinds: their outline parameters, the plan drawing of an outline with the
// component's name, the solids, and the store's operations through temporary kind objects.
#include "model/stores/kinds.h"

#include "host/cfg.h"
#include "host/constants.h"
#include "model/file/bridge.h"
#include "model/geometry/stripoutline.h"
#include "model/queries/nodestar.h"
#include "model/queries/planqueries.h"
#include "model/stores/compnames.h"
#include "model/stores/plancmp.h"
#include "model/stores/sectiontable.h"
#include "model/stores/stripfootingsection.h"
#include "rt/point.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using model::ColumnSource;
using model::HzRecord;
using model::Outline;
using model::OutlineParams;

// CHzWall::Params reads this map for outlines and measuring but not for drawing. A segment without
// an entry reads as open from 0 to 0.
CWallPartMap g_WallPartMap;

namespace {

constexpr float kLabelGap = 100.0F; // mm between a name outside its member and the member's face

// The fields not named here keep the defaults of OutlineParams. CHzWall::Params then adds part1
// and part2 to the result.
OutlineParams MakeParams(float freeEnd, bool part = false) {
    OutlineParams p;
    p.freeEnd = freeEnd;
    p.part = part;
    return p;
}

// The name in a 20-character field, trimmed of blanks at both ends up to its first NUL.
std::string Trimmed(const char* field, int len) {
    // The full length is copied first because the field need not end in a NUL. The search for one
    // then stays inside the copy.
    std::string s(field, static_cast<std::size_t>(len));
    std::size_t nul = s.find('\0');
    if (nul != std::string::npos)
        s.resize(nul);
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

using NameRoutine = void (*)(const int&, char*, int);

// The return value tells whether the switch is on, not whether a name was found. A blank name
// still gives a label made from prefix and section, so prefix TJ with section 7 gives TJ-7.
bool LookupName(std::int32_t nameSwitch, NameRoutine routine, int section, const char* prefix,
                std::string& text) {
    if (nameSwitch != 1)
        return false;
    char field[20];
    // Blanks go in before the call so that whatever the routine leaves unwritten is trimmed away
    // and does not show up as stray characters.
    std::memset(field, ' ', sizeof field);
    routine(section, field, static_cast<int>(sizeof field));
    text = Trimmed(field, static_cast<int>(sizeof field));
    if (text.empty())
        text = rt::StrCat(prefix, "-", section);
    return true;
}

// The corner points of an outline (arc corners from their angles), in pair order 1 to 4.
std::array<rt::Point2, 5> Corners(const Outline& o) {
    const auto& r = o.rec;
    std::array<rt::Point2, 5> c{};
    if (!o.arc) {
        for (std::size_t k = 1; k <= 4; ++k)
            c[k] = {r[k][0], r[k][1]};
        return c;
    }
    // On an arc a pair holds an angle in degrees and a radius instead of x and y. The minus radius
    // is read from pair 1 and the plus radius from pair 2, as DrawPlan and DrawLabel also do.
    float rMinus = r[1][1], rPlus = r[2][1];
    auto polar = [&](float radius, float deg) {
        return rt::Point2{
            o.cx + radius * static_cast<float>(std::cos(deg / host::kDegreesPerRadianDouble)),
            o.cy + radius * static_cast<float>(std::sin(deg / host::kDegreesPerRadianDouble))};
    };
    c[1] = polar(rMinus, r[1][0]);
    c[2] = polar(rMinus, r[2][0]);
    c[3] = polar(rPlus, r[3][0]);
    c[4] = polar(rPlus, r[4][0]);
    return c;
}

} // namespace

// ==== Wall part map ===========================================================================

void CWallPartMap::SetWallPart(int a, int b, int key, int start, int end) {
    // A second call for the same segment replaces its entry, whichever way round the two nodes are
    // given.
    parts_[Normal(a, b, key)] = {start, end};
}

// Both outputs are written on a miss too. CHzWall::Params ignores the return value and depends on
// those zeros.
bool CWallPartMap::GetWallPart(int a, int b, int key, int& start, int& end) const {
    auto it = parts_.find(Normal(a, b, key));
    start = it == parts_.end() ? 0 : it->second.first;
    end = it == parts_.end() ? 0 : it->second.second;
    return it != parts_.end();
}

// ==== The kind object =========================================================================

void CHzComponent::FindChain(model::NodeStar& star, int node) const {
    (void)node;
    // The base class has no chain to offer, so the caller's star is reset and keeps nothing from
    // an earlier call.
    star = model::NodeStar{};
}

// The record is copied and the kind's count is read once, here. The object does not follow later
// changes to the store, which suits an object built for one call.
CHzKindObject::CHzKindObject(model::ComponentKind kind, const HzRecord& rec, int index, bool web,
                             ColumnSource columns)
    : web_(web ? 1 : 0), rec_(rec), index_(index),
      kindCount_(g_ComponentSet.Count(model::KindNumber(kind))), kind_(model::KindNumber(kind)),
      columns_(columns) {}

void CHzKindObject::FindChain(model::NodeStar& star, int node) const {
    // The model:: qualifier is needed: inside the class the plain name finds the member function,
    // which hides the free one.
    star = model::FindChain(kind_, index_, node);
}

// A section of 0 or below is rejected before any geometry is done. The kinds differ through the
// virtual Params, while Ref carries the record, the web flag and the column source.
bool CHzKindObject::Compute(OutlinePurpose purpose, Outline& out) const {
    if (rec_.section <= 0)
        return false;
    return model::ComputeOutline(Ref(), Params(purpose), out);
}

// The buffer needs room for two floats for each of the kOutlinePairs pairs, with pair k at 2k and
// 2k + 1, so pair 3 sits at 6 and 7. When there is no outline the buffer is left as it was, and
// the caller gets no other sign of it.
void CHzKindObject::GetOutline(float* pairs) {
    Outline o;
    if (pairs == nullptr || !Compute(OutlinePurpose::OUTLINE, o))
        return;
    for (std::size_t k = 0; k < model::kOutlinePairs; ++k) {
        pairs[2 * k] = o.rec[k][0];
        pairs[2 * k + 1] = o.rec[k][1];
    }
}

// A component without an outline measures 0.0, which the caller cannot tell from a real length of
// zero.
double CHzKindObject::Measure(int type) {
    Outline o;
    if (!Compute(OutlinePurpose::MEASURE, o))
        return 0.0;
    return model::MeasureOutline(Ref(), o, type);
}

void CHzKindObject::Draw() {
    if (rec_.section <= 0)
        return;
    int state = CHzComponent::DisplayState();
    // State 2 draws the plan and state 3 the solid; other states draw nothing. A kind whose
    // AlwaysPlan is true, such as the slab band, takes this branch in every state and so does not
    // reach DrawSolid.
    if (state == 2 || AlwaysPlan()) {
        Outline o;
        if (!Compute(OutlinePurpose::DRAW, o))
            return;
        // Only the lines are skipped for a repeated outline. The label call stays outside this
        // test so that each component of a stack still shows its name.
        if (!OnEarlierOutline())
            DrawPlan(o);
        DrawLabel(o);
    } else if (state == 3) {
        DrawSolid();
    }
}

bool CHzKindObject::OnEarlierOutline() const {
    const int first = g_ComponentSet.FirstOfShared(kind_, rec_);
    // When the first component sharing the place is this one, it must draw the outline itself.
    // With components 4 and 9 at one place, 4 stops here and 9 goes on to compare.
    if (first <= 0 || first >= index_)
        return false;
    Outline mine, earlier;
    if (!g_ComponentSet.GetComponentOutline(kind_, index_, mine) ||
        !g_ComponentSet.GetComponentOutline(kind_, first, earlier) || mine.arc != earlier.arc)
        return false;
    // The corners are compared exactly, so the smallest difference makes both outlines appear.
    // Pair 0 and the closing points from pair 9 on take no part.
    for (std::size_t k = 1; k <= 4; ++k) {
        if (mine.rec[k] != earlier.rec[k])
            return false;
    }
    return true;
}

void CHzKindObject::DrawPlan(const Outline& o) const {
    const auto& r = o.rec;
    std::array<rt::Point2, 5> c = Corners(o);
    // A closing line can end where it starts (an edge that meets its neighbour's) or repeat a
    // free end: each line is drawn once, and none of no length. The corners hold float values:
    // drawing them back in float is exact.
    std::array<std::array<rt::Point2, 2>, 8> drawn{};
    std::size_t lines = 0;
    auto same = [](rt::Point2 a, rt::Point2 b) {
        // The tolerance applies to x and y separately. A line from (0, 0) to (0.05, 0.05) counts
        // as having no length and is dropped.
        constexpr double kTouch = 0.1; // mm
        return std::fabs(a.x - b.x) < kTouch && std::fabs(a.y - b.y) < kTouch;
    };
    auto line = [&drawn, &lines, &same](rt::Point2 a, rt::Point2 b) {
        if (same(a, b))
            return;
        for (std::size_t k = 0; k < lines; ++k) {
            const auto& d = drawn[k];
            // Both directions are tested, since a closing line may run the opposite way along a
            // free end already drawn.
            if ((same(d[0], a) && same(d[1], b)) || (same(d[0], b) && same(d[1], a)))
                return;
        }
        if (lines < drawn.size())
            drawn[lines++] = {a, b};
        cfgDrawLine(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                    static_cast<float>(b.y));
    };
    if (!o.arc) {
        // A face code of 0 leaves that face out. The arcs in the other branch go straight to the
        // host and are not recorded in drawn.
        if (o.codePlus != 0)
            line(c[3], c[4]);
        if (o.codeMinus != 0)
            line(c[1], c[2]);
    } else {
        if (o.codePlus != 0)
            cfgDrawArc(o.cx, o.cy, r[2][1], r[3][0], r[4][0]);
        if (o.codeMinus != 0)
            cfgDrawArc(o.cx, o.cy, r[1][1], r[1][0], r[2][0]);
    }
    // Free ends.
    if (o.columnI == 0 && o.starI == 1)
        line(c[3], c[1]);
    if (o.columnJ == 0 && o.starJ == 1)
        line(c[4], c[2]);
    // Closing lines of the steps between edges that do not meet.
    static constexpr std::array<std::size_t, 4> kCorner{3, 4, 1, 2};
    // q runs over plus face at I, plus face at J, minus face at I, minus face at J. For q = 2 the
    // line goes from corner 1 to pair 11, under closeFlag[2] and columnI. The closing points are
    // used as plan coordinates for arcs too, unlike pairs 1 to 4.
    for (std::size_t q = 0; q < 4; ++q) {
        bool atI = q % 2 == 0;
        if ((atI ? o.columnI : o.columnJ) != 0 || o.closeFlag[q] != 1)
            continue;
        line(c[kCorner[q]], rt::Point2{r[9 + q][0], r[9 + q][1]});
    }
}

// Foundation beams get 0 at once, so a beam's label is not pushed off by its own faces or those of
// another beam.
float CHzKindObject::FaceBeyond(float x, float y, float outX, float outY, float reach) const {
    const int beams = model::KindNumber(model::ComponentKind::FOUNDATION_BEAM);
    if (kind_ == beams)
        return 0.0F;
    float beyond = 0.0F;
    for (int k = 1; k <= g_ComponentSet.Count(beams); ++k) {
        const HzRecord r = g_ComponentSet.GetRecord(beams, k);
        // The nodes match in either order, and the key is not compared.
        const bool same = (r.nodeI == rec_.nodeI && r.nodeJ == rec_.nodeJ) ||
                          (r.nodeI == rec_.nodeJ && r.nodeJ == rec_.nodeI);
        Outline f;
        // The order of the tests matters for cost: the outline is computed only for beams on the
        // same two nodes. Arc outlines are passed over because their pairs hold angles and radii,
        // which cannot be averaged as points below.
        if (!same || !g_ComponentSet.GetFBeamOutline(k, f) || f.arc)
            continue;
        // The middles of its two long faces (its web's, where it has a flange), measured
        // outwards from (x, y).
        for (const auto& [a, b] : {std::pair{1, 2}, std::pair{3, 4}}) {
            const float mx = (f.rec[a][0] + f.rec[b][0]) / 2.0F;
            const float my = (f.rec[a][1] + f.rec[b][1]) / 2.0F;
            // This is the signed distance of the face's middle along the outward direction. With a
            // reach of 400, a face 150 out counts, while one 500 out or 150 behind does not.
            const float d = (mx - x) * outX + (my - y) * outY;
            if (d > 0.0F && d < reach)
                beyond = std::max(beyond, d);
        }
    }
    return beyond;
}

void CHzKindObject::DrawLabel(const Outline& o) const {
    std::string text;
    if (!LabelText(text))
        return;
    const auto& r = o.rec;
    // (x, y): the label point on one face; (ox, oy): the point across the member on the other.
    float x = 0, y = 0, angle = 0, ox = 0, oy = 0;
    if (!o.arc) {
        // A straight member is labelled at the middle of its plus face, with the middle of the
        // minus face as the opposite point.
        x = (r[3][0] + r[4][0]) / 2.0F;
        y = (r[3][1] + r[4][1]) / 2.0F;
        ox = (r[1][0] + r[2][0]) / 2.0F;
        oy = (r[1][1] + r[2][1]) / 2.0F;
        angle = model::TextAngle(o);
    } else {
        float s = r[1][0];
        float e = r[2][0];
        // The end angle is brought to between s and s + 360 so that the mean falls on the arc.
        // From 350 to 10 the end becomes 370 and the middle 360; without this it would be 180, on
        // the far side of the circle.
        while (e < s)
            e += 360.0F;
        while (e > s + 360.0F)
            e -= 360.0F;
        float m = (s + e) / 2.0F;
        double rad = m / host::kDegreesPerRadianDouble;
        // The middle angle decides the face: the plus radius in the upper half of the circle, the
        // minus radius in the lower. The text runs along the tangent, hence the 90 degrees added
        // below.
        const bool upper = std::sin(rad) >= 0.0;
        const float radius = upper ? r[2][1] : r[1][1], across = upper ? r[1][1] : r[2][1];
        x = o.cx + radius * static_cast<float>(std::cos(rad));
        y = o.cy + radius * static_cast<float>(std::sin(rad));
        ox = o.cx + across * static_cast<float>(std::cos(rad));
        oy = o.cy + across * static_cast<float>(std::sin(rad));
        angle = model::NormaliseTextAngle(m + 90.0F);
    }
    char field[80];
    std::memset(field, ' ', sizeof field);
    // Names longer than 80 characters are cut. The rest of the field stays blank, and n tells the
    // host how much of it is text.
    int n = std::min(static_cast<int>(text.size()), static_cast<int>(sizeof field));
    std::memcpy(field, text.data(), static_cast<std::size_t>(n));
    int h = 2, v = 1;
    float along = 0.0F;
    // The kind sets h, v and the shift along the text here. Further down v is overwritten when the
    // name goes outside the member, so a kind's choice of v lasts only for names placed inside.
    LabelAlignment(h, v, along);
    float height = CPLANCMP.textSize1 * 100.0F;
    float width = CPLANCMP.textSize2 * 100.0F;
    const double a = angle / host::kDegreesPerRadianDouble;
    x += along * width * static_cast<float>(std::cos(a));
    y += along * width * static_cast<float>(std::sin(a));
    // The name keeps kLabelGap off the face, never on its line: outside the member, standing
    // where the text's up points away from it and hanging where it points into a member too
    // narrow to hold the name with kLabelGap to spare either side; inside a member wide enough,
    // standing kLabelGap in from the face.
    const float upX = -static_cast<float>(std::sin(a)), upY = static_cast<float>(std::cos(a));
    // The sign tells which way up points: positive or zero when it leaves the member at the label
    // point, negative when it runs into the member. The size is the member's width across the
    // text.
    const float across = (x - ox) * upX + (y - oy) * upY;
    const bool upIsOut = across >= 0.0F;
    // With a text height of 300 the limit is 500. If up points into a member 400 wide, the name
    // hangs outside with v = 3 and out = -100; in one 600 wide it stands inside with out = +100.
    const bool outside = upIsOut || std::fabs(across) < height + 2.0F * kLabelGap;
    float out = outside && !upIsOut ? -kLabelGap : kLabelGap;
    if (outside) {
        v = upIsOut ? 1 : 3;
        // Outside, beyond the face of a foundation beam on the same nodes that it would stand
        // on (a ring beam on its foundation beam).
        const float beyond = FaceBeyond(x, y, upX * (out > 0.0F ? 1.0F : -1.0F),
                                        upY * (out > 0.0F ? 1.0F : -1.0F), height + kLabelGap);
        out += out > 0.0F ? beyond : -beyond;
    }
    x += out * upX;
    y += out * upY;
    cfgDrawText(n, field, static_cast<int>(sizeof field), x, y, width, height, h, v, angle);
}

void CHzKindObject::Sweep(const float* x, const float* y, int n, float base, float arcScale,
                          float offset, bool mirror) const {
    model::AxisData a;
    // A polygon needs the reference point and at least one more. Without axis data nothing is
    // drawn.
    if (n < 2 || !model::GetAxisData(Ref(), 1.0F, 1.0F, a))
        return;
    if (!a.IsArc()) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The straight axis is first moved sideways by the offset, and the prism then runs between
        // the ends of the moved segment at one base level.
        cfgOffsetSegment(static_cast<float>(a.xi), static_cast<float>(a.yi),
                         static_cast<float>(a.xj), static_cast<float>(a.yj), x1, y1, x2, y2, offset,
                         1);
        if (!mirror) {
            cfgDraw3DPrism(n, x, y, x1, y1, base, x2, y2, base, 1, 32);
            return;
        }
        // Straight sweeps of strip footings mirror every point but the reference point.
        std::vector<float> mx(x, x + n);
        for (int k = 1; k < n; ++k)
            mx[static_cast<std::size_t>(k)] = -mx[static_cast<std::size_t>(k)];
        cfgDraw3DPrism(n, mx.data(), y, x1, y1, base, x2, y2, base, 1, 32);
        return;
    }
    float radius = static_cast<float>(std::hypot(a.xi - a.cx, a.yi - a.cy));
    float start =
        static_cast<float>(std::atan2(a.yi - a.cy, a.xi - a.cx) * host::kDegreesPerRadianDouble);
    float end =
        static_cast<float>(std::atan2(a.yj - a.cy, a.xj - a.cx) * host::kDegreesPerRadianDouble);
    // atan2 gives angles from -180 to 180, so an arc across the 180 line can seem to end before it
    // starts. From 170 to -170 the end becomes 190, a sweep of 20 degrees. Equal angles become a
    // full circle.
    if (end <= start)
        end += 360.0F;
    cfgDraw3DTaperedPrism(n, x, y, static_cast<float>(a.cx), static_cast<float>(a.cy), base, radius,
                          start, end, arcScale, 1);
}

// ==== The seven kinds =========================================================================

CHzTj::CHzTj(const HzRecord& rec, int index)
    : CHzKindObject(model::ComponentKind::STRIP_FOOTING, rec, index, false,
                    ColumnSource::STRIP_FOOTING) {}
OutlineParams CHzTj::Params(OutlinePurpose) const {
    return MakeParams(1.0F);
}
bool CHzTj::LabelText(std::string& text) const {
    return LookupName(CPLANCMP.nameSwitchTj, GETTJNAME, rec_.section, "TJ", text);
}
void CHzTj::Draw3D() {
    // Without a section there is nothing to sweep, and the footing is silently left out of the
    // solid view.
    CTjSectionBase* sec = g_SectionTable.FindTjSection(rec_.section);
    if (sec == nullptr)
        return;
    float offset = 0.0F;
    const int rec[5] = {rec_.section, rec_.nodeI, rec_.nodeJ, rec_.key, rec_.extra};
    // The sideways offset is obtained from the record's five values and handed to Sweep
    // explicitly, instead of the record's extra value that the shorter Sweep uses.
    GETTJECPARALLELWALL(rec, offset, 1);
    float ec = static_cast<float>(sec->GetEC());
    // The elevation is scaled from metres to millimetres, so -1.5 becomes -1500.
    float base = sec->GetBottomElevation() * 1000.0F;
    // Room for the longest outline, its closing point and the reference point in front.
    constexpr int kRoom = std::max(model::kMaxTjOutlinePoints, model::kMaxPolyPoints) + 2;
    std::vector<float> x(kRoom), y(kRoom);
    // Callers write their points from index 1 and leave index 0 for the reference point set here.
    // For 4 points to be closed, point 1 is repeated at index 5, n becomes 5, and Sweep gets 6
    // points. The limit of kRoom - 2 keeps those two extra places free.
    auto sweep = [&](int n, int colour, float level, bool close, float refX) {
        if (n <= 0 || n > kRoom - 2)
            return;
        if (close) {
            x[static_cast<std::size_t>(n) + 1] = x[1];
            y[static_cast<std::size_t>(n) + 1] = y[1];
            ++n;
        }
        x[0] = refX;
        y[0] = 0.0F;
        cfgSetPen(61, 1, 1, colour, 0);
        Sweep(x.data(), y.data(), n + 1, level, -1.0F, offset, true);
    };
    if (model::IsPolySectionNumber(rec_.section)) {
        const auto* poly = dynamic_cast<const CTjPolySection*>(sec);
        // The null test in the loop condition means that a section of another class draws nothing.
        // Parts with code 5 get colour 14, the others 11.
        for (int k = 0; poly != nullptr && k < poly->GetPartCount(); ++k) {
            int n = poly->GetPart(k, x.data() + 1, y.data() + 1);
            sweep(n, poly->GetPartCode(k) == 5 ? 14 : 11, base, true, -ec);
        }
        return;
    }
    float kindValue = static_cast<float>(sec->GetKind());
    int kind = static_cast<int>(kindValue);
    int mode = 0;
    GETWALLADD(mode);
    float b = static_cast<float>(sec->GetB()), h = static_cast<float>(sec->GetH());
    // This rectangle, b wide and h high, already repeats its first point, so it is swept with
    // close set to false.
    if (kind == 1 || kind == 2) {
        const float rx[5] = {-b / 2, -b / 2, b / 2, b / 2, -b / 2};
        const float ry[5] = {0, h, h, 0, 0};
        std::copy(rx, rx + 5, x.begin() + 1);
        std::copy(ry, ry + 5, y.begin() + 1);
        sweep(5, 11, base, false, 0.0F);
    }
    int n = 0;
    // These tests are not exclusive, and a footing may be made of two sweeps: kinds 1 and 2 have
    // the rectangle and brick, kind 3 concrete and brick, kind 7 concrete and rubble. Each outline
    // call overwrites the buffers, so each part must be swept before the next is fetched.
    if (kind == 3 || kind == 4 || kind == 7 || kind == 8) {
        sec->GetRcOutline(mode, x.data() + 1, y.data() + 1, n);
        sweep(n, 11, base, true, -ec);
    }
    if (kind == 5 || kind == 7) {
        sec->GetRubbleOutline(x.data() + 1, y.data() + 1, n);
        sweep(n, 14, base, true, -ec);
    }
    if (kind == 1 || kind == 2 || kind == 3 || kind == 6) {
        sec->GetBrickOutline(mode, x.data() + 1, y.data() + 1, n);
        // The brick part starts at base + h, on top of the part below it, while the other parts
        // start at the base.
        sweep(n, 11, base + h, true, -ec);
    }
}

CHzWall::CHzWall(const HzRecord& rec, int index)
    : CHzKindObject(model::ComponentKind::WALL, rec, index, false, ColumnSource::SHARED) {}
OutlineParams CHzWall::Params(OutlinePurpose purpose) const {
    // The plan is drawn without regard to the wall's open part. For the other purposes part is set
    // even when the map has no entry, with both distances then 0.
    if (purpose == OutlinePurpose::DRAW)
        return MakeParams(0.0F);
    int start = 0, end = 0;
    g_WallPartMap.GetWallPart(rec_.nodeI, rec_.nodeJ, rec_.key, start, end);
    OutlineParams p = MakeParams(0.0F, true);
    p.part1 = static_cast<float>(start);
    p.part2 = static_cast<float>(end);
    return p;
}

namespace {

// A wall of thickness t standing from the bottom elevation (the wall's entry of the handed-over
// slice of the bottom-elevation table) to the plan's upper elevation.
void WallSolid(const CHzKindObject& obj, const float* bottoms, int index, float thickness,
               void (CHzKindObject::*sweep)(const float*, const float*, int, float, float) const) {
    // Component indices start at 1, so index 1 reads element 0. The slice must hold at least index
    // entries.
    if (bottoms == nullptr || index < 1)
        return;
    float bottom = bottoms[index - 1];
    float top = GETUPELV();
    if (top < bottom)
        return;
    // The thickness is cut to a whole number before it is halved: 240.6 is drawn as 240, 120
    // either side of the axis.
    float t = static_cast<float>(static_cast<int>(thickness));
    float h = top - bottom;
    // The first point is the reference point on the axis at the bottom. The other five go round
    // the rectangle and return to its first corner.
    const float x[6] = {0, t / 2, t / 2, -t / 2, -t / 2, t / 2};
    const float y[6] = {0, 0, h, h, 0, 0};
    (obj.*sweep)(x, y, 6, bottom, 1.0F);
}

} // namespace

void CHzWall::Draw3D() {
    // Sweep is protected, so the free function WallSolid cannot name it and is given a member
    // pointer formed here. The parameter type picks the shorter overload, which takes its offset
    // from the record.
    WallSolid(*this, CHzComponent::ElevationSlice1(), index_,
              g_SectionTable.GetWallThickness(rec_.section), &CHzWall::Sweep);
}

CHzFBeam::CHzFBeam(const HzRecord& rec, int index, bool web)
    : CHzKindObject(model::ComponentKind::FOUNDATION_BEAM, rec, index, web, ColumnSource::NONE) {}
OutlineParams CHzFBeam::Params(OutlinePurpose) const {
    return MakeParams(0.0F);
}
bool CHzFBeam::LabelText(std::string& text) const {
    // DrawComponent may draw a beam twice, once for the web and once for the bottom. The web
    // object gives no label, so the name is written once.
    if (web_ != 0)
        return false;
    return LookupName(CPLANCMP.nameSwitchFBeam, GETFBEAMNAME, rec_.section, "DL", text);
}
void CHzFBeam::GetLabelAngle(int side, int position, float& x, float& y, float& angle) {
    g_ComponentSet.GetFBeamAnchor(index_, side, position, x, y, angle);
}
void CHzFBeam::DrawSolid() {
    const CFBeamSection* s = g_SectionTable.FBeam(rec_.section);
    if (s == nullptr)
        return;
    float b = static_cast<float>(s->b), h = static_cast<float>(s->h);
    float bb = static_cast<float>(s->bottomWidth);
    float t1 = static_cast<float>(s->flange1), t2 = static_cast<float>(s->flange2);
    std::vector<float> x, y;
    // With the bottom as wide as the web the section is a plain rectangle and the flange heights
    // are not used.
    if (s->bottomWidth == s->b) {
        x = {0, b / 2, b / 2, -b / 2, -b / 2, b / 2};
        y = {0, 0, h, h, 0, 0};
    } else if (s->flange2 != 0) {
        // The flange has upright edges t2 high and then slopes to the web, which it meets at
        // height t1. With t2 = 200 and t1 = 300 the top of the flange rises 100 towards the web.
        x = {0, bb / 2, bb / 2, b / 2, b / 2, -b / 2, -b / 2, -bb / 2, -bb / 2, bb / 2};
        y = {0, 0, t2, t1, h, h, t1, t2, 0, 0};
    } else {
        // Without an upright edge the flange slopes directly from the bottom corner to the web at
        // height t1.
        x = {0, bb / 2, b / 2, b / 2, -b / 2, -b / 2, -bb / 2, bb / 2};
        y = {0, 0, t1, h, h, t1, 0, 0};
    }
    cfgSetPen(111, 1, 1, 11, 1);
    Sweep(x.data(), y.data(), static_cast<int>(x.size()), s->bottomElevation * 1000.0F, -1.0F);
}

void CHzKindObject::SweepBeamSolid(const CBeamSection* s) const {
    if (s == nullptr)
        return;
    const float t = static_cast<float>(s->b), h = static_cast<float>(s->h);
    const float x[6] = {0, t / 2, t / 2, -t / 2, -t / 2, t / 2};
    const float y[6] = {0, 0, h, h, 0, 0};
    // The section's elevation is its top, so the height is taken off to get the base: a top at
    // -0.05 m and a height of 300 give -50 - 300 = -350.
    Sweep(x, y, 6, s->elevation * 1000.0F - h, -1.0F);
}

CHzLBeam::CHzLBeam(const HzRecord& rec, int index, bool withColumns)
    : CHzKindObject(model::ComponentKind::TIE_BEAM, rec, index, false,
                    withColumns ? ColumnSource::SHARED : ColumnSource::NONE) {}
OutlineParams CHzLBeam::Params(OutlinePurpose) const {
    return MakeParams(1.0F);
}
bool CHzLBeam::LabelText(std::string& text) const {
    return LookupName(CPLANCMP.nameSwitchLBeam, GETLBEAMNAME, rec_.section, "LL", text);
}
void CHzLBeam::DrawSolid() {
    SweepBeamSolid(g_SectionTable.TieBeam(rec_.section));
}

CHzSlabBand::CHzSlabBand(const HzRecord& rec, int index)
    : CHzKindObject(model::ComponentKind::SLAB_BAND, rec, index, false, ColumnSource::NONE) {}
OutlineParams CHzSlabBand::Params(OutlinePurpose) const {
    return MakeParams(0.0F);
}

CHzQBeam::CHzQBeam(const HzRecord& rec, int index, bool withColumns)
    : CHzKindObject(model::ComponentKind::RING_BEAM, rec, index, false,
                    withColumns ? ColumnSource::SHARED : ColumnSource::NONE) {}
OutlineParams CHzQBeam::Params(OutlinePurpose) const {
    return MakeParams(1.0F);
}
bool CHzQBeam::LabelText(std::string& text) const {
    return LookupName(CPLANCMP.nameSwitchQBeam, GETQBEAMNAME, rec_.section, "QL", text);
}
void CHzQBeam::LabelAlignment(int& h, int& v, float& along) const {
    // A stack of ring beams on one segment: the lower ones are labelled on the other side of the
    // label point, the names of the stack half a character either side of it so that they read
    // as two.
    h = 1;
    v = 1;
    along = 0.0F;
    const CBeamSection* own = g_SectionTable.RingBeam(rec_.section);
    // A ring beam without a section counts as lying at elevation 0, for this beam and for the
    // others alike.
    float mine = own != nullptr ? own->elevation : 0.0F;
    for (int k = 1; k <= g_ComponentSet.Count(model::KindNumber(model::ComponentKind::RING_BEAM));
         ++k) {
        if (k == index_)
            continue;
        HzRecord r =
            g_ComponentSet.GetRecord(model::KindNumber(model::ComponentKind::RING_BEAM), k);
        // Only beams with the same key and the same nodes in the same order count as a stack. A
        // beam with no such partner keeps h = 1 and no shift.
        if (r.nodeI != rec_.nodeI || r.nodeJ != rec_.nodeJ || r.key != rec_.key)
            continue;
        const CBeamSection* other = g_SectionTable.RingBeam(r.section);
        float theirs = other != nullptr ? other->elevation : 0.0F;
        // For two beams at -1.5 and -0.05, the lower gets h = 3 and half a character forwards, the
        // upper h = 1 and half a character back, which leaves one character width between their
        // anchor points.
        h = mine <= theirs ? 3 : 1;
        along = h == 3 ? 0.5F : -0.5F;
    }
}
void CHzQBeam::DrawSolid() {
    SweepBeamSolid(g_SectionTable.RingBeam(rec_.section));
}

CHzFWall::CHzFWall(const HzRecord& rec, int index)
    : CHzKindObject(model::ComponentKind::FULL_WALL, rec, index, false, ColumnSource::SHARED) {}
OutlineParams CHzFWall::Params(OutlinePurpose) const {
    // The part flag is set as for a wall, but no distances are looked up in g_WallPartMap.
    return MakeParams(0.0F, true);
}
void CHzFWall::Draw3D() {
    WallSolid(*this, CHzComponent::ElevationSlice2(), index_,
              g_SectionTable.GetFullWallThickness(rec_.section), &CHzFWall::Sweep);
}

// ==== The store's operations through kind objects =============================================

std::unique_ptr<CHzKindObject> model::MakeKindObject(model::ComponentKind kind, int index, bool web,
                                                     bool forMeasure) {
    const int number = KindNumber(kind);
    // The kind is tested first, so that Count is asked only about a valid kind.
    if (!IsComponentKind(number) || index < 1 || index > g_ComponentSet.Count(number))
        return nullptr;
    HzRecord r = g_ComponentSet.GetRecord(number, index);
    switch (kind) {
    case model::ComponentKind::STRIP_FOOTING:
        return std::make_unique<CHzTj>(r, index);
    case model::ComponentKind::WALL:
        return std::make_unique<CHzWall>(r, index);
    case model::ComponentKind::FOUNDATION_BEAM:
        return std::make_unique<CHzFBeam>(r, index, web);
    case model::ComponentKind::TIE_BEAM:
        // Drawing and outlines use the shared columns for tie and ring beams; when measuring, the
        // column source is NONE.
        return std::make_unique<CHzLBeam>(r, index, !forMeasure);
    case model::ComponentKind::SLAB_BAND:
        return std::make_unique<CHzSlabBand>(r, index);
    case model::ComponentKind::RING_BEAM:
        return std::make_unique<CHzQBeam>(r, index, !forMeasure);
    case model::ComponentKind::FULL_WALL:
    default:
        return std::make_unique<CHzFWall>(r, index);
    }
}

namespace {

// True when a foundation beam's web is narrower or wider than its bottom.
bool HasWebOutline(int index) {
    HzRecord r =
        g_ComponentSet.GetRecord(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), index);
    // A negative section refers to another beam: -4 means the section of component 4. The
    // reference is followed one step.
    int section =
        r.section >= 0
            ? r.section
            : g_ComponentSet
                  .GetRecord(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), -r.section)
                  .section;
    const CFBeamSection* s = g_SectionTable.FBeam(section);
    // An unknown section counts as having no separate web, so callers fall back to the ordinary
    // outline.
    return s != nullptr && s->b != s->bottomWidth;
}

} // namespace

void CHzComponent::DrawComponent(int kind, int index) {
    // This also checks kind and index, so HasWebOutline below is reached only for a component that
    // exists.
    auto obj = model::MakeKindObject(model::ToComponentKind(kind), index, false, false);
    if (obj == nullptr)
        return;
    // The web's outline goes first and the ordinary object follows, which also writes the name.
    if (kind == model::KindNumber(model::ComponentKind::FOUNDATION_BEAM) && HasWebOutline(index))
        if (auto web = model::MakeKindObject(model::ToComponentKind(kind), index, true, false))
            web->Draw();
    obj->Draw();
}

bool CHzComponent::GetComponentOutline(int kind, int index, Outline& out) {
    // The web flag is off here, so a flanged foundation beam gives the outline of its bottom.
    // GetFBeamOutline gives the web's instead.
    auto obj = model::MakeKindObject(model::ToComponentKind(kind), index, false, false);
    return obj != nullptr && obj->Compute(OutlinePurpose::OUTLINE, out);
}

bool CHzComponent::GetOutlineSegments(int kind, int index, Outline& out) {
    auto obj = model::MakeKindObject(model::ToComponentKind(kind), index, false, false);
    if (obj == nullptr || obj->Record().section <= 0)
        return false;
    // Default parameters are used in place of the kind's own, which bypasses Compute. The section
    // test that Compute would make is therefore repeated above.
    OutlineParams p;
    return model::ComputeOutline(obj->Ref(), p, out);
}

bool CHzComponent::GetFBeamOutline(int index, Outline& out) {
    auto obj = model::MakeKindObject(model::ComponentKind::FOUNDATION_BEAM, index,
                                     HasWebOutline(index), false);
    return obj != nullptr && obj->Compute(OutlinePurpose::OUTLINE, out);
}

double CHzComponent::MeasureComponent(int kind, int index, int type) {
    // The last argument asks for a measuring object. An invalid kind or index gives 0.0, the same
    // as a component without an outline.
    auto obj = model::MakeKindObject(model::ToComponentKind(kind), index, false, true);
    return obj != nullptr ? obj->Measure(type) : 0.0;
}
