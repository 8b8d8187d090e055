// Reads the axis grid of the sibling program's data file into CDRAWSIZE, whole or not at all.
#include "plan/axes/siblinggrid.h"

#include "host/cfg.h"
#include "model/file/records.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "rt/units.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kUnit = 15;
constexpr int kRecordBytes = 4;
constexpr int kNameField = 80;
constexpr int kFolderField = 256;
constexpr int kLabelBytes = 5;
// A label takes two records: characters 1-4, then character 5 in the next record's first byte.
constexpr int kLabelRecordBytes = 2 * kRecordBytes;
// The record that holds K, the first record of the label table.
constexpr int kLabelTableRecord = 12;
constexpr std::string_view kNotFound = "没有找到 QOLDA1.WY 或 STRUCT.WY 文件";

using Label = std::array<char, kLabelBytes>;
using EndLabels = std::array<Label, 2>;

// What the file holds, before it goes into CDRAWSIZE.
struct Grid {
    // With NY not 0 this counts bays, so there is one x axis line more; with NY 0 it is the number
    // of labels in the list.
    std::int32_t nx = 0;
    std::int32_t ny = 0;
    std::int32_t xEnds = 0;
    std::int32_t yEnds = 0;
    std::vector<EndLabels> xLabels; // NY not 0: per x axis line
    std::vector<EndLabels> yLabels;
    std::vector<Label> list; // the axis label list
};

// The data file open on unit 15, closed again when the reading ends.
class WyFile {
public:
    // A failed open is only kept as a status, so the caller must ask IsOpen before reading.
    explicit WyFile(std::string name) : name_(std::move(name)) {
        status_ = rt::OpenDirect(kUnit, name_, kRecordBytes, rt::OpenStatus::OLD, rt::Action::READ);
    }
    ~WyFile() { rt::Close(kUnit); }
    // A copy would close the unit a second time, or while the other object still reads from it.
    WyFile(const WyFile&) = delete;
    WyFile& operator=(const WyFile&) = delete;

    bool IsOpen() const { return rt::IsOk(status_); }
    const std::string& Name() const { return name_; }
    std::string OpenError() const { return rt::StrCat(name_, ": ", rt::IoStatusMessage(status_)); }

    // The integer of record `record`; a message naming the file and record when it cannot be
    // read.
    bool Integer(std::int64_t record, std::int32_t& value, std::string& error) const {
        std::array<unsigned char, kRecordBytes> b{};
        if (!Bytes(record, b.data(), b.size(), error))
            return false;
        // Assembled lowest byte first, whatever the byte order of the machine: bytes 44, 1, 0, 0
        // give 44 + 256 = 300, and four bytes of 255 give -1 after the cast.
        const std::uint32_t u =
            static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8U |
            static_cast<std::uint32_t>(b[2]) << 16U | static_cast<std::uint32_t>(b[3]) << 24U;
        value = std::bit_cast<std::int32_t>(u);
        return true;
    }

    // `size` bytes from record `record` on.
    bool Bytes(std::int64_t record, void* data, std::size_t size, std::string& error) const {
        // Record numbers are partly computed from values in the file, so zero or a negative one
        // can arrive here and is refused before the read.
        if (record < 1) {
            error = rt::StrCat(name_, ": 记录号 ", record, " 不在文件中");
            return false;
        }
        const rt::IoStatus s = rt::ReadDirect(kUnit, record, data, size);
        if (rt::IsOk(s))
            return true;
        error = rt::StrCat(name_, ": 记录 ", record, " 起的 ", size / kRecordBytes,
                           " 个记录读不到 (", rt::IoStatusMessage(s), ")");
        return false;
    }

private:
    std::string name_;
    rt::IoStatus status_ = rt::IoStatus::NOT_OPEN;
};

// Slot i starts at byte 8 * i, so slot 3 at byte 24; the last three bytes of a slot are skipped.
// The caller must have sized the buffer to hold slot i.
Label LabelAt(const std::vector<unsigned char>& bytes, std::size_t i) {
    Label l{};
    std::memcpy(l.data(), bytes.data() + i * kLabelRecordBytes, kLabelBytes);
    return l;
}

bool IsBlank(const Label& l) {
    return std::all_of(l.begin(), l.end(), [](char c) { return c == ' '; });
}

// The count's message when it exceeds what CDRAWSIZE holds or is negative; empty when it fits.
std::string CountError(const std::string& file, std::string_view what, std::int32_t value,
                       std::int32_t most) {
    if (value >= 0 && value <= most)
        return {};
    return rt::StrCat(file, ": ", what, " = ", value, " 不在 0 到 ", most, " 之间");
}

// Reads the grid of the open file from the record r0 that holds the grid block's start.
bool ReadGrid(const WyFile& f, int r0, Grid& g, std::string& error) {
    // Two pointers lead to the data: record r0 holds the base p of the grid block, whose values
    // sit at fixed offsets from it, and record 12 holds the start k of the labels.
    std::int32_t p = 0, k = 0;
    if (!f.Integer(r0, p, error) || !f.Integer(kLabelTableRecord, k, error))
        return false;
    // Widened first, so that adding the offsets to a large p cannot overflow.
    const std::int64_t pBase = p;
    if (!f.Integer(pBase + 2, g.nx, error) || !f.Integer(pBase + 3, g.ny, error) ||
        !f.Integer(pBase + 10, g.xEnds, error) || !f.Integer(pBase + 11, g.yEnds, error)) {
        return false;
    }
    constexpr std::int32_t kRowLines = model::kMaxAxisRow;
    if (g.ny != 0) {
        // A row of n bays has n + 1 lines, hence the limit one below the table size. NX is tested
        // only when NY fits, so the first error is the one reported.
        error = CountError(f.Name(), "NY", g.ny, kRowLines - 1);
        if (error.empty())
            error = CountError(f.Name(), "NX", g.nx, kRowLines - 1);
        if (!error.empty())
            return false;
        const std::size_t xLines = static_cast<std::size_t>(g.nx) + 1;
        const std::size_t yLines = static_cast<std::size_t>(g.ny) + 1;
        // For NX = 3 and NY = 2 there are 4 + 3 = 7 lines with two labels each: 14 slots of 8
        // bytes, 112 bytes in one read.
        std::vector<unsigned char> bytes((xLines + yLines) * 2 * kLabelRecordBytes);
        if (!f.Bytes(k, bytes.data(), bytes.size(), error))
            return false;
        g.xLabels.resize(xLines);
        g.yLabels.resize(yLines);
        // Runs on through both loops: the file holds the x lines' labels first, both ends of a
        // line together, then the y lines'.
        std::size_t at = 0;
        for (EndLabels& line : g.xLabels)
            for (Label& end : line)
                end = LabelAt(bytes, at++);
        for (EndLabels& line : g.yLabels)
            for (Label& end : line)
                end = LabelAt(bytes, at++);
        // The y axis lines first; a line without a label at its first end shows its second.
        for (const EndLabels& line : g.yLabels)
            g.list.push_back(IsBlank(line[0]) ? line[1] : line[0]);
        for (const EndLabels& line : g.xLabels)
            g.list.push_back(IsBlank(line[0]) ? line[1] : line[0]);
        return true;
    }
    // With NY = 0 there are no end labels, only a plain list with one slot per label: NX = 5 reads
    // 40 bytes.
    error = CountError(f.Name(), "NX", g.nx, model::kMaxAxisLines);
    if (!error.empty())
        return false;
    // With no labels the table is not read, whatever k holds.
    if (g.nx == 0)
        return true;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(g.nx) * kLabelRecordBytes);
    if (!f.Bytes(k, bytes.data(), bytes.size(), error))
        return false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(g.nx); ++i)
        g.list.push_back(LabelAt(bytes, i));
    return true;
}

// Overwrites just the entries the grid has; later ones keep their earlier contents, so readers
// must go by the counts. Labels are copied as five bytes with no terminator.
void Commit(const Grid& g) {
    CDRAWSIZE.xBayCount = g.nx;
    CDRAWSIZE.yBayCount = g.ny;
    CDRAWSIZE.axisNumbering1 = g.xEnds;
    CDRAWSIZE.axisNumbering2 = g.yEnds;
    for (std::size_t i = 0; i < g.xLabels.size(); ++i)
        for (std::size_t j = 0; j < 2; ++j)
            std::memcpy(CDRAWSIZE.xAxisEndLabels[i][j], g.xLabels[i][j].data(), kLabelBytes);
    for (std::size_t i = 0; i < g.yLabels.size(); ++i)
        for (std::size_t j = 0; j < 2; ++j)
            std::memcpy(CDRAWSIZE.yAxisEndLabels[i][j], g.yLabels[i][j].data(), kLabelBytes);
    for (std::size_t i = 0; i < g.list.size(); ++i)
        std::memcpy(CDRAWSIZE.axisNames[i], g.list[i].data(), kLabelBytes);
}

void ShowError(std::string_view text) {
    cfgShowError(text.data(), static_cast<int>(text.size()));
}

} // namespace

void READ_WY_DAT(const int& mode) {
    static_assert(sizeof CPROJECT.folder == kFolderField);
    std::array<char, kNameField> name{};
    int found = 0, r0 = 0;
    // Only the lowest bit counts, so -1 and 3 are odd too.
    if ((static_cast<unsigned>(mode) & 1U) != 0) {
        cfgGetWorkFolder(CPROJECT.folder, kFolderField, CPROJECT.folderLength);
        rt::CopyPadded(name.data(), name.size(), "STRUCT.WY");
        cfgFindInputFile(2, CPROJECT.folder, kFolderField, CPROJECT.folderLength, name.data(),
                         kNameField, "QOLDA1.WY", 9, found, r0);
    } else {
        // Cleared before the search, and left so even when no file is found.
        CPROJECT.folderLength = 0;
        std::memset(CPROJECT.folder, ' ', sizeof CPROJECT.folder);
        rt::CopyPadded(name.data(), name.size(), "QOLDA1.WY");
        cfgFindInputFile(1, " ", 1, 0, name.data(), kNameField, "none", 4, found, r0);
    }
    if ((static_cast<unsigned>(found) & 1U) == 0) {
        ShowError(kNotFound);
        return;
    }
    const WyFile file(rt::FieldText(name.data(), kNameField));
    if (!file.IsOpen()) {
        ShowError(file.OpenError());
        return;
    }
    // The reading fills this local copy, so a failure part way returns before Commit has touched
    // CDRAWSIZE.
    Grid grid;
    std::string error;
    if (!ReadGrid(file, r0, grid, error)) {
        ShowError(error);
        return;
    }
    Commit(grid);
}

// The unit must already be open with 4-byte records.
rt::IoStatus READIPARRY(const int& unit, int& rec, const int& n, std::int8_t* table,
                        std::size_t tableSize, const int& m) {
    if (n <= 0 || m <= 0)
        return rt::IoStatus::OK;
    const std::size_t rows = static_cast<std::size_t>(n);
    if (table == nullptr || rows * static_cast<std::size_t>(m) > tableSize)
        return rt::IoStatus::BAD_VALUE;
    for (std::size_t c = 0; c < static_cast<std::size_t>(m); ++c) {
        // For n = 6 a column takes two records, and the second gives only its first two values;
        // with m = 3 six records are read and rec rises by 6.
        for (std::size_t r = 0; r < rows; r += kRecordBytes) {
            std::array<std::int8_t, kRecordBytes> b{};
            const rt::IoStatus s = rt::ReadDirect(unit, rec, b.data(), b.size());
            if (!rt::IsOk(s))
                return s;
            // Advanced only after a successful read, so after a failure rec names the record that
            // could not be read.
            ++rec;
            const std::size_t take = std::min<std::size_t>(kRecordBytes, rows - r);
            std::copy_n(b.begin(), take, table + c * rows + r);
        }
    }
    return rt::IoStatus::OK;
}
