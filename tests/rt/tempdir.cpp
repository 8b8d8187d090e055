// Per-test temporary folders for the run-time's file tests.
#include "tempdir.h"

#include "rt/units.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Gives the file tests raw access to their current folder through the standard library, so that
// expected bytes and names are checked independently of the run-time's own path lookup and units.
void TempDirTest::TearDown() {
    rt::CloseAllUnits();
}

void TempDirTest::WriteFile(const std::string& name, std::string_view bytes) {
    // Binary mode keeps line ends and zero bytes exactly as given.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDirTest::ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TempDirTest::Listing() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(".")) {
        names.push_back(e.path().filename().string());
    }
    // Directory iteration has no specified order; sorting makes the joined string comparable, as
    // in "File Folder".
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) {
        out += out.empty() ? n : " " + n;
    }
    return out;
}
