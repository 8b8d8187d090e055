// Record files on numbered units, as the numeric routines use Fortran units: direct-access files
// of fixed-length records, unformatted sequential files and free-format text files.
//
// One process-wide table maps unit numbers (any number >= 0; those the host hands out are just
// numbers too) to open files. Everything runs on the host's thread; the table is not locked.
// Every operation returns a status; none throws.
#pragma once

#include "rt/listio.h"
#include "rt/status.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace rt {

enum class Access { DIRECT, SEQUENTIAL };
enum class Form { UNFORMATTED, FORMATTED };
// OLD: the file must exist. NEW: it must not; it is created. UNKNOWN: created when missing (unless
// the unit is opened for reading only). REPLACE: created, or emptied when it exists. SCRATCH: a
// nameless temporary file that disappears when it is closed.
enum class OpenStatus { OLD, NEW, UNKNOWN, REPLACE, SCRATCH };
enum class Action { READ, WRITE, READWRITE };
enum class Disposition { KEEP, DELETE };

struct OpenOptions {
    Access access = Access::SEQUENTIAL;
    Form form = Form::FORMATTED;
    OpenStatus status = OpenStatus::UNKNOWN;
    Action action = Action::READWRITE;
    int recordLength = 0; // bytes; direct access only
};

// Opens a file on a unit. A file already open on the unit is closed first (kept); the same file
// open on another unit gives ALREADY_OPEN. The name goes through ResolvePath.
//
// Direct access: reads and writes go straight to the file by record number.
// Sequential: a unit is either read or written, decided by its first transfer (or by the action):
// reading takes the whole file into memory; writing goes through an AtomicFile, so the file gets
// its new content only when the unit is closed with KEEP. A unit that is only opened and closed
// leaves the file as it was (Action::WRITE creates it empty).
IoStatus Open(int unit, std::string_view name, const OpenOptions& options);
inline IoStatus OpenDirect(int unit, std::string_view name, int recordLength, OpenStatus status,
                           Action action = Action::READWRITE) {
    return Open(unit, name, {Access::DIRECT, Form::UNFORMATTED, status, action, recordLength});
}

// Closes the unit: KEEP commits what a sequential unit wrote; DELETE removes the file (a written
// sequential unit's new content is dropped and the old file removed). A scratch file always goes.
IoStatus Close(int unit, Disposition disposition = Disposition::KEEP);
// Closes every open unit, keeping the files (module shut-down, tests).
void CloseAllUnits();

bool IsUnitOpen(int unit);
// The unit on which the named file is open, -1 when it is not open.
int UnitOfFile(std::string_view name);

// ---- Direct access ----
// Records are numbered from 1; record r starts at byte recordLength * (r - 1). A transfer may
// run over as many consecutive records as its bytes need. Records never written read as zeros.
//
// Reading: OK when every byte was read; END when the read starts at or beyond the end of the file
// (nothing transferred); SHORT when it starts inside the file and runs past its end: the bytes
// that exist are transferred to the start of `data`, the rest of `data` is left untouched, and
// `transferred` (when given) tells how many there were.
// Writing past the end extends the file; the file always ends on a record boundary (the rest of
// a last record that a write only partly fills reads as zeros).
// After a read or write the next record is the one after the last record it covered (after END
// or SHORT too); failures for a bad unit or record number leave it unchanged.
IoStatus ReadDirect(int unit, std::int64_t record, void* data, std::size_t size,
                    std::size_t* transferred = nullptr);
IoStatus WriteDirect(int unit, std::int64_t record, const void* data, std::size_t size);
// The record after the last one transferred (1 after opening); 0 when no direct file is open.
std::int64_t NextRecord(int unit);
// The bytes direct-access reads have taken from the named file since the process started (a
// block is read from the file once while its unit keeps it); for tests and benchmarks.
std::uint64_t DirectBytesRead(std::string_view name);

// ---- Unformatted sequential ----
// Each record is framed by its byte count as a little-endian uint32 before and after it.
// Reading takes `size` bytes from the next record (RECORD_TOO_SHORT when it holds fewer, nothing
// transferred) and skips the rest of it; END at the end of the file.
IoStatus ReadUnformatted(int unit, void* data, std::size_t size);
IoStatus WriteUnformatted(int unit, const void* data, std::size_t size);

// ---- Free format (list-directed) ----
// Each read starts at the next line (see ListReader); each write writes one record of lines.
IoStatus ReadList(int unit, std::span<const ListItem> items);
inline IoStatus ReadList(int unit, std::initializer_list<ListItem> items) {
    return ReadList(unit, std::span<const ListItem>(items.begin(), items.size()));
}
IoStatus WriteList(int unit, std::span<const ListValue> values);
inline IoStatus WriteList(int unit, std::initializer_list<ListValue> values) {
    return WriteList(unit, std::span<const ListValue>(values.begin(), values.size()));
}

} // namespace rt
