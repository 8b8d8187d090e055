// Checks the rebar tables of an exported DXF apart from the module: every row's diameter, length
// of one bar and count read back from the TEXT entities, each table's weight recomputed as
// sum n * L * 0.00617 * d^2 / 1000 kg and compared with the printed total.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace tableweights {

// A TEXT entity of a DXF file: insertion point and text.
struct DxfText {
    double x = 0, y = 0;
    std::string text;
};

inline std::vector<DxfText> ReadDxfTexts(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<DxfText> out;
    std::string code, value;
    bool inText = false;
    DxfText cur;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        const int c = std::atoi(code.c_str());
        if (c == 0) {
            if (inText)
                out.push_back(cur);
            inText = value == "TEXT";
            cur = DxfText{};
        } else if (inText && c == 10) {
            cur.x = std::atof(value.c_str());
        } else if (inText && c == 20) {
            cur.y = std::atof(value.c_str());
        } else if (inText && c == 1) {
            cur.text = value;
        }
    }
    return out;
}

// The diameter after the grade symbol, which the DXF writes as "%%" and its code.
inline int DiameterOf(const std::string& s) {
    const std::size_t digits = s.rfind("%%", 0) == 0 ? 5 : 1;
    return s.size() > digits ? std::atoi(s.c_str() + digits) : -1;
}

// Table t (from 0) has rows[t] bar rows and its top-left corner at (xy[2t], xy[2t + 1]); its
// printed total must agree with the recomputed weight within 0.25 % plus 0.5 kg a row (the rows
// print whole kilograms of unit weights rounded from 0.00617 d^2).
inline ::testing::AssertionResult TotalsAgree(const std::filesystem::path& dxf, const int* rows,
                                              std::size_t tables, const float* xy) {
    const std::vector<DxfText> texts = ReadDxfTexts(dxf);
    for (std::size_t t = 0; t < tables; ++t) {
        const double x0 = xy[2 * t], y0 = xy[2 * t + 1];
        double expected = 0;
        int printedTotal = -1;
        // Row r's texts stand 1 above its bottom line at y0 - (10 + 7r); the total row follows.
        for (int r = 1; r <= rows[t] + 1; ++r) {
            const double y = y0 - (10.0 + 7.0 * r) + 1.0;
            std::map<long, std::string> cell;
            for (const DxfText& e : texts)
                if (std::abs(e.y - y) < 0.05 && e.x >= x0 && e.x <= x0 + 102.0)
                    cell[std::lround(e.x - x0)] = e.text;
            if (r == rows[t] + 1) {
                if (cell.count(97) == 0)
                    return ::testing::AssertionFailure() << "table " << t + 1 << ": no total";
                printedTotal = std::atoi(cell[97].c_str());
                break;
            }
            if (cell.count(57) == 0 || cell.count(70) == 0 || cell.count(84) == 0)
                return ::testing::AssertionFailure()
                       << "table " << t + 1 << " row " << r << ": a cell is missing";
            const int d = DiameterOf(cell[57]);
            const double L = std::atof(cell[70].c_str());
            const double count = std::atof(cell[84].c_str());
            expected += count * L * 0.00617 * d * d / 1000.0;
        }
        const double tolerance = 0.0025 * expected + 0.5 * rows[t];
        if (std::abs(printedTotal - expected) > tolerance)
            return ::testing::AssertionFailure()
                   << "table " << t + 1 << ": printed " << printedTotal << " kg, rows give "
                   << expected << " kg (tolerance " << tolerance << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace tableweights
