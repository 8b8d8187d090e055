// The section table of the plan line components, and small helpers of the model store.
#include "model/stores/sectiontable.h"

#include "host/cfg.h"
#include "host/prompt.h"
#include "model/stores/components.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cmath>

CHzSectionTable g_SectionTable;

namespace model {

void SplitCombinedSize(float x, int& first, int& second) {
    int n = rt::Int(x);
    // A remainder above 0.49999 lifts n by one, so a fraction of about a half already counts up.
    if (x - static_cast<float>(n) > 0.49999F)
        ++n;
    // 240120 splits by 1000 into 240 and 120, while 3724 splits by 100 into 37 and 24.
    const int unit = n >= kCombinedSizeThreeDigitsFrom ? 1000 : 100;
    int p = n / unit;
    int q = n % unit;
    first = std::max(p, q);
    second = std::min(p, q);
    // The replacements run in this order because the second part may take over the first one's
    // value. 9000 gives 90 and 0, then 90 and 90; 9012 gives 90 and 12, then 90 and 60. The second
    // part can end up the larger one: 3724 gives 37 and 60.
    if (first <= 30)
        first = 60;
    if (second <= 1)
        second = first;
    if (second <= 30)
        second = 60;
}

void ZeroValues(std::int32_t* values, int n) {
    // A count of zero or less leaves the array untouched; a negative one would hand std::fill a
    // reversed range.
    if (n > 0)
        std::fill(values, values + n, 0);
}

float LineValueAt(float x1, float y1, float x2, float y2, float v) {
    float a = 0.0F;
    float b = 0.0F;
    float c = 0.0F;
    cfgCircleFrom3Points(x1, y1, x2, y2, a, b, c);
    return -(a * v + c) / a;
}

} // namespace model

// The elevation is compared exactly, without a tolerance, like the integer values.
bool CFBeamSection::IsEqual(const CFBeamSection& o) const {
    return b == o.b && h == o.h && bottomWidth == o.bottomWidth && flange1 == o.flange1 &&
           flange2 == o.flange2 && bottomElevation == o.bottomElevation && value7 == o.value7;
}

bool CBeamSection::IsEqual(const CBeamSection& o) const {
    return b == o.b && h == o.h && bar1 == o.bar1 && bar2 == o.bar2 && elevation == o.elevation;
}

namespace {

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
// Index 0 is accepted like the others.
template <class T, std::size_t N> T* Slot(std::array<T, N>& table, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < N ? &table[static_cast<std::size_t>(i)]
                                                     : nullptr;
}

template <class T, std::size_t N> const T* Slot(const std::array<T, N>& table, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < N ? &table[static_cast<std::size_t>(i)]
                                                     : nullptr;
}

// Passes the slot through unchanged, so a setter can look up, report and test in one expression.
// The message is the only effect of a null slot.
template <class T> T* Reported(T* slot, const char* table, int i) {
    if (slot == nullptr)
        host::ShowPrompt(rt::StrCat(table, "截面号", i, "超出截面表容量，未保存"));
    return slot;
}

} // namespace

// ---- Strip-footing sections

CTjSectionBase* CHzSectionTable::FindTjSection(int number) const {
    // A polygonal number that is missing from its store is not sought among the parametric
    // sections.
    if (model::IsPolySectionNumber(number))
        return g_TjPolySectionMap.Find(number);
    return FindParametric(number);
}

CTjSection* CHzSectionTable::FindParametric(int number) const {
    auto it = tjSections_.find(number);
    return it == tjSections_.end() ? nullptr : it->second.get();
}

bool CHzSectionTable::SetTjSection(int number, const model::TjSectionValues& values) {
    if (model::IsPolySectionNumber(number)) {
        host::ShowPrompt(
            rt::StrCat("条基截面号", number, "不小于", model::kFirstPolySection, "，未保存"));
        return false;
    }
    // An existing section is overwritten in place, so pointers already obtained from
    // FindParametric keep pointing at it. A new number gets its object right after the map entry
    // is made, which keeps null entries out of the map.
    std::unique_ptr<CTjSection>& slot = tjSections_[number];
    if (!slot)
        slot = std::make_unique<CTjSection>();
    slot->SetFromModel(values);
    return true;
}

void CHzSectionTable::CopyTjSection(int i, int j) {
    // A polygonal target is skipped without a message, because FindTjSection would look for it in
    // the other store.
    if (i == j || model::IsPolySectionNumber(i))
        return;
    const CTjSection* source = FindParametric(j);
    if (source == nullptr)
        return;
    // The copy takes over the source's extra value, whereas SetTjSection resets it to 1. The new
    // object replaces the one stored under i, so earlier pointers to section i end here.
    auto copy = std::make_unique<CTjSection>();
    copy->CopyFrom(*source);
    tjSections_[i] = std::move(copy);
}

// An absent section makes the answer 0 even when i and j are the same number.
int CHzSectionTable::TjSectionsEqual(int i, int j) const {
    const CTjSectionBase* a = FindTjSection(i);
    const CTjSectionBase* b = FindTjSection(j);
    if (a == nullptr || b == nullptr)
        return 0;
    // This is the only way polygonal sections compare equal: two different ones fail the casts
    // below and give 0, even with identical outlines.
    if (a == b)
        return 1;
    const auto* pa = dynamic_cast<const CTjSection*>(a);
    const auto* pb = dynamic_cast<const CTjSection*>(b);
    return pa != nullptr && pb != nullptr && pa->IsEqual(*pb) ? 1 : 0;
}

// ---- Walls

void CHzSectionTable::SetWallThickness(int i, float value) {
    if (float* slot = Reported(Slot(walls_, i), "墙", i))
        *slot = value;
}

float CHzSectionTable::GetWallThickness(int i) const {
    const float* slot = Slot(walls_, i);
    return slot != nullptr ? *slot : 0.0F;
}

void CHzSectionTable::SetFullWallThickness(int i, float value) {
    if (float* slot = Reported(Slot(fullWalls_, i), "满墙", i))
        *slot = value;
}

float CHzSectionTable::GetFullWallThickness(int i) const {
    const float* slot = Slot(fullWalls_, i);
    return slot != nullptr ? *slot : 0.0F;
}

void CHzSectionTable::CopyFullWallThickness(int i, int j) {
    // Without this check a source outside the table would read as 0.0 and wipe the thickness of
    // wall i.
    if (Slot(fullWalls_, j) == nullptr)
        return;
    SetFullWallThickness(i, GetFullWallThickness(j));
}

// ---- Beam tables

CFBeamSection* CHzSectionTable::FBeam(int i) {
    return Slot(fbeams_, i);
}
const CFBeamSection* CHzSectionTable::FBeam(int i) const {
    return Slot(fbeams_, i);
}
CBeamSection* CHzSectionTable::TieBeam(int i) {
    return Slot(tieBeams_, i);
}
const CBeamSection* CHzSectionTable::TieBeam(int i) const {
    return Slot(tieBeams_, i);
}
CBeamSection* CHzSectionTable::RingBeam(int i) {
    return Slot(ringBeams_, i);
}
const CBeamSection* CHzSectionTable::RingBeam(int i) const {
    return Slot(ringBeams_, i);
}

CFBeamSection* CHzSectionTable::FBeamForWrite(int i) {
    return Reported(FBeam(i), "基础梁", i);
}
CBeamSection* CHzSectionTable::TieBeamForWrite(int i) {
    return Reported(TieBeam(i), "拉梁", i);
}
CBeamSection* CHzSectionTable::RingBeamForWrite(int i) {
    return Reported(RingBeam(i), "圈梁", i);
}

// ---- Values by component kind

int CHzSectionTable::GetSectionWidth(int kind, int number) const {
    switch (model::ToComponentKind(kind)) {
    case model::ComponentKind::STRIP_FOOTING: {
        // The lookup covers both kinds of strip footing, so a polygonal section reports the width
        // of its outline here, unlike in GetTjWidth.
        const CTjSectionBase* s = FindTjSection(number);
        return s != nullptr ? s->GetB() : 0;
    }
    case model::ComponentKind::WALL:
        return rt::Int(GetWallThickness(number));
    case model::ComponentKind::FOUNDATION_BEAM: {
        const CFBeamSection* s = FBeam(number);
        return s != nullptr ? s->bottomWidth : 0;
    }
    case model::ComponentKind::TIE_BEAM: {
        const CBeamSection* s = TieBeam(number);
        return s != nullptr ? s->b : 0;
    }
    case model::ComponentKind::SLAB_BAND:
        return 500; // slab bands have no section record
    case model::ComponentKind::RING_BEAM: {
        const CBeamSection* s = RingBeam(number);
        return s != nullptr ? s->b : 0;
    }
    case model::ComponentKind::FULL_WALL:
        return rt::Int(GetFullWallThickness(number));
    default:
        return 0;
    }
}

int CHzSectionTable::GetSectionHeight(int kind, int number) const {
    switch (model::ToComponentKind(kind)) {
    case model::ComponentKind::STRIP_FOOTING: {
        // Parametric sections only: a polygonal number has no height here.
        const CTjSection* s = model::IsPolySectionNumber(number) ? nullptr : FindParametric(number);
        return s != nullptr ? s->GetH() : 0;
    }
    case model::ComponentKind::FOUNDATION_BEAM: {
        const CFBeamSection* s = FBeam(number);
        return s != nullptr ? s->h : 0;
    }
    case model::ComponentKind::TIE_BEAM: {
        const CBeamSection* s = TieBeam(number);
        return s != nullptr ? s->h : 0;
    }
    case model::ComponentKind::SLAB_BAND:
        return 500;
    case model::ComponentKind::RING_BEAM: {
        const CBeamSection* s = RingBeam(number);
        return s != nullptr ? s->h : 0;
    }
    // Walls and full walls have only a thickness, so they answer 0 here together with unknown
    // kinds.
    default:
        return 0;
    }
}

// An absent section gives 0.0, which a caller cannot tell from a real top at level 0.0.
float CHzSectionTable::GetTopElevation(int kind, int number) const {
    switch (model::ToComponentKind(kind)) {
    case model::ComponentKind::STRIP_FOOTING: {
        const CTjSectionBase* s = FindTjSection(number);
        if (s == nullptr)
            return 0.0F;
        // The total height includes the steps above the base course, which GetH alone would miss.
        // A bottom at -1.5 m with a total of 600 mm gives a top at -0.9 m.
        float height = s->GetTotalHeight() * 0.001F;
        return s->GetBottomElevation() + height;
    }
    case model::ComponentKind::FOUNDATION_BEAM: {
        const CFBeamSection* s = FBeam(number);
        return s != nullptr ? static_cast<float>(s->h) * 0.001F + s->bottomElevation : 0.0F;
    }
    case model::ComponentKind::TIE_BEAM: {
        const CBeamSection* s = TieBeam(number);
        // The stored elevation is already the top, so no height is added.
        return s != nullptr ? s->elevation : 0.0F;
    }
    case model::ComponentKind::RING_BEAM: {
        const CBeamSection* s = RingBeam(number);
        // The stored elevation is the bottom: 3.0 m with a height of 240 mm gives 3.24 m.
        return s != nullptr ? static_cast<float>(s->h) * 0.001F + s->elevation : 0.0F;
    }
    default:
        return 0.0F;
    }
}

int CHzSectionTable::GetTjWidth(int kind, int number) const {
    if (kind != model::KindNumber(model::ComponentKind::STRIP_FOOTING))
        return 0;
    // Only parametric sections count here; a polygonal number gives 0.
    const CTjSection* s = model::IsPolySectionNumber(number) ? nullptr : FindParametric(number);
    return s != nullptr ? s->GetB() : 0;
}

// Leaves the polygonal sections alone, as they have their own store. Pointers to parametric
// sections end with the clear.
void CHzSectionTable::Reset() {
    tjSections_.clear();
    walls_.fill(0.0F);
    fullWalls_.fill(0.0F);
    for (CFBeamSection& s : fbeams_)
        s.Clear();
    for (CBeamSection& s : tieBeams_)
        s.Clear();
    for (CBeamSection& s : ringBeams_)
        s.Clear();
    // Dropping the references keeps the table from pointing at the arrays of the previous model;
    // SetModelArrays has to supply them again.
    arrays_ = {};
}
