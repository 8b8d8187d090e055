// The layout tables name every package of the module: the README's "## Layout" table (one line a
// subsystem, each package named in it) and docs/architecture.md's, the subsystems under
// "## Subsystems" and the packages under "### Packages". A folder under src/<subsystem>/ that its
// subsystem's row does not name (as `package`) fails, so a package added or moved updates both.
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

// The rows of the table under the heading (its whole line, "## Layout") up to the next heading:
// the text of each row by its first cell without a leading "src/" ("plan").
std::map<std::string, std::string> TableRows(const std::filesystem::path& file,
                                             const std::string& heading) {
    std::ifstream in(file);
    std::map<std::string, std::string> rows;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.starts_with("#"))
            inTable = line == heading;
        if (!inTable || !line.starts_with("| `"))
            continue;
        const std::size_t end = line.find('`', 3);
        if (end == std::string::npos)
            continue;
        std::string name = line.substr(3, end - 3);
        if (name.starts_with("src/"))
            name.erase(0, 4);
        rows[name] = line.substr(end + 1);
    }
    return rows;
}

struct Subsystem {
    std::string name;
    std::vector<std::string> packages;
};

std::vector<Subsystem> Subsystems() {
    std::vector<Subsystem> out;
    for (const auto& dir : std::filesystem::directory_iterator(testpaths::SourceDir() / "src")) {
        if (!dir.is_directory())
            continue;
        Subsystem s{dir.path().filename().string(), {}};
        for (const auto& package : std::filesystem::directory_iterator(dir.path()))
            if (package.is_directory())
                s.packages.push_back(package.path().filename().string());
        out.push_back(s);
    }
    return out;
}

// What the rows leave out: "src/<subsystem>" without a row (with `packagesOnly`, only one that
// has packages), and "src/<subsystem>/<package>" not named in its row.
std::string Missing(const std::map<std::string, std::string>& rows, bool packagesOnly) {
    std::vector<std::string> missing;
    for (const Subsystem& s : Subsystems()) {
        const auto row = rows.find(s.name);
        if (row == rows.end()) {
            if (!packagesOnly || !s.packages.empty())
                missing.push_back("src/" + s.name);
            continue;
        }
        for (const std::string& package : s.packages)
            if (row->second.find("`" + package + "`") == std::string::npos)
                missing.push_back("src/" + s.name + "/" + package);
    }
    std::sort(missing.begin(), missing.end());
    std::ostringstream list;
    for (const std::string& m : missing)
        list << ' ' << m;
    return list.str();
}

TEST(LayoutTables, ReadmeNamesEverySubsystemAndPackage) {
    const auto rows = TableRows(testpaths::SourceDir() / "README.md", "## Layout");
    ASSERT_FALSE(rows.empty()) << "README.md has no Layout table";
    EXPECT_EQ(Missing(rows, false), "") << "not in README.md's Layout table";
}

TEST(LayoutTables, ArchitectureNamesEverySubsystemAndPackage) {
    const std::filesystem::path doc = testpaths::SourceDir() / "docs/architecture.md";
    const auto subsystems = TableRows(doc, "## Subsystems");
    const auto packages = TableRows(doc, "### Packages");
    ASSERT_FALSE(subsystems.empty()) << "docs/architecture.md has no Subsystems table";
    ASSERT_FALSE(packages.empty()) << "docs/architecture.md has no Packages table";
    for (const Subsystem& s : Subsystems())
        EXPECT_TRUE(subsystems.contains(s.name)) << "not in the Subsystems table: " << s.name;
    EXPECT_EQ(Missing(packages, true), "") << "not in docs/architecture.md's Packages table";
}

} // namespace
