// The store's direct-access file on unit 914.
#include "results/storefile.h"

#include "results/efdata.h"

#include "rt/path.h"

namespace results {

namespace {
// Record numbers and counts are in units of this size: file sizes are divided by it and transfer
// lengths multiplied by it.
constexpr int kRecordBytes = 4;
// The records of the open results file, against which every read is checked.
std::int64_t g_records = 0;
} // namespace

bool StoreOpen(std::string_view path, rt::OpenStatus status) {
    rt::IoStatus s = rt::OpenDirect(kEfdataUnit, path, kRecordBytes, status);
    if (s == rt::IoStatus::READ_ONLY && status == rt::OpenStatus::OLD)
        s = rt::OpenDirect(kEfdataUnit, path, kRecordBytes, status, rt::Action::READ);
    if (!rt::IsOk(s))
        return false;
    const std::int64_t size = rt::FileSize(path);
    // A partial record at the end does not count: 10 bytes give 2 records. An empty file, or a
    // size that is not positive, gives 0.
    g_records = size > 0 ? size / kRecordBytes : 0;
    return true;
}

void StoreClose(rt::Disposition disposition) {
    rt::Close(kEfdataUnit, disposition);
    // With the count at 0, StoreRead refuses any read of one or more records until the next
    // successful StoreOpen.
    g_records = 0;
}

std::int64_t StoreRecords() {
    return g_records;
}

bool StoreRead(std::int64_t record, void* data, std::int64_t count) {
    // Records are numbered from 1, so the last one touched is record + count - 1. In a file of 10,
    // reading 3 from record 8 ends at 10 and passes; from record 9 it would end at 11 and fails.
    if (record < 1 || count < 0 || record + count - 1 > g_records)
        return false;
    if (count == 0)
        return true;
    return rt::IsOk(
        rt::ReadDirect(kEfdataUnit, record, data, static_cast<std::size_t>(count) * kRecordBytes));
}

bool StoreWrite(std::int64_t record, const void* data, std::int64_t count) {
    if (record < 1 || count < 0)
        return false;
    if (count == 0)
        return true;
    if (!rt::IsOk(rt::WriteDirect(kEfdataUnit, record, data,
                                  static_cast<std::size_t>(count) * kRecordBytes)))
        return false;
    // The count only grows here: overwriting existing records leaves it alone, while 3 records
    // written from 9 into a file of 10 raise it to 11, so StoreRead then accepts them.
    if (record + count - 1 > g_records)
        g_records = record + count - 1;
    return true;
}

} // namespace results
