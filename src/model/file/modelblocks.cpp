// Readers of the model file's structured blocks: components, sections, footings, pile caps,
// raft items and polygonal sections, each checked against the room of its destination; and the
// polygonal-section block's entry RWTJPOLYSECT.
#include "model/file/modelblocks.h"

#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/stores/components.h"

#include "host/cfg.h"
#include "rt/numbers.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace model::detail {

namespace {

// Arrays handed to the section table for the component kinds; they must outlive the reading.
std::int32_t g_columnRecords[kMaxColumns][5];
// Integer copies of the real sizes in CPROJECT, two per type, in the flat pair order that
// MAKESECSHAPES reads.
std::int32_t g_columnSizes[kMaxColumnTypes][2];
// Filled by a plain memory copy from CPROJECT.footings, so a row here must have the same size as a
// row there: five 32-bit words.
std::int32_t g_footingRecords[kMaxFootings][5];
// ReadFootingTypes writes words 1 to 23 of each row, so kFootingTypeWords must not be less than
// 23.
std::int32_t g_footingTypeRecords[kMaxFootingTypes][kFootingTypeWords];
// The type counts are passed on by address, so they are lasting variables like the arrays. They
// are set at the hand-over and do not follow a later change of the CPROJECT counts.
std::int32_t g_columnSizeCount = 0;
std::int32_t g_footingTypeCount = 0;
// Keeps the bit pattern, not the value: 1.0F becomes 0x3F800000, not 1. It lets a real travel in a
// row of integers, and whoever reads that word has to cast the bits back.
std::int32_t FloatBits(float v) {
    return std::bit_cast<std::int32_t>(v);
}

// Drops the index that the store assigns and passes only the count back to the caller.
void AddComponent(int kind, const HzRecord& r, std::int32_t& count) {
    int index = 0;
    ADDHZCOMPONENTDATA(kind, r.nodeI, r.nodeJ, r.key, r.extra, r.section, index, count);
}

// Copies the two type counts as they stand now, while the column and footing counts are handed
// over as CPROJECT's own variables. The column data must therefore have been read before this
// runs.
void HandOverColumnsAndFootings() {
    g_columnSizeCount = CPROJECT.columnTypeCount;
    g_footingTypeCount = CPROJECT.footingTypeCount;
    TRANSICOMDATA(&g_columnRecords[0][0], &g_columnSizes[0][0], CPROJECT.columnCount,
                  g_columnSizeCount, &g_footingRecords[0][0], &g_footingTypeRecords[0][0],
                  CPROJECT.footingCount, g_footingTypeCount);
}

} // namespace

// A plan node of the item, which later steps look up in the node coordinates.
void CheckNode(const BlockReader& in, int item, std::int32_t node) {
    // Node numbers count from 1, so 0 is refused too. Refuse has to leave the reading, here and in
    // the other checks, because the code after it uses the value as valid.
    if (node < 1 || node > CXY_PM_FDT.nodeCount)
        in.Refuse(
            rt::StrCat("第", item, "项的节点号", node, "不在1到", CXY_PM_FDT.nodeCount, "之间"));
}
// A component's key is the number of its axis line, which ReadComponents checks here against the
// lines of the plan.
void CheckAxis(const BlockReader& in, int item, std::int32_t axis) {
    if (axis < 1 || axis > CJAN.lineCount)
        in.Refuse(rt::StrCat("第", item, "项的轴线号", axis, "不在1到", CJAN.lineCount, "之间"));
}

HzRecord GetComponent(int kind, int i) {
    // Cleared first because GETENTITYDATA leaves the words alone for a kind outside the range;
    // such a call then answers a record of zeros.
    std::int32_t w[5] = {};
    GETENTITYDATA(kind, i, w);
    return {w[0], w[1], w[2], w[3], w[4]};
}

void ReadColumnTypes(BlockReader& in) {
    CPROJECT.columnTypeCount = in.ReadCount(kMaxColumnTypeCount);
    in.ReadItems(CPROJECT.columnTypeSizes, CPROJECT.columnTypeCount,
                 sizeof CPROJECT.columnTypeSizes[0]);
    for (int t = 0; t < CPROJECT.columnTypeCount; ++t) {
        g_columnSizes[t][0] = rt::Int(CPROJECT.columnTypeSizes[t][0]);
        g_columnSizes[t][1] = rt::Int(CPROJECT.columnTypeSizes[t][1]);
    }
}

// Columns, and their records for the component kinds: node and type as integers, the offsets
// and the rotation as reals.
void ReadColumns(BlockReader& in) {
    CPROJECT.columnCount = in.ReadCount(kMaxColumns);
    in.ReadItems(CPROJECT.columns, CPROJECT.columnCount, sizeof CPROJECT.columns[0]);
    for (int c = 0; c < CPROJECT.columnCount; ++c) {
        // The five shorts of a column become five words of two sorts. An offset of 100 is stored
        // as the bits of 100.0F, which read as an integer are 1120403456.
        const std::int16_t* col = CPROJECT.columns[c];
        g_columnRecords[c][0] = col[0];
        g_columnRecords[c][1] = col[1];
        for (int k = 2; k < 5; ++k)
            g_columnRecords[c][k] = FloatBits(static_cast<float>(col[k]));
    }
}

// Isolated footings, then the column and footing lists handed to the section table.
void ReadFootings(BlockReader& in) {
    CPROJECT.footingCount = in.ReadCount(kMaxFootings);
    in.ReadItems(CPROJECT.footings, CPROJECT.footingCount, sizeof CPROJECT.footings[0]);
    std::memcpy(g_footingRecords, CPROJECT.footings,
                static_cast<std::size_t>(CPROJECT.footingCount) * sizeof CPROJECT.footings[0]);
    // Done here because the footings complete the lists that TRANSICOMDATA registers together.
    HandOverColumnsAndFootings();
}

void ReadComponents(BlockReader& in, int kind, std::int32_t& countField, bool countIsField,
                    bool ringOrder, int limit) {
    // File order of the words: walls node i, node j, key, extra, section; strip footings
    // node i, node j, section, extra, key; the others section, node i, node j, key, extra.
    const int n = in.ReadCount(limit);
    // Set to the number in the file at once. With countIsField the store then writes its own count
    // over it as items are added; otherwise that count goes to scratch and the field keeps n.
    countField = n;
    std::int32_t scratch = 0;
    for (int i = 1; i <= n; ++i) {
        std::int32_t w[5] = {};
        in.Read(w, sizeof w);
        HzRecord r;
        if (kind == model::KindNumber(model::ComponentKind::WALL)) {
            // The wall words {5, 6, 2, 0, 3} become section 3, nodes 5 and 6, key 2 and extra 0.
            r = {w[4], w[0], w[1], w[2], w[3]};
        } else if (kind == model::KindNumber(model::ComponentKind::STRIP_FOOTING)) {
            r = {w[2], w[0], w[1], w[4], w[3]};
        } else if (kind == model::KindNumber(model::ComponentKind::SLAB_BAND)) {
            // For bands the first and last words of the file are not used: each band gets section
            // 1 and extra 0.
            r = {1, w[1], w[2], w[3], 0};
        } else {
            r = {w[0], w[1], w[2], w[3], w[4]};
        }
        // Checked before the item reaches the store. Items are added one at a time, so those
        // before a refused one are already in the store.
        CheckNode(in, i, r.nodeI);
        CheckNode(in, i, r.nodeJ);
        CheckAxis(in, i, r.key);
        // A negative section -p makes the item a partner of item p of its block; the store
        // shifts these references as it inserts, so one to no item is refused.
        if (r.section < 0 && -static_cast<std::int64_t>(r.section) > n)
            in.Refuse(rt::StrCat("第", i, "项的截面号", r.section, "指向的项不在1到", n, "之间"));
        // ADDQLCMPNTDATA reports no count through its arguments, so for this path the field stays
        // at the number in the file.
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
        // The fifth word holds a real's bits, so it is cast, not converted, before it goes to the
        // tie-beam or ring-beam table.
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
        // V(1..40) and W(1..23) numbered from 1, as the layouts count them.
        const auto& type = CPROJECT.footingTypes[t];
        auto& record = g_footingTypeRecords[t];
        auto v = [&type](int i) { return type[i - 1]; };
        auto w = [&record](int i) -> std::int32_t& { return record[i - 1]; };
        // The step count is checked first because it sets where the later values lie. With 2 steps
        // the three groups are V(9..10), V(11..12) and V(13..14), and the two closing values are
        // V(15) and V(16).
        const int steps = rt::Int(v(2));
        if (steps < 0 || steps > kMaxFootingSteps)
            in.Refuse(
                rt::StrCat("第", t + 1, "项的台阶数", steps, "不在0到", kMaxFootingSteps, "之间"));
        w(1) = rt::Int(v(1));
        // The source groups are packed, but the target groups start at fixed words 2, 7 and 12.
        // Five steps fill them up to word 16, so kMaxFootingSteps cannot exceed 5 without overlap.
        for (int j = 1; j <= steps; ++j) {
            w(1 + j) = rt::Int(v(8 + j));
            w(6 + j) = rt::Int(v(8 + steps + j));
            w(11 + j) = rt::Int(v(8 + 2 * steps + j));
        }
        // Tells how many words of each group count; the words beyond that number are not written
        // here.
        w(17) = steps;
        // Words 18 and 19 hold real bits while 20 to 23 are integers. The scales differ too: V(4)
        // is divided by 1000, V(7) and V(8) are multiplied by it, so V(7) = -1.5 gives -1500. The
        // two closing values change sign.
        w(18) = FloatBits(v(5) / 0.001F);
        w(19) = FloatBits(v(4) / 1000.0F);
        w(20) = rt::Int(v(7) * 1000.0F);
        w(21) = rt::Int(v(8) * 1000.0F);
        w(22) = rt::Int(-v(9 + 3 * steps));
        w(23) = rt::Int(-v(10 + 3 * steps));
    }
}

void ReadStripSections(BlockReader& in) {
    const int n = in.ReadCount(kMaxTjSections);
    CPROJECT.stripSectionCount = n;
    for (int i = 1; i <= n; ++i) {
        std::int32_t w[16] = {};
        in.Read(w, sizeof w);
        const float bottom = std::bit_cast<float>(w[6]);
        const float ignored = std::bit_cast<float>(w[12]);
        // Overwritten by each section, so after the loop it holds the bottom elevation of the last
        // one.
        CDRAWSIZE.bottomElevation = bottom;
        SETTJSECDATA(i, w[0], w[1], w[2], w[3], w[4], w[5], bottom, w[7], w[8], w[9], w[10], w[11],
                     ignored, w[13], w[14]);
        // Comes after SETTJSECDATA because SETTJSECEXTRA only changes a section that exists.
        SETTJSECEXTRA(i, w[15]);
    }
}

void ReadPileCapTypes(BlockReader& in) {
    const int n = in.ReadCount(zqmain::kMaxPileCapTypes);
    CDAIS.typeCount = n;
    for (int t = 0; t < n; ++t) {
        zqmain::PileCapType& type = CDAIS.types[t];
        // The fixed head carries the counts that set the length of the rest of the item, so they
        // are checked before anything further is read.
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
        // Widened before the absolute value is taken, as the lowest 32-bit integer has no positive
        // counterpart in 32 bits. Code 2 has four outline points; for other codes the magnitude is
        // the number of points, so -6 means six.
        const std::int64_t shape = std::llabs(static_cast<long long>(head[0]));
        const std::int64_t k = shape == 2 ? 4 : shape;
        if (k > zqmain::kMaxCapOutlinePoints)
            in.Refuse(
                rt::StrCat("第", t + 1, "项的外形点数", k, "超过", zqmain::kMaxCapOutlinePoints));
        // The fields are set only after the checks, so a refused item leaves its own entry
        // unchanged.
        type.shape = head[0];
        type.kind = head[1];
        type.stepCount = m;
        type.bottomElevation = std::bit_cast<float>(head[3]);
        type.pileCount = p;
        in.Read(type.stepHeights, static_cast<std::size_t>(m) * 4);
        for (int j = 0; j < p; ++j)
            in.Read(&type.piles[j], sizeof type.piles[j]);
        // Code 0 has no outline points: one real per step is read, side by side into the first row
        // of outlineX.
        if (head[0] == 0) {
            in.Read(type.outlineX[0], static_cast<std::size_t>(m) * 4);
        } else {
            float xy[zqmain::kMaxPileCapSteps * zqmain::kMaxCapOutlinePoints * 2] = {};
            in.Read(xy, static_cast<std::size_t>(m * k) * 8);
            for (int a = 0; a < m; ++a) {
                for (int j = 0; j < k; ++j) {
                    // The file runs step by step with x and y alternating. With four points, step
                    // 1 and point 2 (both from 0) take elements 12 and 13.
                    type.outlineX[a][j] = xy[2 * (a * k + j)];
                    type.outlineY[a][j] = xy[2 * (a * k + j) + 1];
                }
            }
        }
    }
    // A second pass, because the texts follow the data of all the types in the file and not each
    // type's own data.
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
        // The entry count is tested before the loop that fills the item's fixed arrays by it.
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
        // The sixth word is the bottom elevation as real bits; the other six are integers.
        // Sections are numbered from 1 in file order.
        SETFBEAMDATA(i, w[0], w[1], w[2], w[3], w[4], std::bit_cast<float>(w[5]), w[6]);
    }
}

// Polygonal strip-footing sections (block 40), handed to their store one by one.
void ReadPolySections(BlockReader& in) {
    const int n = in.ReadCount(kMaxPolyIds);
    std::vector<std::int32_t> ids(static_cast<std::size_t>(n));
    // All the section numbers come first, followed by one variable-length item for each in the
    // same order.
    in.Read(ids.data(), ids.size() * 4);
    std::vector<float> xy(2 * static_cast<std::size_t>(kMaxPolyPoints));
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
            // Compares with the room that is left instead of adding first, so a huge count cannot
            // overflow the sum. If 30 places remain, a count of 31 is refused.
            if (counts[k] < 0 || counts[k] > kMaxPolyPoints - total)
                in.Refuse(rt::StrCat("截面", ids[i], "的点数超过", kMaxPolyPoints));
            total += counts[k];
        }
        in.Read(xy.data(), static_cast<std::size_t>(total) * 8);
        for (int k = 0; k < total; ++k) {
            const auto at = 2 * static_cast<std::size_t>(k);
            x[k] = xy[at];
            y[k] = xy[at + 1];
        }
        // The file holds 16 bytes of name and the rest of the field stays zero, so the name is
        // ended even when all 16 are used.
        char name[80] = {};
        in.Read(name, 16);
        int id = ids[i];
        // Handed over at once, which lets the point buffers serve the next section. Sections
        // before a refused one are already stored.
        SETTJPOLYSECT(id, m, codes, counts, x.data(), y.data(), name, sizeof name);
    }
}

} // namespace model::detail

// Modes 0 and 1 read the block and mode 2 writes it; another mode returns with nextRecord
// unchanged. On entry nextRecord is where the block starts, and on return where the next data go
// on.
void RWTJPOLYSECT(const int& mode, const int& unit, int& nextRecord) {
    if (mode == 0 || mode == 1) {
        model::detail::BlockReader in(unit, nextRecord);
        in.Begin(40);
        try {
            model::detail::ReadPolySections(in);
        } catch (const model::detail::Refusal& r) {
            // A refusal ends in a message here and does not reach the caller, which gets no
            // status. nextRecord is still set afterwards from the reader's position.
            host::ShowPrompt(model::detail::RefusalMessage(r.block, r.text));
        }
        nextRecord = static_cast<int>(in.Next());
        return;
    }
    if (mode != 2)
        return;
    std::int64_t next = nextRecord;
    auto write = [&](const void* data, std::size_t size) {
        rt::WriteDirect(unit, next, data, size);
        // Positions count in units of four bytes, rounded up: the 16 name bytes advance by 4. An
        // empty array still advances by 1, so the write with no sections also moves on.
        next += std::max<std::int64_t>(1, static_cast<std::int64_t>((size + 3) / 4));
    };
    // Sized from the store's count before GETTJPOLYIDS fills it, as that call gets only a bare
    // pointer.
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
        // Resized for each section so that its size is exactly the bytes to write: 3 points give 6
        // reals, or 24 bytes.
        xy.resize(2 * static_cast<std::size_t>(total));
        for (int k = 0; k < total; ++k) {
            const auto at = 2 * static_cast<std::size_t>(k);
            xy[at] = x[static_cast<std::size_t>(k)];
            xy[at + 1] = y[static_cast<std::size_t>(k)];
        }
        char name[80] = {};
        GETTJPOLYNAME(id, name, sizeof name);
        // The order of these five writes has to match ReadPolySections: part count, codes, point
        // counts, coordinates, name. A change on one side needs the same change on the other.
        write(&m, 4);
        write(codes, static_cast<std::size_t>(m) * 4);
        write(counts, static_cast<std::size_t>(m) * 4);
        write(xy.data(), xy.size() * 4);
        // Only the first 16 bytes of the field go to the file, the length that the reader takes
        // back.
        write(name, 16);
    }
    nextRecord = static_cast<int>(next);
}
