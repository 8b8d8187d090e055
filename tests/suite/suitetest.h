// A host that keeps what the attribute helpers and suite calls hand it, and a suite folder of
// small tables written for the test.
#pragma once

#include "cadhost/cfghost.h"
#include "commonutil/commonutil.h"
#include "host/attributes.h"
#include "hostguard.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace suitetest {

class SuiteHost final : public CCfgHost {
public:
    std::array<int, 5> pen = {0, 0, 0, 0, 0};
    std::vector<std::string> prompts;
    std::array<int, 4> colour = {-1, -1, -1, -1};
    int currentDrawing = 1;
    std::string statFolder = "/suite/stat/";

    void SetPen(int& l, int& t, int& w, int& c, int& g) override {
        if (l == 9999) {
            l = pen[0], t = pen[1], w = pen[2], c = pen[3], g = pen[4];
            return;
        }
        pen = {l, t, w, c, g};
    }
    void ShowPrompt(const char* text, int textLen) override {
        prompts.emplace_back(text, static_cast<std::size_t>(textLen));
    }
    void DefineColour(const int& r, const int& g, const int& b, const int& index) override {
        colour = {r, g, b, index};
    }
    int TrimmedLength(const char* text, int textLen) override {
        while (textLen > 0 && text[textLen - 1] == ' ')
            --textLen;
        return textLen;
    }
    void SetCurrentDrawing(int& id) override {
        if (id == 9999) {
            id = currentDrawing;
        } else {
            currentDrawing = id;
        }
    }
    // Writes the folder without a zero byte after it, as a host may.
    void GetModulePath(const char* key, int keyLen, const int& keyN, char* folder, int folderLen,
                       int& n) override {
        n = 0;
        if (std::string(key, static_cast<std::size_t>(keyLen)).substr(0, keyN) != "STAT")
            return;
        if (statFolder.size() > static_cast<std::size_t>(folderLen))
            return;
        statFolder.copy(folder, statFolder.size());
        n = static_cast<int>(statFolder.size());
    }
};

// Installs a SuiteHost as m_pCfg and forgets earlier warnings.
class SuiteHostTest : public ::testing::Test {
protected:
    void SetUp() override { host::ForgetAttributeWarnings(); }

    SuiteHost host_;
    ScopedHost useHost_{&host_};
};

// A suite folder of its own, with the tables the test writes; the default folder is restored
// afterwards.
class TempSuite {
public:
    TempSuite() { SetSuiteFolder(folder_.Path().c_str()); }
    ~TempSuite() { SetSuiteFolder(nullptr); }
    TempSuite(const TempSuite&) = delete;
    TempSuite& operator=(const TempSuite&) = delete;

    // Writes a table (UTF-8 text as given) and makes the library read the tables again.
    void Write(const std::string& file, const std::string& text) {
        folder_.Write(file, text);
        SetSuiteFolder(folder_.Path().c_str());
    }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    TempFolder folder_;
};

} // namespace suitetest
