// libFuzzer entry for the model file reader: each input is written as the model file of a
// folder of this process, read as the module reads "zqdat.zq", and the model emptied again.
// A crash, hang, leak or sanitizer report is a finding; a refused file is not.
#include "model/file/modelreader.h"

#include "cadhost/hosthelpers.h"
#include "rt/units.h"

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

// The host's own geometry helpers, which the reader's derived values use. It answers no file
// unit, so the reader takes one of its own.
class FuzzHost final : public cadhost::CHostHelpers {};

// One folder and one host per process (libFuzzer's -jobs and -fork run several processes).
class Session {
public:
    Session()
        : dir_(fs::temp_directory_path() / ("modelreader-libfuzzer-" + std::to_string(::getpid()))),
          file_((dir_ / model::kModelFileName).string()) {
        fs::create_directories(dir_);
        m_pCfg = &host_;
    }
    ~Session() {
        m_pCfg = nullptr;
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& File() const { return file_; }

private:
    fs::path dir_;
    std::string file_;
    FuzzHost host_;
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "modelreader_libfuzzer: %s\n", what);
    std::abort();
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        Fail("cannot write the model file");
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        Fail("cannot write the model file");
    std::fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session session;
    WriteFile(session.File(), data, size);
    const model::ModelReadResult r = model::ReadModelFile(session.File());
    model::ClearModel();
    if (r.status != 0 && r.message.empty())
        Fail("a refusal without a message");
    for (int u = model::kReaderFallbackUnit;
         u < model::kReaderFallbackUnit + model::kReaderFallbackUnits; ++u)
        if (rt::IsUnitOpen(u))
            Fail("the model file was left open");
    return 0;
}
