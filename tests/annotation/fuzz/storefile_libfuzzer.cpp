// libFuzzer entry for the annotation store's loader: each input is written as ".//fbeam.gj" in a
// folder of this process and loaded onto a store holding one record. A damaged file must leave
// the store as it was, with a message; a loaded one must save and load back whole.
#include "annotation/store/mainfbpf.h"
#include "annotation/store/storelayout.h"
#include "ui/driver.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One folder per process (libFuzzer's -jobs and -fork run several).
class Session {
public:
    Session()
        : dir_(fs::temp_directory_path() / ("storefile-libfuzzer-" + std::to_string(::getpid()))) {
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

// The folder is current for one input only: libFuzzer's corpus paths are relative to the folder
// it was started in.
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

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "storefile_libfuzzer: %s\n", what);
    std::abort();
}

void WriteFile(const char* path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr)
        Fail("cannot write the store file");
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        Fail("cannot write the store file");
    std::fclose(f);
}

void Seed(CMain_Fbpf& store) {
    auto j = std::make_unique<CBz_Jz>();
    j->m_nBeam = 1;
    j->m_nSpanCount = 1;
    j->m_strName = "KL1";
    store.m_arrJz.push_back(std::move(j));
    store.m_strPrefix = "KL";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session session;
    const InFolder inFolder(session.Dir());
    ui::ScriptedDriver().ClearLog();
    WriteFile("fbeam.gj", data, size);
    CMain_Fbpf store;
    Seed(store);
    store.LoadFile();
    const bool refused = !ui::ScriptedDriver().Messages().empty();
    if (refused) {
        if (store.m_arrJz.size() != 1 || !store.m_arrYw.empty() || !store.m_arrWeizhi.empty() ||
            store.m_strPrefix != "KL")
            Fail("a refused file changed the store");
        return 0;
    }
    // Loaded (or too old to read): what the store holds saves and loads back whole.
    const std::size_t jz = store.m_arrJz.size();
    const std::size_t yw = store.m_arrYw.size();
    const std::size_t names = store.m_arrWeizhi.size();
    store.SaveFile();
    CMain_Fbpf again;
    again.LoadFile();
    if (!ui::ScriptedDriver().Messages().empty())
        Fail("a saved store did not load back");
    if (again.m_arrJz.size() != jz || again.m_arrYw.size() != yw ||
        again.m_arrWeizhi.size() != names || again.m_strPrefix != store.m_strPrefix)
        Fail("a saved store loaded back different");
    return 0;
}
