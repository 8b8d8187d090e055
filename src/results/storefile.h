// The file under the keyed result store: unit 914 of the run-time's direct-access files, 4-byte
// records, with the number of records the file holds kept so that no read runs past its end.
#pragma once

#include "rt/units.h"

#include <cstdint>
#include <string_view>

namespace results {

// Opens the file for direct access on the store's unit (read and write, falling back to reading
// only for an existing file that may not be written).
bool StoreOpen(std::string_view path, rt::OpenStatus status);
void StoreClose(rt::Disposition disposition);
// The records the open file holds.
std::int64_t StoreRecords();
// Reads `count` records from `record` on; false, with nothing transferred, when any of them lies
// outside the file.
bool StoreRead(std::int64_t record, void* data, std::int64_t count);
// Writes `count` records from `record` on, extending the file as needed.
bool StoreWrite(std::int64_t record, const void* data, std::int64_t count);

} // namespace results
