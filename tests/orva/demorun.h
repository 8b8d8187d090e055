// A work folder holding the demo's model and result files, and orva run on a script in it.
#pragma once

#include "tempfolder.h"
#include "testpaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace demorun {

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// orva-fixture run with the arguments given, its output dropped; the test fails if it does.
inline void RunFixture(const std::string& arguments) {
    const std::string cmd =
        (testpaths::BinDir() / "orva-fixture").string() + " " + arguments + " >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// The model of a description and results derived from it for a soil reaction of kPa, with the
// beam table, written by orva-fixture into folder.
inline void ModelAndDerivedResults(const std::filesystem::path& description, int kPa,
                                   const std::filesystem::path& folder) {
    RunFixture("model " + description.string() + " " + folder.string());
    RunFixture("results --derive " + description.string() + " --pressure " + std::to_string(kPa) +
               " --beam-table " + folder.string());
}

// The model and result files of an example folder (its "foundation.json" and
// "results-beamtable.json") written into dir by orva-fixture.
inline void WriteExample(const std::filesystem::path& example, const std::filesystem::path& dir) {
    RunFixture("model " + (example / "foundation.json").string() + " " + dir.string());
    RunFixture("results " + (example / "results-beamtable.json").string() + " " + dir.string());
}

class DemoFolder : public ::testing::Test {
protected:
    void SetUp() override { WriteExample(testpaths::SourceDir() / "examples/demo", dir_); }

    // orva's exit status on the script; its output goes to the folder's "out" and "err".
    int Run(const std::string& script) {
        std::ofstream(dir_ / "script.orva", std::ios::binary) << script;
        const std::string cmd = (testpaths::BinDir() / "orva").string() + " --workdir " +
                                dir_.string() + " " + (dir_ / "script.orva").string() + " > " +
                                (dir_ / "out").string() + " 2> " + (dir_ / "err").string();
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // The demo's own script.
    int RunDemo() { return Run(Slurp(testpaths::SourceDir() / "examples/demo/demo.orva")); }

    // A drawing file of the folder exported by orva as the picture beside its golden, for a
    // reviewer: build/<preset>/test-output/orva/<name> (name ending in .png); orva's exit status.
    int ExportPicture(const std::string& file, const std::string& name) const {
        const std::filesystem::path out = testpaths::BinDir() / ".." / "test-output" / "orva";
        std::filesystem::create_directories(out);
        const std::string cmd = (testpaths::BinDir() / "orva").string() + " export " +
                                (dir_ / file).string() + " " + (out / name).string() + " > " +
                                (dir_ / "out").string() + " 2> " + (dir_ / "err").string();
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    TempFolder folder_;
    const std::filesystem::path dir_ = folder_.Path();
};

} // namespace demorun
