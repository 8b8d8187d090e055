// Strip-footing sections: parametric sections with their parameter array and step lists,
// polygonal sections and their store.
#include "model/stores/stripfootingsection.h"

#include "host/prompt.h"
#include "model/stores/sectiontable.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cstring>

// Turns strip-footing sections into outlines and sizes, in a parametric and a polygonal form. A
// parametric section packs its values into a parameter array, from which the outline routines draw
// and the step lists are measured. A polygonal section stores coded parts back to back in shared
// coordinate arrays and takes its sizes from the extremes of all points. The free functions at the
// end exchange polygonal sections with callers by number through the one store declared here.
// Their setter checks the whole input before it changes a section, so refused data leaves the old
// one intact.
CTjPolySectionMap g_TjPolySectionMap;

namespace {

// The kind as the outline operations read it from WA(4).
int WaKind(const float* wa) {
    // The array holds floats, so the kind is rounded back to an integer. It reflects the last
    // UpdateWA, not a later change of v_.
    return rt::Nint(wa[3]);
}

} // namespace

// ==== Parametric sections =====================================================================

void CTjSection::GetBrickOutline(int mode, float* x, float* y, int& n) {
    TJBRICKSECTION(mode, wa_.data(), x, y, n);
}

void CTjSection::GetRubbleOutline(float* x, float* y, int& n) {
    // The count is cleared first, so a kind without a rubble part yields an empty outline.
    n = 0;
    int kind = WaKind(wa_.data());
    if (kind == 5 || kind == 7)
        TJRUBBLESECTION(wa_.data(), x, y, n);
}

void CTjSection::GetRcOutline(int mode, float* x, float* y, int& n) {
    n = 0;
    int kind = WaKind(wa_.data());
    // Kind 7 passes both this test and the rubble one, so it has two outlines.
    if (kind == 3 || kind == 4 || kind == 7 || kind == 8)
        TJRCSECTION(mode, wa_.data(), x, y, n);
}

float CTjSection::GetTotalHeight() const {
    // Kind 4 must leave before the sum: UpdateSteps does not rebuild the lists for it, and they
    // may still hold the steps of an earlier kind.
    if (v_.kind == 4)
        return static_cast<float>(std::max(v_.h, v_.h1));
    // For kinds 5 and 6 the rises alone make up the height. The other kinds start from h and add
    // the rises: h = 250 with rises of 120 and 60 gives 430.
    float total = v_.kind == 5 || v_.kind == 6 ? 0.0F : static_cast<float>(v_.h);
    for (float rise : risingHeights_)
        total += rise;
    return total;
}

void CTjSection::SetH(int value) {
    // Each of these setters must end in Recompute, because outlines are drawn from the derived
    // array and not from v_.
    v_.h = value;
    Recompute();
}

void CTjSection::SetHENDL(int value) {
    v_.hendl = value;
    Recompute();
}

void CTjSection::SetHENDR(int value) {
    v_.hendr = value;
    Recompute();
}

void CTjSection::SetEC(int value) {
    v_.ec = value;
    Recompute();
}

void CTjSection::SetBWALL(int value) {
    v_.bwall = value;
    Recompute();
}

void CTjSection::SetExtra(int value) {
    extra_ = value;
    // Index 14 is element 15 in the 1-based numbering of UpdateWA, the one element that carries
    // this value. The step lists are not rebuilt here.
    wa_[14] = static_cast<float>(value);
}

// The extra value is kept, unlike in SetFromModel. For a kind other than 8 the last argument is
// ignored and the earlier value stays.
void CTjSection::SetAll(const model::TjSectionValues& values, float kind8Value) {
    v_ = values;
    if (values.kind == 8)
        kind8Value_ = kind8Value;
    Recompute();
}

void CTjSection::SetFromModel(const model::TjSectionValues& values) {
    v_ = values;
    extra_ = 1;
    Recompute();
}

// The inputs are copied and the derived data is rebuilt from them, so the copy shares nothing with
// its source.
void CTjSection::CopyFrom(const CTjSection& other) {
    v_ = other.v_;
    kind8Value_ = other.kind8Value_;
    extra_ = other.extra_;
    Recompute();
}

bool CTjSection::IsEqual(const CTjSection& other) const {
    const model::TjSectionValues& a = v_;
    const model::TjSectionValues& b = other.v_;
    return a.bwall == b.bwall && a.kind == b.kind && a.b == b.b && a.h == b.h && a.h1 == b.h1 &&
           a.b1 == b.b1 && a.bottomElevation == b.bottomElevation && a.ec == b.ec && a.zj == b.zj &&
           a.gj == b.gj && a.wlzj == b.wlzj && a.wlgj == b.wlgj && a.hendl == b.hendl &&
           a.hendr == b.hendr && extra_ == other.extra_;
}

// Elements 1 to 5 and 12 to 15 mean the same for every kind, but 6 to 11 depend on it: element 6
// is b1 for kind 1 and zj for kind 3. Elements a kind does not set keep their earlier values, so a
// reader must go by the kind in element 4. The order here has to match what the outline routines
// expect.
void CTjSection::UpdateWA() {
    auto f = [](std::int32_t v) { return static_cast<float>(v); };
    auto wa = [this](int k) -> float& { return wa_[static_cast<std::size_t>(k - 1)]; };
    wa(1) = f(v_.bwall);
    wa(2) = f(v_.b);
    wa(3) = v_.bottomElevation;
    wa(4) = f(v_.kind);
    // A brick footing of 200 or more is drawn with a 150 base course.
    wa(5) = v_.kind == 6 && v_.h >= 200 ? 150.0F : f(v_.h);
    switch (v_.kind) {
    case 1:
    case 2:
        wa(6) = f(v_.b1);
        // A stored zj of 1500 goes out as 1.5.
        wa(7) = f(v_.zj) * 0.001F; // height-to-projection ratio, kept in thousandths
        break;
    case 3:
        wa(6) = f(v_.zj);
        wa(7) = f(v_.gj);
        wa(8) = f(v_.b1);
        break;
    case 4:
    case 7:
        wa(6) = f(v_.zj);
        wa(7) = f(v_.gj);
        wa(8) = f(v_.h1);
        wa(9) = f(v_.wlzj);
        wa(10) = f(v_.wlgj);
        wa(11) = f(v_.b1);
        break;
    case 5:
        wa(6) = f(v_.b1);
        wa(7) = f(v_.h1);
        wa(8) = f(v_.zj);
        break;
    case 6:
        wa(6) = f(v_.b1);
        wa(7) = f(v_.zj);
        break;
    default:
        break;
    }
    wa(12) = f(v_.ec);
    wa(13) = f(v_.hendl);
    wa(14) = f(v_.hendr);
    wa(15) = f(extra_);
}

// Reads the outline through the parameter array, so UpdateWA has to run first. The steps are
// measured from the drawn outline and so follow any change in how it is drawn.
void CTjSection::UpdateSteps() {
    std::vector<float> x(model::kMaxTjOutlinePoints);
    std::vector<float> y(model::kMaxTjOutlinePoints);
    int n = 0;
    switch (v_.kind) {
    case 1:
    case 2:
    case 3:
    case 6:
        GetBrickOutline(1, x.data(), y.data(), n);
        break;
    case 5:
    case 7:
        GetRubbleOutline(x.data(), y.data(), n);
        break;
    default:
        return; // the lists keep what they hold
    }
    risingHeights_.clear();
    risingWidths_.clear();
    fallingHeights_.clear();
    fallingWidths_.clear();
    // The count comes from the outline routine; the clamp keeps the index arithmetic below inside
    // the two vectors.
    n = std::clamp(n, 0, model::kMaxTjOutlinePoints);
    // 1-based points of the outline.
    auto X = [&x](int k) { return x[static_cast<std::size_t>(k - 1)]; };
    auto Y = [&y](int k) { return y[static_cast<std::size_t>(k - 1)]; };
    // t: the first point of the highest run, the run that the first drop of more than 0.5 ends.
    int t = 2;
    // For heights 0, 120, 120, 240, 240, 120 this stops at point 5, and the loop below walks back
    // to point 4, where the rise from 120 begins. Without any drop it runs to n.
    while (t < n && !(Y(t) - 0.5F > Y(t + 1)))
        ++t;
    while (t >= 2 && t <= n && !(Y(t) - 0.5F > Y(t - 1)))
        --t;
    // With t = 4 and n = 10 this measures the segments between points 1 and 6, and the falling
    // loop those between 7 and 10; the segment from 6 to 7 enters neither list. An outline with
    // fewer than two points leaves all four lists empty.
    for (int m = 1; m <= t + 1 && m + 1 <= n; ++m) {
        float dy = Y(m + 1) - Y(m);
        float dx = X(m + 1) - X(m);
        // A vertical segment adds only a height and a horizontal one only a width, so equal
        // positions in the two lists need not belong to the same segment.
        if (dy != 0.0F)
            risingHeights_.push_back(dy);
        if (dx != 0.0F)
            risingWidths_.push_back(dx);
    }
    for (int m = t + 3; m <= n - 1; ++m) {
        // The difference is taken the other way round, so a descent is stored as a positive
        // height.
        float dy = Y(m) - Y(m + 1);
        float dx = X(m + 1) - X(m);
        if (dy != 0.0F)
            fallingHeights_.push_back(dy);
        if (dx != 0.0F)
            fallingWidths_.push_back(dx);
    }
}

// ==== Polygonal sections ======================================================================

void CTjPolySection::GetBrickOutline(int /*mode*/, float* x, float* y, int& n) {
    // The part code selects the outline: 4 for brick, 3 for rubble, 2 or 1 for reinforced
    // concrete. The mode has no effect on a stored polygon.
    n = FindPartByCode(4, x, y);
}

void CTjPolySection::GetRubbleOutline(float* x, float* y, int& n) {
    n = FindPartByCode(3, x, y);
}

void CTjPolySection::GetRcOutline(int /*mode*/, float* x, float* y, int& n) {
    n = FindPartByCode(2, x, y);
    // Code 1 is used only when there is no part of code 2 or when that part has no points.
    if (n == 0)
        n = FindPartByCode(1, x, y);
}

namespace {

template <class Pick> float Extreme(const float* v, int n, Pick pick) {
    // Clear leaves old coordinates in the arrays, so without this test an empty section would
    // report a leftover value.
    if (n <= 0)
        return 0.0F;
    return *pick(v, v + n);
}

float MaxOf(const float* v, int n) {
    return Extreme(v, n, [](const float* a, const float* b) { return std::max_element(a, b); });
}

float MinOf(const float* v, int n) {
    return Extreme(v, n, [](const float* a, const float* b) { return std::min_element(a, b); });
}

} // namespace

float CTjPolySection::GetBottomElevation() const {
    // Coordinates are in mm and the elevation in m: a lowest point at -1500 gives -1.5.
    return MinOf(y_.data(), GetPointCount()) * 0.001F;
}

int CTjPolySection::GetB() const {
    int n = GetPointCount();
    // The width spans all parts together: points from x = -600 to x = 600 give 1200, whichever
    // parts they belong to.
    return rt::Int(MaxOf(x_.data(), n) - MinOf(x_.data(), n));
}

float CTjPolySection::GetTotalHeight() const {
    int n = GetPointCount();
    return MaxOf(y_.data(), n) - MinOf(y_.data(), n);
}

// Appends the part behind the points already stored. A part that does not fit is refused before
// anything is written.
bool CTjPolySection::AddPart(int code, int n, const float* xs, const float* ys) {
    int start = GetPointCount();
    // Comparing n with the remaining room avoids a sum that could overflow for a huge n.
    if (partCount_ >= model::kMaxPolyParts || n < 0 || n > model::kMaxPolyPoints - start)
        return false;
    auto k = static_cast<std::size_t>(partCount_);
    codes_[k] = code;
    counts_[k] = n;
    std::copy(xs, xs + n, x_.begin() + start);
    std::copy(ys, ys + n, y_.begin() + start);
    ++partCount_;
    return true;
}

int CTjPolySection::GetPointCount() const {
    int total = 0;
    for (int k = 0; k < partCount_; ++k)
        total += counts_[static_cast<std::size_t>(k)];
    return total;
}

// A part's offset is not stored but summed from the counts before it: with counts 4, 6 and 5, part
// 2 starts at point 10. The caller's arrays must have room for the whole part; an index out of
// range writes nothing.
int CTjPolySection::GetPart(int k, float* x, float* y) const {
    if (k < 0 || k >= partCount_)
        return 0;
    int start = 0;
    for (int i = 0; i < k; ++i)
        start += counts_[static_cast<std::size_t>(i)];
    int n = counts_[static_cast<std::size_t>(k)];
    std::copy(x_.begin() + start, x_.begin() + start + n, x);
    std::copy(y_.begin() + start, y_.begin() + start + n, y);
    return n;
}

int CTjPolySection::GetPartCode(int k) const {
    return k >= 0 && k < partCount_ ? codes_[static_cast<std::size_t>(k)] : -1;
}

// The first part with the code wins; further parts with the same code are reached only by index.
int CTjPolySection::FindPartByCode(int code, float* x, float* y) const {
    for (int k = 0; k < partCount_; ++k)
        if (codes_[static_cast<std::size_t>(k)] == code)
            return GetPart(k, x, y);
    return 0;
}

void CTjPolySection::SetName(const char* name, int nameLen) {
    // Zeroing the whole buffer and copying at most kPolyNameSize - 1 characters keeps the name
    // terminated, and nothing of a longer earlier name remains.
    name_.fill('\0');
    int limit = std::min(nameLen, model::kPolyNameSize - 1);
    for (int i = 0; i < limit && name[i] != '\0'; ++i)
        name_[static_cast<std::size_t>(i)] = name[i];
}

// Setting the part count to zero is what hides the old coordinates. The name stays until SetName
// replaces it.
void CTjPolySection::Clear() {
    partCount_ = 0;
    codes_.fill(-1);
    counts_.fill(0);
}

// ==== The store of polygonal sections =========================================================

CTjPolySection* CTjPolySectionMap::Find(int number) const {
    auto it = sections_.find(number);
    return it == sections_.end() ? nullptr : it->second.get();
}

// Creates an empty section for a new number and does not check the capacity; SETTJPOLYSECT does
// that before calling.
CTjPolySection& CTjPolySectionMap::Obtain(int number) {
    std::unique_ptr<CTjPolySection>& slot = sections_[number];
    if (!slot)
        slot = std::make_unique<CTjPolySection>();
    return *slot;
}

void CTjPolySectionMap::RemoveAll() {
    sections_.clear();
    // Automatic numbering starts over, as no number is in use any more.
    counter_ = model::kPolyAutoNumberStart;
}

std::vector<int> CTjPolySectionMap::Numbers() const {
    std::vector<int> numbers;
    numbers.reserve(sections_.size());
    for (const auto& [number, section] : sections_)
        numbers.push_back(number);
    return numbers;
}

// Returns 0 when the section exists and 1 when it does not, in which case the caller's buffer is
// left as it was.
int GETTJPOLYNAME(const int& number, char* name, int nameLen) {
    const CTjPolySection* section = g_TjPolySectionMap.Find(number);
    if (section == nullptr)
        return 1;
    const char* source = section->GetName();
    // The count includes the terminator, so a buffer shorter than that gets a cut name without
    // one: five characters need a nameLen of at least 6.
    int n = std::min(static_cast<int>(std::strlen(source)) + 1, nameLen);
    if (n > 0)
        std::memcpy(name, source, static_cast<std::size_t>(n));
    return 0;
}

// The caller's array must hold as many numbers as the store has sections; the count is not known
// to it beforehand.
void GETTJPOLYIDS(int& count, int* numbers) {
    std::vector<int> all = g_TjPolySectionMap.Numbers();
    count = static_cast<int>(all.size());
    std::copy(all.begin(), all.end(), numbers);
}

void SETTJPOLYSECT(int& number, const int& partCount, const int* codes, const int* counts,
                   const float* x, const float* y, const char* name, int nameLen) {
    bool known = g_TjPolySectionMap.Find(number) != nullptr;
    // FindTjSection would look for such a number among the parametric sections, so it is refused.
    // Zero or less passes, as it asks for an automatic number.
    if (!known && number > 0 && !model::IsPolySectionNumber(number)) {
        host::ShowPrompt(
            rt::StrCat("多边形条基截面号", number, "小于", model::kFirstPolySection, "，未读入"));
        return;
    }
    int total = 0;
    bool fits = partCount >= 0 && partCount <= model::kMaxPolyParts;
    for (int k = 0; fits && k < partCount; ++k) {
        // Checking against the remaining room keeps the running total within kMaxPolyPoints and
        // free of overflow.
        fits = counts[k] >= 0 && counts[k] <= model::kMaxPolyPoints - total;
        if (fits)
            total += counts[k];
    }
    if (!fits) {
        host::ShowPrompt(rt::StrCat("多边形条基截面", number, "超过", model::kMaxPolyParts, "块或",
                                    model::kMaxPolyPoints, "点，未读入"));
        return;
    }
    // Only a new number needs a free place, so an existing section can still be replaced when the
    // store is full.
    if (!known && g_TjPolySectionMap.Count() >= model::kMaxPolySections) {
        host::ShowPrompt(rt::StrCat("多边形条基截面超过", model::kMaxPolySections, "个，未读入"));
        return;
    }
    if (!known) {
        if (number <= 0) {
            // A result of 0 means that no number is left. Otherwise the choice goes back to the
            // caller through the reference parameter.
            const int next = g_TjPolySectionMap.NextAutoNumber();
            if (next == 0) {
                host::ShowPrompt(rt::StrCat("多边形条基截面号已用到", INT_MAX, "，未读入"));
                return;
            }
            number = next;
        }
        // Numbers chosen by the caller are passed on as well, so the counter takes them into
        // account.
        g_TjPolySectionMap.RaiseCounter(number);
    }
    CTjPolySection& section = g_TjPolySectionMap.Obtain(number);
    // AddPart appends, so the old parts must go first.
    section.Clear();
    int start = 0;
    for (int k = 0; k < partCount; ++k) {
        // The caller's points lie back to back, so start moves on by each count. The result needs
        // no test, since the checks above apply the same limits.
        section.AddPart(codes[k], counts[k], x + start, y + start);
        start += counts[k];
    }
    section.SetName(name, nameLen);
}

void GETTJPOLYSECT(const int& number, int& partCount, int* codes, int* counts, float* x, float* y) {
    const CTjPolySection* section = g_TjPolySectionMap.Find(number);
    // Set before the lookup, so an unknown number reads as a section without parts.
    partCount = 0;
    if (section == nullptr)
        return;
    partCount = section->GetPartCount();
    int start = 0;
    for (int k = 0; k < partCount; ++k) {
        codes[k] = section->GetPartCode(k);
        // The parts come out packed as SETTJPOLYSECT takes them. The caller provides room for up
        // to kMaxPolyParts codes and counts and kMaxPolyPoints coordinates.
        counts[k] = section->GetPart(k, x + start, y + start);
        start += counts[k];
    }
}

void DELTJPOLYSECT(const int& number) {
    g_TjPolySectionMap.Remove(number);
}
