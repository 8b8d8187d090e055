// The block reader of the model file "zqdat.zq" and the readers of its structured blocks,
// shared by the sources of the model reader.
#pragma once

#include "model/file/records.h"
#include "model/stores/components.h"
#include "model/stores/sectiontable.h"
#include "model/stores/stripfootingsection.h"

#include "rt/status.h"
#include "rt/strcat.h"
#include "rt/units.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace model::detail {

// Rooms of destinations whose counts the file does not test itself.
inline constexpr int kMaxNodes = zqmain::kMaxPlanNodes;
inline constexpr int kMaxColumnTypeCount = std::min(kMaxColumnTypes, kMaxColumnShapes);
inline constexpr int kMaxWallSections = kWallSectionRoom - 1; // section numbers from 1
inline constexpr int kMaxTieSections = std::min(kTieSectionRoom - 1, kMaxBeamSections);
inline constexpr int kMaxRingSections = std::min(kRingSectionRoom - 1, kMaxBeamSections);
inline constexpr int kMaxFBeamSections =
    std::min(kFBeamSectionRoom - 1, kMaxFoundationBeamSections);
// Strip-footing sections are numbered by their place in the file; from 1000 on a number names a
// polygonal section, so the parametric ones end at 999.
inline constexpr int kMaxTjSections = std::min(kFirstPolySection - 1, kMaxStripSections);
inline constexpr int kMaxFootingSteps = 5;
inline constexpr int kMaxPolyIds = 1000; // the reader's buffer of polygonal-section ids
inline constexpr int kFootingTypeWords = 23;

// A refused file: the block and the reason.
struct Refusal {
    int block = 0;
    std::string text;
};

// The records of the open file, each read starting at the next record. Every read covers at
// least one record, also a read of nothing, as the writers of the file count them.
class BlockReader {
public:
    BlockReader(int unit, std::int64_t next) : unit_(unit), next_(next) {}

    std::int64_t Next() const { return next_; }
    void Begin(int block) { block_ = block; }
    int Block() const { return block_; }

    rt::IoStatus TryRead(void* data, std::size_t size, std::size_t* got = nullptr) {
        rt::IoStatus s = rt::ReadDirect(unit_, next_, data, size, got);
        next_ += std::max<std::int64_t>(1, static_cast<std::int64_t>((size + 3) / 4));
        return s;
    }
    // A read of the main part: anything but a whole read refuses the file.
    void Read(void* data, std::size_t size) {
        rt::IoStatus s = TryRead(data, size);
        if (s == rt::IoStatus::END || s == rt::IoStatus::SHORT)
            Refuse("文件在此处结束，文件不完整");
        if (!rt::IsOk(s))
            Refuse(rt::StrCat("读取错误（", rt::IoStatusMessage(s), "）"));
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
        if (n > 0)
            Read(data, static_cast<std::size_t>(n) * itemSize);
    }
    void CheckCount(std::int64_t n, int limit) const {
        if (n < 0)
            Refuse(rt::StrCat("数目", n, "为负"));
        if (n > limit)
            Refuse(rt::StrCat("数目", n, "超过容量", limit));
    }
    [[noreturn]] void Refuse(const std::string& why) const { throw Refusal{block_, why}; }

private:
    int unit_;
    std::int64_t next_;
    int block_ = 0;
};

// The model reader's message for a refusal in a block (0: the file as a whole).
std::string RefusalMessage(int block, const std::string& why);

// Plan nodes and axis lines that items name, which later steps look up.
void CheckNode(const BlockReader& in, int item, std::int32_t node);
void CheckAxis(const BlockReader& in, int item, std::int32_t axis);
// Component i of the kind through the store's entry.
HzRecord GetComponent(int kind, int i);

// ---- Readers of blocks whose items need more than one read or a conversion. Each fills its
// count field and destination and refuses the file (throws Refusal) on a count beyond the room.
void ReadColumnTypes(BlockReader& in);
void ReadColumns(BlockReader& in);
// Components of the kind: the file's count goes to countField; with countIsField the store's
// count after each add replaces it; ring beams take the ordered add. A count above `limit` is
// refused.
void ReadComponents(BlockReader& in, int kind, std::int32_t& countField, bool countIsField,
                    bool ringOrder, int limit = INT32_MAX);
void ReadBeamSections(BlockReader& in, int limit, std::int32_t& countField, bool tie);
void ReadFootingTypes(BlockReader& in);
void ReadFootings(BlockReader& in);
void ReadStripSections(BlockReader& in);
void ReadPileCapTypes(BlockReader& in);
void ReadRaftItems(BlockReader& in);
void ReadFBeamSections(BlockReader& in);
void ReadPolySections(BlockReader& in);

} // namespace model::detail
