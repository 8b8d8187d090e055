// Wall openings: the opening list of the plan labels, the edges drawn across a wall, the opening
// under a pick and its dragged label.
#include "plan/dims/openings.h"

#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/geometry/axisline.h"
#include "plan/dims/commandsteps.h"
#include "plan/dims/membersearch.h"
#include "rt/numbers.h"
#include "rt/strcat.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

// Component kind handed to both the count and the record lookup, so a wall number is checked
// against the table it is then read from.
constexpr int kWalls = 2;
constexpr double kReach = 200.0;
constexpr int kAskKind = 2;
// Non-zero on entry, so a status the host leaves as it was counts as no answer.
constexpr int kAskStatus = 5;

// Two values asked in metres; false on Esc or an answer without values.
bool AskTwo(std::string_view question, float& a, float& b) {
    std::array<float, 2> v{};
    int status = kAskStatus;
    cfgAskValues(question.data(), static_cast<int>(question.size()), kAskKind, v.data(), status);
    // Both ways of failing leave a and b untouched. A caller that must tell Esc from an empty
    // answer asks cfgIsCancelled again, as HDK does.
    if (cfgIsCancelled() != 0 || status != 0)
        return false;
    a = v[0];
    b = v[1];
    return true;
}

// Node numbers count from 1; every table access subtracts 1, so 0 would read before the first
// entry.
bool IsNode(int n) {
    return n >= 1 && n <= zqmain::kMaxPlanNodes;
}

// A wall's applying record (a negative section number borrows the section and key of the wall
// it names) and its end points; false when its nodes lie outside the node table.
struct Wall {
    // As used here: [0] section number, [1] and [2] end nodes, [3] grid line, [4] offset of the
    // wall's middle from the line through its nodes.
    std::array<int, 5> rec{};
    float ix = 0.0F, iy = 0.0F, jx = 0.0F, jy = 0.0F;
    float Length() const { return std::hypot(jx - ix, jy - iy); }
    float Angle() const { return std::atan2(jy - iy, jx - ix); }
};

// The number is checked before the record is read and the nodes before the coordinates. After a
// false return w may hold a record with zero end points.
bool ReadWall(int number, const float (*xy)[2], Wall& w) {
    if (number < 1 || number > GETHZCMPNTCOUNT(kWalls))
        return false;
    w.rec = plan::ApplyingRecord(kWalls, number);
    if (!IsNode(w.rec[1]) || !IsNode(w.rec[2]))
        return false;
    w.ix = xy[w.rec[1] - 1][0];
    w.iy = xy[w.rec[1] - 1][1];
    w.jx = xy[w.rec[2] - 1][0];
    w.jy = xy[w.rec[2] - 1][1];
    return true;
}

// Why an opening cannot be entered, or "" when it can.
std::string RefuseOpening(float d, float width, float length) {
    // Tested first because the next opening goes into slot count + 1, which lies past the lists
    // once the count has reached the maximum.
    if (CDRAWSIZE.openingCount >= model::kMaxWallOpenings)
        return rt::StrCat("开洞已有 ", model::kMaxWallOpenings, " 个, 不能再加");
    if (d < 0.0F)
        return "洞距节点的距离不能为负";
    if (width <= 0.0F)
        return "洞宽必须大于 0";
    // d and width are in metres, length in mm. With d 1.5 and width 1.0 the far edge is at 2500,
    // so a wall of 2400 is refused; an edge exactly on the far node is allowed.
    if (1000.0F * (d + width) > length)
        return rt::StrCat("洞超出墙的另一端 (墙长 ", rt::Nint(length), ")");
    return "";
}

// What BDK turns on, off again on every way out.
class LabelRun {
public:
    LabelRun() = default;
    ~LabelRun() {
        // BDK can return in the middle of a drag with XOR drawing still on, so it is reset here
        // whichever way the command ends.
        cfgSetXorMode(0);
        cfgClearTempGraphics();
    }
    LabelRun(const LabelRun&) = delete;
    LabelRun& operator=(const LabelRun&) = delete;
};

} // namespace

// Each turn picks a wall, asks for distance and width, records the opening and draws its two
// edges. An unusable wall or a refused value costs one turn of the budget and starts again; a
// failed pick or Esc ends the command.
void HDK(const float (*xy)[2], const int& wallCount, const float* /*thicknesses*/) {
    plan::PickBudget budget;
    while (budget.Take()) {
        host::ShowPrompt("请选择开洞所在的墙 \\");
        const plan::PickedPoint p = plan::PickStep();
        if (!p.ok)
            return;
        int number = 0;
        float angle = 0.0F, fx = 0.0F, fy = 0.0F, dist = 0.0F;
        QBHAO(p.x, p.y, &xy[0][0], wallCount, number, angle, fx, fy, dist);
        Wall w;
        if (number == 0 || !ReadWall(number, xy, w))
            continue;
        int lines = 0, centre = 0, arc = 0;
        ARCDATA_NOARC_I0(w.rec[3], lines, centre, arc);
        // The edges are placed by straight interpolation between the end nodes, which does not
        // hold on an arc, so curved walls are passed over.
        if (centre > 0)
            continue;
        float d = 0.0F, width = 0.0F;
        if (!AskTwo("距左(或下)节点距离和洞宽( 米 )", d, width)) {
            if (cfgIsCancelled() != 0)
                return;
            continue;
        }
        const float length = w.Length();
        // Past this check length is at least 1000 * width and therefore above zero, which the
        // divisions by length below rely on.
        if (const std::string why = RefuseOpening(d, width, length); !why.empty()) {
            host::ShowMessage(why);
            continue;
        }
        const int j = CDRAWSIZE.openingCount + 1;
        model::Nth(CDRAWSIZE.openingDistance, j) = d;
        model::Nth(CDRAWSIZE.openingWidth, j) = width;
        // The picked wall's own number is kept, not that of a wall it borrows from, so later reads
        // resolve the borrowing afresh. It is stored as a float and cast back on reading.
        model::Nth(CDRAWSIZE.openingWall, j) = static_cast<float>(number);
        // The thickness of the section that applies: the list handed in is filled by nothing.
        const float t = WALL(w.rec[0]);
        const auto e = static_cast<float>(w.rec[4]);
        const float theta = w.Angle();
        // Unit normal to the left of the direction from first to second node. The faces lie at e +
        // t/2 and e - t/2 along it: t 200 and e 50 give 150 and -50.
        const float nx = -std::sin(theta), ny = std::cos(theta);
        // Distances of the two edges from the first node in mm: d 1.5 and width 1.0 give 1500 and
        // 2500.
        for (const float s : {1000.0F * d, 1000.0F * (d + width)}) {
            const float px = w.ix + s * (w.jx - w.ix) / length;
            const float py = w.iy + s * (w.jy - w.iy) / length;
            cfgDrawLine(px + (e + t / 2.0F) * nx, py + (e + t / 2.0F) * ny,
                        px + (e - t / 2.0F) * nx, py + (e - t / 2.0F) * ny);
        }
        // Raised last, once all three lists hold entry j, so the count covers complete openings
        // only.
        CDRAWSIZE.openingCount = j;
    }
}

void SELECTDK(const float& x, const float& y, const float (*xy)[2], int& number) {
    number = 0;
    const int count = std::clamp(CDRAWSIZE.openingCount, 0, model::kMaxWallOpenings);
    for (int j = 1; j <= count; ++j) {
        Wall w;
        // An opening whose wall number or nodes are no longer valid cannot be hit, but it keeps
        // its place in the numbering.
        if (!ReadWall(static_cast<int>(model::Nth(CDRAWSIZE.openingWall, j)), xy, w))
            continue;
        const double theta = w.Angle();
        const double c = std::cos(theta), s = std::sin(theta);
        const double d = 1000.0 * model::Nth(CDRAWSIZE.openingDistance, j);
        const double width = 1000.0 * model::Nth(CDRAWSIZE.openingWidth, j);
        // The distance from the segment between the opening's edges, so that a second opening
        // on the same wall is not shadowed by the line through the first.
        const double ax = w.ix + d * c, ay = w.iy + d * s;
        // Position along the wall from the opening's first edge, held to the opening. With width
        // 900 a pick projecting to 1000 is measured from 900, so 100 of the reach is already used.
        const double along = std::clamp((x - ax) * c + (y - ay) * s, 0.0, width);
        if (std::hypot(x - (ax + along * c), y - (ay + along * s)) <= kReach) {
            // The lowest numbered opening within reach wins, even if a later one is nearer.
            number = j;
            return;
        }
    }
}

void plan::OpeningTexts(float h, float w, float z, char* first, char* second) {
    // Products in single precision: 1000 x 0.9F is 900 there, 899.99997... in double.
    const float hh = 1000.0F * h, ww = 1000.0F * w;
    // The two buffers are filled to 9 and 6 characters with no terminator, so they have to be
    // passed on with those lengths.
    rt::PutI(first, 4, rt::Int(hh));
    first[4] = 'x';
    rt::PutI(first + 5, 4, rt::Int(ww));
    rt::PutF(second, 6, 3, z);
}

void BIAOZHUDONGKOU(const float& x0, const float& y0, const float& x1, const float& y1,
                    const float& angle, const char* first, const char* second) {
    float w = 0.0F, h = 0.0F;
    const float n = CPAPERPARA.planScale;
    plan::MemberTextSize(n, w, h);
    // The trigonometry needs radians; the text calls below take the angle in degrees as it came.
    const float a = angle * host::kRadiansPerDegreeSixPlaces;
    const float c = std::cos(a), s = std::sin(a);
    // Sign of the leader's component along the wall. At angle 0 a label point left of the opening
    // gives -1 and the shelf runs further left; a leader of zero length, as on the first draw,
    // gives 1.
    const float side = (x1 - x0) * c + (y1 - y0) * s >= 0.0F ? 1.0F : -1.0F;
    const float x2 = x1 + side * 25.0F * n * c, y2 = y1 + side * 25.0F * n * s;
    cfgDrawLine(x0, y0, x1, y1);
    cfgDrawLine(x1, y1, x2, y2);
    const float mx = (x1 + x2) / 2.0F, my = (y1 + y2) / 2.0F;
    cfgDrawText(9, first, 9, mx, my, w, h, 2, 1, angle);
    cfgDrawText(6, second, 6, mx, my, w, h, 2, 3, angle);
}

void BDK(const float (*xy)[2]) {
    const LabelRun run;
    plan::PickBudget budget;
    // The same budget is spent by picks here and by cursor moves in the drag loop below.
    while (budget.Take()) {
        host::ShowPrompt("请选择所要标注的开洞 \\");
        const plan::PickedPoint p = plan::PickStep();
        if (!p.ok)
            return;
        int j = 0;
        SELECTDK(p.x, p.y, xy, j);
        if (j == 0) {
            host::ShowPrompt("开洞没有选中,请重新输入. \\");
            continue;
        }
        float h = 0.0F, z = 0.0F;
        if (!AskTwo("请输入开洞的高度和底标高( 米 ): \\", h, z))
            return;
        std::array<char, 9> first{};
        std::array<char, 6> second{};
        plan::OpeningTexts(h, model::Nth(CDRAWSIZE.openingWidth, j), z, first.data(),
                           second.data());
        Wall w;
        // SELECTDK returned j only after this same read succeeded, so the result is not tested
        // again.
        ReadWall(static_cast<int>(model::Nth(CDRAWSIZE.openingWall, j)), xy, w);
        float phi = 0.0F;
        cfgLineAngle(phi, w.ix, w.iy, w.jx, w.jy);
        float x1 = p.x, y1 = p.y;
        // In XOR mode drawing the same label a second time removes it, which is how the drag moves
        // it.
        cfgSetXorMode(1);
        int status = 2;
        while (status == 2) {
            if (!budget.Take())
                return;
            BIAOZHUDONGKOU(p.x, p.y, x1, y1, phi, first.data(), second.data());
            const plan::PickedPoint q = plan::PickStep(x1, y1, status);
            status = q.status;
            // Erases with the coordinates it was drawn with, so x1 and y1 may change only after
            // this call.
            BIAOZHUDONGKOU(p.x, p.y, x1, y1, phi, first.data(), second.data());
            if (status == 1 || cfgIsCancelled() != 0)
                return;
            x1 = q.x;
            y1 = q.y;
            // Status 0 places the label and 1 leaves; any other answer counts as a move and keeps
            // the drag going.
            if (status != 0)
                status = 2;
        }
        // XOR goes off before the last draw, so that the placed label stays in the drawing.
        cfgSetXorMode(0);
        BIAOZHUDONGKOU(p.x, p.y, x1, y1, phi, first.data(), second.data());
    }
}
