// Descriptions of the run-time's file statuses.
#include "rt/status.h"

namespace rt {

const char* IoStatusText(IoStatus s) {
    switch (s) {
    case IoStatus::OK:
        return "no error";
    case IoStatus::END:
        return "end of file";
    case IoStatus::SHORT:
        return "read past the end of the file";
    case IoStatus::NOT_FOUND:
        return "file not found";
    case IoStatus::EXISTS:
        return "file already exists";
    case IoStatus::BAD_UNIT:
        return "bad unit number";
    case IoStatus::NOT_OPEN:
        return "no file open on the unit";
    case IoStatus::ALREADY_OPEN:
        return "file already open on another unit";
    case IoStatus::WRONG_ACCESS:
        return "transfer does not suit the unit";
    case IoStatus::READ_ONLY:
        return "file is open for reading only";
    case IoStatus::BAD_RECORD:
        return "bad record number or record length";
    case IoStatus::BAD_VALUE:
        return "value does not suit its item";
    case IoStatus::BAD_RECORD_FORMAT:
        return "corrupt record";
    case IoStatus::RECORD_TOO_SHORT:
        return "record shorter than the read";
    case IoStatus::TOO_LARGE:
        return "file too large";
    case IoStatus::IO_ERROR:
        return "input/output error";
    }
    return "unknown status";
}

} // namespace rt
