// Descriptions of the run-time's file statuses.
#include "rt/status.h"

#include <cerrno>

namespace rt {

// Maps statuses of the run-time to fixed results and keeps no state, so the functions can be
// called in any order. SystemFailure folds an errno value into two statuses: ENOSPC and EDQUOT
// both give NO_SPACE, and anything else, even 0, gives IO_ERROR, so it suits only a call already
// known to have failed. The other two functions each turn a status into a string literal through a
// switch of their own, so a new status needs a case in both. The literals live as long as the
// program and must not be freed.
IoStatus SystemFailure(int err) {
    return err == ENOSPC || err == EDQUOT ? IoStatus::NO_SPACE : IoStatus::IO_ERROR;
}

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
    case IoStatus::NO_SPACE:
        return "no space left on the disk";
    }
    // Reached by a value that matches no case, such as an integer cast to IoStatus, so the caller
    // gets a printable string and not a null pointer.
    return "unknown status";
}

const char* IoStatusMessage(IoStatus s) {
    switch (s) {
    case IoStatus::OK:
        return "没有错误";
    case IoStatus::END:
        return "已到文件末尾";
    case IoStatus::SHORT:
        return "文件不完整";
    case IoStatus::NOT_FOUND:
        return "文件或文件夹不存在";
    case IoStatus::EXISTS:
        return "文件已经存在";
    case IoStatus::BAD_UNIT:
        return "文件号不对";
    case IoStatus::NOT_OPEN:
        return "文件没有打开";
    case IoStatus::ALREADY_OPEN:
        return "文件已经被打开";
    case IoStatus::WRONG_ACCESS:
        return "读写方式不对";
    case IoStatus::READ_ONLY:
        return "文件只能读";
    case IoStatus::BAD_RECORD:
        return "记录号或记录长度不对";
    case IoStatus::BAD_VALUE:
        return "数据格式不对";
    case IoStatus::BAD_RECORD_FORMAT:
        return "记录已损坏";
    case IoStatus::RECORD_TOO_SHORT:
        return "记录太短";
    case IoStatus::TOO_LARGE:
        return "文件太大";
    // The wording is narrower than the status: SystemFailure also gives IO_ERROR for errors that
    // have nothing to do with permissions or the kind of file.
    case IoStatus::IO_ERROR:
        return "系统拒绝读写(没有权限或不是普通文件)";
    case IoStatus::NO_SPACE:
        return "磁盘空间不足";
    }
    return "未知错误";
}

} // namespace rt
