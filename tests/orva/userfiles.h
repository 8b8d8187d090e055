// Copies of the demo's folder after demo.orva has run, for cases that damage or take away what the
// user had and run a script over it: the demo runs once per suite, each case on its own copy; the
// files the case names are compared by hash before and after, with orva's output and status.
#pragma once

#include "demorun.h"
#include "rt/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace userfiles {

namespace fs = std::filesystem;

// FNV-1a of the bytes; "missing" when the file cannot be read.
inline std::string Hash(const fs::path& file) {
    if (!fs::is_regular_file(file))
        return "missing";
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : demorun::Slurp(file))
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return std::to_string(h);
}

// A folder where the file was, so that nothing can be saved under its name (as in a read-only
// folder, which the tests cannot make: they may run as root).
inline std::function<void(const fs::path&)> FolderInPlaceOf(const char* name) {
    return [name](const fs::path& dir) {
        fs::remove(dir / name);
        fs::create_directory(dir / name);
    };
}

// A file the case keeps: `after` must hold, once the script has run, the bytes `before` held when
// the case's preparation was done (names in the module's character set, as the scripts).
struct Kept {
    const char* after;
    const char* before;
};

struct Case {
    const char* what;
    std::function<void(const fs::path& dir)> prepare;
    std::string script;
    std::vector<Kept> kept;
    std::vector<const char*> said; // texts the output holds
    int status;
    std::vector<const char*> unsaid = {}; // texts it must not hold
    // What else the folder must show once the script has run.
    std::function<void(const fs::path& dir)> check = {};
};

class DemoCopies : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        demo_ = std::make_unique<TempFolder>();
        const fs::path bin = testpaths::BinDir();
        const fs::path examples = testpaths::SourceDir() / "examples/demo";
        for (const char* what : {"model foundation.json", "results results-beamtable.json"}) {
            const std::string w = what;
            const std::string cmd = (bin / "orva-fixture").string() + " " +
                                    w.substr(0, w.find(' ')) + " " +
                                    (examples / w.substr(w.find(' ') + 1)).string() + " " +
                                    demo_->Path().string() + " >/dev/null";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
        ASSERT_EQ(RunIn(demo_->Path(), demorun::Slurp(examples / "demo.orva")), 0);
    }
    static void TearDownTestSuite() { demo_.reset(); }
    // The demo's folder after demo.orva, for a case that runs orva its own way.
    static const fs::path& DemoFolder() { return demo_->Path(); }

    // orva's exit status on the script in the folder; its output in "out" and "err" there.
    static int RunIn(const fs::path& dir, const std::string& script) {
        std::ofstream(dir / "script.orva", std::ios::binary) << script;
        // A run past two minutes is a hang: timeout ends it with status 124.
        const std::string cmd = "timeout 120 " + (testpaths::BinDir() / "orva").string() +
                                " --workdir " + dir.string() + " " +
                                (dir / "script.orva").string() + " > " + (dir / "out").string() +
                                " 2> " + (dir / "err").string();
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // Each case on a fresh copy of the demo's folder.
    static void RunCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const TempFolder copy;
            fs::copy(demo_->Path(), copy.Path(), fs::copy_options::recursive);
            if (c.prepare)
                c.prepare(copy.Path());
            std::vector<std::string> before;
            for (const Kept& k : c.kept)
                before.push_back(Hash(copy.Path() / rt::GbkToUtf8(k.before)));
            // The test's texts are GBK (the module's character set); orva reads and writes UTF-8.
            const int status = RunIn(copy.Path(), rt::GbkToUtf8(c.script));
            const std::string out =
                demorun::Slurp(copy.Path() / "out") + demorun::Slurp(copy.Path() / "err");
            EXPECT_EQ(status, c.status) << out;
            for (std::size_t i = 0; i < c.kept.size(); ++i) {
                EXPECT_NE(before[i], "missing") << c.kept[i].before;
                EXPECT_EQ(Hash(copy.Path() / rt::GbkToUtf8(c.kept[i].after)), before[i])
                    << c.kept[i].after << " does not hold what " << c.kept[i].before << " held\n"
                    << out;
            }
            for (const char* text : c.said)
                EXPECT_NE(out.find(rt::GbkToUtf8(text)), std::string::npos)
                    << rt::GbkToUtf8(text) << "\n"
                    << out;
            for (const char* text : c.unsaid)
                EXPECT_EQ(out.find(rt::GbkToUtf8(text)), std::string::npos)
                    << rt::GbkToUtf8(text) << "\n"
                    << out;
            if (c.check)
                c.check(copy.Path());
        }
    }

private:
    static inline std::unique_ptr<TempFolder> demo_;
};

} // namespace userfiles
