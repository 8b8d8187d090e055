// Clean slab records and stores around each test of the slab bars, and readers of what was drawn,
// as entities or as display-only images.
#pragma once

#include "../../design/clearrecords.h"
#include "../../detail/primtest.h"
#include "plan/slab/slabbars.h"

#include <utility>

namespace slabtest {

using primtest::Ent;

inline constexpr float kS = 100.0F; // the plan's scale of the tests

inline std::vector<Ent> Read(const cadhost::CDrawing& d, cadhost::EntityKind kind) {
    std::vector<Ent> out;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        const cadhost::Entity& e = d.At(i);
        if (!e.IsErased() && e.kind == kind) {
            const auto v = d.Values(e);
            out.push_back(Ent{e.kind, std::vector<float>(v.begin(), v.end()), e.i0, e.i1,
                              std::string(d.Text(e)), d.Attr(e)});
        }
    }
    return out;
}

// Points of a polyline as pairs.
inline std::vector<std::pair<float, float>> Points(const Ent& e) {
    std::vector<std::pair<float, float>> p;
    for (std::size_t i = 0; i + 1 < e.v.size(); i += 2)
        p.emplace_back(e.v[i], e.v[i + 1]);
    return p;
}

class SlabTest : public primtest::PrimitiveTest {
protected:
    void SetUp() override {
        PrimitiveTest::SetUp();
        designtest::ClearRecords();
        plan::slab::SlabStore() = {};
        CPAPERPARA.planScale = kS;
    }
    void TearDown() override {
        designtest::ClearRecords();
        plan::slab::SlabStore() = {};
        PrimitiveTest::TearDown();
    }

    std::vector<Ent> Shown(cadhost::EntityKind kind) const { return Read(host_.Temporary(), kind); }
    void ClearAll() {
        Clear();
        host_.ClearTemporary();
    }
};

} // namespace slabtest
