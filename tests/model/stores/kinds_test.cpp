// The component kinds on the plan: outlines with their names drawn through the headless host
// (a small plan and the demo model, exported to PNG), web outlines, display states, ring-beam
// label alignment and the foundation-beam solid.
#include "planfixture.h"

#include "cadhost/export.h"
#include "host/cfg.h"
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "model/queries/nodestar.h"
#include "model/stores/components.h"
#include "model/stores/kinds.h"
#include "model/stores/plancmp.h"
#include "model/stores/sectiontable.h"
#include "modelfixture.h"
#include "tempfolder.h"
#include "testpaths.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using cadhost::EntityKind;

// The field is padded with blanks and has no terminating zero: "JL1" leaves 17 blanks. The name
// must not exceed 20 characters, since the copy goes by its own length.
void SetName(char (&field)[20], const char* name) {
    std::memset(field, ' ', sizeof field);
    std::memcpy(field, name, std::strlen(name));
}

// The texts drawn, in order.
std::vector<std::string> Texts(const cadhost::CDrawing& d) {
    // Erased entities keep their place in the drawing, so they have to be skipped here.
    std::vector<std::string> t;
    for (std::size_t k = 0; k < d.Size(); ++k)
        if (!d.At(k).IsErased() && cadhost::IsTextKind(d.At(k).kind))
            t.emplace_back(d.Text(d.At(k)));
    return t;
}

// The ends of drawn lines and arcs that are left open: an end is closed when an even number
// of ends meet there (within 1 mm) or when it lies on another drawn line, arc or polygon side
// (a web edge ending on a beam's edge, an edge stopped at a column's side).
std::vector<std::pair<double, double>> OpenEnds(const cadhost::CDrawing& d) {
    struct Seg {
        double x1, y1, x2, y2;
    };
    struct Arc {
        double cx, cy, r, a0, a1;
    };
    std::vector<std::pair<double, double>> ends;
    std::vector<Seg> segs;
    std::vector<Arc> arcs;
    // Degrees per radian: arc angles are stored in degrees, while the math functions work in
    // radians.
    constexpr double kRad = 57.29577951;
    for (std::size_t k = 0; k < d.Size(); ++k) {
        const cadhost::Entity& e = d.At(k);
        auto v = d.Values(e);
        if (e.IsErased())
            continue;
        if (e.kind == EntityKind::LINE) {
            ends.emplace_back(v[0], v[1]);
            ends.emplace_back(v[2], v[3]);
            segs.push_back({v[0], v[1], v[2], v[3]});
        } else if (e.kind == EntityKind::ARC) {
            for (float a : {v[3], v[4]})
                ends.emplace_back(v[0] + v[2] * std::cos(a / kRad),
                                  v[1] + v[2] * std::sin(a / kRad));
            arcs.push_back({v[0], v[1], v[2], v[3], v[4]});
        } else if (e.kind == EntityKind::POLYGON) {
            // Polygon sides, including the one from the last vertex back to the first, are places
            // where an end may land. They add no ends of their own, as a polygon is closed
            // already.
            std::size_t n = v.size() / 2;
            for (std::size_t q = 0; q < n; ++q)
                segs.push_back(
                    {v[2 * q], v[2 * q + 1], v[2 * ((q + 1) % n)], v[2 * ((q + 1) % n) + 1]});
        }
    }
    auto onSomething = [&](double x, double y) {
        for (const Seg& s : segs) {
            double dx = s.x2 - s.x1, dy = s.y2 - s.y1, l2 = dx * dx + dy * dy;
            // Skips segments shorter than a thousandth of a millimetre, for which the division by
            // the squared length would be meaningless.
            if (l2 < 1e-6)
                continue;
            double t = ((x - s.x1) * dx + (y - s.y1) * dy) / l2;
            // t runs from 0 to 1 along the segment. Both ends are left out, by 4 mm on a length of
            // 4000, because otherwise every line would lie on itself and close its own ends.
            if (t > 1e-3 && t < 1 - 1e-3 && std::hypot(s.x1 + t * dx - x, s.y1 + t * dy - y) < 1.0)
                return true;
        }
        for (const Arc& a : arcs) {
            // The angle comes back between -180 and 180 and is raised until it reaches the arc's
            // start. With a start of 270, -80 becomes 280 and can be compared with the arc's end.
            double ang = std::atan2(y - a.cy, x - a.cx) * kRad;
            while (ang < a.a0)
                ang += 360.0;
            if (std::fabs(std::hypot(x - a.cx, y - a.cy) - a.r) < 1.0 && ang < a.a1)
                return true;
        }
        return false;
    };
    std::vector<std::pair<double, double>> open;
    for (const auto& p : ends) {
        int n = 0;
        // The count includes the end itself: a lone end gives 1 and a proper joint 2. Three ends
        // at one point are odd, so they pass only if the point also lies on something else.
        for (const auto& q : ends)
            n += std::hypot(p.first - q.first, p.second - q.second) < 1.0 ? 1 : 0;
        if (n % 2 != 0 && !onSomething(p.first, p.second))
            open.push_back(p);
    }
    return open;
}

// Writes into the current directory, where the picture stays for inspection. Drawing 1 must exist.
// EXPECT is used because the fatal ASSERT forms cannot stand in a function that returns a value.
fs::path Export(const cadhost::CHeadlessHost& host, const char* name) {
    fs::path out = fs::current_path() / name;
    std::string error;
    EXPECT_TRUE(cadhost::ExportDrawing(host, *host.FindDrawing(1), out.string(), error)) << error;
    return out;
}

class KindsTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        // The settings are globals that the drawing code reads. The name switches are turned on,
        // and the section names are blanked so that a name is built from the section number unless
        // a test sets one.
        CPLANCMP.nameSwitchFBeam = 1;
        CPLANCMP.nameSwitchLBeam = 1;
        CPLANCMP.nameSwitchQBeam = 1;
        CPLANCMP.nameSwitchTj = 1;
        CPLANCMP.textSize1 = 3.0F;
        CPLANCMP.textSize2 = 2.4F;
        std::memset(CFBEAM.sectionNames, ' ', sizeof CFBEAM.sectionNames);
    }
    void TearDown() override {
        std::memset(CFBEAM.sectionNames, 0, sizeof CFBEAM.sectionNames);
        PlanTest::TearDown();
    }
    // Web edges end on the faces of the neighbours' webs, inside the beam's own bottom outline;
    // every other end of the drawing closes.
    void ExpectClosed() {
        // Collects the bottom outlines of the beams whose web and bottom widths differ. An open
        // end is accepted inside one of these and reported as a failure anywhere else.
        std::vector<model::Outline> bottoms;
        for (int i = 1;
             i <= g_ComponentSet.Count(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM));
             ++i) {
            model::HzRecord r = g_ComponentSet.GetRecord(
                model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), i);
            const CFBeamSection* sec = g_SectionTable.FBeam(r.section);
            if (sec != nullptr && sec->b != sec->bottomWidth)
                bottoms.push_back(OutlineOf(model::ComponentKind::FOUNDATION_BEAM, i));
        }
        for (auto [x, y] : OpenEnds(*host_.Current())) {
            bool inWebBeam = false;
            for (const model::Outline& o : bottoms) {
                // Corners 1 and 2 run along one side and 3 and 4 along the other in the same
                // direction. Taking them as 1, 2, 4, 3 goes round the outline; in plain order the
                // polygon would cross itself.
                float xs[4] = {o.rec[1][0], o.rec[2][0], o.rec[4][0], o.rec[3][0]};
                float ys[4] = {o.rec[1][1], o.rec[2][1], o.rec[4][1], o.rec[3][1]};
                int code = 0;
                cfgLocatePointInPolygon(4, xs, ys, static_cast<float>(x), static_cast<float>(y),
                                        code);
                inWebBeam = inWebBeam || code > 0;
            }
            EXPECT_TRUE(inWebBeam) << "open end at (" << x << ", " << y << ")";
        }
    }
    static void DrawAll(model::ComponentKind kind) {
        const int number = model::KindNumber(kind);
        for (int i = 1; i <= g_ComponentSet.Count(number); ++i)
            DRWCMPNT(number, i);
    }
};

TEST_F(KindsTest, APlanOfFoundationBeamsDrawsClosedMitredOutlinesWithTheirNames) {
    FBeamSection(1, 500);
    FBeamSection(2, 400, 1000); // web 400 on a bottom of 1000: drawn twice
    TieSection(1, 250);
    // Entry 0 belongs to section 1. Section 2 keeps its blank name and is therefore labelled DL-2.
    SetName(CFBEAM.sectionNames[0], "JL1");
    // Two bays of beams, a cantilever, an arc about node b2 and a tie beam between columns.
    int a0 = Node(0, 0), a1 = Node(6000, 0), a2 = Node(12000, 0);
    int b0 = Node(0, 4500), b1 = Node(6000, 4500), b2 = Node(12000, 4500);
    int tip = Node(14000, 4500), top = Node(6000, 10500);
    int t0 = Node(0, -3000), t1 = Node(6000, -3000);
    ArcLine(9, b1);
    Add(model::ComponentKind::FOUNDATION_BEAM, a0, a1, 1, 1);
    Add(model::ComponentKind::FOUNDATION_BEAM, a1, a2, 1, 1);
    Add(model::ComponentKind::FOUNDATION_BEAM, b0, b1, 2, 1);
    Add(model::ComponentKind::FOUNDATION_BEAM, b1, b2, 2, 1);
    Add(model::ComponentKind::FOUNDATION_BEAM, b2, tip, 2, 2);
    Add(model::ComponentKind::FOUNDATION_BEAM, a0, b0, 3, 1);
    Add(model::ComponentKind::FOUNDATION_BEAM, a1, b1, 4, 2);
    Add(model::ComponentKind::FOUNDATION_BEAM, a2, b2, 5, 1);
    Add(model::ComponentKind::FOUNDATION_BEAM, b2, top, 9, 1);
    Column(t0, 600, 600);
    Column(t1, 600, 600, 0, 0, 30);
    Add(model::ComponentKind::TIE_BEAM, t0, t1, 6, 1);
    // Must follow the last member and column and precede the drawing, since the outlines depend on
    // what meets at each node.
    Stars();
    host_.Current()->Clear();
    cfgSetPen(1, 1, 1, 7, 0);
    DrawAll(model::ComponentKind::FOUNDATION_BEAM);
    DrawAll(model::ComponentKind::TIE_BEAM);
    // The columns, for the picture only.
    for (auto [node, turn] : {std::pair{t0, 0.0}, std::pair{t1, 30.0}}) {
        float x[4], y[4];
        for (int k = 0; k < 4; ++k) {
            // The corners of a 600 by 600 column lie at 45, 135, 225 and 315 degrees plus its
            // turn, at half the diagonal: 300 times the root of 2, or 424.264. Node numbers start
            // at 1, hence node - 1 in the coordinate index.
            double ang = (45.0 + 90.0 * k + turn) / 57.29577951;
            x[k] = nodeXY_[2 * static_cast<std::size_t>(node - 1)] +
                   static_cast<float>(424.264 * std::cos(ang));
            y[k] = nodeXY_[2 * static_cast<std::size_t>(node - 1) + 1] +
                   static_cast<float>(424.264 * std::sin(ang));
        }
        cfgDrawPolygon(4, x, y, 0);
    }
    // Runs while the column polygons are in the drawing, so a tie-beam end that stops at a
    // column's side counts as closed.
    ExpectClosed();
    std::vector<std::string> texts = Texts(*host_.Current());
    // Seven of the nine foundation beams have section 1. The two with section 2 are drawn as web
    // and bottom but must be named once each.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "JL1"), 7);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "DL-2"), 2); // web outlines carry none
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "LL-1"), 1);
    fs::path png = Export(host_, "plan_outlines.png");
    EXPECT_GT(fs::file_size(png), 1000U);
    std::printf("picture: %s\n", png.string().c_str());
}

TEST_F(KindsTest, TheDemoModelDrawsEveryFoundationBeamClosedAndNamed) {
    const fs::path source = testpaths::SourceDir() / "examples/demo/foundation.json";
    std::ifstream in(source);
    // Fails with the path when the example cannot be opened; parsing an empty stream would throw
    // instead.
    ASSERT_TRUE(in) << source;
    const TempFolder dir;
    fixtures::WriteModel(nlohmann::json::parse(in), dir.Path());
    // The model leaves the records and stores empty again however the test ends.
    struct Cleanup {
        // A destructor also runs when a failed ASSERT returns early. The object is declared after
        // the temporary folder, so the model is cleared before the folder goes.
        ~Cleanup() { model::ClearModel(); }
    } cleanup;
    model::ModelReadResult read = model::ReadModelFile((dir / "zqdat.zq").string());
    ASSERT_EQ(read.status, 0) << read.message;
    // The start-up steps the outlines depend on.
    TRANSJANDATA(CJAN.nodeList, CJAN.lineStart, &CXY_PM_FDT.xy[0][0]);
    SORTHZCOMPONENT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM));
    MAKESECSHAPES();
    TRANSCMPNTARRAY(CCOLWALLINEPOINT.nodeColumn);
    Stars();
    int beams = g_ComponentSet.Count(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM));
    // Without beams the remaining checks would pass on an empty drawing: no open ends, and no
    // names for no beams.
    ASSERT_GT(beams, 0);
    host_.Current()->Clear();
    DrawAll(model::ComponentKind::FOUNDATION_BEAM);
    ExpectClosed();
    std::vector<std::string> texts = Texts(*host_.Current());
    // The demo's beams carry one of two names, so together they must come to one name per beam.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "JL1") +
                  std::count(texts.begin(), texts.end(), "JL2"),
              beams);
    fs::path png = Export(host_, "demo_outlines.png");
    std::printf("picture: %s\n", png.string().c_str());
}

TEST_F(KindsTest, TheDisplayStateChoosesOutlinesOrSolids) {
    // Web 400 on a bottom of 1600. With flange2 at 0 the flange has no upright edge: the profile
    // rises from (800, 0) straight to (200, 300) and then up the web to (200, 1200).
    FBeamSection(1, 400, 1600);
    CFBeamSection* s = g_SectionTable.FBeamForWrite(1);
    s->h = 1200;
    s->flange1 = 300;
    s->flange2 = 0;
    int beam = Add(model::ComponentKind::FOUNDATION_BEAM, Node(0, 0), Node(3000, 0), 1, 1);
    int band = Add(model::ComponentKind::SLAB_BAND, Node(0, 5000), Node(3000, 5000), 1, 1);
    Stars();
    SET3DSTATE(3);
    host_.Current()->Clear();
    DRWCMPNT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), beam);
    DRWCMPNT(model::KindNumber(model::ComponentKind::SLAB_BAND), band);
    const cadhost::CDrawing& d = *host_.Current();
    std::vector<EntityKind> kinds;
    for (std::size_t k = 0; k < d.Size(); ++k)
        kinds.push_back(d.At(k).kind);
    // The beam's solid twice (web and bottom objects); the slab band as its plan outline.
    ASSERT_GE(kinds.size(), 2U);
    EXPECT_EQ(kinds[0], EntityKind::PRISM_3D);
    EXPECT_EQ(kinds[1], EntityKind::PRISM_3D);
    auto prism = d.Values(d.At(0));
    // The values are a point count and then pairs, so 8 points need 17. The first pair is the
    // reference point (0, 0), ahead of the profile.
    ASSERT_GE(prism.size(), 17U);
    EXPECT_EQ(prism[0], 8.0F);
    const std::vector<float> expected{0, 0, 800, 0, 200, 300, 200, 1200};
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(prism[1 + k], expected[k]) << k;
    // The beam contributes prisms and no lines, so the four lines are the sides of the slab band.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EntityKind::LINE), 4);
    // The display state is global, so it is set back to outlines for the tests that follow.
    SET3DSTATE(2);
}

TEST_F(KindsTest, AStripFootingSitsByItsEccentricityAndSweepsItsSection) {
    model::TjSectionValues v;
    v.kind = 2; // plain concrete: a rectangle B x H
    v.b = 1200;
    v.h = 300;
    v.ec = 100;
    v.bottomElevation = -1.5F;
    ASSERT_TRUE(g_SectionTable.SetTjSection(7, v));
    int tj = Add(model::ComponentKind::STRIP_FOOTING, Node(0, 0), Node(3000, 0), 1, 7);
    Stars();
    // Offset -EC; free ends lengthened by half the width.
    model::Outline o = OutlineOf(model::ComponentKind::STRIP_FOOTING, tj);
    // Half the width is 600 and the offset -100, so the sides lie at -700 and 500. The run from 0
    // to 3000 gains 600 at each free end.
    EXPECT_TRUE(CornersNear(o, {{{-600, -700}, {3600, -700}, {-600, 500}, {3600, 500}}}));
    SET3DSTATE(3);
    host_.Current()->Clear();
    DRWCMPNT(model::KindNumber(model::ComponentKind::STRIP_FOOTING), tj);
    SET3DSTATE(2);
    const cadhost::CDrawing& d = *host_.Current();
    ASSERT_GE(d.Size(), 1U);
    const cadhost::Entity& prism = d.At(0);
    ASSERT_EQ(prism.kind, EntityKind::PRISM_3D);
    EXPECT_EQ(d.Attr(prism).layer, 61);
    auto values = d.Values(prism);
    // Six points: the reference point, four corners and the first corner again to close the
    // profile. With the count in front that makes 13 values.
    ASSERT_GE(values.size(), 13U);
    EXPECT_EQ(values[0], 6.0F);
    // The reference point, then the rectangle mirrored across the sweep path.
    const std::vector<float> expected{0, 0, 600, 0, 600, 300, -600, 300, -600, 0, 600, 0};
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(values[1 + k], expected[k]) << k;
}

TEST_F(KindsTest, WallsStandFromTheirBottomElevationUpToTheUpperElevation) {
    // The expected profile reaches exactly 120 to each side, so the fraction of 240.5 does not
    // enter the solid; half of the full value would be 120.25.
    g_SectionTable.SetWallThickness(1, 240.5F);
    int low = Add(model::ComponentKind::WALL, Node(0, 0), Node(3000, 0), 1, 1);
    int high = Add(model::ComponentKind::WALL, Node(0, 2000), Node(3000, 2000), 2, 1);
    const float bottoms[2] = {-1000.0F, 500.0F}; // the second lies above the upper elevation 0
    TRANSELVBDATA1(bottoms);
    Stars();
    SET3DSTATE(3);
    host_.Current()->Clear();
    DRWCMPNT(model::KindNumber(model::ComponentKind::WALL), low);
    DRWCMPNT(model::KindNumber(model::ComponentKind::WALL), high);
    SET3DSTATE(2);
    // The array is local to this test, so it is withdrawn before it goes out of scope.
    TRANSELVBDATA1(nullptr);
    const cadhost::CDrawing& d = *host_.Current();
    // The first wall rises 1000, from -1000 to the upper elevation 0. The second would start at
    // 500, above its own top, and must draw nothing.
    ASSERT_EQ(d.Size(), 1U);
    ASSERT_EQ(d.At(0).kind, EntityKind::PRISM_3D);
    auto v = d.Values(d.At(0));
    const std::vector<float> expected{6, 0, 0, 120, 0, 120, 1000, -120, 1000, -120, 0, 120, 0};
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(v[k], expected[k]) << k;
}

TEST_F(KindsTest, StackedRingBeamsAreLabelledOnEitherSide) {
    CBeamSection* low = g_SectionTable.RingBeamForWrite(1);
    CBeamSection* high = g_SectionTable.RingBeamForWrite(2);
    low->b = high->b = 240;
    low->h = high->h = 300;
    // The beams span -1300 to -1000 and 1700 to 2000. As the ranges do not meet, the second is
    // kept as record 2 instead of replacing the first.
    low->elevation = -1.0F;
    high->elevation = 2.0F;
    int a = Node(0, 0), b = Node(4000, 0);
    const int lowRec[5] = {1, a, b, 1, 0};
    const int highRec[5] = {2, a, b, 1, 0};
    ASSERT_EQ(ADDQLCMPNTDATA(lowRec), 1);
    ASSERT_EQ(ADDQLCMPNTDATA(highRec), 2);
    Stars();
    host_.Current()->Clear();
    DRWCMPNT(model::KindNumber(model::ComponentKind::RING_BEAM), 1);
    DRWCMPNT(model::KindNumber(model::ComponentKind::RING_BEAM), 2);
    const cadhost::CDrawing& d = *host_.Current();
    std::map<std::string, std::pair<int, int>> align;
    std::map<std::string, float> x;
    for (std::size_t k = 0; k < d.Size(); ++k)
        if (cadhost::IsTextKind(d.At(k).kind)) {
            align[std::string(d.Text(d.At(k)))] = {d.At(k).i0, d.At(k).i1};
            x[std::string(d.Text(d.At(k)))] = d.Values(d.At(k))[0];
        }
    EXPECT_EQ(align["QL-1"], std::make_pair(3, 1));
    EXPECT_EQ(align["QL-2"], std::make_pair(1, 1));
    // The two names half a character width either side of the middle of the run, so that they
    // do not run into one word: the lower one begins after it, the upper one ends before it.
    const float width = CPLANCMP.textSize2 * 100.0F;
    // With a width of 0 both names would be expected at 2000 and the comparison would not show
    // them apart. Here the width is 240, so they stand at 2120 and 1880.
    ASSERT_GT(width, 0.0F);
    EXPECT_FLOAT_EQ(x["QL-1"], 2000.0F + 0.5F * width);
    EXPECT_FLOAT_EQ(x["QL-2"], 2000.0F - 0.5F * width);
}

// A name stands clear of its member's faces and axis: a member too narrow to hold it has it
// outside, 100 off the face, whichever way the member runs; a wide one has it 100 off its face
// too (outside where the text's up points away from the member, else inside), never standing
// on the face's line.
TEST_F(KindsTest, ANameMeetsNoLineOfItsMemberOrItsAxis) {
    struct Case {
        const char* name;
        model::ComponentKind kind;
        float width;
        float x1, y1, x2, y2; // the axis, from node i to node j
        bool outside;
    };
    const Case cases[] = {
        {"tieEast", model::ComponentKind::TIE_BEAM, 250, 0, 0, 4000, 0, true},
        {"tieWest", model::ComponentKind::TIE_BEAM, 250, 4000, 0, 0, 0, true},
        {"tieNorth", model::ComponentKind::TIE_BEAM, 250, 0, 0, 0, 4000, true},
        {"tieSouth", model::ComponentKind::TIE_BEAM, 250, 0, 4000, 0, 0, true},
        {"stripEast", model::ComponentKind::STRIP_FOOTING, 1200, 0, 0, 4000, 0, false},
        {"stripWest", model::ComponentKind::STRIP_FOOTING, 1200, 4000, 0, 0, 0, false},
    };
    TieSection(1, 250);
    model::TjSectionValues v;
    v.kind = 2;
    v.b = 1200;
    v.h = 300;
    ASSERT_TRUE(g_SectionTable.SetTjSection(1, v));
    // The letters are 300 high, more than the 250 of the tie beam, so its name has to go outside.
    // Half of the 1200 footing leaves room for it.
    const float height = CPLANCMP.textSize1 * 100.0F;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_ComponentSet.RemoveAll();
        // The previous case's member is gone from the store, so what was gathered about its nodes
        // has to go too before the next one is drawn.
        model::ClearNodeStars();
        const int member = Add(c.kind, Node(c.x1, c.y1), Node(c.x2, c.y2), 1, 1);
        Stars();
        host_.Current()->Clear();
        DRWCMPNT(model::KindNumber(c.kind), member);
        const cadhost::CDrawing& d = *host_.Current();
        const cadhost::Entity* text = nullptr;
        for (std::size_t k = 0; k < d.Size(); ++k)
            if (cadhost::IsTextKind(d.At(k).kind))
                text = &d.At(k);
        // Stops here if no name was drawn, because the pointer is dereferenced next.
        ASSERT_NE(text, nullptr);
        const auto t = d.Values(*text);
        // Positions across the member, along the text's up direction from the axis.
        const double a = t[4] / 57.29577951;
        // The text's up direction is its own direction turned by 90 degrees: (0, 1) for a text at
        // 0 degrees, (-1, 0) for one at 90.
        const double upX = -std::sin(a), upY = std::cos(a);
        const double base = (t[0] - c.x1) * upX + (t[1] - c.y1) * upY;
        // The anchor is the lower edge of the text for alignment 1, the upper edge for 3 and the
        // middle otherwise. An anchor at 225 with alignment 1 gives a text from 225 to 525.
        const double lo = text->i1 == 1 ? base : text->i1 == 3 ? base - height : base - height / 2;
        const double hi = lo + height;
        // The two faces and the axis: -125, 0 and 125 for a tie beam. A line counts as crossing
        // only when it is more than 0.5 inside the text, so touching an edge is allowed.
        for (double line : {-0.5 * c.width, 0.0, 0.5 * c.width}) {
            EXPECT_FALSE(line > lo + 0.5 && line < hi - 0.5)
                << "line " << line << " through the text from " << lo << " to " << hi;
        }
        const double face = 0.5 * c.width;
        if (c.outside) {
            // The gap is 100 and the check allows 1 less: for a face at 125 the text must begin at
            // 224 or beyond, or end at -224 or below.
            EXPECT_TRUE(lo >= face + 99.0 || hi <= -face - 99.0) << lo << " to " << hi;
        } else {
            // For the footing's face at 600 the anchor may be at 500 or 700 on either side. The
            // text must then keep its distance on the side of the face where it stands.
            EXPECT_NEAR(std::fabs(std::fabs(base) - face), 100.0, 0.5);
            EXPECT_TRUE(lo >= face + 99.0 || hi <= face - 99.0 || lo >= -face + 99.0 ||
                        hi <= -face - 99.0)
                << lo << " to " << hi;
        }
    }
}

// Section 12 has no name of its own, so the label is the kind's prefix with the section number.
// With the switch at 0 the footing is drawn without any text.
TEST_F(KindsTest, NamesFallBackToTheKindsFormatWithTheSectionNumber) {
    model::TjSectionValues v;
    v.kind = 2;
    v.b = 1200;
    v.h = 300;
    ASSERT_TRUE(g_SectionTable.SetTjSection(12, v));
    Add(model::ComponentKind::STRIP_FOOTING, Node(0, 0), Node(3000, 0), 1, 12);
    Stars();
    host_.Current()->Clear();
    DRWCMPNT(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 1);
    EXPECT_EQ(Texts(*host_.Current()), (std::vector<std::string>{"TJ-12"}));
    CPLANCMP.nameSwitchTj = 0;
    host_.Current()->Clear();
    DRWCMPNT(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 1);
    EXPECT_TRUE(Texts(*host_.Current()).empty());
}

} // namespace

// Tie and ring beams sweep their own section's rectangle (reference point first) along their
// axis as a solid.
TEST_F(KindsTest, TieAndRingBeamsSweepTheirOwnSectionsAsSolids) {
    struct Case {
        model::ComponentKind kind;
        int width, height;
    };
    const Case cases[] = {{model::ComponentKind::TIE_BEAM, 300, 500},
                          {model::ComponentKind::RING_BEAM, 240, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(model::KindNumber(c.kind));
        // Tie and ring beams have separate section tables, both filled under number 1. Their
        // different sizes would reveal a solid taken from the other table.
        CBeamSection* s = c.kind == model::ComponentKind::TIE_BEAM
                              ? g_SectionTable.TieBeamForWrite(1)
                              : g_SectionTable.RingBeamForWrite(1);
        ASSERT_NE(s, nullptr);
        s->b = c.width;
        s->h = c.height;
        s->elevation = -0.5F;
        const int beam = Add(c.kind, Node(0, 0), Node(3000, 0), 1, 1);
        Stars();
        SET3DSTATE(3);
        host_.Current()->Clear();
        DRWCMPNT(model::KindNumber(c.kind), beam);
        // Set back before the assertions, so that a failure among them does not leave solids
        // switched on for later tests.
        SET3DSTATE(2);
        const cadhost::CDrawing& d = *host_.Current();
        ASSERT_EQ(d.Size(), 1U);
        ASSERT_EQ(d.At(0).kind, EntityKind::PRISM_3D);
        const auto v = d.Values(d.At(0));
        // For the tie beam 300 by 500 the profile is (150, 0), (150, 500), (-150, 500), (-150, 0)
        // and (150, 0) again. With the reference point that makes the 6 at the front.
        const float w = static_cast<float>(c.width) / 2, h = static_cast<float>(c.height);
        const std::vector<float> expected{6, 0, 0, w, 0, w, h, -w, h, -w, 0, w, 0};
        ASSERT_GE(v.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_EQ(v[k], expected[k]) << k;
        // The next kind starts from an empty store, without the previous beam on the same axis.
        g_ComponentSet.RemoveAll();
    }
}
