// The host the model-reader tests read with: the host's own geometry helpers (node order on axis
// lines, column outlines, point in polygon), a prompt line to read back, and file units.
#pragma once

#include "cadhost/hosthelpers.h"

#include <string>
#include <vector>

class ReaderHost final : public cadhost::CHostHelpers {
public:
    // The unit AllocFileUnit answers; -1 answers nothing.
    int unitToGive = 61;
    std::vector<int> unitsGiven;
    std::vector<int> unitsFreed;
    std::vector<std::string> prompts;
    int moduleKeyCalls = 0;

    void AllocFileUnit(int& unit) override {
        if (unitToGive < 0)
            return;
        unit = unitToGive;
        unitsGiven.push_back(unit);
    }
    void FreeFileUnit(const int& unit) override { unitsFreed.push_back(unit); }
    void ShowPrompt(const char* text, int textLen) override {
        prompts.emplace_back(text, static_cast<std::size_t>(textLen));
    }
    void SetModuleKey(const char* key, int keyLen) override {
        if (std::string(key, static_cast<std::size_t>(keyLen)) == "ZQ")
            ++moduleKeyCalls;
    }
};
