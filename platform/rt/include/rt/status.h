// Outcome of every run-time file operation. Like a Fortran IOSTAT: 0 success, negative values
// the end of the data, positive values errors. No operation of the run-time throws.
#pragma once

namespace rt {

enum class IoStatus : int {
    OK = 0,
    END = -1,         // a read that starts at or beyond the end of the data: nothing transferred
    SHORT = -2,       // a read that started inside the file and ran past its end (see ReadDirect)
    NOT_FOUND = 1,    // the file (or a folder on its path) does not exist
    EXISTS = 2,       // status NEW of a file that exists
    BAD_UNIT = 3,     // a negative unit number
    NOT_OPEN = 4,     // no file is open on the unit
    ALREADY_OPEN = 5, // the file is open on another unit
    WRONG_ACCESS = 6, // direct transfer on a sequential unit or the reverse, reading a write unit
    READ_ONLY = 7,    // a write to a file opened for reading (or that only allows reading)
    BAD_RECORD = 8,   // a record number below 1, or a record length below 1
    BAD_VALUE = 9,    // a list-directed value that does not suit its item
    BAD_RECORD_FORMAT = 10, // an unformatted record whose length markers do not match
    RECORD_TOO_SHORT = 11,  // an unformatted record holds fewer bytes than the read asks for
    TOO_LARGE = 12,         // a file larger than the reader accepts
    IO_ERROR = 13,          // the system refused the operation (permissions, a device, ...)
    NO_SPACE = 14,          // the disk (or the user's quota on it) is full
};

constexpr bool IsOk(IoStatus s) {
    return s == IoStatus::OK;
}
constexpr bool IsEnd(IoStatus s) {
    return static_cast<int>(s) < 0;
}

// The status of an operation the system refused with the error number err.
IoStatus SystemFailure(int err);

// A short English description for logs ("end of file", "file not found", ...).
const char* IoStatusText(IoStatus s);
// The same in the module's language (GBK), for messages to the user.
const char* IoStatusMessage(IoStatus s);

} // namespace rt
