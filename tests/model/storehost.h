// A host for the model-store tests: step lengths 60 and 60 for every code, outlines left as
// they are, order values of nodes from a table, and the prompt line kept for the checks.
#pragma once

#include "cadhost/cfghost.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class StoreHost final : public CCfgHost {
public:
    std::vector<std::string> prompts;
    // (node, key) -> order value; absent pairs answer 0.
    std::map<std::pair<int, int>, int> order;

    void SectionOutline(const float& /*code*/, float& p, float& q) override {
        p = 60.0F;
        q = 60.0F;
    }
    void OffsetPolyline(int& /*n*/, float* /*x*/, float* /*y*/, const float& /*tol*/) override {}
    void ShowPrompt(const char* text, int textLen) override {
        prompts.emplace_back(text, static_cast<std::size_t>(textLen));
    }
    int CompareNodes(const int& node, const int& key, const std::int16_t* /*nodeList*/,
                     const std::int32_t* /*lineStarts*/) override {
        auto it = order.find({node, key});
        return it == order.end() ? 0 : it->second;
    }
};

// Installs the host and empties the model's stores before and after each test.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static void EmptyStores();

    StoreHost host_;
    ScopedHost useHost_{&host_};
};
