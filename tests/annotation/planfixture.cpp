// The demo plan fixture of the plan annotation tests.
#include "planfixture.h"

#include "annotation/plan/collectivelayout.h"
#include "design/results/records.h"
#include "golden.h"
#include "host/cfg.h"
#include "host/suitecalls.h"
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/stores/componentkind.h"
#include "plugin/startup.h"
#include "testpaths.h"
#include "zqmain/records.h"

#include "cadhost/export.h"
#include "modelfixture.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

// Order matters here. The demo model has to be in the current folder before INITIAL_CFG, and
// drawing 1 has to be open and current before RUNZQPM_HPM. MakeBeams comes last because it reads
// the elements and node coordinates of the loaded model.
void DemoPlanTest::SetUp() {
    StoreTest::SetUp();
    savedDrawTp_ = NEF_DRAWTP;
    NEF_DRAWTP = 1; // start-up prepares nothing: the tests fill the beams and the store
    model::ClearModel();
    std::ifstream in(testpaths::SourceDir() / "examples/demo/foundation.json");
    fixtures::WriteModel(nlohmann::json::parse(in), ".");
    INITIAL_CFG();
    static constexpr char kPlan[] = "Fbpf.T";
    host_.NewDrawing();
    host_.OpenDrawing(1, kPlan, 6, 6);
    int current = 1;
    host_.SetCurrentDrawing(current);
    RUNZQPM_HPM();
    CBZEDIT = annotation::LayoutRecord{};
    MakeBeams();
}

// The beam tables, the store record and the model are globals that outlive the fixture, so they
// are reset for the next test. ICFBSPAN keeps its old entries; the zero beam and span counts mark
// them as out of use.
void DemoPlanTest::TearDown() {
    CCFBSPAN.NCFB = 0;
    std::memset(CCFBSPAN.NCFBSPAN, 0, sizeof CCFBSPAN.NCFBSPAN);
    std::memset(CCFBSPAN.ICFBCODE, 0, sizeof CCFBSPAN.ICFBCODE);
    CBZEDIT = annotation::LayoutRecord{};
    model::ClearModel();
    NEF_DRAWTP = savedDrawTp_;
    StoreTest::TearDown();
}

// Groups the foundation beam elements by the fourth value of their record and makes each group a
// continuous beam with one span per element. Beams are numbered by ascending key, not by the key
// itself: keys 3 and 7 would give beams 1 and 2.
void DemoPlanTest::MakeBeams() {
    using design::At;
    std::map<int, std::vector<int>> byKey;
    const int count = GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM));
    for (int e = 1; e <= count; ++e) {
        int r[5] = {};
        GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), e, r);
        // Elements arrive in ascending number, so a beam's spans follow element numbers, not
        // positions along the beam.
        byKey[r[3]].push_back(e);
    }
    beamElements_.clear();
    for (auto& [key, elements] : byKey)
        beamElements_.push_back(elements);
    CCFBSPAN.NCFB = Beams();
    for (int b = 1; b <= Beams(); ++b) {
        const auto& elements = ElementsOf(b);
        At(CCFBSPAN.NCFBSPAN, b) = static_cast<int>(elements.size());
        for (int s = 1; s <= static_cast<int>(elements.size()); ++s) {
            const int e = elements[static_cast<std::size_t>(s - 1)];
            int r[5] = {};
            GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), e, r);
            // Node numbers count from 1 and the rows of xy from 0.
            const float* a = CXY_PM_FDT.xy[r[1] - 1];
            const float* c = CXY_PM_FDT.xy[r[2] - 1];
            // A span here is a single element, so its first and last element are the same.
            At(CCFBSPAN.ICFBSPAN, 1, b, s) = e;
            At(CCFBSPAN.ICFBSPAN, 2, b, s) = e;
            // The span length is the distance between its nodes, rounded to a whole number: nodes
            // at x 6000 and 13200 on one line give 7200.
            At(CCFBSPAN.ICFBSPAN, 4, b, s) =
                static_cast<int>(std::lround(std::hypot(c[0] - a[0], c[1] - a[1])));
            At(CCFBSPAN.ICFBSPAN, 10, b, s) = r[1];
            At(CCFBSPAN.ICFBSPAN, 11, b, s) = r[2];
            // Beam and span packed into one number, indexed by element: span 3 of beam 2 gives
            // 20003. The two stay separable while a beam has fewer than 10000 spans.
            At(CCFBSPAN.ICFBCODE, e) = b * 10000 + s;
        }
    }
}

// Needs the groups MakeBeams left. Each beam takes its section from its first element alone.
void DemoPlanTest::FillStore() {
    for (int b = 1; b <= Beams(); ++b) {
        const auto& elements = ElementsOf(b);
        int r[5] = {};
        GETENTITYDATA(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), elements.front(),
                      r);
        CBz_Jz& j =
            AddJz(g_MainFbpf, b, static_cast<int>(elements.size()), "JZL" + std::to_string(b));
        j.m_nSection = r[0];
        for (int s = 1; s <= static_cast<int>(elements.size()); ++s)
            AddYw(g_MainFbpf, b, s);
    }
}

// Both bounds are included and drawing order is kept. The pointers refer to the drawing's own
// entities, and without drawing 1 the list is empty.
std::vector<const cadhost::Entity*> DemoPlanTest::Coded(int low, int high) const {
    std::vector<const cadhost::Entity*> out;
    const cadhost::CDrawing* d = host_.FindDrawing(1);
    for (std::size_t i = 0; d != nullptr && i < d->Size(); ++i) {
        const cadhost::Entity& e = d->At(i);
        const int code = d->Attr(e).tag;
        if (!e.IsErased() && code >= low && code <= high)
            out.push_back(&e);
    }
    return out;
}

int DemoPlanTest::Highlights() const {
    int n = 0;
    const cadhost::CDrawing* d = host_.FindDrawing(1);
    for (std::size_t i = 0; d != nullptr && i < d->Size(); ++i)
        if (!d->At(i).IsErased() && d->Attr(d->At(i)).layer == 999)
            ++n;
    return n;
}

// Texts are held in GBK; converting them lets tests compare with UTF-8 literals.
std::string DemoPlanTest::TextOf(const cadhost::Entity& e) const {
    return rt::GbkToUtf8(host_.FindDrawing(1)->Text(e));
}

int DemoPlanTest::CodeOf(const cadhost::Entity& e) const {
    return host_.FindDrawing(1)->Attr(e).tag;
}

void DemoPlanTest::MoveCoded(int low, int high, float dx, float dy) {
    int handle = 0;
    cfgNextEntity(0, handle);
    while (handle != 0) {
        int h[3] = {}, header[8] = {}, values[200] = {}, attr[6] = {};
        // Static buffers stay off the stack and are shared by every call, so values of an earlier
        // entity may remain past what the current one fills.
        static float reals[1000], x[1000], y[1000], z[1000];
        static char text[8192];
        int o1 = 0, o2 = 0, o3 = 0;
        cfgGetEntityData(h, header, reals, x, y, z, values, text, 8192, attr, o1, o2, o3);
        if (attr[4] >= low && attr[4] <= high) {
            // Only the first two coordinate pairs are shifted.
            for (int k = 0; k < 2; ++k) {
                x[k] += dx;
                y[k] += dy;
            }
            int status = 0;
            cfgReplaceEntity(h, header, reals, x, y, z, values, text, 8192, attr, 0, status);
        }
        cfgNextEntity(0, handle);
    }
    cfgEndEdit();
}

std::vector<std::string> DemoPlanTest::Progress(const std::string& lead) const {
    static const std::string kTail = "％！！！\\";
    std::vector<std::string> out;
    for (const std::string& p : host_.Prompts()) {
        // Keeps only prompts that start with the lead.
        if (p.rfind(lead, 0) != 0)
            continue;
        // The min keeps the start position from wrapping below zero when a prompt is shorter than
        // the tail.
        EXPECT_EQ(p.substr(p.size() - std::min(p.size(), kTail.size())), kTail) << p;
        out.push_back(p.substr(lead.size(), p.size() - lead.size() - kTail.size()));
    }
    return out;
}

std::string DemoPlanTest::LayerOf(const cadhost::Entity& e) const {
    const cadhost::CDrawing* d = host_.FindDrawing(1);
    return d->LayerName(d->Attr(e).layer);
}

fs::path DemoPlanTest::ExportPng(const std::string& name) const {
    const fs::path dir = testpaths::BinDir() / ".." / "test-output" / "annotation";
    fs::create_directories(dir);
    fs::path png = dir / (name + ".png");
    std::string error;
    // A failed export is recorded without stopping the test, and the path is returned either way.
    EXPECT_TRUE(cadhost::ExportDrawing(host_, *host_.FindDrawing(1), png.string(), error)) << error;
    return png;
}

std::string DemoPlanTest::AnnotationDump() const {
    std::vector<std::string> lines;
    const cadhost::CDrawing* d = host_.FindDrawing(1);
    for (const cadhost::Entity* e : Coded(annotation::kCollectiveBase, 399999999)) {
        const auto v = d->Values(*e);
        std::string out;
        rt::StrAppend(out, rt::GbkToUtf8(LayerOf(*e)), " ", CodeOf(*e), " ",
                      cadhost::EntityKindName(e->kind));
        if (cadhost::IsTextKind(e->kind)) {
            // The last two integers are written with no blank between them, so 3 and 1 appear as
            // "31".
            rt::StrAppend(out, " \"", TextOf(*e), "\" ", golden::Real(v[0], 1), " ",
                          golden::Real(v[1], 1), " ", golden::Real(v[4], 2), " ", e->i0, e->i1);
        } else {
            for (float x : v)
                rt::StrAppend(out, " ", golden::Real(x, 1));
        }
        lines.push_back(std::move(out));
    }
    // By code: mode 0 redraws a collective group at the end of the drawing.
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        // The key starts at the first blank, which skips the layer name. Codes compare as text, so
        // they follow numeric order only when they have equally many digits; kind and values then
        // break ties.
        return a.substr(a.find(' ')) < b.substr(b.find(' '));
    });
    std::string out;
    for (const std::string& line : lines)
        rt::StrAppend(out, line, "\n");
    return out;
}
