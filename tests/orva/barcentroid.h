// The distance from its face to the centroid of a beam's bar set as the detail sheet draws it,
// computed independently of the design for the checks of its dump and drawings.
#pragma once

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace barcentroid {

// A set of the design dump, "4x25+2x22 27.24 (N 6, W 6, I 3, M 2)": its groups (count, diameter,
// larger first) and the bars of the first layer.
struct DumpSet {
    std::vector<std::pair<int, int>> groups;
    int N = 0, W = 0;
};

inline DumpSet ParseDumpSet(const std::string& text) {
    DumpSet set;
    std::istringstream in(text);
    std::string groups;
    in >> groups;
    std::istringstream g(groups);
    std::string one;
    while (std::getline(g, one, '+')) {
        int n = 0, d = 0;
        if (std::sscanf(one.c_str(), "%dx%d", &n, &d) == 2)
            set.groups.emplace_back(n, d);
    }
    const auto open = text.find('(');
    if (open != std::string::npos)
        std::sscanf(text.c_str() + open, "(N %d, W %d", &set.N, &set.W);
    return set;
}

// The first layer (the first W bars, larger first) on stirrups of diameter ds at 40 mm cover,
// the second layer the code's least clear spacing (max(25, d) at the bottom, max(30, 1.5 d) at
// the top; GB 50010 clause 9.2.1) further in; the centroid weighted by the bars' areas.
inline double Centroid(const std::vector<std::pair<int, int>>& groups, int W, int ds, bool top) {
    int left = W, d1 = 0, d2 = 0;
    double a1 = 0.0, a2 = 0.0;
    for (const auto& [n, dia] : groups) {
        const int first = std::clamp(left, 0, n);
        left -= first;
        if (first > 0)
            d1 = std::max(d1, dia);
        if (n - first > 0)
            d2 = std::max(d2, dia);
        a1 += first * dia * dia;
        a2 += (n - first) * dia * dia;
    }
    const double c1 = 40.0 + ds + d1 / 2.0;
    const int dmax = std::max(d1, d2);
    const double clear = top ? std::max(30.0, 1.5 * dmax) : std::max(25.0, 1.0 * dmax);
    const double c2 = c1 + d1 / 2.0 + clear + d2 / 2.0;
    return a1 + a2 > 0.0 ? (a1 * c1 + a2 * c2) / (a1 + a2) : c1;
}

} // namespace barcentroid
