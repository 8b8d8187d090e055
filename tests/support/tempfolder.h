// A temporary folder for one test: a fresh empty folder under the system's temporary folder,
// optionally made current, removed with its contents when the object goes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class TempFolder {
public:
    // ENTER makes the folder current for the object's lifetime (the previous one comes back).
    enum class Cwd { STAY, ENTER };

    explicit TempFolder(Cwd cwd = Cwd::STAY);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return dir_; }
    // The full name of an entry of the folder.
    std::filesystem::path operator/(std::string_view name) const { return dir_ / name; }
    // Writes bytes to an entry of the folder (replacing it).
    void Write(std::string_view name, std::string_view bytes) const;
    // The bytes of an entry of the folder ("" when it cannot be read).
    std::string Read(std::string_view name) const;

private:
    std::filesystem::path dir_;
    std::filesystem::path savedCwd_;
};
