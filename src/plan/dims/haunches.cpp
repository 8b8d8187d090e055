// Haunch marks: the haunch file's records, the corner under a picked point and the dimensions of
// a haunch's outline against its two beams.
#include "plan/dims/haunches.h"

#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/crossings.h"
#include "annotation/plan/planentities.h"
#include "design/results/records.h"
#include "drawkit/dimvars.h"
#include "drawkit/directions.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "plan/dims/commandsteps.h"
#include "plan/dims/polar.h"
#include "rt/archive.h"
#include "rt/numbers.h"
#include "rt/path.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {
constexpr int kDimLayer = 120;
// The colour of the foundation beams on the plan.
constexpr int kBeamColour = 11;
// A node is searched when the point lies closer than this in x and in y, mm.
constexpr int kReach = 1200;
constexpr int kRightAngle = 900;
constexpr int kHalfTurn = 1800;
constexpr int kFullTurn = 3600;

int NodeX(int node) {
    return design::At(CFBSPAN.JXY, node, 1);
}
int NodeY(int node) {
    return design::At(CFBSPAN.JXY, node, 2);
}

float Radians(int tenths) {
    return static_cast<float>(tenths) * host::kPi / 1800.0F;
}

// The normal of a direction in tenths of a degree.
int Normal(int beta) {
    return beta > 0 ? beta - kRightAngle : beta + kRightAngle;
}

// 10 x the nearest integer of v / 10.
float R10(float v) {
    return 10.0F * static_cast<float>(rt::Nint(v / 10.0F));
}

struct IPt {
    int x, y;
};

bool Precedes(IPt a, IPt b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

float Dist(float x1, float y1, float x2, float y2) {
    return std::hypot(x2 - x1, y2 - y1);
}
float Dist(IPt a, IPt b) {
    return Dist(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                static_cast<float>(b.y));
}

IPt Cut(float x, float y) {
    return {rt::Int(x), rt::Int(y)};
}
IPt Round(float x, float y) {
    return {rt::Nint(x), rt::Nint(y)};
}

// The crossing of the line through p at direction dp with the line through q at direction dq.
IPt Cross(IPt p, int dp, IPt q, int dq) {
    IPt c{};
    QJD(p.x, p.y, dp, 0, q.x, q.y, dq, 0, c.x, c.y);
    return c;
}

// The direction of a member leaving the node: its table direction, or for an arc member the
// corner direction brought into the table's range.
int MemberDirection(int member, int a) {
    if (design::At(CFBSPAN.IBEM1, member, 5) >= 0)
        return design::At(CFBSPAN.IBEM1, member, 1);
    if (a > kRightAngle && a <= 3 * kRightAngle)
        return a - kHalfTurn;
    if (a > 3 * kRightAngle && a <= kFullTurn)
        return a - kFullTurn;
    return a;
}

// The direction of the segment p -> q in tenths: 900 when vertical, else the slope's angle.
int SlopeDirection(float px, float py, float qx, float qy) {
    if (px == qx)
        return kRightAngle;
    return rt::Nint(std::atan((qy - py) / (qx - px)) * 1800.0F / host::kPi);
}

class HaunchDims {
public:
    // Each dimension drawn adds the band it takes to `reach`.
    HaunchDims(const plan::HaunchRecord& r, float scale, std::vector<annotation::TextBox>& reach)
        : r_(r), n_(scale), u_(scale / 1.1F), reach_(reach) {}

    void Draw() const {
        int span = r_.a2 - r_.a1;
        if (span < 0)
            span += kFullTurn;
        const int b1 = MemberDirection(r_.e1, r_.a1), b2 = MemberDirection(r_.e2, r_.a2);
        const int k = r_.k;
        Basic(Cut(r_.x[0], r_.y[0]), Cut(r_.x[1], r_.y[1]), b1, Side(r_.a1));
        Basic(Cut(r_.x[k - 1], r_.y[k - 1]), Cut(r_.x[k - 2], r_.y[k - 2]), b2, Side(r_.a2));
        if (k == 4 && span <= kHalfTurn)
            Slope();
        else if (k == 5 || k == 4)
            Pieces(b1, b2);
    }

private:
    static float Side(int a) { return a > 0 && a <= kHalfTurn ? 1.0F : -1.0F; }

    // Only dimensions longer than 10 mm are drawn.
    void Dim(float x, float y, float length, float angle, float offset, float ext, int fit,
             float above = 10.0F) const {
        if (length <= above)
            return;
        plan::PolarDim(x, y, length, angle, offset, ext, 0, fit, u_);
        // The band it takes: across, from the measured points past the dimension line and its
        // number raised a line; along, a number too long for the dimension beyond the ends:
        // outside an end past a gap of two characters (fit codes below 0 or above 2), or centred
        // (0 to 2; 2 raises it).
        const float ux = std::cos(angle), uy = std::sin(angle);
        const float h = CDIMVARS.DIMTXTH * u_, w = CDIMVARS.DIMTXTW * u_;
        const float number = static_cast<float>(std::to_string(rt::Nint(length)).size()) * w;
        float beyond = 0.0F;
        if (number > length)
            beyond = fit < 0 || fit > 2 ? 2.0F * w + number : 0.5F * (number - length);
        // The extension lines begin `ext` from the measured points and are |offset| long.
        const float depth = ext + std::fabs(offset) + 2.5F * h;
        // The corner on the dimension line's side (the left of the direction when offset > 0).
        const float side = offset > 0.0F ? depth : 0.0F;
        reach_.push_back({x - beyond * ux - side * uy, y - beyond * uy + side * ux, ux, uy,
                          length + 2.0F * beyond, depth});
    }

    // The distance of the outer point from the beam's line through the inner point.
    void Basic(IPt outer, IPt inner, int beta, float side) const {
        const int nu = Normal(beta);
        const IPt q = Cross(outer, nu, inner, beta);
        const IPt a = Precedes(q, outer) ? q : outer;
        const IPt b = Precedes(q, outer) ? outer : q;
        Dim(static_cast<float>(a.x), static_cast<float>(a.y), R10(Dist(a, b)), Radians(nu),
            2.5F * side * n_, 2.5F * n_, 2);
    }

    // The sloped edge V2-V3 of a four-point haunch, as a chain from its middle both ways.
    void Slope() const {
        const float x2 = r_.x[1], y2 = r_.y[1], x3 = r_.x[2], y3 = r_.y[2];
        const int t = SlopeDirection(x2, y2, x3, y3);
        const float phi = Radians(t);
        const int tn = Normal(t);
        const IPt v2 = Cut(x2, y2);
        const IPt q1 = Cross(v2, t, Cut(r_.x[0], r_.y[0]), tn);
        const IPt q2 = Cross(v2, t, Cut(r_.x[3], r_.y[3]), tn);
        int mid = rt::Nint(static_cast<float>(r_.a1 + r_.a2) / 2.0F);
        if (r_.a2 <= r_.a1) {
            mid += kHalfTurn;
            if (mid > kFullTurn)
                mid -= kFullTurn;
        }
        const float s3 = mid > kHalfTurn || mid == 0 ? -1.0F : 1.0F;
        const float mx = (x2 + x3) / 2.0F, my = (y2 + y3) / 2.0F;
        const IPt mr = Round(mx, my);
        const bool back = Precedes(q1, v2);
        const float dir2 = back ? phi + host::kPi : phi, sign2 = back ? -s3 : s3;
        const float dir3 = back ? phi : phi + host::kPi, sign3 = back ? s3 : -s3;
        const float off2 = 3.0F * n_ * sign2, off3 = 3.0F * n_ * sign3, ext = 2.0F * n_;
        // A number too long for its piece: the two from the middle outside their far ends (raised
        // alike they lay over each other), the end pieces' raised above their line (outside their
        // near ends they lay on the middle ones').
        const int raised = 2;
        const float l1 = R10(Dist(v2, mr));
        Dim(mx, my, l1, dir2, off2, ext, plan::kOutsideFarEnd);
        const float e1x = mx + l1 * std::cos(dir2), e1y = my + l1 * std::sin(dir2);
        Dim(e1x, e1y, R10(Dist(q1, v2)), dir2, off2, ext, raised, 0.0F);
        const IPt v3 = Round(x3, y3);
        const float l3 = R10(Dist(mx, my, static_cast<float>(v3.x), static_cast<float>(v3.y)));
        Dim(mx, my, l3, dir3, off3, ext, plan::kOutsideFarEnd);
        const float e3x = mx + l3 * std::cos(dir3), e3y = my + l3 * std::sin(dir3);
        Dim(e3x, e3y, R10(Dist(v3, q2)), dir3, off3, ext, raised);
    }

    // The two straight pieces of a five-point haunch (or of a four-point haunch in a corner
    // wider than a half turn): from each beam's face to the bend and on along the piece.
    void Pieces(int b1, int b2) const {
        const int k = r_.k;
        int skip = 0;
        if (k == 4) {
            const int t = Direction(1, 2);
            if (std::abs(t - b1) < 5)
                skip = 2;
            if (std::abs(t - b2) < 5)
                skip = 1;
        }
        if (skip != 1) {
            int sa = r_.a1 + kRightAngle;
            if (sa > kFullTurn)
                sa -= kFullTurn;
            Piece(0, 1, 2, b1, sa);
        }
        if (skip != 2) {
            int sb = r_.a2 - kRightAngle;
            if (sb < 0)
                sb += kFullTurn;
            Piece(k - 1, k - 2, k - 3, b2, sb);
        }
    }

    IPt V(int i) const { return Round(r_.x[i], r_.y[i]); }

    int Direction(int from, int to) const {
        const IPt p = V(from), q = V(to);
        return SlopeDirection(static_cast<float>(p.x), static_cast<float>(p.y),
                              static_cast<float>(q.x), static_cast<float>(q.y));
    }

    // outer, bend and next: indices of the outline points along the piece from the beam.
    void Piece(int outer, int bend, int next, int beta, int sideAngle) const {
        const float phi = Radians(Direction(bend, next));
        const IPt vb = V(bend);
        const IPt q = Cross(vb, beta, V(outer), Normal(beta));
        const float s = sideAngle > kHalfTurn || sideAngle == 0 ? -1.0F : 1.0F;
        const bool back = Precedes(q, vb);
        const float dir = back ? phi + host::kPi : phi, sign = back ? -s : s;
        const float mx = static_cast<float>(vb.x), my = static_cast<float>(vb.y);
        const float ext = 2.0F * n_;
        Dim(mx, my, R10(Dist(q, vb)), dir, 3.0F * n_ * sign, ext, -1);
        Dim(mx, my, R10(Dist(vb, V(next))), dir + host::kPi, -3.0F * n_ * sign, ext, 3);
    }

    const plan::HaunchRecord& r_;
    float n_, u_;
    std::vector<annotation::TextBox>& reach_;
};

// Steps of a row pitch an in-situ text moves at most to clear a haunch's dimensions: along its
// beam, and out from it.
constexpr int kAlongSteps = 12;
constexpr int kOutSteps = 3;

// The haunch's dimensions stand at its outline; the in-situ texts of the annotated plan only need
// to stand beside their beams. A text that the dimensions' bands cover moves, by whole row
// pitches along its beam away from the corner's node and out from the beam, to the nearest place
// clear of the bands and of the drawing's other texts; where there is none it stays.
void ClearInSituTexts(const std::vector<annotation::TextBox>& reach, float nodeX, float nodeY) {
    std::vector<annotation::PlanText> texts;
    annotation::DrawingTexts(texts, std::numeric_limits<int>::max());
    const auto covered = [&reach](const annotation::TextBox& b) {
        return std::any_of(reach.begin(), reach.end(), [&b](const annotation::TextBox& r) {
            return annotation::Overlap(b, r);
        });
    };
    const auto boxOf = [](const annotation::PlanText& t) {
        return annotation::TextBoxOf(t.text, t.x, t.y, t.angle, t.hAlign, t.vAlign, t.width,
                                     t.height);
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const annotation::PlanText& t = texts[i];
        if (t.code < annotation::kInSituBase || t.code >= annotation::kCalloutsFrom)
            continue;
        const annotation::TextBox box = boxOf(t);
        if (!covered(box))
            continue;
        annotation::TextBoxSet others;
        for (std::size_t j = 0; j < texts.size(); ++j)
            if (j != i)
                others.Add(boxOf(texts[j]));
        // Away from the node along the text and out from the beam through it: the sides of the
        // node the text's middle lies on.
        const float mx = box.x + 0.5F * (box.length * box.ux + box.depth * box.uy) - nodeX;
        const float my = box.y + 0.5F * (box.length * box.uy - box.depth * box.ux) - nodeY;
        const float along = mx * box.ux + my * box.uy >= 0.0F ? 1.0F : -1.0F;
        const float out = my * box.ux - mx * box.uy >= 0.0F ? 1.0F : -1.0F;
        const float pitch = 1.2F * t.height;
        float bestX = 0.0F, bestY = 0.0F, best = std::numeric_limits<float>::max();
        for (int a = 0; a <= kAlongSteps; ++a) {
            for (int o = 0; o <= kOutSteps; ++o) {
                const float da = along * static_cast<float>(a) * pitch;
                const float dout = out * static_cast<float>(o) * pitch;
                const float dx = da * box.ux - dout * box.uy, dy = da * box.uy + dout * box.ux;
                annotation::TextBox moved = box;
                moved.x += dx;
                moved.y += dy;
                const float distance = std::hypot(dx, dy);
                if (distance < best && !covered(moved) && !others.Covers(moved)) {
                    best = distance;
                    bestX = dx;
                    bestY = dy;
                }
            }
        }
        if (best == std::numeric_limits<float>::max())
            continue;
        annotation::MoveTexts(t.code, bestX, bestY);
        texts[i].x += bestX;
        texts[i].y += bestY;
    }
}

// The haunch file's records as the command opens it; an absent file holds none.
struct HaunchFile {
    std::vector<plan::HaunchRecord> records;
    std::vector<bool> usable;
};

HaunchFile ReadHaunchFile() {
    HaunchFile f;
    std::string bytes;
    // An absent file holds no haunches; one that is there (a folder in its place too) and cannot
    // be read is said.
    if (!rt::FileExists("F27.EFB") && !rt::FolderExists("F27.EFB"))
        return f;
    if (const rt::IoStatus status = rt::ReadWholeFile("F27.EFB", bytes);
        status != rt::IoStatus::OK) {
        host::ShowMessage(
            rt::StrCat("加腋文件 F27.EFB 不能读取(", rt::IoStatusMessage(status), "), 不标注加腋"));
        return f;
    }
    if (bytes.size() % plan::kHaunchRecordBytes != 0)
        host::ShowMessage(rt::StrCat("加腋文件 F27.EFB 长 ", bytes.size(),
                                     " 字节, 不是 72 的整倍数, 末尾不全的记录不读"));
    f.records = plan::ParseHaunches(bytes);
    f.usable.assign(f.records.size(), true);
    // One message for the first faulty record and the number of them, not one pause each.
    std::size_t faulty = 0, first = 0;
    std::string why;
    for (std::size_t i = 0; i < f.records.size(); ++i) {
        std::string fault = plan::HaunchFault(f.records[i], CFBCTRL.NJJ_, CFBCTRL.NB_);
        if (fault.empty())
            continue;
        f.usable[i] = false;
        if (faulty++ == 0) {
            first = i + 1;
            why = std::move(fault);
        }
    }
    if (faulty > 0)
        host::ShowMessage(rt::StrCat("加腋文件 F27.EFB 第 ", first, " 条记录", why, ", 共 ", faulty,
                                     " 条记录不标注"));
    return f;
}

enum class Answer { POINT, AGAIN, END };

// Del or Esc ends the command; another key (TAB, a letter) writes no point and is asked again.
Answer AskPoint(float& x, float& y) {
    host::ShowPrompt("请用光标选择需要标注加腋处的位置(按DEL退出)\\");
    int mode = 0, status = 0;
    cfgGetPoint(mode, 0.0F, 0.0F, x, y, status);
    if (cfgIsCancelled() != 0 || status == 1)
        return Answer::END;
    return status > 0 ? Answer::AGAIN : Answer::POINT;
}

} // namespace

namespace plan {

std::vector<HaunchRecord> ParseHaunches(std::string_view bytes) {
    std::vector<HaunchRecord> out(bytes.size() / kHaunchRecordBytes);
    // Whole records only: no read can pass the end.
    rt::ArchiveReader in(bytes.substr(0, out.size() * kHaunchRecordBytes));
    for (HaunchRecord& r : out) {
        for (std::int32_t* w : {&r.node, &r.e1, &r.a1, &r.e2, &r.a2, &r.k})
            in.GetI32(*w, "加腋记录");
        for (float& v : r.x)
            in.GetF32(v, "加腋记录");
        for (float& v : r.y)
            in.GetF32(v, "加腋记录");
    }
    return out;
}

std::string HaunchFault(const HaunchRecord& r, int nodes, int members) {
    if (r.k < 1 || r.k > 6)
        return "的点数不在 1 到 6 之间";
    if (r.node < 1 || r.node > std::min(nodes, design::kMaxNodes + 1))
        return "的节点号不在模型中";
    const int m = std::min(members, design::kMaxElements + 1);
    if (r.e1 < 1 || r.e1 > m || r.e2 < 1 || r.e2 > m)
        return "的杆件号不在模型中";
    // The basic dimensions take two points on each side.
    if (r.k < 2)
        return "的点数不足 2";
    for (const std::int32_t a : {r.a1, r.a2})
        if (a < 0 || a > kFullTurn)
            return rt::StrCat("的角度 ", a, " 不在 0 到 ", kFullTurn, " 之间");
    // Coordinates in mm: one beyond any site would be rounded into an int it does not fit.
    constexpr float kFarthest = 1.0e8F;
    for (int i = 0; i < r.k; ++i)
        for (const float v : {r.x[i], r.y[i]})
            if (!(std::fabs(v) <= kFarthest))
                return rt::StrCat("的第 ", i + 1, " 点坐标 ", v, " 不合理");
    return "";
}

int FindHaunch(const std::vector<HaunchRecord>& records, float x, float y) {
    const int px = rt::Nint(x), py = rt::Nint(y);
    const int nodes = std::min(CFBCTRL.NJJ_, design::kMaxNodes + 1);
    for (int i = 1; i <= nodes; ++i) {
        const int nx = NodeX(i), ny = NodeY(i);
        if (std::abs(static_cast<float>(nx) - x) >= kReach ||
            std::abs(static_cast<float>(ny) - y) >= kReach || (nx == px && ny == py))
            continue;
        int line = 0, delta = 0;
        ANGL(nx, ny, px, py, line, delta);
        for (std::size_t r = 0; r < records.size(); ++r) {
            const HaunchRecord& h = records[r];
            if (h.node != i)
                continue;
            const bool inside =
                h.a2 > h.a1 ? h.a1 <= delta && delta <= h.a2 : delta >= h.a1 || delta <= h.a2;
            if (inside)
                return static_cast<int>(r);
        }
    }
    return -1;
}

std::vector<annotation::TextBox> DrawHaunch(const HaunchRecord& r, float scale) {
    // The plan draws the beams' faces, not their haunches: the outline the dimensions measure is
    // drawn first, on the foundation beams' layer with their pen.
    cfgSetPen(annotation::kFoundationBeamLayer, 1, 1, kBeamColour, 0);
    for (int i = 0; i + 1 < r.k; ++i) {
        const auto a = static_cast<std::size_t>(i);
        cfgDrawLine(r.x[a], r.y[a], r.x[a + 1], r.y[a + 1]);
    }
    std::vector<annotation::TextBox> reach;
    HaunchDims(r, scale, reach).Draw();
    return reach;
}

} // namespace plan

void BZJYC(const float& scale) {
    CDIMVARS.IDIMLAYER = kDimLayer;
    const HaunchFile file = ReadHaunchFile();
    float x = 0.0F, y = 0.0F;
    plan::PickBudget budget;
    while (budget.Take()) {
        const Answer a = AskPoint(x, y);
        if (a == Answer::END)
            break;
        if (a == Answer::AGAIN)
            continue;
        const int r = plan::FindHaunch(file.records, x, y);
        if (r < 0 || !file.usable[static_cast<std::size_t>(r)])
            continue;
        cfgCancelCommand();
        const plan::HaunchRecord& record = file.records[static_cast<std::size_t>(r)];
        ClearInSituTexts(plan::DrawHaunch(record, scale), static_cast<float>(NodeX(record.node)),
                         static_cast<float>(NodeY(record.node)));
    }
    cfgClearPrompt();
}
