// Fixtures of the annotation tests: the store g_MainFbpf emptied and reset around each test, run
// in a fresh current folder (".//fbeam.gj" is written there) with an empty scripted dialog driver.
#pragma once

#include "annotation/store/mainfbpf.h"
#include "design/driver/driver.h"
#include "drawkit/dimvars.h"
#include "tempfolder.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// The store as the module's start leaves it.
inline void ResetStore(CMain_Fbpf& store) {
    store.RemoveAll();
    store.m_strPrefix.clear();
    store.m_fBaseElev = 0;
    store.m_nStyleFlag = store.m_nGradeMain = store.m_nGradeStirrup = store.m_nGradeFlange = 0;
    store.m_nStirrupSpacing = store.m_nFlangeDistDia = store.m_nFlangeDistSpacing = 0;
    store.m_bKeepFile = false;
}

inline CBz_Jz& AddJz(CMain_Fbpf& store, int beam, int spans, std::string name = {}) {
    auto j = std::make_unique<CBz_Jz>();
    j->m_nBeam = beam;
    j->m_nSpanCount = spans;
    j->m_strName = name.empty() ? "JL" + std::to_string(beam) : std::move(name);
    store.m_arrJz.push_back(std::move(j));
    return *store.m_arrJz.back();
}

inline CBz_Yw& AddYw(CMain_Fbpf& store, int beam, int span) {
    auto y = std::make_unique<CBz_Yw>();
    y->m_nBeam = beam;
    y->m_nSpan = span;
    store.m_arrYw.push_back(std::move(y));
    return *store.m_arrYw.back();
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace(TempFolder::Cwd::ENTER);
        ResetDriver();
        ResetStore(g_MainFbpf);
        CDIMVARS.IBZDONE = 0;
        // The store is saved as after a design that ran: one on refused results saves nothing.
        design::ForgetLastDesign();
    }
    void TearDown() override {
        ResetStore(g_MainFbpf);
        CDIMVARS.IBZDONE = 0;
        design::ForgetLastDesign();
        ResetDriver();
        folder_.reset();
    }
    static void ResetDriver() {
        ui::SetCurrentDriver(nullptr);
        ui::ScriptedDriver().ClearQueue();
        ui::ScriptedDriver().ClearLog();
    }
    static const std::vector<std::string>& Messages() { return ui::ScriptedDriver().Messages(); }

    std::string ReadBytes(std::string_view name) const { return folder_->Read(name); }
    void WriteBytes(std::string_view name, const std::string& bytes) const {
        folder_->Write(name, bytes);
    }
    const std::filesystem::path& Dir() const { return folder_->Path(); }

private:
    std::optional<TempFolder> folder_;
};
