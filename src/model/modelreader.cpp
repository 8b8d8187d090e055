// The model file reader: the 49 blocks of "zqdat.zq" in file order, each checked against the room
// of its destination before its items are read, then the derived values and COUNTWGWA.
#include "model/modelreader.h"

#include "model/bridge.h"
#include "model/colcapstore.h"
#include "model/components.h"
#include "model/gridsegstore.h"
#include "model/records.h"
#include "model/sections.h"
#include "model/tjsection.h"

#include "host/cfg.h"
#include "rt/numbers.h"
#include "rt/path.h"
#include "rt/strcat.h"
#include "rt/units.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace model {

namespace {

// Rooms of destinations whose counts the file does not test itself.
constexpr int kMaxNodes = zqmain::kMaxPlanNodes;
constexpr int kMaxColumnTypeCount = std::min(kMaxColumnTypes, kMaxColumnShapes);
constexpr int kMaxWallSections = kWallSectionRoom - 1; // section numbers from 1
constexpr int kMaxTieSections = std::min(kTieSectionRoom - 1, kMaxBeamSections);
constexpr int kMaxRingSections = std::min(kRingSectionRoom - 1, kMaxBeamSections);
constexpr int kMaxFBeamSections = std::min(kFBeamSectionRoom - 1, kMaxFoundationBeamSections);
// Strip-footing sections are numbered by their place in the file; from 1000 on a number names a
// polygonal section, so the parametric ones end at 999.
constexpr int kMaxTjSections = std::min(kFirstPolySection - 1, kMaxStripSections);
constexpr int kMaxFootingSteps = 5;
constexpr int kMaxPolyIds = 1000; // the reader's buffer of polygonal-section ids
constexpr int kFootingTypeWords = 23;

const char* const kBlockNames[kModelBlocks + 1] = {
    "模型文件",
    "模型标题",
    "平面节点",
    "轴线节点表",
    "轴线",
    "轴网段",
    "柱类型",
    "柱",
    "柱配筋公式",
    "柱配筋公式号",
    "墙截面",
    "墙",
    "拉梁截面",
    "拉梁",
    "圈梁截面",
    "圈梁",
    "独立基础类型",
    "独立基础",
    "条基截面",
    "条基",
    "承台类型",
    "承台",
    "桩类型",
    "桩",
    "筏板",
    "筏板块",
    "地基梁截面",
    "地基梁",
    "板带",
    "模型参数",
    "基础编号前缀与柱名",
    "条基短表",
    "柱类型形状",
    "柱绘图值",
    "桩类型代码",
    "桩值",
    "承台值",
    "模型值",
    "柱帽类型",
    "柱帽",
    "多边形条基截面",
    "独立基础类型名",
    "条基截面名",
    "圈梁截面名",
    "拉梁截面名",
    "地基梁截面名",
    "承台类型名",
    "桩类型名",
    "轴线名",
    "后浇带",
};

// Arrays handed to the section table for the component kinds; they must outlive the reading.
std::int32_t g_columnRecords[kMaxColumns][5];
std::int32_t g_columnSizes[kMaxColumnTypes][2];
std::int32_t g_footingRecords[kMaxFootings][5];
std::int32_t g_footingTypeRecords[kMaxFootingTypes][kFootingTypeWords];
std::int32_t g_columnSizeCount = 0;
std::int32_t g_footingTypeCount = 0;

// A refused file: the block and the reason.
struct Refusal {
    int block = 0;
    std::string text;
};

// The section table takes mixed records as 32-bit integers; a real is passed through them as its
// unchanged bit pattern, not converted.
std::int32_t FloatBits(float v) {
    return std::bit_cast<std::int32_t>(v);
}

// The records of the open file, each read starting at the next record. Every read covers at
// least one record, also a read of nothing, as the writers of the file count them.
class BlockReader {
public:
    // next counts 4-byte records from 1, the record length the model file is opened with, and the
    // unit stays the caller's to open and close.
    BlockReader(int unit, std::int64_t next) : unit_(unit), next_(next) {}

    std::int64_t Next() const { return next_; }
    void Begin(int block) { block_ = block; }
    int Block() const { return block_; }

    rt::IoStatus TryRead(void* data, std::size_t size, std::size_t* got = nullptr) {
        rt::IoStatus s = rt::ReadDirect(unit_, next_, data, size, got);
        // The position moves on by whole records, even when the read failed. 30 bytes take 8
        // records, but three reads of 10 bytes take 9, so splitting or joining reads shifts
        // whatever follows them in the file.
        next_ += std::max<std::int64_t>(1, static_cast<std::int64_t>((size + 3) / 4));
        return s;
    }
    // A read of the main part: anything but a whole read refuses the file.
    void Read(void* data, std::size_t size) {
        rt::IoStatus s = TryRead(data, size);
        // END and SHORT both mean that the file stops too early and share one message; other
        // failures are reported by their status text. Either way Refuse throws, so code after a
        // Read can rely on a whole item.
        if (s == rt::IoStatus::END || s == rt::IoStatus::SHORT)
            Refuse("文件在此处结束，文件不完整");
        if (!rt::IsOk(s))
            Refuse(rt::StrCat("读取错误（", rt::IoStatusText(s), "）"));
    }
    std::int32_t ReadInt() {
        std::int32_t v = 0;
        Read(&v, sizeof v);
        return v;
    }
    // The count of a counted block, tested against the room of its destination.
    int ReadCount(int limit) {
        std::int32_t n = ReadInt();
        CheckCount(n, limit);
        return n;
    }
    // The items of a counted block read in one with its count: nothing to read for none.
    void ReadItems(void* data, int n, std::size_t itemSize) {
        // Read moves on one record even for 0 bytes, this does not. Which of the two a block uses
        // is part of the file layout: an empty block 2 is its count alone, while block 40 has one
        // more record after a count of 0.
        if (n > 0)
            Read(data, static_cast<std::size_t>(n) * itemSize);
    }
    void CheckCount(std::int64_t n, int limit) const {
        if (n < 0)
            Refuse(rt::StrCat("数目", n, "为负"));
        if (n > limit)
            Refuse(rt::StrCat("数目", n, "超过容量", limit));
    }
    // Throws out of the whole chain of readers; ReadModelFile and RWTJPOLYSECT catch it. The text
    // must not be empty, because ReadModelFile takes an empty one for success.
    [[noreturn]] void Refuse(const std::string& why) const { throw Refusal{block_, why}; }

private:
    int unit_;
    std::int64_t next_;
    int block_ = 0;
};

// A plan node of the item, which later steps look up in the node coordinates.
void CheckNode(const BlockReader& in, int item, std::int32_t node) {
    // Block 2 has to be read before a caller of this, block 4 before a caller of CheckAxis: a
    // count still at 0 would refuse the first item.
    if (node < 1 || node > CXY_PM_FDT.nodeCount)
        in.Refuse(
            rt::StrCat("第", item, "项的节点号", node, "不在1到", CXY_PM_FDT.nodeCount, "之间"));
}
void CheckAxis(const BlockReader& in, int item, std::int32_t axis) {
    if (axis < 1 || axis > CJAN.lineCount)
        in.Refuse(rt::StrCat("第", item, "项的轴线号", axis, "不在1到", CJAN.lineCount, "之间"));
}

// ---- The stores, reached through their entry operations.

void AddComponent(int kind, const HzRecord& r, std::int32_t& count) {
    int index = 0;
    ADDHZCOMPONENTDATA(kind, r.nodeI, r.nodeJ, r.key, r.extra, r.section, index, count);
}

HzRecord GetComponent(int kind, int i) {
    std::int32_t w[5] = {};
    GETENTITYDATA(kind, i, w);
    return {w[0], w[1], w[2], w[3], w[4]};
}

// ---- Blocks

void ReadComponents(BlockReader& in, int kind, std::int32_t& countField, bool countIsField,
                    bool ringOrder) {
    // File order of the words: walls node i, node j, key, extra, section; strip footings
    // node i, node j, section, extra, key; the others section, node i, node j, key, extra.
    const int n = in.ReadCount(INT32_MAX);
    // The store's room is not known here, so the count is refused only when negative; later loops
    // over these components take the smaller of this field and GETHZCMPNTCOUNT.
    countField = n;
    // Components whose field must stay at the file's count give the store this throwaway counter
    // instead; the others hand over the field itself, just set to n.
    std::int32_t scratch = 0;
    for (int i = 1; i <= n; ++i) {
        std::int32_t w[5] = {};
        in.Read(w, sizeof w);
        HzRecord r;
        if (kind == 2) {
            r = {w[4], w[0], w[1], w[2], w[3]};
        } else if (kind == 1) {
            r = {w[2], w[0], w[1], w[4], w[3]};
        } else if (kind == 5) {
            // Of kind 5 the first and last words are read and dropped; it goes in with section 1
            // and extra 0.
            r = {1, w[1], w[2], w[3], 0};
        } else {
            r = {w[0], w[1], w[2], w[3], w[4]};
        }
        CheckNode(in, i, r.nodeI);
        CheckNode(in, i, r.nodeJ);
        CheckAxis(in, i, r.key);
        if (ringOrder) {
            const std::int32_t ring[5] = {r.section, r.nodeI, r.nodeJ, r.key, r.extra};
            ADDQLCMPNTDATA(ring);
        } else {
            AddComponent(kind, r, countIsField ? countField : scratch);
        }
    }
}

void ReadBeamSections(BlockReader& in, int limit, std::int32_t& countField, bool tie) {
    const int n = in.ReadCount(limit);
    countField = n;
    for (int i = 1; i <= n; ++i) {
        std::int32_t w[5] = {};
        in.Read(w, sizeof w);
        const float elevation = std::bit_cast<float>(w[4]);
        if (tie) {
            SETLBEAMDATA(i, w[0], w[1], w[2], w[3], elevation);
        } else {
            SETQBEAMDATA(i, w[0], w[1], w[2], w[3], elevation);
        }
    }
}

void ReadFootingTypes(BlockReader& in) {
    const int n = in.ReadCount(kMaxFootingTypes);
    CPROJECT.footingTypeCount = n;
    in.ReadItems(CPROJECT.footingTypes, n, sizeof CPROJECT.footingTypes[0]);
    for (int t = 0; t < n; ++t) {
        const float* v = CPROJECT.footingTypes[t] - 1; // V(1..40)
        std::int32_t* w = g_footingTypeRecords[t] - 1; // W(1..23)
        const int steps = rt::Int(v[2]);
        // The test comes before the copying because the step values sit in fixed groups of five in
        // W: a sixth would land in the group after it. At 5 steps the highest V read is 25, within
        // the 40.
        if (steps < 0 || steps > kMaxFootingSteps)
            in.Refuse(
                rt::StrCat("第", t + 1, "项的台阶数", steps, "不在0到", kMaxFootingSteps, "之间"));
        w[1] = rt::Int(v[1]);
        for (int j = 1; j <= steps; ++j) {
            // V packs its three groups by the actual step count, W spaces them five apart. For 3
            // steps V(9..11), V(12..14) and V(15..17) go to W(2..4), W(7..9) and W(12..14).
            w[1 + j] = rt::Int(v[8 + j]);
            w[6 + j] = rt::Int(v[8 + steps + j]);
            w[11 + j] = rt::Int(v[8 + 2 * steps + j]);
        }
        w[17] = steps;
        w[18] = FloatBits(v[5] / 0.001F);
        w[19] = FloatBits(v[4] / 1000.0F);
        w[20] = rt::Int(v[7] * 1000.0F);
        w[21] = rt::Int(v[8] * 1000.0F);
        // These two follow the packed groups, so their place moves with the step count: V(18) and
        // V(19) for 3 steps. Their sign is turned.
        w[22] = rt::Int(-v[9 + 3 * steps]);
        w[23] = rt::Int(-v[10 + 3 * steps]);
    }
}

void HandOverColumnsAndFootings() {
    // Runs once blocks 6, 7, 16 and 17 are in, as it passes columns, their sizes, footings and
    // footing types in one call.
    g_columnSizeCount = CPROJECT.columnTypeCount;
    g_footingTypeCount = CPROJECT.footingTypeCount;
    TRANSICOMDATA(&g_columnRecords[0][0], &g_columnSizes[0][0], CPROJECT.columnCount,
                  g_columnSizeCount, &g_footingRecords[0][0], &g_footingTypeRecords[0][0],
                  CPROJECT.footingCount, g_footingTypeCount);
}

void ReadStripSections(BlockReader& in) {
    const int n = in.ReadCount(kMaxTjSections);
    CPROJECT.stripSectionCount = n;
    for (int i = 1; i <= n; ++i) {
        std::int32_t w[16] = {};
        in.Read(w, sizeof w);
        const float bottom = std::bit_cast<float>(w[6]);
        const float ignored = std::bit_cast<float>(w[12]);
        CDRAWSIZE.bottomElevation = bottom;
        // Words 7 and 13 are reals, the others whole numbers; the sixteenth has its own call, made
        // after the section has been set.
        SETTJSECDATA(i, w[0], w[1], w[2], w[3], w[4], w[5], bottom, w[7], w[8], w[9], w[10], w[11],
                     ignored, w[13], w[14]);
        SETTJSECEXTRA(i, w[15]);
    }
}

void ReadPileCapTypes(BlockReader& in) {
    const int n = in.ReadCount(zqmain::kMaxPileCapTypes);
    CDAIS.typeCount = n;
    for (int t = 0; t < n; ++t) {
        zqmain::PileCapType& type = CDAIS.types[t];
        std::int32_t head[5] = {};
        in.Read(head, sizeof head);
        const std::int32_t m = head[2];
        const std::int32_t p = head[4];
        if (m < 0 || m > zqmain::kMaxPileCapSteps)
            in.Refuse(rt::StrCat("第", t + 1, "项的子项数", m, "不在0到", zqmain::kMaxPileCapSteps,
                                 "之间"));
        if (p < 0 || p > zqmain::kMaxPilesPerCapType)
            in.Refuse(rt::StrCat("第", t + 1, "项的桩数", p, "不在0到", zqmain::kMaxPilesPerCapType,
                                 "之间"));
        const std::int64_t shape = std::llabs(static_cast<long long>(head[0]));
        // k is the number of outline points per step: 2 is a code for 4 points, other values are
        // the count itself, and the sign is ignored. Widening before llabs keeps the smallest
        // 32-bit value from overflowing.
        const std::int64_t k = shape == 2 ? 4 : shape;
        if (k > zqmain::kMaxCapOutlinePoints)
            in.Refuse(
                rt::StrCat("第", t + 1, "项的外形点数", k, "超过", zqmain::kMaxCapOutlinePoints));
        type.shape = head[0];
        type.kind = head[1];
        type.stepCount = m;
        type.bottomElevation = std::bit_cast<float>(head[3]);
        type.pileCount = p;
        in.Read(type.stepHeights, static_cast<std::size_t>(m) * 4);
        for (int j = 0; j < p; ++j)
            in.Read(&type.piles[j], sizeof type.piles[j]);
        if (head[0] == 0) {
            // Shape 0 has no outline points: one real per step is kept in the first row of
            // outlineX.
            in.Read(type.outlineX[0], static_cast<std::size_t>(m) * 4);
        } else {
            float xy[zqmain::kMaxPileCapSteps * zqmain::kMaxCapOutlinePoints * 2] = {};
            in.Read(xy, static_cast<std::size_t>(m * k) * 8);
            for (int a = 0; a < m; ++a) {
                for (int j = 0; j < k; ++j) {
                    // The file holds x and y in pairs, k of them for each step in turn. With k =
                    // 4, point 2 of step 1 is pair 6, at xy[12] and xy[13].
                    type.outlineX[a][j] = xy[2 * (a * k + j)];
                    type.outlineY[a][j] = xy[2 * (a * k + j) + 1];
                }
            }
        }
    }
    // The texts of all types stand behind the last type, so this cannot be folded into the loop
    // above.
    for (int t = 0; t < n; ++t)
        for (auto& group : CDAIS.codeTexts[t])
            for (auto& text : group)
                in.Read(text, sizeof text);
}

void ReadRaftItems(BlockReader& in) {
    const int n = in.ReadCount(kMaxRaftItems);
    CIRAFT.itemCount = n;
    for (int i = 0; i < n; ++i) {
        RaftItem& item = CIRAFT.items[i];
        std::int32_t head[4] = {};
        in.Read(head, sizeof head);
        if (head[1] < 0 || head[1] > kMaxRaftItemEntries)
            in.Refuse(rt::StrCat("第", i + 1, "项的条目数", head[1], "不在0到", kMaxRaftItemEntries,
                                 "之间"));
        item.raft = head[0];
        item.entryCount = head[1];
        item.link = head[2];
        item.slopeFactor = std::bit_cast<float>(head[3]);
        for (int j = 0; j < item.entryCount; ++j) {
            std::int32_t e[3] = {};
            in.Read(e, sizeof e);
            // Entries come as triples and are split: the first word goes to entries, the other two
            // to the pair at the same index.
            item.entries[j] = e[0];
            item.entryPairs[j][0] = e[1];
            item.entryPairs[j][1] = e[2];
        }
    }
}

void ReadFBeamSections(BlockReader& in) {
    const int n = in.ReadCount(kMaxFBeamSections);
    CFBEAM.sectionCount = n;
    for (int i = 1; i <= n; ++i) {
        std::int32_t w[7] = {};
        in.Read(w, sizeof w);
        SETFBEAMDATA(i, w[0], w[1], w[2], w[3], w[4], std::bit_cast<float>(w[5]), w[6]);
    }
}

// Polygonal strip-footing sections (block 40), handed to their store one by one.
void ReadPolySections(BlockReader& in) {
    const int n = in.ReadCount(kMaxPolyIds);
    std::vector<std::int32_t> ids(static_cast<std::size_t>(n));
    // With n = 0 this still passes one record, the one RWTJPOLYSECT writes for an empty id list.
    in.Read(ids.data(), ids.size() * 4);
    std::vector<float> xy(2 * kMaxPolyPoints);
    std::vector<float> x(kMaxPolyPoints);
    std::vector<float> y(kMaxPolyPoints);
    for (int i = 0; i < n; ++i) {
        const int m = in.ReadInt();
        if (m < 0 || m > kMaxPolyParts)
            in.Refuse(rt::StrCat("截面", ids[i], "的块数", m, "不在0到", kMaxPolyParts, "之间"));
        std::int32_t codes[kMaxPolyParts] = {};
        std::int32_t counts[kMaxPolyParts] = {};
        in.Read(codes, static_cast<std::size_t>(m) * 4);
        in.Read(counts, static_cast<std::size_t>(m) * 4);
        int total = 0;
        for (int k = 0; k < m; ++k) {
            // Comparing with the room left, not with the sum, keeps total from overflowing on a
            // huge count and holds it within x, y and xy.
            if (counts[k] < 0 || counts[k] > kMaxPolyPoints - total)
                in.Refuse(rt::StrCat("截面", ids[i], "的点数超过", kMaxPolyPoints));
            total += counts[k];
        }
        in.Read(xy.data(), static_cast<std::size_t>(total) * 8);
        for (int k = 0; k < total; ++k) {
            x[k] = xy[2 * k];
            y[k] = xy[2 * k + 1];
        }
        // 16 bytes come from the file into a zeroed buffer of 80, so the name is terminated even
        // when it fills its 16.
        char name[80] = {};
        in.Read(name, 16);
        int id = ids[i];
        // The points of the parts lie one after another in x and y, and counts tells where each
        // part ends. Sections already handed over stay in the store when a later one is refused;
        // ReadModelFile then clears the store, RWTJPOLYSECT leaves it.
        SETTJPOLYSECT(id, m, codes, counts, x.data(), y.data(), name, sizeof name);
    }
}

// ---- The optional tail (blocks 33 to 39): a failing read ends the reading quietly.

// A read that stopped at the end of the file without an error does not end the reading; the
// next read then fails.
bool TailRead(BlockReader& in, void* data, std::size_t size, std::size_t* got = nullptr) {
    rt::IoStatus s = in.TryRead(data, size, got);
    return rt::IsOk(s) || s == rt::IoStatus::SHORT;
}

// True when the whole tail was read.
bool ReadTail(BlockReader& in) {
    // A failing read returns false and leaves the defaults of ReadModelFile standing in the fields
    // not reached; a negative count in block 38 or 39 still refuses the file.
    in.Begin(33);
    if (!TailRead(in, &CDRAWSIZE.seismicGrade, 4))
        return false;
    if (!TailRead(in, &CDRAWSIZE.concreteGrade, 4))
        return false;

    in.Begin(34);
    {
        const int n = CTYPEPILE.typeCount;
        std::vector<char> codes(static_cast<std::size_t>(n) * 4);
        std::size_t got = 0;
        const bool ok = TailRead(in, codes.data(), codes.size(), &got);
        // Copied before ok is looked at, so the codes that did arrive are kept. Byte 9 is
        // character 1 of type 2, both counted from 0.
        for (std::size_t b = 0; b < got; ++b)
            CTYPEPILE.types[b / 4].shapeCode[b % 4] = codes[b];
        if (!ok)
            return false;
    }
    in.Begin(35);
    if (!TailRead(in, CPILE.pileValues, static_cast<std::size_t>(CPILE.pileCount) * 4))
        return false;
    in.Begin(36);
    if (!TailRead(in, CIDAIS.capValues, static_cast<std::size_t>(CIDAIS.capCount) * 4))
        return false;
    in.Begin(37);
    // The 12 bytes cover modelValue3 and the two reals behind it, so the order of these fields in
    // CDRAWSIZE is part of the file layout.
    if (!TailRead(in, &CDRAWSIZE.modelValue3, 12))
        return false;

    in.Begin(38);
    std::int32_t n = 0;
    // From here on the stricter test applies: a short read ends the tail at once, so a partly read
    // record is not handed to the cap store.
    if (!rt::IsOk(in.TryRead(&n, 4)))
        return false;
    in.CheckCount(n, INT32_MAX);
    for (int t = 0; t < n; ++t) {
        std::int32_t w[4] = {};
        for (std::int32_t& v : w)
            if (!rt::IsOk(in.TryRead(&v, 4)))
                return false;
        ADDCOLCAPTYPE(w[0], w[1], w[2], w[3]);
    }
    in.Begin(39);
    if (!rt::IsOk(in.TryRead(&n, 4)))
        return false;
    in.CheckCount(n, INT32_MAX);
    for (int c = 0; c < n; ++c) {
        std::int32_t w[4] = {};
        if (!rt::IsOk(in.TryRead(w, sizeof w)))
            return false;
        int id = w[0];
        ADDCOLCAP(id, w[1], w[2], std::bit_cast<float>(w[3]));
    }
    return true;
}

// Everything but the derived values; the file is open on the unit.
void ReadBlocks(int unit, std::int32_t& item7) {
    // The file has no table of positions: a block starts where the one before it ended. Leaving
    // out, adding or reordering a read misplaces the rest, and several blocks take their length
    // from counts read earlier.
    BlockReader in(unit, 1);
    in.Begin(1);
    in.Read(CPROJECT.header, sizeof CPROJECT.header);

    // Counts the file tests itself.
    in.Begin(2);
    CXY_PM_FDT.nodeCount = in.ReadCount(kMaxNodes);
    in.ReadItems(CXY_PM_FDT.xy, CXY_PM_FDT.nodeCount, sizeof CXY_PM_FDT.xy[0]);
    in.Begin(3);
    CJAN.nodeListLength = in.ReadCount(kMaxAxisNodeList);
    in.ReadItems(CJAN.nodeList, CJAN.nodeListLength, sizeof CJAN.nodeList[0]);
    in.Begin(4);
    CJAN.lineCount = in.ReadCount(kMaxAxisLines);
    in.ReadItems(CJAN.lineStart, CJAN.lineCount, sizeof CJAN.lineStart[0]);
    in.Begin(5);
    CJAN.segmentCount = in.ReadCount(kMaxGridSegments);
    for (int i = 1; i <= CJAN.segmentCount; ++i) {
        // The shared currentSegment is the read buffer, so it holds the last segment when the loop
        // ends. The checks need blocks 2 and 4, already in.
        in.Read(CJAN.currentSegment, sizeof CJAN.currentSegment);
        CheckNode(in, i, CJAN.currentSegment[0]);
        CheckNode(in, i, CJAN.currentSegment[1]);
        CheckAxis(in, i, CJAN.currentSegment[2]);
        ADDGRIDSEG(CJAN.currentSegment);
    }

    in.Begin(6);
    CPROJECT.columnTypeCount = in.ReadCount(kMaxColumnTypeCount);
    in.ReadItems(CPROJECT.columnTypeSizes, CPROJECT.columnTypeCount,
                 sizeof CPROJECT.columnTypeSizes[0]);
    for (int t = 0; t < CPROJECT.columnTypeCount; ++t) {
        g_columnSizes[t][0] = rt::Int(CPROJECT.columnTypeSizes[t][0]);
        g_columnSizes[t][1] = rt::Int(CPROJECT.columnTypeSizes[t][1]);
    }
    in.Begin(7);
    CPROJECT.columnCount = in.ReadCount(kMaxColumns);
    in.ReadItems(CPROJECT.columns, CPROJECT.columnCount, sizeof CPROJECT.columns[0]);
    for (int c = 0; c < CPROJECT.columnCount; ++c) {
        const std::int16_t* col = CPROJECT.columns[c];
        g_columnRecords[c][0] = col[0];
        g_columnRecords[c][1] = col[1];
        // Words 3 to 5 become reals before their bits are stored; the first two stay whole
        // numbers.
        for (int k = 2; k < 5; ++k)
            g_columnRecords[c][k] = FloatBits(static_cast<float>(col[k]));
    }
    in.Begin(8);
    CS_KCL_STEL.formulaCount = in.ReadCount(kMaxFormulas);
    in.ReadItems(CS_KCL_STEL.formulas, CS_KCL_STEL.formulaCount, sizeof CS_KCL_STEL.formulas[0]);
    in.Begin(9);
    // Block 9 has no count of its own and uses the column count, which block 7 tested against the
    // room of another array and which is tested again for this one.
    in.CheckCount(CPROJECT.columnCount, kMaxFormulaColumns);
    in.Read(CS_KCL_STEL.columnFormula, static_cast<std::size_t>(CPROJECT.columnCount) * 4);

    in.Begin(10);
    CPROJECT.wallSectionCount = in.ReadCount(kMaxWallSections);
    for (int i = 1; i <= CPROJECT.wallSectionCount; ++i) {
        float t = 0.0F;
        in.Read(&t, 4);
        SETWALSECDATA(i, t);
    }
    in.Begin(11);
    ReadComponents(in, 2, CPROJECT.wallCount, false, false);
    in.Begin(12);
    ReadBeamSections(in, kMaxTieSections, CPROJECT.tieSectionCount, true);
    in.Begin(13);
    ReadComponents(in, 4, CPROJECT.tieBeamCount, true, false);
    in.Begin(14);
    ReadBeamSections(in, kMaxRingSections, CPROJECT.ringSectionCount, false);
    in.Begin(15);
    ReadComponents(in, 6, CPROJECT.ringBeamCount, false, true);

    in.Begin(16);
    ReadFootingTypes(in);
    in.Begin(17);
    CPROJECT.footingCount = in.ReadCount(kMaxFootings);
    in.ReadItems(CPROJECT.footings, CPROJECT.footingCount, sizeof CPROJECT.footings[0]);
    std::memcpy(g_footingRecords, CPROJECT.footings,
                static_cast<std::size_t>(CPROJECT.footingCount) * sizeof CPROJECT.footings[0]);
    HandOverColumnsAndFootings();

    in.Begin(18);
    ReadStripSections(in);
    in.Begin(19);
    ReadComponents(in, 1, CPROJECT.stripFootingCount, false, false);

    in.Begin(20);
    ReadPileCapTypes(in);
    in.Begin(21);
    CIDAIS.capCount = in.ReadCount(zqmain::kMaxPileCaps);
    in.ReadItems(CIDAIS.caps, CIDAIS.capCount, sizeof CIDAIS.caps[0]);
    in.Begin(22);
    CTYPEPILE.typeCount = in.ReadCount(zqmain::kMaxPileTypes);
    in.ReadItems(CTYPEPILE.types, CTYPEPILE.typeCount, sizeof CTYPEPILE.types[0]);
    in.Begin(23);
    CPILE.pileCount = in.ReadCount(zqmain::kMaxPiles);
    in.ReadItems(CPILE.piles, CPILE.pileCount, sizeof CPILE.piles[0]);
    in.Begin(24);
    CRAFT.raftCount = in.ReadCount(kMaxRafts);
    in.ReadItems(CRAFT.rafts, CRAFT.raftCount, sizeof CRAFT.rafts[0]);
    in.Begin(25);
    ReadRaftItems(in);

    in.Begin(26);
    ReadFBeamSections(in);
    in.Begin(27);
    ReadComponents(in, 3, CIFBEAM.count, true, false);
    in.Begin(28);
    ReadComponents(in, 5, CISLABBAND.count, true, false);

    in.Begin(29);
    {
        std::int32_t w[13] = {};
        in.Read(w, sizeof w);
        CDRAWSIZE.axisNumbering1 = w[0];
        CDRAWSIZE.axisNumbering2 = w[1];
        CDRAWSIZE.planValue = std::bit_cast<float>(w[2]);
        CPAPERPARA.paperNumber = std::bit_cast<float>(w[3]);
        CPAPERPARA.planScale = std::bit_cast<float>(w[4]);
        CPAPERPARA.detailScale = std::bit_cast<float>(w[5]);
        // item7 gets no field in the structures filled here; it travels through ReadModelFile to
        // CopyParameters.
        item7 = w[6];
        CPROJECT.param2 = std::bit_cast<float>(w[7]);
        CPROJECT.param1 = std::bit_cast<float>(w[8]);
        CPROJECT.brickStepCode = std::bit_cast<float>(w[9]);
        CPROJECT.param4 = w[10];
        CPROJECT.wallAddFlag = w[11];
        CPROJECT.param7 = w[12];
    }
    in.Begin(30);
    {
        char head[12] = {};
        in.Read(head, sizeof head);
        std::int32_t used = 0;
        std::memcpy(&used, head, 4);
        // The 12 bytes hold the length in use and then the prefix itself; the length is tested
        // because it may not exceed the field copied below.
        if (used < 0 || used > static_cast<int>(sizeof CPROJECT.labelPrefix))
            in.Refuse(rt::StrCat("前缀长度", used, "不在0到", sizeof CPROJECT.labelPrefix, "之间"));
        CPROJECT.labelPrefixLength = used;
        std::memcpy(CPROJECT.labelPrefix, head + 4, sizeof CPROJECT.labelPrefix);
        in.Read(CPROJECT.columnNames, static_cast<std::size_t>(CPROJECT.columnCount) * 8);
    }
    in.Begin(31);
    // Ten bytes are the five 16-bit words of one segment. MarkRingBeamsOnStripFootings later
    // overwrites the first two for the strip footings it finds.
    in.Read(CCOLWALLINEPOINT.stripShort, static_cast<std::size_t>(CJAN.segmentCount) * 10);
    in.Begin(32);
    in.Read(CPROJECT.columnTypeShapes, static_cast<std::size_t>(CPROJECT.columnTypeCount) * 20);

    // A file that ends inside the tail is accepted, and blocks 40 to 49 are not tried. Once the
    // tail is complete, a file ending in a later block is refused again, because those reads go
    // through Read.
    if (!ReadTail(in))
        return;

    in.Begin(40);
    ReadPolySections(in);
    in.Begin(41);
    in.Read(CPROJECT.footingTypeNames, static_cast<std::size_t>(CPROJECT.footingTypeCount) * 20);
    in.Begin(42);
    in.Read(CPROJECT.stripSectionNames, static_cast<std::size_t>(CPROJECT.stripSectionCount) * 20);
    in.Begin(43);
    in.Read(CPROJECT.ringSectionNames, static_cast<std::size_t>(CPROJECT.ringSectionCount) * 20);
    in.Begin(44);
    in.Read(CPROJECT.tieSectionNames, static_cast<std::size_t>(CPROJECT.tieSectionCount) * 20);
    in.Begin(45);
    in.Read(CFBEAM.sectionNames, static_cast<std::size_t>(CFBEAM.sectionCount) * 20);
    in.Begin(46);
    in.Read(CDAIS.typeNames, static_cast<std::size_t>(CDAIS.typeCount) * 20);
    in.Begin(47);
    // The names lie in CPILE but follow the type count of CTYPEPILE, not the pile count.
    in.Read(CPILE.pileTypeNames, static_cast<std::size_t>(CTYPEPILE.typeCount) * 20);
    in.Begin(48);
    in.Read(CDRAWSIZE.axisNames, static_cast<std::size_t>(CJAN.lineCount) * 5);
    in.Begin(49);
    CPOSTCASTJOINT.stripCount = in.ReadCount(zqmain::kMaxPostCastStrips);
    const std::size_t listBytes = static_cast<std::size_t>(CPOSTCASTJOINT.stripCount) * 4;
    // The data come list by list, not strip by strip: n whole numbers, then n reals for each real
    // list. With n = 0 each list still takes one record.
    in.Read(CPOSTCASTJOINT.intList, listBytes);
    for (auto& list : CPOSTCASTJOINT.realLists)
        in.Read(list, listBytes);
}

// ---- Derived values (after the file is closed)

void CopyParameters(std::int32_t item7) {
    // CZQDAT is where the strip-footing outlines look up brickStepCode and wallAddFlag, so they
    // see a new file's values only after this has run.
    CZQDAT.axisNumbering1 = CDRAWSIZE.axisNumbering1;
    CZQDAT.axisNumbering2 = CDRAWSIZE.axisNumbering2;
    CZQDAT.planValue = CDRAWSIZE.planValue;
    CZQDAT.paperWords[0] = CPAPERPARA.paperNumber;
    CZQDAT.paperWords[1] = CPAPERPARA.planScale;
    CZQDAT.paperWords[2] = CPAPERPARA.detailScale;
    CZQDAT.modelItem7 = static_cast<float>(item7);
    CZQDAT.param2 = CPROJECT.param2;
    CZQDAT.param1 = CPROJECT.param1;
    CZQDAT.brickStepCode = CPROJECT.brickStepCode;
    CZQDAT.param4 = CPROJECT.param4;
    CZQDAT.wallAddFlag = CPROJECT.wallAddFlag;
    CZQDAT.param7 = CPROJECT.param7;
    CZQDAT.columnDrawValue1 = CDRAWSIZE.seismicGrade;
    CZQDAT.columnDrawValue2 = CDRAWSIZE.concreteGrade;
    CZQDAT.modelValue3 = CDRAWSIZE.modelValue3;
    CZQDAT.modelValue5 = CDRAWSIZE.modelValue5;
    // Replaced after the copying, so CZQDAT.planValue keeps the file's 0 and only CDRAWSIZE gets
    // 4500.
    if (CDRAWSIZE.planValue == 0.0F)
        CDRAWSIZE.planValue = 4500.0F;
}

// Each ring beam with a section marks the first strip footing between the same two nodes. The
// loops stay within the components the store holds: a file's count may name more.
void MarkRingBeamsOnStripFootings() {
    const int rings = std::min<int>(CPROJECT.ringBeamCount, GETHZCMPNTCOUNT(6));
    const int strips = std::min<int>(CPROJECT.stripFootingCount, GETHZCMPNTCOUNT(1));
    // Must follow the reading of block 31, which fills the same rows and would wipe the marks.
    for (int i = 1; i <= rings; ++i) {
        const HzRecord ring = GetComponent(6, i);
        if (ring.section <= 0)
            continue;
        for (int j = 1; j <= strips; ++j) {
            const HzRecord strip = GetComponent(1, j);
            if (strip.nodeI != ring.nodeI || strip.nodeJ != ring.nodeJ)
                continue;
            // stripShort has one row per grid segment; a footing numbered beyond them is passed
            // without a mark, and the search still ends at it.
            if (j <= kMaxGridSegments) {
                CCOLWALLINEPOINT.stripShort[j - 1][0] = static_cast<std::int16_t>(ring.section);
                CCOLWALLINEPOINT.stripShort[j - 1][1] = static_cast<std::int16_t>(ring.extra);
            }
            break;
        }
    }
}

// Columns without a formula number get the default formula, appended once.
bool AddDefaultFormula(std::string& why) {
    bool found = false;
    const int next = CS_KCL_STEL.formulaCount + 1;
    for (int c = 0; c < CPROJECT.columnCount; ++c) {
        if (CS_KCL_STEL.columnFormula[c] == 0) {
            // Nothing has been changed yet when this fails: next is fixed before the loop, so the
            // first column without a formula either fits or ends the function.
            if (next > kMaxFormulas) {
                why = rt::StrCat("已有", kMaxFormulas, "个柱配筋公式，不能再加默认公式");
                return false;
            }
            CS_KCL_STEL.columnFormula[c] = next;
            found = true;
        }
    }
    if (found) {
        CS_KCL_STEL.formulaCount = next;
        // Exactly 32 characters, blanks included, and no terminating zero are copied.
        std::memcpy(CS_KCL_STEL.formulas[next - 1], "B22 2B22        2B22        A10 ", 32);
    }
    return true;
}

void SetModuleKeyForCaps() {
    for (int t = 0; t < CPROJECT.columnTypeCount; ++t) {
        // The tenth word decides, and one type with 5 is enough, so the search stops at the first.
        if (CPROJECT.columnTypeShapes[t][9] == 5) {
            cfgSetModuleKey("ZQ", 2);
            return;
        }
    }
}

std::string RefusalMessage(int block, const std::string& why) {
    // Block 0 means the failure came before the first block, such as no free unit or a file that
    // did not open, so no block is named.
    if (block == 0)
        return rt::StrCat("模型文件", kModelFileName, "不能读入：", why);
    return rt::StrCat("模型文件", kModelFileName, "不能读入：第", block, "块（",
                      ModelBlockName(block), "）", why);
}

// A unit from the host, or one of the run-time's own when the host answers none (or one that
// is in use).
int TakeUnit(bool& fromHost) {
    int unit = -1;
    cfgAllocFileUnit(unit);
    // fromHost tells the caller whether the unit must go back through cfgFreeFileUnit. A host unit
    // that is already open is given back below and a fallback number is searched instead; -1 means
    // there is none either.
    fromHost = unit >= 0 && !rt::IsUnitOpen(unit);
    if (fromHost)
        return unit;
    if (unit >= 0)
        cfgFreeFileUnit(unit);
    for (int u = kReaderFallbackUnit; u < kReaderFallbackUnit + kReaderFallbackUnits; ++u)
        if (!rt::IsUnitOpen(u))
            return u;
    return -1;
}

} // namespace

const char* ModelBlockName(int block) {
    // Index 0 names the file as a whole; numbers outside the table give an empty text rather than
    // a null pointer.
    return block >= 0 && block <= kModelBlocks ? kBlockNames[block] : "";
}

void ClearModel() {
    // Setting the counts to 0 is enough for the plain arrays, whose old items are then out of
    // reach of loops that go by the count. The stores below keep their own counts and have to be
    // emptied themselves.
    CXY_PM_FDT.nodeCount = 0;
    CJAN.nodeListLength = 0;
    CJAN.lineCount = 0;
    CJAN.segmentCount = 0;
    CPROJECT.columnTypeCount = 0;
    CPROJECT.columnCount = 0;
    CPROJECT.wallSectionCount = 0;
    CPROJECT.wallCount = 0;
    CPROJECT.tieSectionCount = 0;
    CPROJECT.tieBeamCount = 0;
    CPROJECT.ringSectionCount = 0;
    CPROJECT.ringBeamCount = 0;
    CPROJECT.footingTypeCount = 0;
    CPROJECT.footingCount = 0;
    CPROJECT.stripSectionCount = 0;
    CPROJECT.stripFootingCount = 0;
    CPROJECT.labelPrefixLength = 0;
    CS_KCL_STEL.formulaCount = 0;
    CFBEAM.sectionCount = 0;
    CIFBEAM.count = 0;
    CISLABBAND.count = 0;
    CDAIS.typeCount = 0;
    CIDAIS.capCount = 0;
    CTYPEPILE.typeCount = 0;
    CPILE.pileCount = 0;
    CRAFT.raftCount = 0;
    CIRAFT.itemCount = 0;
    CPOSTCASTJOINT.stripCount = 0;
    while (g_GridSegmentStore.Count() > 0)
        g_GridSegmentStore.Remove(g_GridSegmentStore.Count());
    while (g_ColCapStore.CapCount() > 0)
        g_ColCapStore.DeleteCap(g_ColCapStore.Cap(0).id);
    while (g_ColCapStore.TypeCount() > 0)
        g_ColCapStore.DeleteType(g_ColCapStore.TypeCount() - 1);
    g_ComponentSet.RemoveAll();
    g_SectionTable.Reset();
    g_TjPolySectionMap.RemoveAll();
}

ModelReadResult ReadModelFile(std::string_view path) {
    ModelReadResult result;
    // Defaults of the optional tail.
    CDRAWSIZE.seismicGrade = 2;
    CDRAWSIZE.concreteGrade = 20.0F;
    CDRAWSIZE.modelValue3 = 20.0F;
    CDRAWSIZE.modelValue4 = 20.0F;
    CDRAWSIZE.modelValue5 = -0.6F;

    bool fromHost = false;
    const int unit = TakeUnit(fromHost);
    std::int32_t item7 = 0;
    std::string why;
    int block = 0;
    if (unit < 0) {
        why = "没有空闲的文件号";
    } else {
        rt::IoStatus s = rt::OpenDirect(unit, path, 4, rt::OpenStatus::OLD, rt::Action::READ);
        if (!rt::IsOk(s)) {
            why = rt::StrCat("文件打不开（", rt::IoStatusText(s), "）");
        } else {
            // Refuse unwinds to here from whatever depth, so closing the file and giving back the
            // unit below happen for a refused file too.
            try {
                ReadBlocks(unit, item7);
            } catch (const Refusal& r) {
                block = r.block;
                why = r.text;
            }
            rt::Close(unit);
        }
        if (fromHost)
            cfgFreeFileUnit(unit);
    }
    // why doubles as the success flag: empty after the reading means that the derived values can
    // be worked out. AddDefaultFormula may still fill it, hence the second test below instead of
    // an else.
    if (why.empty()) {
        CopyParameters(item7);
        MarkRingBeamsOnStripFootings();
        if (!AddDefaultFormula(why))
            block = 8;
    }
    if (!why.empty()) {
        // Counts and stores are emptied so that a half-read model is not worked on; single
        // parameters such as CPROJECT.brickStepCode keep what was read.
        ClearModel();
        result.status = 1;
        result.block = block;
        result.message = RefusalMessage(block, why);
        return result;
    }
    SetModuleKeyForCaps();
    const int fullWalls = 0;
    // Comes last, because it needs the nodes, axes, segments, columns and stored walls together.
    // With fullWalls = 0 it passes over walls of kind 7.
    COUNTWGWA(CPROJECT.columnCount, &CPROJECT.columns[0][0], CPROJECT.wallCount, fullWalls,
              &CPROJECT.columnTypeShapes[0][0]);
    return result;
}

} // namespace model

void RDZQDAT(int& status) {
    std::string path = model::kModelFileName;
    // The length is clamped to the field, which is read by length and need not end in a zero.
    const int folderLength = std::clamp<int>(CPROJECT.folderLength, 0, sizeof CPROJECT.folder);
    // The bare name, in the current directory, comes first. The folder is put in front without a
    // separator, so its text has to end with one.
    if (!rt::FileExists(path) && folderLength > 0)
        path = std::string(CPROJECT.folder, static_cast<std::size_t>(folderLength)) + path;
    model::ModelReadResult r = model::ReadModelFile(path);
    status = r.status;
    if (!r.message.empty())
        cfgShowPrompt(r.message.c_str(), static_cast<int>(r.message.size()));
}

void RWTJPOLYSECT(const int& mode, const int& unit, int& nextRecord) {
    if (mode == 0 || mode == 1) {
        // The same reader as for the whole file, started at the caller's record. A refusal shows
        // its message and returns normally, with nextRecord behind the last read tried.
        model::BlockReader in(unit, nextRecord);
        in.Begin(40);
        try {
            model::ReadPolySections(in);
        } catch (const model::Refusal& r) {
            std::string text = model::RefusalMessage(r.block, r.text);
            cfgShowPrompt(text.c_str(), static_cast<int>(text.size()));
        }
        nextRecord = static_cast<int>(in.Next());
        return;
    }
    if (mode != 2)
        return;
    std::int64_t next = nextRecord;
    auto write = [&](const void* data, std::size_t size) {
        rt::WriteDirect(unit, next, data, size);
        // The same record rule as BlockReader::TryRead, at least one record even for nothing; the
        // two must change together or sections written here cannot be read back.
        next += std::max<std::int64_t>(1, static_cast<std::int64_t>((size + 3) / 4));
    };
    std::vector<int> ids(static_cast<std::size_t>(g_TjPolySectionMap.Count()));
    int n = 0;
    GETTJPOLYIDS(n, ids.data());
    write(&n, 4);
    write(ids.data(), ids.size() * 4);
    std::vector<float> x(model::kMaxPolyPoints);
    std::vector<float> y(model::kMaxPolyPoints);
    std::vector<float> xy;
    for (int id : ids) {
        int m = 0;
        int codes[model::kMaxPolyParts] = {};
        int counts[model::kMaxPolyParts] = {};
        GETTJPOLYSECT(id, m, codes, counts, x.data(), y.data());
        int total = 0;
        for (int k = 0; k < m; ++k)
            total += counts[k];
        xy.resize(static_cast<std::size_t>(2 * total));
        for (int k = 0; k < total; ++k) {
            xy[static_cast<std::size_t>(2 * k)] = x[static_cast<std::size_t>(k)];
            xy[static_cast<std::size_t>(2 * k + 1)] = y[static_cast<std::size_t>(k)];
        }
        char name[80] = {};
        GETTJPOLYNAME(id, name, sizeof name);
        // Same order as ReadPolySections takes them: part count, codes, point counts, interleaved
        // points, 16 bytes of name.
        write(&m, 4);
        write(codes, static_cast<std::size_t>(m) * 4);
        write(counts, static_cast<std::size_t>(m) * 4);
        write(xy.data(), xy.size() * 4);
        write(name, 16);
    }
    nextRecord = static_cast<int>(next);
}

void COUNTWGWA(const int& columnCount, const std::int16_t* columns, const int& wallCount,
               const int& fullWallCount, const std::int16_t* shapes) {
    const int nodes = std::clamp<int>(CXY_PM_FDT.nodeCount, 0, zqmain::kMaxPlanNodes);
    const int cols = std::clamp(columnCount, 0, model::kMaxColumns);
    std::fill_n(CCOLWALLINEPOINT.nodeColumn, nodes, 0);
    for (int m = 1; m <= cols; ++m) {
        const int node = columns[5 * (m - 1)];
        // The first word of a column is its node. When two columns name one node, the later one
        // stays.
        if (node >= 1 && node <= nodes)
            CCOLWALLINEPOINT.nodeColumn[node - 1] = m;
    }
    // Outline points of one column; the host's outlines are small.
    static float ox[512];
    static float oy[512];
    for (int m = 1; m <= cols; ++m) {
        int n = 0;
        cfgMemberOutline(m, n, ox, oy, shapes, columns, &CXY_PM_FDT.xy[0][0], columnCount);
        if (n < 1)
            continue;
        n = std::min(n, 512);
        // Nodes outside the outline's box cannot be inside it.
        float x0 = ox[0], x1 = ox[0], y0 = oy[0], y1 = oy[0];
        for (int k = 1; k < n; ++k) {
            x0 = std::min(x0, ox[k]);
            x1 = std::max(x1, ox[k]);
            y0 = std::min(y0, oy[k]);
            y1 = std::max(y1, oy[k]);
        }
        // The box is used from three points up; with fewer the decision is left wholly to
        // cfgPointInPolygon.
        const bool boxed = n >= 3;
        for (int p = 1; p <= nodes; ++p) {
            // A node that already has a column, by number or from an earlier outline, keeps it, so
            // this pass just fills gaps and among outlines the lowest column number wins.
            if (CCOLWALLINEPOINT.nodeColumn[p - 1] != 0)
                continue;
            const float px = CXY_PM_FDT.xy[p - 1][0];
            const float py = CXY_PM_FDT.xy[p - 1][1];
            if (boxed && (px < x0 || px > x1 || py < y0 || py > y1))
                continue;
            int inside = 0;
            cfgPointInPolygon(n, ox, oy, px, py, inside);
            if (inside != 0)
                CCOLWALLINEPOINT.nodeColumn[p - 1] = m;
        }
    }

    const int segs = std::clamp<int>(CJAN.segmentCount, 0, model::kMaxGridSegments);
    std::fill_n(CCOLWALLINEPOINT.segmentWall, segs, 0);
    const int walls = std::min(wallCount, GETHZCMPNTCOUNT(2));
    const int fullWalls = std::min(fullWallCount, GETHZCMPNTCOUNT(7));
    static int onAxis[model::kMaxGridSegments];
    for (int i = 1; i <= walls + fullWalls; ++i) {
        // One loop runs through both kinds, ordinary walls first, then full walls renumbered from
        // 1.
        const bool full = i > walls;
        const model::HzRecord w = model::GetComponent(full ? 7 : 2, full ? i - walls : i);
        const int vi = cfgCompareNodes(w.nodeI, w.key, CJAN.nodeList, CJAN.lineStart);
        const int vj = cfgCompareNodes(w.nodeJ, w.key, CJAN.nodeList, CJAN.lineStart);
        int count = 0;
        GETGRIDSEGSBYAXIS(w.key, count, onAxis);
        for (int k = 0; k < count; ++k) {
            const int s = onAxis[k];
            GETGRIDSEG(s, CJAN.currentSegment);
            const int a =
                cfgCompareNodes(CJAN.currentSegment[0], w.key, CJAN.nodeList, CJAN.lineStart);
            const int b =
                cfgCompareNodes(CJAN.currentSegment[1], w.key, CJAN.nodeList, CJAN.lineStart);
            // The wall covers a segment when both segment ends lie between the wall's ends on axis
            // w.key, which takes the wall's first node to come before its second there. A full
            // wall is marked by its negative number: with 10 walls, i = 12 stores 10 - 12 = -2.
            // Later walls replace earlier marks.
            if (a >= vi && b <= vj && s >= 1 && s <= model::kMaxGridSegments)
                CCOLWALLINEPOINT.segmentWall[s - 1] = full ? walls - i : i;
        }
    }
}

void FULL_LAYCTR() {}
