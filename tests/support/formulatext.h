// A column bar formula as the model record keeps it: 32 characters, the corner bar (4), the two
// sides' bars (12 each) and the stirrup (4), each field blank-padded.
#pragma once

#include <string>

inline std::string FormulaText(const std::string& corner, const std::string& side1,
                               const std::string& side2, const std::string& stirrup) {
    auto pad = [](std::string s, std::size_t n) {
        s.resize(n, ' ');
        return s;
    };
    return pad(corner, 4) + pad(side1, 12) + pad(side2, 12) + pad(stirrup, 4);
}
