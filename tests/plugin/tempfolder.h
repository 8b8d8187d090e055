// Runs a test in an empty folder of its own, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

// Moves the whole process into the new folder while it lives and back when it goes, so nested
// instances must end in reverse order.
class TempFolder {
public:
    TempFolder() : saved_(std::filesystem::current_path()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info != nullptr ? info->name() : "test";
        // A parameterised name such as "Sizes/3" becomes "Sizes_3"; the slash would otherwise add
        // a folder level.
        for (char& c : name)
            if (c == '/')
                c = '_';
        dir_ = std::filesystem::temp_directory_path() /
               ("sorvel_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~TempFolder() {
        std::error_code ec;
        // Leaves the folder before deleting it; the error codes keep the destructor from throwing.
        std::filesystem::current_path(saved_, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return dir_; }

private:
    std::filesystem::path saved_;
    std::filesystem::path dir_;
};
