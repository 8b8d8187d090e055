// libFuzzer entry for the annotation store's loader: each input is written as ".//fbeam.gj" in a
// folder of this process and loaded onto a store holding one record. A damaged file must leave
// the store as it was, with a message; a loaded one must save and load back whole.
#include "annotation/store/mainfbpf.h"
#include "annotation/store/storelayout.h"
#include "ui/driver.h"

#include "fuzzfolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr const char* kProgram = "storefile_libfuzzer";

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
    static fuzzfolder::Session session(kProgram);
    const fuzzfolder::InFolder inFolder(session.Dir());
    ui::ScriptedDriver().ClearLog();
    if (!fuzzfolder::WriteFile("fbeam.gj", data, size))
        fuzzfolder::Fail(kProgram, "cannot write the store file");
    CMain_Fbpf store;
    Seed(store);
    store.LoadFile();
    const bool refused = !ui::ScriptedDriver().Messages().empty();
    // A refused file is moved aside; the next refusal finds the same name free.
    std::error_code ec;
    std::filesystem::remove("fbeam.gj.bad", ec);
    if (refused) {
        if (store.m_arrJz.size() != 1 || !store.m_arrYw.empty() || !store.m_arrWeizhi.empty() ||
            store.m_strPrefix != "KL")
            fuzzfolder::Fail(kProgram, "a refused file changed the store");
        return 0;
    }
    // Loaded: what the store holds saves and loads back whole.
    const std::size_t jz = store.m_arrJz.size();
    const std::size_t yw = store.m_arrYw.size();
    const std::size_t names = store.m_arrWeizhi.size();
    store.SaveFile();
    CMain_Fbpf again;
    again.LoadFile();
    if (!ui::ScriptedDriver().Messages().empty())
        fuzzfolder::Fail(kProgram, "a saved store did not load back");
    if (again.m_arrJz.size() != jz || again.m_arrYw.size() != yw ||
        again.m_arrWeizhi.size() != names || again.m_strPrefix != store.m_strPrefix)
        fuzzfolder::Fail(kProgram, "a saved store loaded back different");
    return 0;
}
