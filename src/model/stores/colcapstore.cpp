// The column-cap store and its entries.
#include "model/stores/colcapstore.h"

#include "host/cfg.h"
#include "host/constants.h"
#include "model/file/records.h"
#include "zqmain/records.h"

#include <algorithm>
#include <cmath>

// Keeps cap types and caps in two lists of one global store, which the entries at the end forward
// to. A cap names its type by position in the type list, so removing a type renumbers the types of
// the caps. Outlines combine the cap's type with the column box function, which has to be set
// first, and elevations add a word of the type to the cap's value. Lookups by id go through
// FindCap, whose -1 the position methods treat as out of range.
CColCapStore g_ColCapStore;

namespace {

template <class T> bool InRange(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size();
}

} // namespace

// Answers a copy, so changing it leaves the store as it was. A cap with a bad type index thus
// reads as having sizes 0 and 0, which Outline draws as round.
model::ColCapType CColCapStore::Type(int t) const {
    return InRange(types_, t) ? types_[static_cast<std::size_t>(t)] : model::ColCapType{};
}

model::ColCap CColCapStore::Cap(int p) const {
    return InRange(caps_, p) ? caps_[static_cast<std::size_t>(p)] : model::ColCap{};
}

// Ids are not checked for duplicates when a cap is added, so the earliest in the list wins.
int CColCapStore::FindCap(int id) const {
    auto it = std::find_if(caps_.begin(), caps_.end(),
                           [id](const model::ColCap& c) { return c.id == id; });
    return it == caps_.end() ? -1 : static_cast<int>(it - caps_.begin());
}

void CColCapStore::AddType(const model::ColCapType& type) {
    types_.push_back(type);
}

int CColCapStore::AddCap(const model::ColCap& cap) {
    caps_.push_back(cap);
    return CapCount() - 1;
}

int CColCapStore::SetCapData(int id, int column, float value, int type) {
    int p = FindCap(id);
    // The braces follow the field order of ColCap (id, column, type, value), not the parameter
    // order of this method.
    if (p < 0)
        return AddCap({id, column, type, value});
    model::ColCap& cap = caps_[static_cast<std::size_t>(p)];
    cap.type = type;
    cap.value = value;
    return p;
}

// Removes just the first cap with the id. Caps behind it move down one place, so positions held by
// callers, and the order of the elevation table, no longer match them.
void CColCapStore::DeleteCap(int id) {
    int p = FindCap(id);
    if (p >= 0)
        caps_.erase(caps_.begin() + p);
}

int CColCapStore::FindOrAddType(const model::ColCapType& type, bool& appended) {
    auto it = std::find(types_.begin(), types_.end(), type);
    appended = it == types_.end();
    if (!appended)
        return static_cast<int>(it - types_.begin());
    AddType(type);
    return TypeCount() - 1;
}

void CColCapStore::DeleteType(int t) {
    if (!InRange(types_, t))
        return;
    // The caps of type t go first, so the loop below meets only smaller or larger indices.
    // Deleting type 1 from caps of types 0, 1 and 2 leaves caps of types 0 and 1.
    std::erase_if(caps_, [t](const model::ColCap& c) { return c.type == t; });
    for (model::ColCap& c : caps_) {
        if (c.type > t)
            --c.type;
    }
    types_.erase(types_.begin() + t);
}

void CColCapStore::SetType(int t, const model::ColCapType& type) {
    if (t < 0)
        return;
    // Grows only, never shrinks: with two types, t = 4 adds positions 2 to 4, and the last of them
    // is then overwritten.
    if (t >= TypeCount())
        types_.resize(static_cast<std::size_t>(t) + 1);
    types_[static_cast<std::size_t>(t)] = type;
}

void CColCapStore::IndexByColumn(int mode, int n, int* idx) const {
    if (mode == 1) {
        // A negative n counts as 0, so the end of the fill never lies before its start.
        std::fill(idx, idx + std::max(n, 0), -1);
        for (int p = 0; p < CapCount(); ++p) {
            int column = caps_[static_cast<std::size_t>(p)].column;
            if (column >= 1 && column <= n)
                idx[column - 1] = p;
        }
        return;
    }
    // Only entry n is written; there is none for n below 1.
    if (n < 1)
        return;
    idx[n - 1] = -1;
    for (int p = 0; p < CapCount(); ++p) {
        if (caps_[static_cast<std::size_t>(p)].column == n) {
            idx[n - 1] = p;
            return;
        }
    }
}

void model::ProjectColumnBox(int column, float& x, float& y, float& width, float& depth,
                             float& rotation) {
    // Zeroed before the checks, so each early return leaves the zero box.
    x = y = width = depth = rotation = 0.0F;
    const int columns = std::min(CPROJECT.columnCount, model::kMaxColumns);
    if (column < 1 || column > columns)
        return;
    const std::int16_t* rec = CPROJECT.columns[column - 1];
    const int node = rec[0], type = rec[1];
    if (node < 1 || node > std::min(CXY_PM_FDT.nodeCount, zqmain::kMaxPlanNodes) || type < 1 ||
        type > model::kMaxColumnTypes)
        return;
    rotation = static_cast<float>(rec[4]) * host::kPi / 180.0F;
    const float c = std::cos(rotation), s = std::sin(rotation);
    const auto ex = static_cast<float>(rec[2]), ey = static_cast<float>(rec[3]);
    // The offsets are turned by the column's rotation before they move the node: offsets (100, 0)
    // at 90 degrees shift the centre by 100 in y and not in x.
    x = CXY_PM_FDT.xy[node - 1][0] + ex * c - ey * s;
    y = CXY_PM_FDT.xy[node - 1][1] + ex * s + ey * c;
    width = CPROJECT.columnTypeSizes[type - 1][0];
    depth = std::max(CPROJECT.columnTypeSizes[type - 1][1], 0.0F);
}

int CColCapStore::Outline(int p, int mode, float* x, float* y) const {
    if (!InRange(caps_, p) || columnBox_ == nullptr)
        return model::kCapNoOutline;
    const model::ColCap& cap = caps_[static_cast<std::size_t>(p)];
    const model::ColCapType type = Type(cap.type);
    float cx = 0.0F;
    float cy = 0.0F;
    float w = 0.0F;
    float h = 0.0F;
    float rotation = 0.0F;
    // Needed in every mode, since the centre and rotation come from the column even when the size
    // comes from the type.
    columnBox_(cap.column, cx, cy, w, h, rotation);
    // In modes 1 and 2, and in mode 3 when c equals d, the cap has its type's plan size;
    // otherwise (mode 3) it follows the column.
    if (mode == 1 || mode == 2 || (mode == 3 && type.c == type.d)) {
        w = static_cast<float>(type.a);
        h = static_cast<float>(type.b);
    }
    // The type's sizes decide the kind even in mode 3, where w and h may be the column's. One zero
    // size is enough for round: a = 800, b = 0 in mode 1 gives size 800.
    if (type.a != 0 && type.b != 0) {
        cfgArcPoints(cx, cy, w, h, rotation, model::kCapOutlinePoints, x, y);
        return model::kCapRect;
    }
    x[0] = cx;
    x[1] = std::max(w, h);
    y[0] = cy;
    return model::kCapRound;
}

float CColCapStore::Elevation(int p, int mode) const {
    if (!InRange(caps_, p))
        return 0.0F;
    const model::ColCap& cap = caps_[static_cast<std::size_t>(p)];
    const model::ColCapType type = Type(cap.type);
    // With value 3000, c = 200 and d = 500, mode 2 gives 3500, mode 3 gives 3200 and other modes
    // give 3000.
    if (mode == 2)
        return cap.value + static_cast<float>(type.d);
    if (mode == 3)
        return cap.value + static_cast<float>(type.c);
    return cap.value;
}

void CColCapStore::FillElevations() {
    if (elevations_ == nullptr)
        return;
    for (std::size_t p = 0; p < caps_.size(); ++p) {
        // A value above the limit marks an elevation still to be filled in. The table is read by
        // cap position, so it must follow the current order of the list and reach the last marked
        // cap.
        if (caps_[p].value > 100000.0F)
            caps_[p].value = elevations_[p];
    }
}

// ---- Entries

void ADDCOLCAPTYPE(const int& a, const int& b, const int& c, const int& d) {
    g_ColCapStore.AddType({a, b, c, d});
}

void ADDCOLCAP(int& id, const int& column, const int& type, const float& value) {
    // id is both input and output: the cap is stored under the incoming id, then the variable is
    // overwritten with the position.
    id = g_ColCapStore.AddCap({id, column, type, value});
}

int SETCOLCAPDATA(const int& id, const int& column, const float& value, const int& type) {
    return g_ColCapStore.SetCapData(id, column, value, type);
}

void DELCOLCAP(const int& id) {
    g_ColCapStore.DeleteCap(id);
}

int GETCOLCAPNUM() {
    return g_ColCapStore.CapCount();
}

int GETCOLCAPTYPENUM() {
    return g_ColCapStore.TypeCount();
}

void GETCOLCAPDATA(const int& i, int& id, int& column, int& type, float& value, const int& base) {
    const model::ColCap cap = g_ColCapStore.Cap(i - base);
    id = cap.id;
    column = cap.column;
    type = cap.type;
    value = cap.value;
}

void GETCOLCAPTYPE(const int& i, int& a, int& b, int& c, int& d, const int& base) {
    const model::ColCapType t = g_ColCapStore.Type(i - base);
    a = t.a;
    b = t.b;
    c = t.c;
    d = t.d;
}

int GETCOLCAPTYPEWORD3(const int& t) {
    return g_ColCapStore.Type(t).c;
}

void GETCOLCAPTYPEWORD4(const int& t, int& value) {
    value = g_ColCapStore.Type(t).d;
}

void GETCOLCAPTYPEBYID(const int& id, int& type) {
    int p = g_ColCapStore.FindCap(id);
    // -1 keeps a missing cap apart from a cap of type 0.
    type = p < 0 ? -1 : g_ColCapStore.Cap(p).type;
}

void COLCAPINDEXBYCOL(const int& mode, const int& n, int* idx) {
    g_ColCapStore.IndexByColumn(mode, n, idx);
}

void GETCOLCAPPOLY(const int& position, const int& mode, int& kind, float* x, float* y) {
    kind = g_ColCapStore.Outline(position, mode, x, y);
}

void GETCOLCAPPOLYBYID(const int& id, const int& mode, int& kind, float* x, float* y) {
    // An unknown id gives kind 0 and leaves x and y untouched.
    kind = g_ColCapStore.Outline(g_ColCapStore.FindCap(id), mode, x, y);
}

void GETCOLCAPELV(const int& position, const int& mode, float& elevation) {
    elevation = g_ColCapStore.Elevation(position, mode);
}

void GETCOLCAPELVBYID(const int& id, const int& mode, float& elevation) {
    elevation = g_ColCapStore.Elevation(g_ColCapStore.FindCap(id), mode);
}

void TRANSCOLCAPELVB(const float* table) {
    // Only the address is kept, so the table must stay alive until the last FILLCOLCAPELV that
    // uses it.
    g_ColCapStore.SetElevationTable(table);
}

void FILLCOLCAPELV() {
    g_ColCapStore.FillElevations();
}
