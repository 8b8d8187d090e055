// Descriptions of analysis results for the fixture writer, built in code: every array filled with
// values that tell its rows and columns apart, so a value in the wrong place shows.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace designtest {

// The integer at (i, j) of array number k (all from 1).
inline int IntAt(int k, int i, int j) {
    return 100000 * k + 1000 * i + j;
}
// The float at (i, j) of array number k: exact in 32 bits.
inline float FloatAt(int k, int i, int j) {
    return static_cast<float>(k) + 0.5F * static_cast<float>(i) + 0.03125F * static_cast<float>(j);
}

// rows x columns of IntAt(k, ., .) or FloatAt(k, ., .), typed for the writer.
inline nlohmann::json IntRows(int k, int rows, int columns) {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 1; i <= rows; ++i) {
        nlohmann::json row = nlohmann::json::array();
        for (int j = 1; j <= columns; ++j)
            row.push_back(IntAt(k, i, j));
        out.push_back(row);
    }
    return {{"type", "int"}, {"rows", out}};
}
inline nlohmann::json FloatRows(int k, int rows, int columns) {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 1; i <= rows; ++i) {
        nlohmann::json row = nlohmann::json::array();
        for (int j = 1; j <= columns; ++j)
            row.push_back(FloatAt(k, i, j));
        out.push_back(row);
    }
    return {{"type", "float"}, {"rows", out}};
}

// Replaces (i, j) of a typed rows description.
template <class T> void Set(nlohmann::json& typed, int i, int j, T value) {
    typed["rows"][i - 1][j - 1] = value;
}

} // namespace designtest
