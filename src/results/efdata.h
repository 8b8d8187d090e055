// The keyed analysis-result store "EF_DATA.ef": scalars and arrays read and written by name
// through WRITE_EFDAT and READ_EFDAT, with the commands "OPEN", "CLOSE" and "NAME".
// Numeric calling form: every argument by reference, texts as a field address and a length.
// Failures are shown to the user on the prompt line; the routines return nothing.
#pragma once

#include <cstdint>
#include <string>

// The in-memory index of the open store: one process-wide instance, zero at load.
struct EFDataIndexRecord {
    std::int32_t scalars[72]; // the 4 bytes of each scalar, as its type (int32 or float32)
    std::int32_t D0;          // start of slot 46 (the sized region)
    std::int32_t E0;          // start of slot 53
    std::int32_t F0;          // start of slot 54
    std::int32_t I0;          // index base: region k's first record is in record I0 + 1 + k
    std::int32_t isOpen;      // 1 while the store is open through these routines
    std::int32_t found;       // scalar or slot number of the last name lookup, 0 when none
    std::int32_t S;           // first record of the scalar block
    char fileName[80];        // blank-padded
};
extern EFDataIndexRecord EFDataIndex;

// The file unit of the store.
inline constexpr int kEfdataUnit = 914;

// row: for "OPEN" the mode (-1 creates a new store, anything else opens an existing one); for an
// array the row or block selector (0 the whole array). data: for "OPEN" the 20-character
// signature, for "NAME" 20 characters, for a scalar one 4-byte cell, for an array the caller's
// area. lead: the leading dimension of the caller's area in 4-byte values (negative: flat order).
void WRITE_EFDAT(const int& row, const char* name, int nameLen, const void* data, const int& lead);
void READ_EFDAT(const int& row, const char* name, int nameLen, void* data, const int& lead);

// Names the store: "EF_DATA.ef" when that file exists in the current folder or n < 1, otherwise
// the first n characters of folder followed by "EF_DATA.ef".
void SETEF_DATAFILENAME(const char* folder, int folderLen, const int& n);
// Copies the stored 80-character name into the field, cut or blank-padded.
void GETEF_DATAFILENAME(char* name, int nameLen);
// Deletes the file of the stored name.
void DELETEEF_DATAFILE();
// The size in bytes of the named file (trailing blanks ignored), -1 when it cannot be examined.
int GETFILESIZE(const char* name, int nameLen);

namespace results {

// How the last "OPEN" ended. Readers test EFDataIndex.isOpen after their "OPEN" (it is 1 after
// OK, and after ALREADY_OPEN when the store itself held the file); otherwise there are no results
// to read and the running command ends. The outcome tells which message the user has seen.
enum class OpenOutcome {
    NONE,         // no "OPEN" yet
    OK,           // the store is open (a new one for mode -1)
    ALREADY_OPEN, // the file was open already; the earlier open and its index stay
    NO_RESULTS,   // the file is absent or too small to hold a store; nothing was changed
    BAD_STORE,    // wrong signature or a header that points outside the file; not opened
    IO_FAILED,    // the system refused to open or create the file
};
OpenOutcome LastOpenOutcome();

// Transfers that fail on the file's content or room (data past the end of the file, a count
// beyond a region's room, a failed write) show their message unless failures are quiet; quiet
// failures are kept instead, the first one's text until ClearTransferFailure, so that a reader
// can stop at the first one and name the variable. A name the store lacks is no such failure.
void SetQuietTransferFailures(bool quiet);
const std::string& FirstTransferFailure();
void ClearTransferFailure();

// A file of fewer bytes than this holds no store.
inline constexpr int kMinStoreBytes = 10240;

} // namespace results
