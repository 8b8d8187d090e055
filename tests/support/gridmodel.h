// The grid test model: n x n bays of 6 m, a column at every node, foundation beams on every axis
// both ways.
#pragma once

#include "beamsections.h"

#include <nlohmann/json.hpp>

#include <string>

namespace testmodels {

// The column letters of the axes along x: A .. Z, AA, AB ...
inline std::string Letters(int k) {
    std::string s;
    for (++k; k > 0; k = (k - 1) / 26)
        s.insert(s.begin(), static_cast<char>('A' + (k - 1) % 26));
    return s;
}

// The grid's model description (n x n bays), as tools/bench-grid.sh writes it.
inline nlohmann::json Grid(int n) {
    constexpr int kBay = 6000;
    const auto node = [n](int i, int j) { return j * (n + 1) + i + 1; };
    nlohmann::json nodes = nlohmann::json::array(), axes = nlohmann::json::array(),
                   beams = nlohmann::json::array(), columns = nlohmann::json::array();
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            nodes.push_back({i * kBay, j * kBay});
            columns.push_back({{"node", node(i, j)}, {"type", 1}, {"name", "KZ1"}, {"formula", 1}});
        }
    const auto axis = [&](const std::string& name, auto at) {
        nlohmann::json on = nlohmann::json::array();
        for (int k = 0; k <= n; ++k)
            on.push_back(at(k));
        axes.push_back({{"name", name}, {"nodes", on}});
        for (int k = 0; k < n; ++k)
            beams.push_back({{"section", 1},
                             {"i", at(k)},
                             {"j", at(k + 1)},
                             {"axis", axes.size()},
                             {"extra", 0}});
    };
    for (int j = 0; j <= n; ++j)
        axis(Letters(j), [&](int i) { return node(i, j); });
    for (int i = 0; i <= n; ++i)
        axis(std::to_string(i + 1), [&](int j) { return node(i, j); });
    return {
        {"header", "GRID"},
        {"nodes", nodes},
        {"axes", axes},
        {"columnTypes", {{{"b", 500}, {"h", 500}}}},
        {"columns", columns},
        {"formulas",
         {{{"corner", "C22"}, {"side1", "2C20"}, {"side2", "2C20"}, {"stirrup", "A8"}}}},
        {"fbeamSections", testmodels::OneBeamSection()},
        {"fbeams", beams},
        {"params",
         {{"axisNumbering1", 3},
          {"axisNumbering2", 3},
          {"planValue", 0.0},
          {"paper", {2.0, 100.0, 50.0}},
          {"item7", 0},
          {"param1", 1.0},
          {"param2", 1.0},
          {"param3", 0.0},
          {"param4", 0},
          {"param5", 0},
          {"param7", 0}}},
        {"labelPrefix", "J"},
    };
}

} // namespace testmodels
