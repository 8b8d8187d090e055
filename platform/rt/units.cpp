// The unit table and the transfers on its units: direct access, unformatted and free-format files.
#include "rt/units.h"

#include "rt/atomicfile.h"
#include "rt/filereport.h"
#include "rt/path.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace rt {

namespace detail {

// Direct-access reads are served from blocks kept for the file, so the many small record reads of
// the model and result files neither allocate nor make a system call each, and a reader that goes
// back and forth between a file's header and its data reads each block once. The blocks outlive
// the unit: a file opened again while its size and modification time are those it had when it was
// last closed here reads them again from memory (what this process wrote went through them). A
// file keeps at most kCacheBlocks blocks; when it would hold more it starts afresh.
constexpr std::size_t kCacheBlock = std::size_t{64} * 1024;
constexpr std::size_t kCacheBlocks = 1024;
constexpr std::size_t kKeptFiles = 16;

struct CachedBlock {
    std::unique_ptr<char[]> data;
    std::size_t length = 0; // shorter than kCacheBlock at the end of the file
};

struct FileBlocks {
    std::int64_t size = -1;
    timespec mtime{};
    std::unordered_map<std::int64_t, CachedBlock> blocks; // by block number
};

// The blocks of the files opened for direct access, by device and inode.
inline std::map<std::pair<dev_t, ino_t>, std::shared_ptr<FileBlocks>>& KeptBlocks() {
    static std::map<std::pair<dev_t, ino_t>, std::shared_ptr<FileBlocks>> kept;
    return kept;
}

// Bytes read by direct-access reads, by resolved path (DirectBytesRead).
inline std::unordered_map<std::string, std::uint64_t>& BytesRead() {
    static std::unordered_map<std::string, std::uint64_t> n;
    return n;
}

enum class Mode { NONE, READING, WRITING };

struct UnitFile {
    UnitFile() = default;
    UnitFile(const UnitFile&) = delete;
    UnitFile& operator=(const UnitFile&) = delete;
    ~UnitFile() {
        if (fd >= 0) {
            close(fd);
        }
    }

    int unit = -1;
    OpenOptions options;
    std::string path;   // resolved; empty for a scratch file
    std::string osPath; // path as the file system spells it
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;

    // Direct access.
    int fd = -1;
    bool writable = false;
    std::int64_t size = 0;
    std::int64_t nextRecord = 1;
    std::shared_ptr<FileBlocks> cache;

    // Sequential.
    Mode mode = Mode::NONE;
    std::string content;
    std::size_t pos = 0;
    std::optional<ListReader> list;
    std::unique_ptr<AtomicFile> writer;
    IoStatus writeError = IoStatus::OK;
};

struct UnitTable {
    std::vector<std::unique_ptr<UnitFile>> files;
};

// Inline, so that its static is one object however many shared libraries link the run-time.
inline UnitTable& Units() {
    static UnitTable table;
    return table;
}

} // namespace detail

namespace {

using detail::CachedBlock;
using detail::FileBlocks;
using detail::kCacheBlock;
using detail::kCacheBlocks;
using detail::kKeptFiles;
using detail::Mode;
using detail::UnitFile;
using detail::Units;

UnitFile* Find(int unit) {
    for (auto& f : Units().files) {
        if (f->unit == unit) {
            return f.get();
        }
    }
    return nullptr;
}

IoStatus Missing(int unit) {
    return unit < 0 ? IoStatus::BAD_UNIT : IoStatus::NOT_OPEN;
}

// The unit on which path (or the file dev/ino) is open.
UnitFile* FindFile(const std::string& path, bool exists, dev_t dev, ino_t ino) {
    for (auto& f : Units().files) {
        if (f->path.empty()) {
            continue; // scratch
        }
        if ((exists && f->exists && f->dev == dev && f->ino == ino) || f->path == path) {
            return f.get();
        }
    }
    return nullptr;
}

// Reads until size bytes or the end of the file; -1 on an error.
ssize_t PreadAll(int fd, char* out, std::size_t size, std::int64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t r = pread(fd, out + done, size - done,
                                static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r < 0) {
            return -1;
        }
        if (r == 0) {
            break;
        }
        done += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(done);
}

bool PwriteAll(int fd, const char* data, std::size_t size, std::int64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t r = pwrite(fd, data + done, size - done,
                                 static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(r);
    }
    return true;
}

// The block of the file holding byte pos, read when the unit does not hold it or holds it cut
// short before pos (the file may have grown since); nullptr on a system error.
const CachedBlock* BlockAt(UnitFile& f, std::int64_t pos) {
    const std::int64_t number = pos / static_cast<std::int64_t>(kCacheBlock);
    const std::int64_t start = number * static_cast<std::int64_t>(kCacheBlock);
    auto& blocks = f.cache->blocks;
    auto it = blocks.find(number);
    if (it != blocks.end() && pos < start + static_cast<std::int64_t>(it->second.length))
        return &it->second;
    if (it == blocks.end()) {
        if (blocks.size() >= kCacheBlocks)
            blocks.clear();
        it = blocks.emplace(number, CachedBlock{std::make_unique<char[]>(kCacheBlock), 0}).first;
    }
    const ssize_t r = PreadAll(f.fd, it->second.data.get(), kCacheBlock, start);
    if (r < 0) {
        blocks.erase(it);
        return nullptr;
    }
    detail::BytesRead()[f.path] += static_cast<std::uint64_t>(r);
    it->second.length = static_cast<std::size_t>(r);
    return &it->second;
}

// Bytes read at offset through the unit's blocks; `failed` is set on a system error.
std::size_t ReadAt(UnitFile& f, std::int64_t offset, char* out, std::size_t size, bool& failed) {
    std::size_t done = 0;
    while (done < size) {
        const std::int64_t pos = offset + static_cast<std::int64_t>(done);
        const CachedBlock* b = BlockAt(f, pos);
        if (b == nullptr) {
            failed = true;
            break;
        }
        const auto at = static_cast<std::size_t>(pos % static_cast<std::int64_t>(kCacheBlock));
        if (at >= b->length)
            break; // end of file
        const auto n = std::min(size - done, b->length - at);
        std::memcpy(out + done, b->data.get() + at, n);
        done += n;
    }
    return done;
}

// The number of records a transfer of size bytes covers (a transfer of nothing still covers one).
std::int64_t RecordsCovered(std::size_t size, int recordLength) {
    const auto rl = static_cast<std::size_t>(recordLength);
    return std::max<std::int64_t>(1, static_cast<std::int64_t>((size + rl - 1) / rl));
}

IoStatus OpenDirectFile(UnitFile& f) {
    const OpenOptions& s = f.options;
    int flags = O_CLOEXEC | (s.action == Action::READ ? O_RDONLY : O_RDWR);
    if (s.status == OpenStatus::SCRATCH) {
        const char* tmp = std::getenv("TMPDIR");
        std::string templ =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/rtscratch.XXXXXX";
        f.fd = mkostemp(templ.data(), O_CLOEXEC);
        if (f.fd < 0) {
            return IoStatus::IO_ERROR;
        }
        unlink(templ.c_str()); // nameless from the start: it disappears with the unit
        f.writable = true;
    } else {
        if (s.status == OpenStatus::NEW) {
            flags |= O_CREAT | O_EXCL;
        } else if (s.status == OpenStatus::REPLACE) {
            flags |= O_CREAT | O_TRUNC;
        } else if (s.status == OpenStatus::UNKNOWN && s.action != Action::READ) {
            flags |= O_CREAT;
        }
        f.fd = open(f.osPath.c_str(), flags, 0666);
        f.writable = s.action != Action::READ;
        if (f.fd < 0 && (errno == EACCES || errno == EROFS) && f.exists &&
            s.action == Action::READWRITE && s.status != OpenStatus::REPLACE) {
            // A file that only allows reading can still be read, as Fortran does.
            f.fd = open(f.osPath.c_str(), O_CLOEXEC | O_RDONLY);
            f.writable = false;
        }
        if (f.fd < 0) {
            return errno == ENOENT   ? IoStatus::NOT_FOUND
                   : errno == EEXIST ? IoStatus::EXISTS
                                     : IoStatus::IO_ERROR;
        }
    }
    struct stat st {};
    if (fstat(f.fd, &st) != 0) {
        return IoStatus::IO_ERROR;
    }
    f.exists = !f.path.empty();
    f.dev = st.st_dev;
    f.ino = st.st_ino;
    f.size = st.st_size;
    if (f.path.empty()) {
        f.cache = std::make_shared<FileBlocks>();
        return IoStatus::OK;
    }
    auto& all = detail::KeptBlocks();
    if (all.size() >= kKeptFiles) {
        // The blocks of files no unit has open go first.
        std::erase_if(all, [](const auto& entry) { return entry.second.use_count() == 1; });
    }
    auto& kept = all[{st.st_dev, st.st_ino}];
    if (kept == nullptr || kept->size != st.st_size || kept->mtime.tv_sec != st.st_mtim.tv_sec ||
        kept->mtime.tv_nsec != st.st_mtim.tv_nsec) {
        kept = std::make_shared<FileBlocks>(); // new, or changed since: nothing kept is valid
        kept->size = st.st_size;
        kept->mtime = st.st_mtim;
    }
    f.cache = kept;
    return IoStatus::OK;
}

IoStatus BeginRead(UnitFile& f) {
    f.mode = Mode::READING;
    const IoStatus status = ReadWholeFile(f.path, f.content);
    if (status == IoStatus::NOT_FOUND) {
        f.content.clear(); // nothing to read: every read gives END, and nothing is created
    } else if (status != IoStatus::OK) {
        return status;
    }
    if (f.options.form == Form::FORMATTED) {
        f.list.emplace(f.content);
    }
    return IoStatus::OK;
}

IoStatus BeginWrite(UnitFile& f) {
    f.mode = Mode::WRITING;
    f.writer = std::make_unique<AtomicFile>();
    f.writeError = f.writer->Open(f.path);
    return f.writeError;
}

// The unit for a sequential transfer of the given form and direction.
IoStatus SequentialUnit(int unit, Form form, Mode mode, UnitFile*& out) {
    UnitFile* f = Find(unit);
    if (f == nullptr) {
        return Missing(unit);
    }
    if (f->options.access != Access::SEQUENTIAL || f->options.form != form) {
        return IoStatus::WRONG_ACCESS;
    }
    if (mode == Mode::WRITING && f->options.action == Action::READ) {
        return IoStatus::READ_ONLY;
    }
    if (f->mode == Mode::NONE) {
        const IoStatus status = mode == Mode::READING ? BeginRead(*f) : BeginWrite(*f);
        if (status != IoStatus::OK) {
            return status;
        }
    } else if (f->mode != mode) {
        return IoStatus::WRONG_ACCESS; // a unit is read or written, not both
    }
    if (mode == Mode::WRITING && f->writeError != IoStatus::OK) {
        return f->writeError;
    }
    out = f;
    return IoStatus::OK;
}

IoStatus WriteBytes(UnitFile& f, const void* data, std::size_t size) {
    const IoStatus status = f.writer->Write(data, size);
    if (status != IoStatus::OK) {
        f.writeError = status;
    }
    return status;
}

} // namespace

IoStatus Open(int unit, std::string_view name, const OpenOptions& options) {
    if (unit < 0) {
        return IoStatus::BAD_UNIT;
    }
    if (options.access == Access::DIRECT && options.recordLength < 1) {
        return IoStatus::BAD_RECORD;
    }
    const bool scratch = options.status == OpenStatus::SCRATCH;
    if (scratch && options.access != Access::DIRECT) {
        return IoStatus::WRONG_ACCESS; // sequential scratch files would need a rewind
    }
    if (options.action == Action::READ && options.status == OpenStatus::REPLACE) {
        return IoStatus::READ_ONLY;
    }
    if (Find(unit) != nullptr) {
        Close(unit, Disposition::KEEP);
    }
    auto f = std::make_unique<UnitFile>();
    f->unit = unit;
    f->options = options;
    if (!scratch) {
        f->path = ResolvePath(name);
        if (f->path.empty()) {
            return IoStatus::NOT_FOUND;
        }
        f->osPath = OsPath(f->path);
        struct stat st {};
        f->exists = stat(f->osPath.c_str(), &st) == 0;
        if (f->exists && !S_ISREG(st.st_mode)) {
            // A folder is no record file, and opening a FIFO or a device could wait for ever.
            if (options.action != Action::READ)
                ReportFile(FileEvent::UNWRITTEN, f->osPath,
                           S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
            return IoStatus::IO_ERROR;
        }
        if (!f->exists && (options.status == OpenStatus::OLD || options.action == Action::READ)) {
            return IoStatus::NOT_FOUND; // and reading never creates the file
        }
        if (f->exists && options.status == OpenStatus::NEW) {
            return IoStatus::EXISTS;
        }
        if (FindFile(f->path, f->exists, st.st_dev, st.st_ino) != nullptr) {
            return IoStatus::ALREADY_OPEN;
        }
        f->dev = st.st_dev;
        f->ino = st.st_ino;
    }
    if (options.access == Access::DIRECT) {
        const IoStatus status = OpenDirectFile(*f);
        if (status != IoStatus::OK) {
            return status;
        }
    } else if (options.action == Action::WRITE || options.status == OpenStatus::REPLACE) {
        const IoStatus status = BeginWrite(*f);
        if (status != IoStatus::OK) {
            return status;
        }
    } else if (options.action == Action::READ) {
        const IoStatus status = BeginRead(*f);
        if (status != IoStatus::OK) {
            return status;
        }
    }
    Units().files.push_back(std::move(f));
    return IoStatus::OK;
}

IoStatus Close(int unit, Disposition disposition) {
    auto& files = Units().files;
    const auto it =
        std::find_if(files.begin(), files.end(), [unit](const auto& f) { return f->unit == unit; });
    if (it == files.end()) {
        return Missing(unit);
    }
    std::unique_ptr<UnitFile> f = std::move(*it);
    files.erase(it);
    IoStatus status = IoStatus::OK;
    if (f->fd >= 0 && f->cache != nullptr && !f->path.empty()) {
        // What this unit wrote went through the blocks: they stay valid for the file as it is now.
        struct stat st {};
        if (disposition == Disposition::KEEP && fstat(f->fd, &st) == 0) {
            f->cache->size = st.st_size;
            f->cache->mtime = st.st_mtim;
        } else {
            detail::KeptBlocks().erase({f->dev, f->ino});
        }
    }
    if (f->fd >= 0 && close(f->fd) != 0) {
        status = IoStatus::IO_ERROR;
    }
    f->fd = -1;
    if (f->writer != nullptr) {
        if (disposition == Disposition::KEEP) {
            const IoStatus committed = f->writer->Commit();
            status = f->writeError != IoStatus::OK ? f->writeError : committed;
        } else {
            f->writer->Abort();
        }
    }
    if (disposition == Disposition::DELETE && !f->path.empty()) {
        if (unlink(f->osPath.c_str()) != 0 && errno != ENOENT) {
            status = IoStatus::IO_ERROR;
        }
    }
    return status;
}

void CloseAllUnits() {
    while (!Units().files.empty()) {
        Close(Units().files.back()->unit, Disposition::KEEP);
    }
}

bool IsUnitOpen(int unit) {
    return Find(unit) != nullptr;
}

int UnitOfFile(std::string_view name) {
    const std::string path = ResolvePath(name);
    if (path.empty()) {
        return -1;
    }
    struct stat st {};
    const bool exists = stat(OsPath(path).c_str(), &st) == 0;
    const UnitFile* f = FindFile(path, exists, st.st_dev, st.st_ino);
    return f == nullptr ? -1 : f->unit;
}

// ---- Direct access ----

IoStatus ReadDirect(int unit, std::int64_t record, void* data, std::size_t size,
                    std::size_t* transferred) {
    if (transferred != nullptr) {
        *transferred = 0;
    }
    UnitFile* f = Find(unit);
    if (f == nullptr) {
        return Missing(unit);
    }
    if (f->options.access != Access::DIRECT || f->options.action == Action::WRITE) {
        return IoStatus::WRONG_ACCESS;
    }
    const std::int64_t rl = f->options.recordLength;
    if (record < 1 || record - 1 > (INT64_MAX - static_cast<std::int64_t>(size)) / rl) {
        return IoStatus::BAD_RECORD;
    }
    bool failed = false;
    const std::size_t n = ReadAt(*f, (record - 1) * rl, static_cast<char*>(data), size, failed);
    f->nextRecord = record + RecordsCovered(size, f->options.recordLength);
    if (transferred != nullptr) {
        *transferred = n;
    }
    if (failed) {
        return IoStatus::IO_ERROR;
    }
    return n == size ? IoStatus::OK : n == 0 ? IoStatus::END : IoStatus::SHORT;
}

IoStatus WriteDirect(int unit, std::int64_t record, const void* data, std::size_t size) {
    UnitFile* f = Find(unit);
    if (f == nullptr) {
        return Missing(unit);
    }
    if (f->options.access != Access::DIRECT) {
        return IoStatus::WRONG_ACCESS;
    }
    if (!f->writable) {
        return IoStatus::READ_ONLY;
    }
    const std::int64_t rl = f->options.recordLength;
    if (record < 1 || record - 1 > (INT64_MAX - static_cast<std::int64_t>(size) - rl) / rl) {
        return IoStatus::BAD_RECORD;
    }
    const std::int64_t offset = (record - 1) * rl;
    const std::int64_t records = RecordsCovered(size, f->options.recordLength);
    const std::int64_t recordsEnd = offset + records * rl;
    f->nextRecord = record + records;
    // Whatever the unit holds of the blocks the write covers is stale now.
    const auto block = static_cast<std::int64_t>(kCacheBlock);
    auto& blocks = f->cache->blocks;
    for (std::int64_t b = offset / block; b * block < recordsEnd && !blocks.empty(); ++b)
        blocks.erase(b);
    if (!PwriteAll(f->fd, static_cast<const char*>(data), size, offset)) {
        return IoStatus::IO_ERROR;
    }
    // Keep the file on a record boundary: a partly written last record is completed with zeros.
    if (recordsEnd > f->size) {
        if (offset + static_cast<std::int64_t>(size) < recordsEnd &&
            ftruncate(f->fd, static_cast<off_t>(recordsEnd)) != 0) {
            return IoStatus::IO_ERROR;
        }
        f->size = recordsEnd;
    }
    return IoStatus::OK;
}

std::uint64_t DirectBytesRead(std::string_view name) {
    const auto it = detail::BytesRead().find(ResolvePath(name));
    return it == detail::BytesRead().end() ? 0 : it->second;
}

std::int64_t NextRecord(int unit) {
    const UnitFile* f = Find(unit);
    return f != nullptr && f->options.access == Access::DIRECT ? f->nextRecord : 0;
}

// ---- Unformatted sequential ----

namespace {

std::uint32_t LoadU32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    }
    return v;
}

void StoreU32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

} // namespace

IoStatus ReadUnformatted(int unit, void* data, std::size_t size) {
    UnitFile* f = nullptr;
    const IoStatus status = SequentialUnit(unit, Form::UNFORMATTED, Mode::READING, f);
    if (status != IoStatus::OK) {
        return status;
    }
    const std::size_t left = f->content.size() - f->pos;
    if (left == 0) {
        return IoStatus::END;
    }
    const char* p = f->content.data() + f->pos;
    if (left < 8) {
        return IoStatus::BAD_RECORD_FORMAT;
    }
    const std::uint32_t length = LoadU32(p);
    if (length > left - 8 || LoadU32(p + 4 + length) != length) {
        return IoStatus::BAD_RECORD_FORMAT;
    }
    f->pos += length + std::size_t{8};
    if (length < size) {
        return IoStatus::RECORD_TOO_SHORT;
    }
    if (size > 0) {
        std::memcpy(data, p + 4, size);
    }
    return IoStatus::OK;
}

IoStatus WriteUnformatted(int unit, const void* data, std::size_t size) {
    UnitFile* f = nullptr;
    const IoStatus status = SequentialUnit(unit, Form::UNFORMATTED, Mode::WRITING, f);
    if (status != IoStatus::OK) {
        return status;
    }
    if (size > 0x7FFFFFFF) {
        return IoStatus::TOO_LARGE;
    }
    char marker[4];
    StoreU32(marker, static_cast<std::uint32_t>(size));
    WriteBytes(*f, marker, sizeof marker);
    WriteBytes(*f, data, size);
    return WriteBytes(*f, marker, sizeof marker);
}

// ---- Free format ----

IoStatus ReadList(int unit, std::span<const ListItem> items) {
    UnitFile* f = nullptr;
    const IoStatus status = SequentialUnit(unit, Form::FORMATTED, Mode::READING, f);
    return status != IoStatus::OK ? status : f->list->Read(items);
}

IoStatus WriteList(int unit, std::span<const ListValue> values) {
    UnitFile* f = nullptr;
    const IoStatus status = SequentialUnit(unit, Form::FORMATTED, Mode::WRITING, f);
    if (status != IoStatus::OK) {
        return status;
    }
    const std::string record = FormatListRecord(values);
    return WriteBytes(*f, record.data(), record.size());
}

} // namespace rt
