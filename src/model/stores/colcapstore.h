// The column-cap store: cap types and the caps placed on columns, read by the routines that draw
// columns with their caps and compute cap elevations, with the entries that reach it.
#pragma once

#include <cstdint>
#include <vector>

namespace model {

// A cap type: plan sizes a, b (mm) of its outline; c and d are added to a cap's elevation in
// modes 3 and 2 and decide the outline in mode 3.
struct ColCapType {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t d = 0;

    friend bool operator==(const ColCapType&, const ColCapType&) = default;
};

// A cap: its id, its column (from 1, of CPROJECT), its type (position in the type list, from 0)
// and its elevation value.
struct ColCap {
    std::int32_t id = 0;
    std::int32_t column = 0;
    std::int32_t type = 0;
    float value = 0.0F;
};

// The geometry of a column that a cap outline starts from: centre (x, y), sizes (width, depth)
// and rotation in radians. Column 0 stands for "no column".
using ColumnBoxFn = void (*)(int column, float& x, float& y, float& width, float& depth,
                             float& rotation);

// The box of column c of CPROJECT's column list: its centre (the node moved by the column's
// offsets along its own axes), its type's b and h, and its rotation; zeros for a column outside
// the list. The model reader hands it to the store.
void ProjectColumnBox(int column, float& x, float& y, float& width, float& depth, float& rotation);

// Outline kinds of GETCOLCAPPOLY.
inline constexpr int kCapNoOutline = 0;
inline constexpr int kCapRound = 1; // x = (centre x, size), y = (centre y)
inline constexpr int kCapRect = 4;  // the rectangle's corner points, as the host gives them
// Room the callers' outline lists need.
inline constexpr int kCapOutlinePoints = 5;

} // namespace model

class CColCapStore {
public:
    CColCapStore() = default;
    CColCapStore(const CColCapStore&) = delete;
    CColCapStore& operator=(const CColCapStore&) = delete;

    int TypeCount() const { return static_cast<int>(types_.size()); }
    int CapCount() const { return static_cast<int>(caps_.size()); }
    // Type t and cap p (from 0); zeros when out of range.
    model::ColCapType Type(int t) const;
    model::ColCap Cap(int p) const;
    // Position of the first cap with this id, -1 when none.
    int FindCap(int id) const;

    void AddType(const model::ColCapType& type);
    // Appends the cap and answers its position.
    int AddCap(const model::ColCap& cap);
    // The cap with this id takes the type and value (its column stays); without one a cap is
    // appended. Answers the cap's position.
    int SetCapData(int id, int column, float value, int type);
    void DeleteCap(int id);

    // The position of a type equal in all four words, appending it when there is none.
    int FindOrAddType(const model::ColCapType& type, bool& appended);
    // Removes type t with its caps; the caps of later types follow their type down one place.
    void DeleteType(int t);
    // Sets type t, growing the list with zeroed types up to it.
    void SetType(int t, const model::ColCapType& type);

    // Mode 1: idx(1..n) = -1, then idx(column) = position for every cap, a later cap on the same
    // column winning; other modes: idx(n) = the position of the first cap on column n, or -1.
    void IndexByColumn(int mode, int n, int* idx) const;
    // Outline of cap p in mode 1-3 into x, y (room for kCapOutlinePoints); answers the kind.
    int Outline(int p, int mode, float* x, float* y) const;
    // Elevation of cap p: its value, plus word d in mode 2 or word c in mode 3.
    float Elevation(int p, int mode) const;

    // The caps' elevation table, one value per cap position; kept by address.
    void SetElevationTable(const float* table) { elevations_ = table; }
    // Every cap whose value exceeds 100000.0 takes its entry of the elevation table.
    void FillElevations();

    // Where the column geometry comes from; without it a cap has no outline.
    void SetColumnBox(model::ColumnBoxFn fn) { columnBox_ = fn; }

private:
    std::vector<model::ColCapType> types_;
    std::vector<model::ColCap> caps_;
    const float* elevations_ = nullptr;
    model::ColumnBoxFn columnBox_ = nullptr;
};

// The single store, empty when the module is loaded. It needs nothing to be built (no file, no
// host, no other static object), so its place among the module's static objects is free.
extern CColCapStore g_ColCapStore;

// ---- Entries of the numeric routines: every argument by reference. "base" is subtracted from
// the index (1 for 1-based indices); cap positions and type indices otherwise count from 0.
// Indices outside the lists give zeros (or -1, 0.0 and kind 0 where the entry says so).

void ADDCOLCAPTYPE(const int& a, const int& b, const int& c, const int& d);
// id receives the new cap's position.
void ADDCOLCAP(int& id, const int& column, const int& type, const float& value);
int SETCOLCAPDATA(const int& id, const int& column, const float& value, const int& type);
void DELCOLCAP(const int& id);
int GETCOLCAPNUM();
int GETCOLCAPTYPENUM();
void GETCOLCAPDATA(const int& i, int& id, int& column, int& type, float& value, const int& base);
void GETCOLCAPTYPE(const int& i, int& a, int& b, int& c, int& d, const int& base);
int GETCOLCAPTYPEWORD3(const int& t);
void GETCOLCAPTYPEWORD4(const int& t, int& value);
// -1 when no cap has the id.
void GETCOLCAPTYPEBYID(const int& id, int& type);
// idx has room for n entries, numbered from 1; caps on columns outside 1 to n are skipped.
void COLCAPINDEXBYCOL(const int& mode, const int& n, int* idx);
// x and y need room for model::kCapOutlinePoints values; kind 0 for position -1.
void GETCOLCAPPOLY(const int& position, const int& mode, int& kind, float* x, float* y);
void GETCOLCAPPOLYBYID(const int& id, const int& mode, int& kind, float* x, float* y);
void GETCOLCAPELV(const int& position, const int& mode, float& elevation);
void GETCOLCAPELVBYID(const int& id, const int& mode, float& elevation);
void TRANSCOLCAPELVB(const float* table);
void FILLCOLCAPELV();
