// The seven component kinds: temporary objects built from a component's record for one call,
// which draw it on the plan (outline and name) or as a solid, give its outline and its lengths.
#pragma once

#include "model/geometry/outline.h"
#include "model/queries/nodestar.h"
#include "model/stores/components.h"

#include <memory>
#include <string>
#include <unordered_map>

struct CBeamSection;

// What an outline is wanted for: the kinds differ in their open parts and column cuts.
enum class OutlinePurpose { DRAW, OUTLINE, MEASURE };

class CHzKindObject : public CHzComponent {
public:
    CHzKindObject(model::ComponentKind kind, const model::HzRecord& rec, int index, bool web,
                  model::ColumnSource columns);

    void FindChain(model::NodeStar& star, int node) const override;
    // The star around the junction at the node for this component's kind, built afresh.
    void GetJunctionStar(model::NodeStar& star, int node) const {
        model::BuildJunctionStar(kind_, rec_, node, star);
    }
    void GetOutline(float* pairs) override;
    void Draw() override;
    double Measure(int type) override;

    // The outline with the kind's parameters; false when the section is 0 or negative or the
    // component is missing from a star.
    bool Compute(OutlinePurpose purpose, model::Outline& out) const;
    model::ComponentRef Ref() const { return {kind_, index_, rec_, web_ != 0, columns_}; }
    const model::HzRecord& Record() const { return rec_; }

protected:
    virtual model::OutlineParams Params(OutlinePurpose purpose) const = 0;
    // The label text; false for kinds without a name or when the name switch is off.
    virtual bool LabelText(std::string& text) const {
        (void)text;
        return false;
    }
    // The label's alignment, and how far (in character widths, along the text) it moves off the
    // label point.
    virtual void LabelAlignment(int& h, int& v, float& along) const {
        h = 2;
        v = 1;
        along = 0.0F;
    }
    // The solid of display state 3; nothing by default.
    virtual void DrawSolid() {}
    virtual bool AlwaysPlan() const { return false; }
    virtual bool PartFlag() const { return false; }
    void DrawPlan(const model::Outline& o) const;
    // True when an earlier component of the kind at the same place (a second ring beam lower in
    // the same wall) has the same outline: the outline is drawn once, each name is written.
    bool OnEarlierOutline() const;
    void DrawLabel(const model::Outline& o) const;
    // How far past (x, y), along the unit direction (outX, outY) and short of `reach`, the
    // farthest long face of a foundation beam on the same two nodes lies (0 when none does).
    float FaceBeyond(float x, float y, float outX, float outY, float reach) const;
    // A straight or arc sweep of a cross-section polygon (reference point first) along the
    // axis offset by the offset (mm).
    void Sweep(const float* x, const float* y, int n, float base, float arcScale) const {
        Sweep(x, y, n, base, arcScale, static_cast<float>(rec_.extra), false);
    }
    void Sweep(const float* x, const float* y, int n, float base, float arcScale, float offset,
               bool mirror) const;
    // The solid of a tie or ring beam: its rectangle swept along the axis from the section's
    // top elevation down; nothing without a section.
    void SweepBeamSolid(const CBeamSection* s) const;

    std::int32_t web_ = 0;
    model::HzRecord rec_;
    std::int32_t index_ = 0;
    std::int32_t kindCount_ = 0;
    std::int32_t kind_ = 0;
    model::ColumnSource columns_ = model::ColumnSource::NONE;
};

class CHzTj final : public CHzKindObject {
public:
    CHzTj(const model::HzRecord& rec, int index);
    // The footing's section parts swept along its offset axis.
    void Draw3D();

protected:
    model::OutlineParams Params(OutlinePurpose purpose) const override;
    bool LabelText(std::string& text) const override;
    void DrawSolid() override { Draw3D(); }
};

class CHzWall final : public CHzKindObject {
public:
    CHzWall(const model::HzRecord& rec, int index);
    // The wall as a solid from its bottom elevation up to the plan's upper elevation.
    void Draw3D();

protected:
    model::OutlineParams Params(OutlinePurpose purpose) const override;
    bool PartFlag() const override { return true; }
    void DrawSolid() override { Draw3D(); }
};

class CHzFBeam final : public CHzKindObject {
public:
    CHzFBeam(const model::HzRecord& rec, int index, bool web = false);
    void GetLabelAngle(int side, int position, float& x, float& y, float& angle) override;

protected:
    model::OutlineParams Params(OutlinePurpose purpose) const override;
    bool LabelText(std::string& text) const override;
    void DrawSolid() override;
};

class CHzLBeam final : public CHzKindObject {
public:
    CHzLBeam(const model::HzRecord& rec, int index, bool withColumns = true);

protected:
    model::OutlineParams Params(OutlinePurpose purpose) const override;
    bool LabelText(std::string& text) const override;
    void DrawSolid() override;
};

class CHzSlabBand final : public CHzKindObject {
public:
    CHzSlabBand(const model::HzRecord& rec, int index);

protected:
    model::OutlineParams Params(OutlinePurpose purpose) const override;
    bool AlwaysPlan() const override { return true; }
};

class CHzQBeam final : public CHzKindObject {
public:
    CHzQBeam(const model::HzRecord& rec, int index, bool withColumns = true);

protected:
    model::OutlineParams Params(OutlinePurpose purpose) const override;
    bool LabelText(std::string& text) const override;
    void LabelAlignment(int& h, int& v, float& along) const override;
    void DrawSolid() override;
};

class CHzFWall final : public CHzKindObject {
public:
    CHzFWall(const model::HzRecord& rec, int index);
    void Draw3D();

protected:
    model::OutlineParams Params(OutlinePurpose purpose) const override;
    bool PartFlag() const override { return true; }
    void DrawSolid() override { Draw3D(); }
};

namespace model {

// The kind object of component index of the kind; nullptr for a kind outside 1 to 7 or an
// index outside the kind. Measuring objects of tie and ring beams do not cut at columns.
std::unique_ptr<CHzKindObject> MakeKindObject(model::ComponentKind kind, int index, bool web,
                                              bool forMeasure);

} // namespace model

// The open parts of walls: a wall segment (two nodes in either order and a key) to the
// distances from node i between which the wall is open.
class CWallPartMap {
public:
    void SetWallPart(int a, int b, int key, int start, int end);
    // False (start and end 0) when the segment has no entry.
    bool GetWallPart(int a, int b, int key, int& start, int& end) const;
    void RemoveAll() { parts_.clear(); }

private:
    struct Key {
        int a, b, key;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            auto u = [](int v) { return static_cast<unsigned>(v); };
            return u(k.key) * (u(k.a) + u(k.b)) + u(k.a) * u(k.b);
        }
    };
    static Key Normal(int a, int b, int key) { return a <= b ? Key{a, b, key} : Key{b, a, key}; }
    std::unordered_map<Key, std::pair<int, int>, KeyHash> parts_;
};

extern CWallPartMap g_WallPartMap;
