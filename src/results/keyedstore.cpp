// WRITE_EFDAT and READ_EFDAT: name lookup, the "OPEN", "CLOSE" and "NAME" commands, and the
// transfers of scalars and arrays between the caller's areas and the store on unit 914.
#include "host/prompt.h"
#include "results/catalogue.h"
#include "results/efdata.h"
#include "results/storefile.h"

#include "host/cfg.h"
#include "rt/beep.h"
#include "rt/path.h"
#include "rt/text.h"
#include "rt/units.h"

#include <bit>
#include <cstring>
#include <string>
#include <vector>

static_assert(std::endian::native == std::endian::little,
              "the store keeps its values least significant byte first, as they are in memory");

EFDataIndexRecord EFDataIndex{};

namespace results {

namespace {

enum class Dir { READ, WRITE };

// What the routines know of the open file besides the index record.
struct FileState {
    OpenOutcome lastOpen = OpenOutcome::NONE;
    bool quiet = false;       // transfer failures are kept for the caller, not shown
    std::string firstFailure; // the first kept failure since the last ClearTransferFailure
};
FileState g_file;

constexpr int kSignatureLength = 20;
// Region starts are kept below 2 GiB of file: a sizing count that would place a region beyond it
// is refused rather than allowed to make a huge file.
constexpr std::int64_t kMaxRecord = std::int64_t{1} << 29;

// ---- Messages ----

constexpr int kBeepHz = 4000;
constexpr int kBeepMs = 1000;

// Every failure is shown the same way: a beep, the text in an 80-character field on the prompt
// line, then the host's pause.
void Message(const char* text) {
    rt::Beep(kBeepHz, kBeepMs);
    host::ShowMessage(text);
}

// A transfer that fails on the file's content or room: shown, or kept while the caller reports
// such failures itself.
void Fail(const char* text) {
    if (!g_file.quiet) {
        Message(text);
    } else if (g_file.firstFailure.empty()) {
        g_file.firstFailure = text;
    }
}

const char* const kMsgAlreadyOpen = "注意,EF_DATA.ef 文件已经被打开! \\";
const char* const kMsgAbsent = "EF_DATA.ef 文件不存在! \\";
const char* const kMsgEmpty = "EF_DATA.ef 文件是空的! \\";
const char* const kMsgShort = "EF_DATA.ef 文件太短,不是完整的分析结果文件! \\";
const char* const kMsgFolder = "EF_DATA.ef 是文件夹,不是分析结果文件! \\";
const char* const kMsgCloseNotOpen = "EF_DATA.ef 文件没有打开! \\";
const char* const kMsgWriteNotOpen = "EF_DATA.ef 文件没有打开,不能读数据! \\";
const char* const kMsgReadNotOpen = "EF_DATA.ef 文件没打开,不能读数据! \\";
const char* const kMsgWriteNotFound = "没有找到数据索引,不能写入本数据! \\";
const char* const kMsgReadNotFound = "没有找到数据索引,不能读入本数据! \\";
const char* const kMsgOldFormat = "EF_DATA.ef 文件是旧格式! \\";
const char* const kMsgBadSignature = "EF_DATA.ef 文件标志不对,不是分析结果文件! \\";
const char* const kMsgBadHeader = "EF_DATA.ef 文件已损坏,索引超出文件范围! \\";
const char* const kMsgCannotOpen = "EF_DATA.ef 文件不能打开! \\";
const char* const kMsgPastEnd = "EF_DATA.ef 文件不完整,数据超出文件末尾! \\";
const char* const kMsgWriteCapacity = "数据个数超出存储容量,不能写入本数据! \\";
const char* const kMsgReadCapacity = "数据个数超出存储容量,不能读入本数据! \\";
const char* const kMsgWriteFailed = "EF_DATA.ef 文件写入失败! \\";

// ---- Values ----

int ScalarInt(int n) {
    return EFDataIndex.scalars[n - 1];
}

int DimValue(const Dim& d) {
    return d.scalar == 0 ? d.constant : ScalarInt(d.scalar);
}

// ---- Index ----

// Reads index record I0 + 1 + region: the first record of the region, 0 when it cannot be read
// or lies outside the file's possible records.
std::int64_t RegionStart(int region) {
    std::int32_t r = 0;
    if (!StoreRead(std::int64_t{EFDataIndex.I0} + 1 + region, &r, 1))
        return 0;
    return r >= 1 ? r : 0;
}

void WriteIndex(int region, std::int64_t start) {
    const auto value = static_cast<std::int32_t>(start);
    StoreWrite(std::int64_t{EFDataIndex.I0} + 1 + region, &value, 1);
}

// Loads I0, S, the scalars and the region starts D0, E0 and F0 of an existing store, after
// checking that the header points inside the file.
bool LoadIndex() {
    std::int32_t i0 = 0;
    std::int32_t s = 0;
    if (!StoreRead(11, &i0, 1))
        return false;
    // The index follows record 11 and holds 95 regions; the scalar block follows the header.
    if (i0 < 11 || std::int64_t{i0} + 1 + kSlotCount > StoreRecords())
        return false;
    if (!StoreRead(std::int64_t{i0} + 1, &s, 1))
        return false;
    if (s < 11 || std::int64_t{s} + kScalarCount > StoreRecords())
        return false;
    std::int32_t cells[kScalarCount];
    if (!StoreRead(std::int64_t{s} + 1, cells, kScalarCount))
        return false;
    EFDataIndex.I0 = i0;
    EFDataIndex.S = s;
    std::memcpy(EFDataIndex.scalars, cells, sizeof cells);
    // The starts of the sized region live in the index too; a later write of a sizing count
    // places the regions after them.
    EFDataIndex.D0 = static_cast<std::int32_t>(RegionStart(46));
    EFDataIndex.E0 = static_cast<std::int32_t>(RegionStart(53));
    EFDataIndex.F0 = static_cast<std::int32_t>(RegionStart(54));
    return true;
}

// Writes the header and the index of the fixed region of a new store.
bool WriteNewStore(const char* signature) {
    char sig[kSignatureLength];
    std::memcpy(sig, signature, sizeof sig);
    bool ok = StoreWrite(1, sig, kSignatureLength / 4);
    const std::int32_t head[3] = {kFormatVersion, kScalarCount, kSlotCount};
    ok = ok && StoreWrite(6, head, 3);
    EFDataIndex.I0 = kIndexBase;
    EFDataIndex.S = kScalarBase;
    ok = ok && StoreWrite(11, &EFDataIndex.I0, 1);
    ok = ok && StoreWrite(EFDataIndex.I0 + 1, &EFDataIndex.S, 1);
    // The fixed regions follow the scalar block (the first one starting on the record of the last
    // scalar, which a text region leaves unused).
    std::int64_t next = std::int64_t{EFDataIndex.S} + kScalarCount;
    for (int slot = 1; slot <= kSlotCount && ok; ++slot) {
        if (!IsFixedSlot(slot))
            continue;
        const auto start = static_cast<std::int32_t>(next);
        ok = StoreWrite(EFDataIndex.I0 + 1 + slot, &start, 1);
        next += Slots()[slot - 1].capacity.fixed;
    }
    EFDataIndex.D0 = static_cast<std::int32_t>(next);
    EFDataIndex.E0 = EFDataIndex.D0;
    EFDataIndex.F0 = EFDataIndex.D0;
    ok = ok && StoreWrite(EFDataIndex.I0 + 1 + 46, &EFDataIndex.D0, 1);
    for (int sizing : {S_NJJ, S_NP, S_NB}) {
        EFDataIndex.scalars[sizing - 1] = kNotFound;
        ok = ok &&
             StoreWrite(std::int64_t{EFDataIndex.S} + sizing, &EFDataIndex.scalars[sizing - 1], 1);
    }
    return ok;
}

// A sizing count places the regions of the sized part that depend on it. Returns false, writing
// nothing, when a region would start beyond what a store can hold.
bool PlaceSizedRegions(int scalar, std::int32_t value) {
    const std::int64_t v = value > 0 ? value : 0;
    struct Place {
        int slot;
        int times;
    };
    std::int64_t base = 0;
    std::vector<Place> places;
    if (scalar == S_NJJ) {
        base = EFDataIndex.D0;
        places = {{47, 6}, {48, 8}, {49, 12}, {50, 18}, {51, 20}, {52, 21}, {93, 22}, {53, 32}};
    } else if (scalar == S_NP) {
        base = EFDataIndex.E0;
        places = {{54, 120}};
    } else {
        base = EFDataIndex.F0;
        places = {{55, 30}, {56, 36}, {57, 37}, {58, 59}, {59, 60}, {60, 61},  {61, 62}, {62, 68},
                  {63, 69}, {64, 70}, {65, 71}, {66, 72}, {67, 73}, {86, 403}, {87, 405}};
    }
    if (base < 1 || base + 406 * v > kMaxRecord)
        return false;
    for (const Place& p : places)
        WriteIndex(p.slot, base + p.times * v);
    if (scalar == S_NJJ)
        EFDataIndex.E0 = static_cast<std::int32_t>(base + 32 * v);
    if (scalar == S_NP)
        EFDataIndex.F0 = static_cast<std::int32_t>(base + 120 * v);
    return true;
}

// ---- Commands ----

std::string StorePath() {
    std::string_view name(EFDataIndex.fileName, sizeof EFDataIndex.fileName);
    // The start-up names the store before any command; until then (the field is still zero
    // bytes, or blank) it is the usual name.
    name = rt::Trimmed(name.substr(0, name.find('\0')));
    return name.empty() ? std::string("EF_DATA.ef") : std::string(name);
}

bool IsStoreOpenAnywhere(const std::string& path) {
    return rt::UnitOfFile(path) >= 0;
}

// Why a file of fewer than kMinStoreBytes holds no store: missing, a folder, empty or short.
const char* NoStoreMessage(const std::string& path) {
    if (rt::FolderExists(path))
        return kMsgFolder;
    const std::int64_t size = rt::FileSize(path);
    if (size < 0)
        return kMsgAbsent;
    return size == 0 ? kMsgEmpty : kMsgShort;
}

void Refuse(OpenOutcome outcome, const char* text) {
    g_file.lastOpen = outcome;
    Message(text);
}

// Compares the signature in records 1 to 5 with the caller's: equal up to the first position where
// both have a blank or control character.
bool SignatureMatches(const char* wanted) {
    char have[kSignatureLength];
    if (!StoreRead(1, have, kSignatureLength / 4))
        return false;
    for (int p = 0; p < kSignatureLength; ++p) {
        const auto a = static_cast<unsigned char>(have[p]);
        const auto b = static_cast<unsigned char>(wanted[p]);
        if (a <= 32 && b <= 32)
            return true;
        if (a != b)
            return false;
    }
    return true;
}

// Opens an existing store of at least kMinStoreBytes and loads its index. `signature` is
// compared when given.
void OpenExisting(const std::string& path, const char* signature) {
    if (!StoreOpen(path, rt::OpenStatus::OLD)) {
        Refuse(OpenOutcome::IO_FAILED, kMsgCannotOpen);
        return;
    }
    if (signature != nullptr && !SignatureMatches(signature)) {
        StoreClose(rt::Disposition::KEEP);
        Refuse(OpenOutcome::BAD_STORE, kMsgBadSignature);
        return;
    }
    if (!LoadIndex()) {
        StoreClose(rt::Disposition::KEEP);
        Refuse(OpenOutcome::BAD_STORE, kMsgBadHeader);
        return;
    }
    EFDataIndex.isOpen = 1;
    g_file.lastOpen = OpenOutcome::OK;
}

void OpenForWrite(int mode, const char* signature) {
    const std::string path = StorePath();
    if (IsStoreOpenAnywhere(path)) {
        Refuse(OpenOutcome::ALREADY_OPEN, kMsgAlreadyOpen);
        return;
    }
    const bool present = rt::FileSize(path) >= kMinStoreBytes;
    if (mode != -1) {
        // Only a writer creates a store: a reader's open of a missing store changes nothing.
        if (!present) {
            Refuse(OpenOutcome::NO_RESULTS, NoStoreMessage(path));
            return;
        }
        OpenExisting(path, signature);
        return;
    }
    bool keep = false;
    if (present) {
        if (!StoreOpen(path, rt::OpenStatus::OLD)) {
            Refuse(OpenOutcome::IO_FAILED, kMsgCannotOpen);
            return;
        }
        keep = SignatureMatches(signature);
        if (!keep)
            StoreClose(rt::Disposition::DELETE);
    }
    if (!keep && !StoreOpen(path, rt::OpenStatus::REPLACE)) {
        Refuse(OpenOutcome::IO_FAILED, kMsgCannotOpen);
        return;
    }
    // A store kept from before keeps its scalars; a new one starts from zeros.
    std::int32_t cells[kScalarCount] = {};
    if (keep)
        StoreRead(kScalarBase + 1, cells, kScalarCount);
    std::memcpy(EFDataIndex.scalars, cells, sizeof cells);
    if (!WriteNewStore(signature)) {
        StoreClose(rt::Disposition::KEEP);
        Refuse(OpenOutcome::IO_FAILED, kMsgWriteFailed);
        return;
    }
    EFDataIndex.isOpen = 1;
    g_file.lastOpen = OpenOutcome::OK;
}

void OpenForRead() {
    const std::string path = StorePath();
    if (IsStoreOpenAnywhere(path)) {
        Refuse(OpenOutcome::ALREADY_OPEN, kMsgAlreadyOpen);
        return;
    }
    // A missing or too small file holds no results; it is left as it is.
    if (rt::FileSize(path) < kMinStoreBytes) {
        Refuse(OpenOutcome::NO_RESULTS, NoStoreMessage(path));
        return;
    }
    OpenExisting(path, nullptr);
}

void CloseStore() {
    if (EFDataIndex.isOpen != 1 || !rt::IsUnitOpen(kEfdataUnit)) {
        Message(kMsgCloseNotOpen);
        return;
    }
    StoreClose(rt::Disposition::KEEP);
    EFDataIndex.isOpen = 0;
}

// ---- Transfers ----

void TransferScalar(Dir dir, int n, void* data) {
    std::int32_t& cell = EFDataIndex.scalars[n - 1];
    if (dir == Dir::READ) {
        if (cell == kNotFound) {
            Message(kMsgReadNotFound);
            return;
        }
        std::memcpy(data, &cell, sizeof cell);
        return;
    }
    std::int32_t value = 0;
    std::memcpy(&value, data, sizeof value);
    if ((n == S_NJJ || n == S_NP || n == S_NB) && !PlaceSizedRegions(n, value)) {
        Fail(kMsgWriteCapacity);
        return;
    }
    cell = value;
    if (!StoreWrite(std::int64_t{EFDataIndex.S} + n, &cell, 1))
        Fail(kMsgWriteFailed);
}

void TransferSignature(Dir dir, void* data) {
    if (dir == Dir::WRITE) {
        if (!StoreWrite(1, data, kSignatureLength / 4))
            Fail(kMsgWriteFailed);
    } else {
        char sig[kSignatureLength];
        if (!StoreRead(1, sig, kSignatureLength / 4)) {
            Fail(kMsgPastEnd);
            return;
        }
        std::memcpy(data, sig, sizeof sig);
    }
}

// A transfer of `count` records at `offset` in the region of `slot` must stay within the slot's
// capacity, so that a count read from the file cannot reach into another region.
bool WithinCapacity(Dir dir, int slot, std::int64_t offset, std::int64_t count) {
    const std::int64_t capacity =
        SlotCapacity(slot, ScalarInt(S_NJJ), ScalarInt(S_NP), ScalarInt(S_NB));
    if (offset + count <= capacity)
        return true;
    Fail(dir == Dir::WRITE ? kMsgWriteCapacity : kMsgReadCapacity);
    return false;
}

// The records of a transfer must exist: a region start from the index (0 when it could not be
// read), and the records inside the file for a read, below kMaxRecord for a write.
bool WithinFile(Dir dir, std::int64_t start, std::int64_t offset, std::int64_t count) {
    const std::int64_t last = start + offset + count - 1;
    if (start >= 1 && last <= (dir == Dir::READ ? StoreRecords() : kMaxRecord))
        return true;
    Fail(dir == Dir::WRITE ? kMsgWriteFailed : kMsgPastEnd);
    return false;
}

void MoveRecords(Dir dir, std::int64_t first, void* data, std::int64_t count) {
    const bool ok =
        dir == Dir::READ ? StoreRead(first, data, count) : StoreWrite(first, data, count);
    if (!ok)
        Fail(dir == Dir::READ ? kMsgPastEnd : kMsgWriteFailed);
}

bool IsOldFormat() {
    std::int32_t version = 0;
    if (!StoreRead(6, &version, 1))
        return false;
    return version < kOldFormatBelow;
}

void TransferGeneral(Dir dir, int slot, int row, void* data, int lead) {
    const SlotInfo& info = Slots()[slot - 1];
    const std::int64_t d1 = DimValue(info.rows);
    const std::int64_t d2 = DimValue(info.columns);
    if (d1 <= 0 || d2 <= 0)
        return;

    // A row selector picks a block of the block slots and one row of D2 values of the others;
    // a row moves in flat order.
    std::int64_t offset = 0;
    std::int64_t rows = d1;
    std::int64_t columns = d2;
    // A_5 holds one block per beam element, PJD up to 30; other arrays have D1 rows.
    const std::int64_t selectable =
        info.kind != SlotKind::BLOCKS ? d1 : (slot == 67 ? ScalarInt(S_NB) : 30);
    if (row > selectable) {
        Fail(dir == Dir::WRITE ? kMsgWriteCapacity : kMsgReadCapacity);
        return;
    }
    if (row > 0) {
        if (info.kind == SlotKind::BLOCKS) {
            offset = d1 * d2 * (row - 1);
        } else {
            offset = (row - 1) * d2;
            rows = d2;
            columns = 1;
        }
    }
    const std::int64_t count = rows * columns;
    if (!WithinCapacity(dir, slot, offset, count))
        return;

    if (dir == Dir::READ && IsOldFormat()) {
        if (slot >= 92) {
            Message(kMsgOldFormat);
        } else if (slot >= 42) {
            // An old store has none of these arrays: the caller gets zeros.
            std::memset(data, 0, static_cast<std::size_t>(count) * 4);
            return;
        }
    }

    const std::int64_t start = RegionStart(slot);
    if (!WithinFile(dir, start, offset, count))
        return;
    const std::int64_t first = start + offset;
    if (columns == 1 || lead < 0) {
        MoveRecords(dir, first, data, count);
        return;
    }
    // Row order: record (r, c) is the caller's value r + (c - 1) * lead.
    auto* values = static_cast<std::int32_t*>(data);
    std::vector<std::int32_t> buffer(static_cast<std::size_t>(count));
    if (dir == Dir::READ && !StoreRead(first, buffer.data(), count)) {
        Fail(kMsgPastEnd);
        return;
    }
    for (std::int64_t r = 0; r < rows; ++r) {
        for (std::int64_t c = 0; c < columns; ++c) {
            std::int32_t& mine = buffer[static_cast<std::size_t>(r * columns + c)];
            std::int32_t& theirs = values[r + c * lead];
            if (dir == Dir::READ) {
                theirs = mine;
            } else {
                mine = theirs;
            }
        }
    }
    if (dir == Dir::WRITE)
        MoveRecords(dir, first, buffer.data(), count);
}

// Text arrays and JAN: element i of the caller's area, `width` bytes, lies at byte
// (i - 1) * stride of the records from R + 1 on.
void TransferPacked(Dir dir, int slot, void* data) {
    const SlotInfo& info = Slots()[slot - 1];
    const std::int64_t n = DimValue(info.rows);
    if (n <= 0)
        return;
    const std::int64_t width = info.kind == SlotKind::TEXT ? info.textLength : 2;
    const std::int64_t stride = info.kind == SlotKind::TEXT ? info.textRecords * 4 : 2;
    const std::int64_t records = (n * stride + 3) / 4;
    if (!WithinCapacity(dir, slot, 1, records))
        return;
    const std::int64_t start = RegionStart(slot);
    if (!WithinFile(dir, start, 1, records))
        return;

    std::vector<char> buffer(static_cast<std::size_t>(records) * 4, '\0');
    auto* caller = static_cast<char*>(data);
    if (dir == Dir::READ) {
        if (!StoreRead(start + 1, buffer.data(), records)) {
            Fail(kMsgPastEnd);
            return;
        }
        for (std::int64_t i = 0; i < n; ++i)
            std::memcpy(caller + i * width, buffer.data() + i * stride,
                        static_cast<std::size_t>(width));
    } else {
        for (std::int64_t i = 0; i < n; ++i)
            std::memcpy(buffer.data() + i * stride, caller + i * width,
                        static_cast<std::size_t>(width));
        MoveRecords(dir, start + 1, buffer.data(), records);
    }
}

void Transfer(Dir dir, const NameRef& ref, int row, void* data, int lead) {
    EFDataIndex.found =
        ref.kind == NameKind::SCALAR || ref.kind == NameKind::ARRAY ? ref.number : 0;
    if (ref.kind == NameKind::SCALAR) {
        TransferScalar(dir, ref.number, data);
    } else if (ref.kind == NameKind::NAME) {
        TransferSignature(dir, data);
    } else if (ref.kind == NameKind::ARRAY) {
        const SlotKind kind = Slots()[ref.number - 1].kind;
        if (kind == SlotKind::TEXT || kind == SlotKind::SHORTS) {
            TransferPacked(dir, ref.number, data);
        } else {
            TransferGeneral(dir, ref.number, row, data, lead);
        }
    } else {
        Message(dir == Dir::WRITE ? kMsgWriteNotFound : kMsgReadNotFound);
    }
}

} // namespace

OpenOutcome LastOpenOutcome() {
    return g_file.lastOpen;
}

void SetQuietTransferFailures(bool quiet) {
    g_file.quiet = quiet;
}

const std::string& FirstTransferFailure() {
    return g_file.firstFailure;
}

void ClearTransferFailure() {
    g_file.firstFailure.clear();
}

} // namespace results

void WRITE_EFDAT(const int& row, const char* name, int nameLen, const void* data, const int& lead) {
    using namespace results;
    const NameRef ref = LookUpName(name, nameLen);
    if (ref.kind == NameKind::OPEN) {
        // The signature field, blank when the caller passes none.
        char signature[kSignatureLength];
        std::memset(signature, ' ', sizeof signature);
        if (data != nullptr)
            std::memcpy(signature, data, sizeof signature);
        OpenForWrite(row, signature);
    } else if (ref.kind == NameKind::CLOSE) {
        CloseStore();
    } else if (EFDataIndex.isOpen != 1) {
        Message(kMsgWriteNotOpen);
    } else {
        // The transfer only reads the caller's area when writing.
        Transfer(Dir::WRITE, ref, row, const_cast<void*>(data), lead);
    }
}

void READ_EFDAT(const int& row, const char* name, int nameLen, void* data, const int& lead) {
    using namespace results;
    const NameRef ref = LookUpName(name, nameLen);
    if (ref.kind == NameKind::OPEN) {
        OpenForRead();
    } else if (ref.kind == NameKind::CLOSE) {
        CloseStore();
    } else if (EFDataIndex.isOpen != 1) {
        Message(kMsgReadNotOpen);
    } else {
        Transfer(Dir::READ, ref, row, data, lead);
    }
}
