// The layout tables name every package of the module: the README's "## Layout" table (one line a
// subsystem, each package named in it) and docs/architecture.md's, the subsystems under
// "## Subsystems" and the packages under "### Packages". A folder under src/<subsystem>/ that its
// subsystem's row does not name (as `package`) fails, so a package added or moved updates both.
// Every repository path the README and docs/*.md name, and every link between them, must exist,
// so a file moved or renamed updates the docs that point at it.
#include "testpaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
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

// The folders at the top of the clone whose paths the docs name; "build/..." is output, not
// checked.
constexpr std::string_view kTopFolders[] = {"src/",   "platform/", "tests/", "tools/", "docs/",
                                            "suite/", "examples/", "cmake/", ".ci/"};

bool IsPathChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.' ||
           c == '/';
}

// The repository paths a text names: a word that starts with one of the top folders ("see
// `src/plan/frames/legend.cpp`."), without the punctuation after it. A placeholder or a pattern
// ("src/<subsystem>/entries.h", "results-slab-*.json", ".../...o") names no one file and is left
// out.
std::vector<std::string> NamedPaths(const std::string& text) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && IsPathChar(text[i - 1]))
            continue;
        const std::string_view rest = std::string_view(text).substr(i);
        if (std::none_of(std::begin(kTopFolders), std::end(kTopFolders),
                         [&](std::string_view top) { return rest.starts_with(top); }))
            continue;
        std::size_t end = i;
        while (end < text.size() && IsPathChar(text[end]))
            ++end;
        const bool pattern =
            end < text.size() && (text[end] == '<' || text[end] == '*' || text[end] == '{');
        std::string path = text.substr(i, end - i);
        while (path.ends_with('.') && !path.ends_with("..."))
            path.pop_back();
        if (!pattern && path.find("...") == std::string::npos)
            paths.push_back(path);
        i = end;
    }
    return paths;
}

// The targets of the text's links to files ("[orva](orva.md#golden-files)": "orva.md"), web
// addresses and links within the page left out.
std::vector<std::string> LinkedFiles(const std::string& text) {
    std::vector<std::string> files;
    for (std::size_t at = text.find("]("); at != std::string::npos; at = text.find("](", at + 2)) {
        const std::size_t end = text.find_first_of(")# ", at + 2);
        if (end == std::string::npos)
            break;
        std::string target = text.substr(at + 2, end - at - 2);
        if (!target.empty() && target.find("://") == std::string::npos)
            files.push_back(target);
    }
    return files;
}

// The paths a doc in `docDir` names that do not exist, each once after a space: paths from the
// top of the clone, links from the doc's folder.
std::string MissingPaths(const std::string& text, const std::filesystem::path& docDir) {
    const std::filesystem::path root = testpaths::SourceDir();
    std::set<std::string> missing;
    for (const std::string& path : NamedPaths(text))
        if (!std::filesystem::exists(root / path))
            missing.insert(path);
    for (const std::string& link : LinkedFiles(text))
        if (!std::filesystem::exists(root / docDir / link))
            missing.insert((docDir / link).lexically_normal().generic_string());
    std::string list;
    for (const std::string& m : missing)
        list += ' ' + m;
    return list;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DocPaths, MissingPathsFindsWhatDoesNotExist) {
    struct Case {
        const char* text;
        const char* docDir;
        const char* missing;
    };
    const Case cases[] = {
        {"`DRAWXT` (`src/plan/isolatedfootings/detailsheet.cpp`)", "docs", ""},
        {"`DRAWXT` (`src/plan/footings/detailsheet.cpp`)", "docs",
         " src/plan/footings/detailsheet.cpp"},
        {"a test in tests/orva. And in tests/plan/nosuch_test.cpp, twice", "",
         " tests/plan/nosuch_test.cpp"},
        {"bash .ci/run; bash .ci/gone", "", " .ci/gone"},
        {"`src/<subsystem>/entries.h`, examples/demo/results-slab-*.json, src/{a,b}", "", ""},
        {"tests/plan/CMakeFiles/plan_tests.dir/...o and build/demo/plan.png", "", ""},
        {"mysrc/nosuch.cpp and see/tests/nosuch", "", ""},
        {"[CI](ci.md), [goldens](orva.md#golden-files), [here](#layout), "
         "[web](https://example.org/x)",
         "docs", ""},
        {"[CI](docs/ci.md) and [gone](docs/gone.md#top)", "", " docs/gone.md"},
        {"[design](design.md) from the README's folder", "", " design.md"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissingPaths(c.text, c.docDir), c.missing) << c.text;
}

TEST(DocPaths, EveryPathTheDocsNameExists) {
    const std::filesystem::path root = testpaths::SourceDir();
    std::vector<std::filesystem::path> docs = {"README.md"};
    for (const auto& entry : std::filesystem::directory_iterator(root / "docs"))
        if (entry.path().extension() == ".md")
            docs.push_back(std::filesystem::relative(entry.path(), root));
    ASSERT_GT(docs.size(), 1U) << "no docs/*.md found";
    for (const std::filesystem::path& doc : docs)
        EXPECT_EQ(MissingPaths(ReadText(root / doc), doc.parent_path()), "") << doc;
}

} // namespace
