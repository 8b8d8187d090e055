// The README's Layout table names every package of the module: a folder under src/<subsystem>/
// that its subsystem's row does not name (as `package`) fails, so a package added or moved
// updates the table.
#include "testpaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The rows of the table under "## Layout": the text of each row by its first cell ("src/plan").
std::map<std::string, std::string> LayoutRows(const std::filesystem::path& readme) {
    std::ifstream in(readme);
    std::map<std::string, std::string> rows;
    std::string line;
    bool inLayout = false;
    while (std::getline(in, line)) {
        if (line.starts_with("## "))
            inLayout = line == "## Layout";
        if (!inLayout || !line.starts_with("| `"))
            continue;
        const std::size_t end = line.find('`', 3);
        if (end != std::string::npos)
            rows[line.substr(3, end - 3)] = line.substr(end + 1);
    }
    return rows;
}

TEST(ReadmeLayout, NamesEveryPackageOfTheModule) {
    const std::filesystem::path source = testpaths::SourceDir();
    const auto rows = LayoutRows(source / "README.md");
    ASSERT_FALSE(rows.empty()) << "README.md has no Layout table";
    std::vector<std::string> missing;
    for (const auto& subsystem : std::filesystem::directory_iterator(source / "src")) {
        if (!subsystem.is_directory())
            continue;
        const std::string name = "src/" + subsystem.path().filename().string();
        const auto row = rows.find(name);
        if (row == rows.end()) {
            missing.push_back(name);
            continue;
        }
        for (const auto& package : std::filesystem::directory_iterator(subsystem.path())) {
            const std::string folder = package.path().filename().string();
            std::string named = "`";
            named += folder;
            named += '`';
            if (package.is_directory() && row->second.find(named) == std::string::npos) {
                std::string path = name;
                path += '/';
                path += folder;
                missing.push_back(path);
            }
        }
    }
    std::sort(missing.begin(), missing.end());
    std::ostringstream list;
    for (const std::string& m : missing)
        list << ' ' << m;
    EXPECT_TRUE(missing.empty()) << "not in README.md's Layout table:" << list.str();
}

} // namespace
