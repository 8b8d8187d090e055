// A test fixture that runs each test in a fresh empty folder, made current for the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes to a file of the current folder.
    static void WriteFile(const std::string& name, std::string_view bytes);
    // The bytes of a file ("" when it cannot be read).
    static std::string ReadFile(const std::string& name);
    // The names in the current folder, sorted, "." and ".." left out.
    static std::string Listing();

    std::string dir_;
    std::string savedCwd_;
};
