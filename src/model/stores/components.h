// The component store: the plan line components of the seven kinds (strip footings, walls,
// foundation beams, tie beams, slab bands, ring beams, full walls) in one list ordered by kind,
// with the plan tables the component kinds read.
#pragma once

#include "model/stores/componentkind.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace model {

// A component: section (a negative -p makes it a partner of list record p), node i, node j,
// key (its axis line) and extra (offset of its centre line, mm).
struct HzRecord {
    std::int32_t section = 0;
    std::int32_t nodeI = 0;
    std::int32_t nodeJ = 0;
    std::int32_t key = 0;
    std::int32_t extra = 0;

    friend bool operator==(const HzRecord&, const HzRecord&) = default;
};

// The most records DeleteBySection removes in one call (sections and their partners).
inline constexpr int kMaxDeleteBySection = 2048;
// Column-section shapes: records 1 to 299 of twenty values.
inline constexpr int kMaxColumnShapes = 299;
inline constexpr int kColumnShapeValues = 20;

struct NodeStar;
struct Outline;

} // namespace model

class CHzComponent {
public:
    CHzComponent() = default;
    CHzComponent(const CHzComponent&) = delete;
    CHzComponent& operator=(const CHzComponent&) = delete;
    virtual ~CHzComponent() = default;

    // Adds, replaces (same key, node i, node j: same index) or, with section 0, deletes a
    // component; index is its index within the kind (0 when nothing was added or deleted),
    // count the kind's count afterwards. A kind outside 1 to 7 changes nothing (0, 0).
    void AddComponent(int kind, int nodeI, int nodeJ, int key, int extra, int section, int& index,
                      int& count);
    // The ordered add of a ring beam (by axis line, position on it and elevation); the index
    // within the ring beams, or 0 when an equal ring beam exists (nothing changes).
    int AddQBeam(const model::HzRecord& r);
    // Overwrites component index (from 1) of the kind; nothing for an index outside the kind.
    void SetRecord(int kind, int index, const model::HzRecord& r);
    // Component index (from 1) of the kind; zeros for an index or kind outside the store.
    model::HzRecord GetRecord(int kind, int index) const;
    int Count(int kind) const;
    int FindIndex(int kind, int nodeI, int nodeJ, int key) const;
    // The index (from 1) of the first component of the kind at the record's place (key and
    // nodes) when more than one stands there, else 0.
    int FirstOfShared(int kind, const model::HzRecord& r) const;
    // Deletes the kind's components of the section with their partners; the number deleted.
    // More than 2048 records in one call are refused with a message.
    int DeleteBySection(int kind, int section);
    int DeleteKind(int kind);
    int DeleteQBeams(int nodeI, int nodeJ, int key);
    int RemoveDuplicateQBeams();
    int CountQBeams(int nodeI, int nodeJ, int key) const;
    void SortKind(int kind);
    void SetPairA(int key, int first, int second) { pairA_[key] = {first, second}; }
    void SetPairB(int key, int first, int second) { pairB_[key] = {first, second}; }
    std::pair<int, int> GetPairA(int key) const;
    std::pair<int, int> GetPairB(int key) const;
    void RemoveAll();
    // Total number of records of every kind.
    int Size() const { return static_cast<int>(records_.size()); }

    // ---- Behaviour of a component kind (kinds.h); the store object answers the defaults.
    // The star of the object's kind at the node (the store: an empty star).
    virtual void FindChain(model::NodeStar& star, int node) const;
    // The 13 (x, y) pairs of the outline record, x and y alternating (26 values).
    virtual void GetOutline(float* pairs) { (void)pairs; }
    virtual void GetLabelAngle(int side, int position, float& x, float& y, float& angle) {
        (void)side, (void)position, (void)x, (void)y, (void)angle;
    }
    virtual void Draw() {}
    virtual double Measure(int type) { return (void)type, 0.0; }
    virtual double GetExtraValue(int a, int b) { return (void)a, (void)b, 0.0; }

    // ---- Operations through a temporary object of the component's kind (kinds.cpp). The
    // kind must be 1 to 7 and the index within the kind's count; others do nothing.
    void DrawComponent(int kind, int index);
    // The outline for the numeric routines (a foundation beam's bottom outline); false when
    // none was computed.
    bool GetComponentOutline(int kind, int index, model::Outline& out);
    // The outline without free-end extension, on the object the drawing builds.
    bool GetOutlineSegments(int kind, int index, model::Outline& out);
    // A foundation beam's web outline when its web and bottom widths differ, else its bottom
    // outline.
    bool GetFBeamOutline(int index, model::Outline& out);
    void GetFBeamAnchor(int index, int side, int position, float& x, float& y, float& angle);
    void GetFBeamGroupAnchor(int first, int last, int side, int position, float& x, float& y,
                             float& angle);
    double MeasureComponent(int kind, int index, int type);

    // ---- Class-wide plan tables, set at start-up and read by the component kinds.
    // The plan lists and node coordinates (CJAN's int16 and int32 lists, x y pairs).
    static void SetNodeTables(const std::int16_t* shortList, const std::int32_t* longList,
                              const float* nodeXY);
    static void SetDisplayState(int state) { displayState_ = state; }
    static int DisplayState() { return displayState_; }
    static const std::int16_t* ShortList() { return shortList_; }
    static const std::int32_t* LongList() { return longList_; }
    static const float* NodeXY() { return nodeXY_; }
    // Per-node column of kinds 2 to 7, per-node isolated footing of strip footings, and the two
    // slices of the bottom-elevation table (element k at [k - 1]).
    static void SetColumnArray(const std::int32_t* a) { columnArray_ = a; }
    static void SetFootingArray(const std::int32_t* a) { footingArray_ = a; }
    static void SetElevationSlice1(const float* a) { elevationSlice1_ = a; }
    static void SetElevationSlice2(const float* a) { elevationSlice2_ = a; }
    static const std::int32_t* ColumnArray() { return columnArray_; }
    static const std::int32_t* FootingArray() { return footingArray_; }
    static const float* ElevationSlice1() { return elevationSlice1_; }
    static const float* ElevationSlice2() { return elevationSlice2_; }
    // Column-section shape k (1 to 299): shape code, point or segment count, b, h, ...
    using ColumnShape = std::array<float, model::kColumnShapeValues>;
    static ColumnShape* ColumnShapeAt(int k);

private:
    // 0-based list position of the kind's first record, and one past its last.
    int Start(int kind) const;
    int End(int kind) const { return Start(kind) + Count(kind); }
    int OrderValue(const model::HzRecord& r) const;
    void InsertAt(int kind, int pos, const model::HzRecord& r);
    void RemoveAt(int kind, int pos);
    // Partner references after an insertion at pos (0-based) or a removal with threshold b.
    void RenumberAfterInsert(int kind, int pos);
    void RenumberAfterRemove(int kind, int threshold);
    // 0-based list position of the kind's first record at (node i, node j, key), -1 when none.
    int FirstAt(int kind, int nodeI, int nodeJ, int key) const;

    // A record's place: its kind, key and nodes. How many records each place holds is kept
    // with every change of the list, so that a place that holds none (every add while a model
    // is read) is told without a scan of its kind.
    struct Place {
        int kind = 0, key = 0, nodeI = 0, nodeJ = 0;
        friend bool operator==(const Place&, const Place&) = default;
    };
    struct PlaceHash {
        std::size_t operator()(const Place& p) const;
    };
    void CountPlace(int kind, const model::HzRecord& r, int delta);

    std::array<int, model::kComponentKinds + 1> counts_{}; // by kind; [0] unused
    std::vector<model::HzRecord> records_;
    std::unordered_map<Place, int, PlaceHash> places_;
    std::unordered_map<int, std::pair<int, int>> pairA_;
    std::unordered_map<int, std::pair<int, int>> pairB_;

    static inline int displayState_ = 2;
    static inline const std::int16_t* shortList_ = nullptr;
    static inline const std::int32_t* longList_ = nullptr;
    static inline const float* nodeXY_ = nullptr;
    static inline const std::int32_t* columnArray_ = nullptr;
    static inline const std::int32_t* footingArray_ = nullptr;
    static inline const float* elevationSlice1_ = nullptr;
    static inline const float* elevationSlice2_ = nullptr;
    static std::array<ColumnShape, model::kMaxColumnShapes + 1> columnShapes_;
};

extern CHzComponent g_ComponentSet;
