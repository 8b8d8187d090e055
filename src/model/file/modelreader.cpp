// The model file reader: the 49 blocks of "zqdat.zq" in file order, each count checked against
// the room of its destination before its items are read; the optional tail; the derived values.
#include "model/file/modelreader.h"

#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/file/modelblocks.h"
#include "model/file/records.h"
#include "model/stores/colcapstore.h"
#include "model/stores/componentkind.h"
#include "model/stores/components.h"
#include "model/stores/gridsegstore.h"
#include "model/stores/sectiontable.h"
#include "model/stores/stripfootingsection.h"

#include "host/cfg.h"
#include "rt/filereport.h"
#include "rt/path.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "rt/units.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <vector>

namespace model {

namespace detail {
namespace {

// Indexed by block number, entry 0 standing for the file as a whole, so the order here has to
// match the numbers passed to Begin. ModelBlockName is the bounds-checked way in.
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
// ---- The optional tail (blocks 33 to 39): a failing read ends the reading quietly.

// A read that stopped at the end of the file without an error does not end the reading; the
// next read then fails.
bool TailRead(BlockReader& in, void* data, std::size_t size, std::size_t* got = nullptr) {
    // TryRead moves on by the full requested size even when the read fails or comes up short.
    // After a SHORT read the position is therefore already past the missing data.
    rt::IoStatus s = in.TryRead(data, size, got);
    return rt::IsOk(s) || s == rt::IoStatus::SHORT;
}

// True when the whole tail was read.
bool ReadTail(BlockReader& in) {
    // Returning false means the file has no further tail and the model is still accepted. The
    // count tests of blocks 38 and 39 are the exception: they throw a Refusal, which rejects the
    // whole model.
    in.Begin(33);
    if (!TailRead(in, &CDRAWSIZE.seismicGrade, 4))
        return false;
    if (!TailRead(in, &CDRAWSIZE.concreteGrade, 4))
        return false;

    in.Begin(34);
    {
        // The codes lie packed in the file, 4 bytes a type, but spread over the type records in
        // memory, hence the buffer. Byte 6, for example, goes to types[1].shapeCode[2].
        const int n = CTYPEPILE.typeCount;
        std::vector<char> codes(static_cast<std::size_t>(n) * 4);
        std::size_t got = 0;
        const bool ok = TailRead(in, codes.data(), codes.size(), &got);
        // Runs before the result is looked at, so the bytes that did arrive are kept even when the
        // tail ends here.
        for (std::size_t b = 0; b < got; ++b)
            CTYPEPILE.types[b / 4].shapeCode[b % 4] = codes[b];
        if (!ok)
            return false;
    }
    in.Begin(35);
    // The block carries no count of its own: one 4-byte value per pile, by the count read in block
    // 23. Block 36 relies on block 21 in the same way.
    if (!TailRead(in, CPILE.pileValues, static_cast<std::size_t>(CPILE.pileCount) * 4))
        return false;
    in.Begin(36);
    if (!TailRead(in, CIDAIS.capValues, static_cast<std::size_t>(CIDAIS.capCount) * 4))
        return false;
    in.Begin(37);
    // Twelve bytes are three 4-byte words, so this read goes on past modelValue3 into what follows
    // it in the record. The order of the fields in CDRAWSIZE therefore matters here.
    if (!TailRead(in, &CDRAWSIZE.modelValue3, 12))
        return false;

    in.Begin(38);
    std::int32_t n = 0;
    // Stricter than TailRead: a short read ends the tail at once too, since a count that did not
    // arrive whole must not drive the loop.
    if (!rt::IsOk(in.TryRead(&n, 4)))
        return false;
    // With INT32_MAX as limit the test can fail on a negative count alone.
    in.CheckCount(n, INT32_MAX);
    for (int t = 0; t < n; ++t) {
        std::int32_t w[4] = {};
        // Four reads of one record each, covering the same four records as the single 16-byte read
        // of a cap in block 39. Types added before a failing read stay in the store.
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
        // The fourth word holds the bits of a float; the first three are passed on as integers.
        ADDCOLCAP(id, w[1], w[2], std::bit_cast<float>(w[3]));
    }
    return true;
}

// Blocks 2 to 5: the plan's nodes, the axes and the grid segments.
void ReadGrid(BlockReader& in) {
    // Counts the file tests itself.
    in.Begin(2);
    // ReadCount throws before the assignment, so a refused count does not reach the field. A count
    // of 0 makes ReadItems read nothing, and the next block then starts right after the count's
    // record.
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
        // Each segment passes through the scratch record currentSegment and is checked before
        // ADDGRIDSEG, so a segment naming a refused node or axis does not enter the store.
        in.Read(CJAN.currentSegment, sizeof CJAN.currentSegment);
        CheckNode(in, i, CJAN.currentSegment[0]);
        CheckNode(in, i, CJAN.currentSegment[1]);
        CheckAxis(in, i, CJAN.currentSegment[2]);
        ADDGRIDSEG(CJAN.currentSegment);
    }
}

// Blocks 6 to 28: the members and their sections and types.
void ReadMembers(BlockReader& in) {
    in.Begin(6);
    ReadColumnTypes(in);
    in.Begin(7);
    ReadColumns(in);
    in.Begin(8);
    CS_KCL_STEL.formulaCount = in.ReadCount(kMaxFormulas);
    in.ReadItems(CS_KCL_STEL.formulas, CS_KCL_STEL.formulaCount, sizeof CS_KCL_STEL.formulas[0]);
    in.Begin(9);
    // The formula numbers have no count in the file; block 7's column count is used, so it is
    // tested here against the room of this second destination.
    in.CheckCount(CPROJECT.columnCount, kMaxFormulaColumns);
    // Read, not ReadItems, on purpose: with no columns the block still takes up one record, and
    // skipping it would shift every later block. With 3 columns it is 12 bytes, or 3 records.
    in.Read(CS_KCL_STEL.columnFormula, static_cast<std::size_t>(CPROJECT.columnCount) * 4);

    in.Begin(10);
    CPROJECT.wallSectionCount = in.ReadCount(kMaxWallSections);
    // Sections are numbered from 1, one float and one record each. That is why kMaxWallSections is
    // one less than the room.
    for (int i = 1; i <= CPROJECT.wallSectionCount; ++i) {
        float t = 0.0F;
        in.Read(&t, 4);
        SETWALSECDATA(i, t);
    }
    in.Begin(11);
    // Walls, ring beams and strip footings keep the count stated in the file, while tie beams,
    // foundation beams and slab bands take the store's count. Code that loops over the first group
    // has to allow for a store holding fewer.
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
    ReadFootings(in);

    in.Begin(18);
    ReadStripSections(in);
    in.Begin(19);
    ReadComponents(in, 1, CPROJECT.stripFootingCount, false, false);

    in.Begin(20);
    ReadPileCapTypes(in);
    in.Begin(21);
    CIDAIS.capCount = in.ReadCount(zqmain::kMaxPileCaps);
    // The items are read straight into the array in one go, so the in-memory layout of a cap is
    // the file's layout. Changing the struct changes what can be read; the same holds for pile
    // types, piles and rafts.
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
    // The one component call with an explicit limit; the others leave it at INT32_MAX.
    ReadComponents(in, 3, CIFBEAM.count, true, false, kMaxFoundationBeams);
    in.Begin(28);
    ReadComponents(in, 5, CISLABBAND.count, true, false);
}

// Blocks 29 to 32: the model's parameters (item 7 of block 29 kept for the derived values), the
// label prefix and column names, the strip footings' short table and the column type shapes.
void ReadParameters(BlockReader& in, std::int32_t& item7) {
    in.Begin(29);
    {
        // The 13 words are read whole before any is stored, so a file cut off here leaves these
        // parameters untouched. bit_cast keeps the bits: the word 0x3F800000 becomes 1.0, whereas
        // a numeric conversion would give 1065353216.0.
        std::int32_t w[13] = {};
        in.Read(w, sizeof w);
        CDRAWSIZE.axisNumbering1 = w[0];
        CDRAWSIZE.axisNumbering2 = w[1];
        CDRAWSIZE.planValue = std::bit_cast<float>(w[2]);
        CPAPERPARA.paperNumber = std::bit_cast<float>(w[3]);
        CPAPERPARA.planScale = std::bit_cast<float>(w[4]);
        CPAPERPARA.detailScale = std::bit_cast<float>(w[5]);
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
        // A 4-byte length followed by the prefix text, read as one piece. The length is tested
        // before it is stored, because later users take it as the number of valid characters in
        // labelPrefix.
        char head[12] = {};
        in.Read(head, sizeof head);
        std::int32_t used = 0;
        std::memcpy(&used, head, 4);
        if (used < 0 || used > static_cast<int>(sizeof CPROJECT.labelPrefix))
            in.Refuse(rt::StrCat("前缀长度", used, "不在0到", sizeof CPROJECT.labelPrefix, "之间"));
        CPROJECT.labelPrefixLength = used;
        std::memcpy(CPROJECT.labelPrefix, head + 4, sizeof CPROJECT.labelPrefix);
        // Eight bytes, or two records, per column, by the count of block 7.
        in.Read(CPROJECT.columnNames, static_cast<std::size_t>(CPROJECT.columnCount) * 8);
    }
    in.Begin(31);
    // Rows past the file's segments are marked later by ring beams: none may keep an earlier
    // model's values.
    std::memset(CCOLWALLINEPOINT.stripShort, 0, sizeof CCOLWALLINEPOINT.stripShort);
    // Rows are 10 bytes and packed without padding; only the end of the block is rounded up to a
    // whole record. Three segments give 30 bytes, which take (30 + 3) / 4 = 8 records.
    in.Read(CCOLWALLINEPOINT.stripShort, static_cast<std::size_t>(CJAN.segmentCount) * 10);
    in.Begin(32);
    in.Read(CPROJECT.columnTypeShapes, static_cast<std::size_t>(CPROJECT.columnTypeCount) * 20);
}

// Blocks 40 to 49 after the tail: polygonal strip sections, the names and the post-cast strips.
void ReadNames(BlockReader& in) {
    // Unlike the tail, these blocks are read with Read: once the tail was complete, a file that
    // ends in here is refused.
    in.Begin(40);
    ReadPolySections(in);
    in.Begin(41);
    // Names are 20 bytes each, five records, and their number comes from the count of the matching
    // main block. The blocks up to 47 follow the same pattern.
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
    in.Read(CPILE.pileTypeNames, static_cast<std::size_t>(CTYPEPILE.typeCount) * 20);
    in.Begin(48);
    // Axis names are 5 bytes each and packed: 3 axes make 15 bytes and take 4 records.
    in.Read(CDRAWSIZE.axisNames, static_cast<std::size_t>(CJAN.lineCount) * 5);
    in.Begin(49);
    CPOSTCASTJOINT.stripCount = in.ReadCount(zqmain::kMaxPostCastStrips);
    const std::size_t listBytes = static_cast<std::size_t>(CPOSTCASTJOINT.stripCount) * 4;
    // The strips are stored as parallel lists, each read starting on a record of its own. One read
    // across all of them would be wrong wherever the array's room is larger than stripCount.
    in.Read(CPOSTCASTJOINT.intList, listBytes);
    for (auto& list : CPOSTCASTJOINT.realLists)
        in.Read(list, listBytes);
}

// Everything but the derived values; the file is open on the unit.
void ReadBlocks(int unit, std::int32_t& item7) {
    // Records are numbered from 1. A Refusal thrown in any block passes through here to
    // ReadModelFile, which closes the file.
    BlockReader in(unit, 1);
    in.Begin(1);
    in.Read(CPROJECT.header, sizeof CPROJECT.header);
    ReadGrid(in);
    ReadMembers(in);
    ReadParameters(in, item7);
    // A missing or incomplete tail also means no names: the position of block 40 is known only
    // when everything before it was read.
    if (ReadTail(in))
        ReadNames(in);
}

// ---- Derived values (after the file is closed)

void CopyParameters(std::int32_t item7) {
    // Has to run after ReadTail, since several of the values copied come from blocks 33 and 37 or
    // from their defaults.
    CZQDAT.axisNumbering1 = CDRAWSIZE.axisNumbering1;
    CZQDAT.axisNumbering2 = CDRAWSIZE.axisNumbering2;
    CZQDAT.planValue = CDRAWSIZE.planValue;
    CZQDAT.paperWords[0] = CPAPERPARA.paperNumber;
    CZQDAT.paperWords[1] = CPAPERPARA.planScale;
    CZQDAT.paperWords[2] = CPAPERPARA.detailScale;
    // Converted by value, not by bits: the integer 7 becomes 7.0.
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
    // The default is set after the copy, so CZQDAT keeps the 0 of the file while CDRAWSIZE works
    // with 4500.
    if (CDRAWSIZE.planValue == 0.0F)
        CDRAWSIZE.planValue = 4500.0F;
}

// Each ring beam with a section marks the first strip footing between the same two nodes. The
// loops stay within the components the store holds: a file's count may name more.
void MarkRingBeamsOnStripFootings() {
    const int rings =
        std::min<int>(CPROJECT.ringBeamCount,
                      GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::RING_BEAM)));
    const int strips =
        std::min<int>(CPROJECT.stripFootingCount,
                      GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::STRIP_FOOTING)));
    for (int i = 1; i <= rings; ++i) {
        const HzRecord ring = GetComponent(model::KindNumber(model::ComponentKind::RING_BEAM), i);
        if (ring.section <= 0)
            continue;
        for (int j = 1; j <= strips; ++j) {
            const HzRecord strip =
                GetComponent(model::KindNumber(model::ComponentKind::STRIP_FOOTING), j);
            // The ends are compared in order: a ring beam from node 5 to node 8 matches a strip
            // footing from 5 to 8, not one from 8 to 5.
            if (strip.nodeI != ring.nodeI || strip.nodeJ != ring.nodeJ)
                continue;
            // Strip footing j has row j - 1: a ring beam of section 4 matching footing 6 writes 4
            // to stripShort[5][0]. A footing beyond the table has no row, yet it still ends the
            // search. If two ring beams match one footing, the later one's values remain.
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
    // Formula numbers count from 1 and 0 means none. With 12 formulas in the file, every column
    // holding 0 gets number 13, whose text goes to formulas[12].
    const int next = CS_KCL_STEL.formulaCount + 1;
    for (int c = 0; c < CPROJECT.columnCount; ++c) {
        if (CS_KCL_STEL.columnFormula[c] == 0) {
            // Tested inside the loop so that a full table is refused only if some column needs the
            // default. The first such column returns before anything was changed.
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
        // The literal is exactly 32 characters, its blanks included; the copy carries no
        // terminating null.
        std::memcpy(CS_KCL_STEL.formulas[next - 1], "B22 2B22        2B22        A10 ", 32);
    }
    return true;
}

// One column type with the value 5 in its tenth shape entry is enough, and the search stops there.
// Without one the key is left as it was.
void SetModuleKeyForCaps() {
    for (int t = 0; t < CPROJECT.columnTypeCount; ++t) {
        if (CPROJECT.columnTypeShapes[t][9] == 5) {
            cfgSetModuleKey("ZQ", 2);
            return;
        }
    }
}

} // namespace

// Block 0 stands for failures outside any block, such as a file that does not open; the message
// then leaves out the block's number and name.
std::string RefusalMessage(int block, const std::string& why) {
    if (block == 0)
        return rt::StrCat("模型文件", kModelFileName, "不能读入：", why);
    return rt::StrCat("模型文件", kModelFileName, "不能读入：第", block, "块（",
                      ModelBlockName(block), "）", why);
}

namespace {

// A unit from the host, or one of the run-time's own when the host answers none (or one that
// is in use).
int TakeUnit(bool& fromHost) {
    // Starts at -1 so that a host which leaves the variable alone counts as giving no unit.
    int unit = -1;
    cfgAllocFileUnit(unit);
    fromHost = unit >= 0 && !rt::IsUnitOpen(unit);
    if (fromHost)
        return unit;
    // A unit that is already open is handed back at once: fromHost is false by now, so the caller
    // will not free it.
    if (unit >= 0)
        cfgFreeFileUnit(unit);
    for (int u = kReaderFallbackUnit; u < kReaderFallbackUnit + kReaderFallbackUnits; ++u)
        if (!rt::IsUnitOpen(u))
            return u;
    // No unit at all; ReadModelFile turns this into a refusal.
    return -1;
}
} // namespace
} // namespace detail

using namespace detail;

// A number out of range gives an empty string, not null, so the result can go straight into a
// message.
const char* ModelBlockName(int block) {
    return block >= 0 && block <= kModelBlocks ? kBlockNames[block] : "";
}

namespace {
// The records are plain words and bytes, some of them megabytes: cleared in place.
template <class Record> void Zero(Record& r) {
    // Clearing by memset is valid only for such types; a record that gains a string or vector
    // member stops the build here.
    static_assert(std::is_trivially_copyable_v<Record>);
    std::memset(&r, 0, sizeof r);
}
} // namespace

void ClearModel() {
    // Every table the reader fills, not only its counts: a model without the optional tail (the
    // type and section names, the axis names, the post-cast strips) must not show the names of
    // the model read before it, nor any value of an item past its own counts.
    CXY_PM_FDT.nodeCount = 0;
    std::memset(CXY_PM_FDT.xy, 0, sizeof CXY_PM_FDT.xy);
    Zero(CJAN);
    // CPROJECT is cleared field by field rather than with Zero because it also holds the folder
    // from which RDZQDAT builds its path. A new table filled by the reader needs its own line
    // here.
    std::memset(CPROJECT.header, 0, sizeof CPROJECT.header);
    std::memset(CPROJECT.stripSectionNames, 0, sizeof CPROJECT.stripSectionNames);
    std::memset(CPROJECT.footingTypeNames, 0, sizeof CPROJECT.footingTypeNames);
    std::memset(CPROJECT.tieSectionNames, 0, sizeof CPROJECT.tieSectionNames);
    std::memset(CPROJECT.ringSectionNames, 0, sizeof CPROJECT.ringSectionNames);
    CPROJECT.labelPrefixLength = 0;
    std::memset(CPROJECT.labelPrefix, 0, sizeof CPROJECT.labelPrefix);
    std::memset(CPROJECT.columnNames, 0, sizeof CPROJECT.columnNames);
    std::memset(CPROJECT.footings, 0, sizeof CPROJECT.footings);
    std::memset(CPROJECT.columns, 0, sizeof CPROJECT.columns);
    std::memset(CPROJECT.columnTypeSizes, 0, sizeof CPROJECT.columnTypeSizes);
    std::memset(CPROJECT.footingTypes, 0, sizeof CPROJECT.footingTypes);
    std::memset(CPROJECT.columnTypeShapes, 0, sizeof CPROJECT.columnTypeShapes);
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
    Zero(CS_KCL_STEL);
    Zero(CFBEAM);
    CIFBEAM.count = 0;
    CISLABBAND.count = 0;
    Zero(CDAIS);
    Zero(CIDAIS);
    Zero(CTYPEPILE);
    Zero(CPILE);
    Zero(CRAFT);
    Zero(CIRAFT);
    Zero(CPOSTCASTJOINT);
    std::memset(CCOLWALLINEPOINT.stripShort, 0, sizeof CCOLWALLINEPOINT.stripShort);
    std::memset(CDRAWSIZE.axisNames, 0, sizeof CDRAWSIZE.axisNames);
    // This loop and the two below end only because each call lowers the count; a store that
    // declined a removal would keep them running.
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

// An empty result means there is something to work on. Grid segments and axes do not count: 40
// nodes and one strip footing are enough, 40 nodes alone are not.
std::string NothingInModel() {
    if (CXY_PM_FDT.nodeCount <= 0)
        return "模型中没有节点";
    int members = CPROJECT.columnCount + CPROJECT.footingCount + CIDAIS.capCount + CPILE.pileCount +
                  CRAFT.raftCount;
    // A negative answer for a kind is taken as 0 so that it cannot cancel out members of other
    // kinds.
    for (int kind = 1; kind <= kComponentKinds; ++kind)
        members += std::max(GETHZCMPNTCOUNT(kind), 0);
    return members > 0 ? std::string() : "模型中没有梁、柱、基础、筏板或墙";
}

// Returns 0 and changes nothing when the model has members; otherwise the model is cleared, the
// user told, and 1 returned.
int RefuseEmptyModel() {
    const std::string why = NothingInModel();
    if (why.empty())
        return 0;
    ClearModel();
    const std::string message = RefusalMessage(0, why);
    host::ShowPrompt(message);
    rt::ReportFile(rt::FileEvent::NO_MODEL, rt::OsPath(kModelFileName), rt::GbkToUtf8(message));
    return 1;
}

// An empty `why` is the sign of success throughout: each step that fails fills it, and the steps
// after it test it. The defaults are set before reading so that a file without the tail keeps
// them.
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
        // The record length of 4 bytes is what BlockReader counts in; its rounding of sizes to
        // records depends on it.
        rt::IoStatus s = rt::OpenDirect(unit, path, 4, rt::OpenStatus::OLD, rt::Action::READ);
        if (!rt::IsOk(s)) {
            why = rt::StrCat("文件打不开（", rt::IoStatusMessage(s), "）");
        } else {
            // The refusal is caught here rather than further out so that the close and the return
            // of the unit below run for a refused file as well.
            try {
                ReadBlocks(unit, item7);
            } catch (const Refusal& r) {
                block = r.block;
                why = r.text;
            }
            rt::Close(unit);
        }
        // Fallback units were not taken from the host and so are not given back to it.
        if (fromHost)
            cfgFreeFileUnit(unit);
    }
    if (why.empty()) {
        CopyParameters(item7);
        MarkRingBeamsOnStripFootings();
        // The failure comes after the reading, so no reader supplies a block number; 8 is the
        // block of the formulas.
        if (!AddDefaultFormula(why))
            block = 8;
    }
    // A refusal may come after many blocks were stored, so everything is cleared rather than
    // leaving half a model. The steps below are for an accepted model only.
    if (!why.empty()) {
        ClearModel();
        result.status = 1;
        result.block = block;
        result.message = RefusalMessage(block, why);
        return result;
    }
    SetModuleKeyForCaps();
    g_ColCapStore.SetColumnBox(&ProjectColumnBox);
    const int fullWalls = 0;
    COUNTWGWA(CPROJECT.columnCount, &CPROJECT.columns[0][0], CPROJECT.wallCount, fullWalls,
              &CPROJECT.columnTypeShapes[0][0]);
    return result;
}

} // namespace model

void RDZQDAT(int& status) {
    std::string path = model::kModelFileName;
    // The stored length is clamped to the buffer, so a wrong value cannot make the string read
    // past the folder field.
    const int folderLength = std::clamp<int>(CPROJECT.folderLength, 0, sizeof CPROJECT.folder);
    // The working directory comes first, the project folder second. The two parts are joined
    // without a separator, so the folder text has to end in one. If the file is in neither place,
    // ReadModelFile reports that it does not open.
    if (!rt::FileExists(path) && folderLength > 0)
        path = std::string(CPROJECT.folder, static_cast<std::size_t>(folderLength)) + path;
    model::ModelReadResult r = model::ReadModelFile(path);
    status = r.status;
    if (!r.message.empty())
        host::ShowPrompt(r.message);
    // A refused model leaves the run without one: the program that runs the module is told.
    if (status == 1)
        rt::ReportFile(rt::FileEvent::NO_MODEL, rt::OsPath(path), rt::GbkToUtf8(r.message));
}
