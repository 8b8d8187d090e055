// For the libFuzzer targets: the folder of one fuzzing process, current while one input is tried
// (libFuzzer's corpus paths are relative to the folder it was started in), and the input written
// as a file there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzzfolder {

namespace fs = std::filesystem;

[[noreturn]] inline void Fail(const char* program, const char* what) {
    std::fprintf(stderr, "%s: %s\n", program, what);
    std::abort();
}

// One folder per process (libFuzzer's -jobs and -fork run several).
class Session {
public:
    explicit Session(const std::string& name)
        : dir_(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~Session() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const fs::path& Dir() const { return dir_; }

private:
    fs::path dir_;
};

class InFolder {
public:
    explicit InFolder(const fs::path& dir) : saved_(fs::current_path()) { fs::current_path(dir); }
    ~InFolder() {
        std::error_code ec;
        fs::current_path(saved_, ec);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path saved_;
};

inline bool WriteFile(const char* path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr)
        return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

} // namespace fuzzfolder
