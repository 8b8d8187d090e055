// Strip-footing sections: the parametric section (material kind and dimensions, its parameter
// array and step lists) and the polygonal section (outline parts), behind one interface, with the
// store of the polygonal sections and its entries.
#pragma once

#include "model/geometry/stripoutline.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace model {

// Strip-footing section numbers from 1000 on are polygonal sections: every lookup, store and
// name routine decides by this one test.
inline constexpr int kFirstPolySection = 1000;
inline bool IsPolySectionNumber(int number) {
    return number >= kFirstPolySection;
}
// Polygonal sections read without a number are numbered upwards from here (the first is 10001).
inline constexpr int kPolyAutoNumberStart = 10000;
inline constexpr int kMaxPolyParts = 10;
inline constexpr int kMaxPolyPoints = 1000;
inline constexpr int kPolyNameSize = 16; // with the ending zero byte
// The model holds at most this many polygonal sections (the room of the callers' id lists).
inline constexpr int kMaxPolySections = 1000;

// The values of a parametric section as the model file gives them, in that order.
struct TjSectionValues {
    std::int32_t bwall = 0;
    std::int32_t kind = 0;
    std::int32_t b = 0;
    std::int32_t h = 0;
    std::int32_t h1 = 0;          // or WLH
    std::int32_t b1 = 0;          // or WLB
    float bottomElevation = 0.0F; // m
    std::int32_t ec = 0;
    std::int32_t zj = 0; // or BTOP4
    std::int32_t gj = 0;
    std::int32_t wlzj = 0; // or HALL
    std::int32_t wlgj = 0; // or BTOP6
    std::int32_t hendl = 0;
    std::int32_t hendr = 0;
};

} // namespace model

// The interface of both section classes; the defaults are those of a section without values.
// Outline operations write at most model::kMaxTjOutlinePoints points into X and Y.
class CTjSectionBase {
public:
    CTjSectionBase() = default;
    CTjSectionBase(const CTjSectionBase&) = delete;
    CTjSectionBase& operator=(const CTjSectionBase&) = delete;
    virtual ~CTjSectionBase() = default;

    virtual void GetBrickOutline(int /*mode*/, float* /*x*/, float* /*y*/, int& n) { n = 0; }
    virtual void GetRubbleOutline(float* /*x*/, float* /*y*/, int& n) { n = 0; }
    virtual void GetRcOutline(int /*mode*/, float* /*x*/, float* /*y*/, int& n) { n = 0; }
    virtual int GetH() const { return 0; }
    virtual float GetBottomElevation() const { return 0.0F; }
    virtual int GetKind() const { return -1; }
    virtual int GetB() const { return 0; }
    virtual int GetEC() const { return 0; }
    virtual int GetH1() const { return 0; }
    virtual int GetB1() const { return 0; }
    virtual int GetZJ() const { return 0; }
    virtual int GetGJ() const { return 0; }
    virtual float GetTotalHeight() const { return 0.0F; }
    virtual int GetWLZJ() const { return 0; }
    virtual int GetWLGJ() const { return 0; }
    virtual int GetHENDL() const { return 0; }
    virtual int GetHENDR() const { return 0; }
    virtual int GetBWALL() const { return 0; }
    virtual int GetExtra() const { return 0; }
    // The 15 (and one spare) parameters of a parametric section; none for other sections.
    virtual const float* GetWA() const { return nullptr; }
    virtual float GetKind8Value() const { return 0.0F; }
    virtual void SetH(int /*value*/) {}
    virtual void SetHENDL(int /*value*/) {}
    virtual void SetHENDR(int /*value*/) {}
    virtual void SetEC(int /*value*/) {}
    virtual void SetBWALL(int /*value*/) {}
    virtual void SetExtra(int /*value*/) {}
};

// A parametric section: its fields, the parameter array WA for the outline routines and the
// step lists derived from its outline.
class CTjSection final : public CTjSectionBase {
public:
    CTjSection() = default;

    void GetBrickOutline(int mode, float* x, float* y, int& n) override;
    void GetRubbleOutline(float* x, float* y, int& n) override;
    void GetRcOutline(int mode, float* x, float* y, int& n) override;
    int GetH() const override { return v_.h; }
    float GetBottomElevation() const override { return v_.bottomElevation; }
    int GetKind() const override { return v_.kind; }
    int GetB() const override { return v_.b; }
    int GetEC() const override { return v_.ec; }
    int GetH1() const override { return v_.h1; }
    int GetB1() const override { return v_.b1; }
    int GetZJ() const override { return v_.zj; }
    int GetGJ() const override { return v_.gj; }
    float GetTotalHeight() const override;
    int GetWLZJ() const override { return v_.wlzj; }
    int GetWLGJ() const override { return v_.wlgj; }
    int GetHENDL() const override { return v_.hendl; }
    int GetHENDR() const override { return v_.hendr; }
    int GetBWALL() const override { return v_.bwall; }
    int GetExtra() const override { return extra_; }
    const float* GetWA() const override { return wa_.data(); }
    float GetKind8Value() const override { return kind8Value_; }
    void SetH(int value) override;
    void SetHENDL(int value) override;
    void SetHENDR(int value) override;
    void SetEC(int value) override;
    void SetBWALL(int value) override;
    // Changes EXTRA and WA(15) only; the step lists stay as they are.
    void SetExtra(int value) override;

    // Stores the values (the kind-8 value only for kind 8), then rebuilds WA and the steps.
    void SetAll(const model::TjSectionValues& values, float kind8Value);
    // Stores the values as the model reader gives them and resets EXTRA to 1.
    void SetFromModel(const model::TjSectionValues& values);
    void CopyFrom(const CTjSection& other);
    bool IsEqual(const CTjSection& other) const;
    const model::TjSectionValues& Values() const { return v_; }

    void UpdateWA();
    void UpdateSteps();

    // The step lists: heights and widths of the rising (left) and falling (right) part.
    const std::vector<float>& RisingHeights() const { return risingHeights_; }
    const std::vector<float>& RisingWidths() const { return risingWidths_; }
    const std::vector<float>& FallingHeights() const { return fallingHeights_; }
    const std::vector<float>& FallingWidths() const { return fallingWidths_; }

private:
    void Recompute() {
        UpdateWA();
        UpdateSteps();
    }

    model::TjSectionValues v_;
    std::int32_t extra_ = 1;
    float kind8Value_ = 0.0F;
    std::array<float, model::kTjParamCount> wa_{};
    // Sized from the outline: a foot of up to 255 steps a side keeps all of its steps.
    std::vector<float> risingHeights_;
    std::vector<float> risingWidths_;
    std::vector<float> fallingHeights_;
    std::vector<float> fallingWidths_;
};

// A polygonal section: up to 10 parts, each a code and a run of outline points (mm), and a name.
class CTjPolySection final : public CTjSectionBase {
public:
    CTjPolySection() { codes_.fill(-1); }

    void GetBrickOutline(int mode, float* x, float* y, int& n) override;
    void GetRubbleOutline(float* x, float* y, int& n) override;
    void GetRcOutline(int mode, float* x, float* y, int& n) override;
    float GetBottomElevation() const override;
    int GetB() const override;
    float GetTotalHeight() const override;

    // Appends a part; false (nothing changed) when the parts or points would overflow.
    bool AddPart(int code, int n, const float* xs, const float* ys);
    int GetPartCount() const { return partCount_; }
    int GetPointCount() const;
    // Point count of part k (from 0) with its points copied into X and Y; 0 for no such part.
    int GetPart(int k, float* x, float* y) const;
    int GetPartCode(int k) const;
    // GetPart of the first part with this code; 0 and nothing copied when none has it.
    int FindPartByCode(int code, float* x, float* y) const;
    void SetName(const char* name, int nameLen);
    const char* GetName() const { return name_.data(); }
    void Clear();

private:
    int partCount_ = 0;
    std::array<std::int32_t, model::kMaxPolyParts> codes_{};
    std::array<std::int32_t, model::kMaxPolyParts> counts_{};
    std::array<float, model::kMaxPolyPoints> x_{};
    std::array<float, model::kMaxPolyPoints> y_{};
    std::array<char, model::kPolyNameSize> name_{};
};

// The polygonal sections by number, with the counter of automatic numbers.
class CTjPolySectionMap {
public:
    CTjPolySectionMap() = default;
    CTjPolySectionMap(const CTjPolySectionMap&) = delete;
    CTjPolySectionMap& operator=(const CTjPolySectionMap&) = delete;

    CTjPolySection* Find(int number) const;
    // The section under this number, created when absent.
    CTjPolySection& Obtain(int number);
    // Raises the counter and answers it: the number of a section read without one; 0 once a
    // section numbered INT_MAX has taken the last number.
    int NextAutoNumber() { return counter_ < INT_MAX ? ++counter_ : 0; }
    void RaiseCounter(int number) { counter_ = std::max(counter_, number); }
    void Remove(int number) { sections_.erase(number); }
    void RemoveAll();
    int Count() const { return static_cast<int>(sections_.size()); }
    std::vector<int> Numbers() const;

private:
    std::map<int, std::unique_ptr<CTjPolySection>> sections_;
    int counter_ = model::kPolyAutoNumberStart;
};

extern CTjPolySectionMap g_TjPolySectionMap;

// ---- Entries of the polygonal sections for the numeric routines: every argument by
// reference, texts as field address and length, arrays from 1.

// 0 and the name with its zero byte copied into the field (at most nameLen bytes) when the store
// holds the number; otherwise the field is unchanged and 1 is answered.
int GETTJPOLYNAME(const int& number, char* name, int nameLen);
// The section count and the section numbers; numbers must hold 1000 numbers.
void GETTJPOLYIDS(int& count, int* numbers);
// Stores a section under number (from 1000); a number of 0 or less takes the next automatic
// number, written back. A number below 1000, more than 10 parts or more than 1000 points, or a
// new section beyond 1000 sections are refused with a message and nothing is stored.
void SETTJPOLYSECT(int& number, const int& partCount, const int* codes, const int* counts,
                   const float* x, const float* y, const char* name, int nameLen);
// Copies the section out (codes and counts hold 10 values, X and Y 1000); part count 0 when the
// store does not hold the number.
void GETTJPOLYSECT(const int& number, int& partCount, int* codes, int* counts, float* x, float* y);
void DELTJPOLYSECT(const int& number);
