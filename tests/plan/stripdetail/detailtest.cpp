// The strip-footing detail fixture.
#include "detailtest.h"

#include "cadhost/geometry.h"
#include "host/attributes.h"
#include "host/constants.h"
#include "modelfixture.h"
#include "plan/entries.h"
#include "testpaths.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace detailtest {

// The layer number is the first of the five pen values the lookup fills in; the rest are dropped.
// The name's length goes along separately, counted in bytes.
int LayerOf(const char* name) {
    int pen[5] = {};
    GETLAYERBYNAME(name, static_cast<int>(std::strlen(name)), pen);
    return pen[0];
}

void DetailTest::SetUp() {
    // Saved before anything below changes them. The values fill Saved by position, so their order
    // must stay that of its members.
    saved_ = {CPAPERPARA, CZQDAT.brickStepCode, CPROJECT.brickStepCode, CZQDAT.wallAddFlag};
    model::ClearModel();
    CPAPERPARA.detailScale = 20.0F;
    CZQDAT.brickStepCode = 6060.0F;
    CPROJECT.brickStepCode = 6060.0F;
    CZQDAT.wallAddFlag = 0;
    CPROJECT.stripSectionRows = 0;
    Drawing().Clear();
}

void DetailTest::TearDown() {
    model::ClearModel();
    // The whole table is zeroed, not just the rows in use, so a test with many rows leaves nothing
    // for the next one.
    std::memset(CPROJECT.stripSectionTable, 0, sizeof CPROJECT.stripSectionTable);
    CPROJECT.stripSectionRows = 0;
    CPAPERPARA = saved_.paper;
    CZQDAT.brickStepCode = saved_.zqStepCode;
    CPROJECT.brickStepCode = saved_.projectStepCode;
    CZQDAT.wallAddFlag = saved_.wallAdd;
}

void DetailTest::SetSection(int number, const Section& s) {
    const float ignored = 0.0F;
    // Arguments go by position; the zero between wlgj and hendl fills a parameter that Section has
    // no field for.
    SETTJSECDATA(number, s.bwall, s.kind, s.b, s.h, s.h1, s.b1, s.bottom, s.ec, s.zj, s.gj, s.wlzj,
                 s.wlgj, ignored, s.hendl, s.hendr);
}

void DetailTest::SetRing(int number, int b, int h, int bars, int stirrups, float top) {
    SETQBEAMDATA(number, b, h, bars, stirrups, top);
}

void DetailTest::SetRows(const std::vector<Row>& rows) {
    // The caller keeps the rows within the table's capacity. Rows past the last one given keep
    // their old values, and the count set afterwards leaves them out.
    for (std::size_t r = 0; r < rows.size(); ++r)
        std::copy(rows[r].begin(), rows[r].end(), CPROJECT.stripSectionTable[r]);
    CPROJECT.stripSectionRows = static_cast<int>(rows.size());
}

std::vector<Ent> DetailTest::Everything() {
    return drawn::LiveEnts(Drawing());
}

std::vector<Ent> DetailTest::All(cadhost::EntityKind kind) {
    std::vector<Ent> out;
    for (const Ent& e : Everything())
        if (e.kind == kind)
            out.push_back(e);
    return out;
}

std::vector<Ent> DetailTest::On(cadhost::EntityKind kind, const char* layer) {
    // Entities carry their layer as a number, so the name is resolved once before the loop.
    const int number = LayerOf(layer);
    std::vector<Ent> out;
    for (const Ent& e : All(kind))
        if (e.pen.layer == number)
            out.push_back(e);
    return out;
}

std::vector<std::string> DetailTest::Texts() {
    std::vector<std::string> out;
    // Dimensions also carry a text but are left out, so a count of marks is not raised by a
    // dimension's value.
    for (const Ent& e : Everything())
        if (e.kind == cadhost::EntityKind::TEXT || e.kind == cadhost::EntityKind::CHINESE_TEXT)
            out.push_back(e.text);
    return out;
}

// Whether a segment from (x1, y1) to (x2, y2) passes through the number of dimension e: the box
// of its characters' widths and height standing on the text's anchor along its direction.
bool CrossesNumber(const Ent& e, double x1, double y1, double x2, double y2) {
    // Estimates the length as the text's bytes times the character width v[4]: "600" is three
    // widths long.
    return CrossesNumberOfLength(e, static_cast<double>(e.text.size()) * e.v[4], x1, y1, x2, y2);
}

bool CrossesNumberOfLength(const Ent& e, double length, double x1, double y1, double x2,
                           double y2) {
    const cadhost::DimensionFrame f = cadhost::DimensionGeometry(e.v, e.i0);
    const double c = std::cos(f.angleDeg * host::kPiDouble / 180.0);
    const double s = std::sin(f.angleDeg * host::kPiDouble / 180.0);
    const double half = length / 2.0, h = e.v[5];
    // Turns a point into the text's own axes: u along the baseline from the anchor, w up from it.
    // At 90 degrees a point 10 above the anchor has u = 10, w = 0.
    const auto u = [&](double x, double y) { return (x - f.tx) * c + (y - f.ty) * s; };
    const auto w = [&](double x, double y) { return -(x - f.tx) * s + (y - f.ty) * c; };
    // The segment clipped to the box, parameter by parameter.
    double lo = 0.0, hi = 1.0;
    // Narrows lo..hi, shared by both calls, to the part of the segment between min and max. With
    // half = 50, u from -100 to 100 leaves 0.25..0.75.
    const auto clip = [&](double a, double b, double min, double max) {
        const double d = b - a;
        // Parallel to these two sides: there is nothing to divide by, and a segment lying on a
        // side does not count as crossing.
        if (std::fabs(d) < 1e-9)
            return a > min && a < max;
        double t1 = (min - a) / d, t2 = (max - a) / d;
        if (t1 > t2)
            std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        return lo < hi;
    };
    return clip(u(x1, y1), u(x2, y2), -half, half) && clip(w(x1, y1), w(x2, y2), 0.0, h);
}

std::vector<ExtensionLine> ExtensionLines(const Ent& d) {
    const cadhost::DimensionFrame f = cadhost::DimensionGeometry(d.v, d.i0);
    const struct {
        double px, py, dx, dy, length, over;
    } ends[] = {{d.v[0], d.v[1], f.d1x, f.d1y, std::fabs(d.v[8]), d.v[9]},
                {d.v[2], d.v[3], f.d2x, f.d2y, std::fabs(d.v[11]), d.v[12]}};
    std::vector<ExtensionLine> out;
    for (const auto& e : ends) {
        const double l = std::hypot(e.px - e.dx, e.py - e.dy);
        // An overshoot of exactly -1 suppresses the line, and a point on the dimension line gives
        // no direction to divide by.
        if (e.over == -1.0 || l <= 0.0)
            continue;
        const double tx = (e.px - e.dx) / l, ty = (e.py - e.dy) / l;
        // The direction t runs from the dimension line to the measured point. With the point at y
        // = 0, the line at 140, length 100 and overshoot 20, the result runs from 40 to 160.
        out.push_back({e.px, e.py, e.dx + tx * e.length, e.dy + ty * e.length, e.dx - tx * e.over,
                       e.dy - ty * e.over});
    }
    return out;
}

::testing::AssertionResult ReadDemoWing(const std::filesystem::path& folder) {
    std::ifstream in(testpaths::SourceDir() / "examples/demo/foundation.json");
    if (!in)
        return ::testing::AssertionFailure() << "examples/demo/foundation.json cannot be opened";
    // Malformed JSON throws here instead of returning a failure.
    fixtures::WriteModel(nlohmann::json::parse(in), folder);
    // Emptied before reading, so that the model comes from the file just written.
    model::ClearModel();
    const model::ModelReadResult read = model::ReadModelFile((folder / "zqdat.zq").string());
    if (read.status != 0)
        return ::testing::AssertionFailure() << read.message;
    COUNTSECTION(0, GETHZCMPNTCOUNT(1), CPROJECT.stripFootingSections, CPROJECT.stripSectionTable,
                 CPROJECT.stripSectionRows, GETHZCMPNTCOUNT(6));
    return ::testing::AssertionSuccess();
}

bool HasLine(const std::vector<Ent>& lines, float x1, float y1, float x2, float y2) {
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.01F; };
    return std::any_of(lines.begin(), lines.end(), [&](const Ent& e) {
        const auto& v = e.v;
        // The size check comes first because the indexing after it needs four coordinates.
        return v.size() >= 4 &&
               ((near(v[0], x1) && near(v[1], y1) && near(v[2], x2) && near(v[3], y2)) ||
                (near(v[0], x2) && near(v[1], y2) && near(v[2], x1) && near(v[3], y1)));
    });
}

} // namespace detailtest
