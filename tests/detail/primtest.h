// A headless host, the section scale and an empty sheet record around each test of the drawing
// primitives, and readers of what they drew.
#pragma once

#include "cadhost/headless.h"
#include "detail/sheet/sheet.h"
#include "drawkit/dimvars.h"
#include "drawnentity.h"
#include "hostguard.h"
#include "model/file/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace primtest {

using Ent = drawn::Ent;

// The grade-symbol bytes.
inline const std::string kGrade1 = "\x82";
inline const std::string kGrade2 = "\x83";
inline const std::string kGrade3 = "\x84";

// The records set here are globals, so both SetUp and TearDown clear them to keep one test's
// values from the next. A derived fixture that overrides SetUp has to call this one first, since
// it wipes CFBSHEET.
class PrimitiveTest : public ::testing::Test {
protected:
    static constexpr float kScale = 20.0F;

    void SetUp() override {
        CFBSHEET = {};
        CZQDAT.sectionScale = kScale;
        // Three times the section scale, 60 for the 20 used here.
        CZQDAT.sectionScale3 = 3 * kScale;
        CDIMVARS = {};
        // Has to follow the clearing of CDIMVARS, which would reset it.
        CDIMVARS.IDIMSTEP = 5;
    }
    void TearDown() override {
        CFBSHEET = {};
        CZQDAT = {};
        CDIMVARS = {};
    }

    const cadhost::CDrawing& Drawing() const { return *host_.FindDrawing(1); }
    void Clear() { host_.FindDrawing(1)->Clear(); }

    // Entities come back in drawing order with erased ones left out, so tests may index the result
    // to check what was drawn first.
    std::vector<Ent> All(cadhost::EntityKind kind) const {
        std::vector<Ent> out;
        const auto& d = Drawing();
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased() || e.kind != kind)
                continue;
            const auto v = d.Values(e);
            // Coordinates and text are copied, so they stay usable after Clear().
            out.push_back(Ent{e.kind, std::vector<float>(v.begin(), v.end()), e.i0, e.i1,
                              std::string(d.Text(e)), d.Attr(e)});
        }
        return out;
    }
    std::vector<Ent> Lines() const { return All(cadhost::EntityKind::LINE); }
    std::vector<Ent> Texts() const { return All(cadhost::EntityKind::TEXT); }
    std::vector<Ent> Circles() const { return All(cadhost::EntityKind::CIRCLE); }
    std::vector<Ent> Dots() const { return All(cadhost::EntityKind::FILLED_CIRCLE); }
    std::vector<std::string> TextStrings() const {
        std::vector<std::string> out;
        for (const Ent& t : Texts())
            out.push_back(t.text);
        return out;
    }
    // Counts across kinds but without erased entities, which Size() includes.
    std::size_t EntityCount() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < Drawing().Size(); ++i)
            n += Drawing().At(i).IsErased() ? 0 : 1;
        return n;
    }

    cadhost::CHeadlessHost host_;
    // Declared after host_, so it is destroyed first, while the host it points to still exists.
    ScopedHost useHost_{&host_};
};

// The pen's five values as drawn.
inline std::vector<int> PenOf(const Ent& e) {
    // Expected pens follow this order: {22, 1, 350, 12, 1} means layer 22, line type 1, width 350,
    // colour 12, tag 1.
    return {e.pen.layer, e.pen.lineType, e.pen.width, e.pen.colour, e.pen.tag};
}

} // namespace primtest
