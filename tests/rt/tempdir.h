// A test fixture that runs each test in a fresh empty folder, made current for the test.
#pragma once

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

class TempDirTest : public ::testing::Test {
protected:
    // Closes the units a test left open before its folder goes.
    void TearDown() override;

    // Writes bytes to a file of the current folder.
    static void WriteFile(const std::string& name, std::string_view bytes);
    // The bytes of a file ("" when it cannot be read).
    static std::string ReadFile(const std::string& name);
    // The names in the current folder, sorted, "." and ".." left out.
    static std::string Listing();

    TempFolder folder_{TempFolder::Cwd::ENTER};
    const std::string dir_ = folder_.Path().string();
};
