// Per-test temporary folders: named after the running test, made unique by mkdtemp, so tests of
// several builds and processes never share one.
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace {

// "sorvel_<suite>_<test>" of the running test ("sorvel" outside a test), safe as a file name.
std::string FolderStem() {
    std::string stem = "sorvel";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info != nullptr) {
        stem += std::string("_") + info->test_suite_name() + "_" + info->name();
    }
    for (char& c : stem) {
        if (c == '/') {
            c = '_';
        }
    }
    return stem;
}

} // namespace

TempFolder::TempFolder(Cwd cwd) {
    std::string templ =
        (std::filesystem::temp_directory_path() / (FolderStem() + ".XXXXXX")).string();
    if (mkdtemp(templ.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder from " + templ);
    }
    dir_ = templ;
    if (cwd == Cwd::ENTER) {
        savedCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!savedCwd_.empty()) {
        std::filesystem::current_path(savedCwd_, ec);
    }
    std::filesystem::remove_all(dir_, ec);
}

void TempFolder::Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::Read(std::string_view name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
