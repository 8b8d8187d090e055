// Hostile drawing files through orva as a user runs it: "orva export" to DXF and PNG, and the
// plan script with the file as the plan drawing in the work folder. Each is refused with its
// line named, or drawn with finite numbers; either way within a second of processor time and
// with bounded memory, and a refused plan drawing is never saved over.
#include "testpaths.h"
#include "timebound.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test writes the text of a drawing into its own temporary folder, and Spawn starts a program
// there as a child process and brings back its exit, processor time, peak memory and printed text.
// Cases() holds the drawings and what is expected of them, and both tests run through the same
// table, once by the export command and once by a script. The programs share nothing with the test
// process but the folder, so a crash or a hang in them becomes a failed expectation instead of
// ending the test run.
constexpr double kSecond = testsupport::kCaseSeconds;

struct RunResult {
    bool exited = false; // by itself, not by a signal
    // The exit status, or the signal's number negated; it stays -1 with exited false when the
    // child could not be started or waited for.
    int status = -1;
    double cpuSeconds = 0.0;
    long maxRssKb = 0;
    std::string out;
};

std::string ReadWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs a program in a folder with its output in a file; a run past 20 seconds is killed.
RunResult Spawn(const std::vector<std::string>& argv, const fs::path& dir) {
    // The child opens this path after chdir, so dir has to be absolute. Each run in the folder
    // truncates the log; earlier output lives on only in its RunResult.
    const fs::path log = dir / "run.log";
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        std::FILE* f = std::freopen(log.c_str(), "w", stdout);
        // Standard error joins standard output, so a message is found in the log whichever stream
        // it was printed to.
        if (f == nullptr || dup2(fileno(stdout), 2) < 0)
            _exit(126);
        // The alarm outlives execv and counts real time, so a program that waits without using the
        // processor is ended too.
        alarm(20);
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails. _exit leaves the stdio buffers copied from the parent by
        // fork unflushed, which would otherwise print the test's pending output twice.
        _exit(127);
    }
    RunResult r;
    int raw = 0;
    rusage use{};
    // wait4 gives the usage of this child, where a total over all children would add up the
    // earlier runs.
    if (pid < 0 || wait4(pid, &raw, 0, &use) != pid)
        return r;
    r.exited = WIFEXITED(raw);
    // An exit with 1 gives 1; a run ended by the alarm (SIGALRM, 14 on Linux) gives -14.
    r.status = r.exited ? WEXITSTATUS(raw) : -WTERMSIG(raw);
    r.cpuSeconds = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                   1e-6 * static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
    r.maxRssKb = use.ru_maxrss;
    r.out = ReadWhole(log);
    return r;
}

struct HostileCase {
    const char* what;
    std::string body; // after the first line; "end COUNT" is added
    int entities;
    int badLine; // 0: drawn
    const char* why;
};

// Writes a symbol of one plain entity and `times` inserts of symbol insertId, which may be the
// symbol itself. Symbol(1, 2, 8) holds 1 + 8 entities and so ends with "endsymbol 9". The i in
// each insert keeps them from being identical.
std::string Symbol(int id, int insertId, int times) {
    std::ostringstream f;
    f << "symbol " << id << "\ne 7 1 1 1 7 0 0 0 0 0 0 3 0 0 1 \"\"\n";
    for (int i = 0; i < times; ++i) {
        f << "e 21 1 1 1 7 0 0 0 0 " << insertId << " 0 12 9999 9999 9999 " << i
          << " 0 0 0.5 0.5 1 0 0 0 \"\"\n";
    }
    f << "endsymbol " << times + 1 << "\n";
    return f.str();
}

// Puts symbol 1 into the drawing itself; it is the one entity that the symbol cases count.
const char* const kInsert = "e 21 1 1 1 7 0 0 0 0 1 0 12 9999 9999 9999 0 0 0 1 1 1 0 0 0 \"\"\n";

// The symbol cases grow by powers: three levels of 16 inserts make 4096 copies, three levels of 8
// make 512. The pair with 8 is expected to be drawn, so a cycle alone is no ground for refusal.
// The far coordinates are finite as written, but the line's width of 6.8e38 is beyond the range of
// a float.
std::vector<HostileCase> Cases() {
    return {
        {"prism of 2^63 points", "e 31 1 1 1 7 0 0 0 0 0 0 5 9.223372e18 0 0 10 0 \"\"\n", 1, 2,
         "point count"},
        {"slab of 2^63 points", "e 34 1 1 1 7 0 0 0 0 0 0 5 9.223372e18 0 0 10 0 \"\"\n", 1, 2,
         "point count"},
        {"slab edge whose second ring has 2^63 points",
         "e 35 1 1 1 7 0 0 0 0 0 0 8 2 0 0 10 0 0 9.223372e18 0 \"\"\n", 1, 2, "point count"},
        {"slab hole of -2^63 points", "e 36 1 1 1 7 0 0 0 0 0 0 4 -9.223372e18 0 0 0 \"\"\n", 1, 2,
         "point count"},
        {"arc from 1e12 to 1e12 degrees", "e 6 1 1 1 7 0 0 0 0 0 0 5 0 0 10 1e12 1e12 \"\"\n", 1, 2,
         "angle"},
        {"arc dimension at a NaN angle", "e 18 1 1 1 7 0 0 0 0 0 0 7 0 0 10 nan 90 2 2.5 \"R\"\n",
         1, 2, "finite"},
        {"line to infinity", "e 2 1 1 1 7 0 0 0 0 0 0 4 0 0 inf 0 \"\"\n", 1, 2, "finite"},
        {"text of NaN height", "e 9 1 1 1 7 0 0 0 0 2 1 5 0 0 2.5 nan 0 \"AB\"\n", 1, 2, "finite"},
        {"symbol inserting itself 16 times", Symbol(1, 1, 16) + kInsert, 1, 2, "expands"},
        {"symbols inserting each other 20 times", Symbol(1, 2, 20) + Symbol(2, 1, 20) + kInsert, 1,
         2, "expands"},
        {"symbols inserting each other 8 times", Symbol(1, 2, 8) + Symbol(2, 1, 8) + kInsert, 1, 0,
         ""},
        {"far coordinates and a far arc",
         "e 2 1 1 1 7 0 0 0 0 0 0 4 -3.4e38 0 3.4e38 1e30 \"\"\n"
         "e 6 1 1 1 7 0 0 0 0 0 0 5 0 -3e38 3e38 89.99 90.01 \"\"\n"
         "e 11 1 1 1 7 0 0 0 0 0 0 4 -3e38 -3e38 3e38 3e38 \"\"\n",
         3, 0, ""},
    };
}

class OrvaHostileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process number and test name keep tests running side by side out of each other's
        // folders; what an earlier process of the same number left is cleared first.
        dir_ = fs::temp_directory_path() /
               ("orva_hostile_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Uses EXPECT, not ASSERT, so that one case over a limit does not keep the later ones from
    // running.
    static void ExpectBounded(const RunResult& r) {
        EXPECT_TRUE(r.exited) << "ended by signal " << -r.status << "\n" << r.out;
        EXPECT_LT(r.cpuSeconds, kSecond);
        EXPECT_LT(r.maxRssKb, 1L << 20) << "kB"; // a gigabyte: far beyond what these need
    }

    fs::path dir_;
};

} // namespace

TEST_F(OrvaHostileTest, ExportRefusesWithTheLineOrDrawsFinite) {
    const std::string orva = (testpaths::BinDir() / "orva").string();
    for (const HostileCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const std::string file =
            "SORVEL-DRAWING 1\n" + c.body + "end " + std::to_string(c.entities) + "\n";
        // The unnamed stream closes at the end of this statement, so the whole file is on disk
        // before the program starts.
        std::ofstream(dir_ / "in.t", std::ios::binary) << file;
        for (const char* out : {"out.dxf", "out.png"}) {
            SCOPED_TRACE(out);
            // Without this, the output of an earlier drawn case would pass for this one's, or make
            // a refusal look as if it had written something.
            fs::remove(dir_ / out);
            const RunResult r = Spawn({orva, "export", "in.t", out}, dir_);
            ExpectBounded(r);
            if (c.badLine != 0) {
                const std::string line = "in.t: line " + std::to_string(c.badLine) + ": ";
                EXPECT_EQ(r.status, 1) << r.out;
                EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
                EXPECT_NE(r.out.find(c.why), std::string::npos) << r.out;
                EXPECT_FALSE(fs::exists(dir_ / out));
            } else {
                EXPECT_EQ(r.status, 0) << r.out;
                // file_size throws when the file is missing, which fails the test and ends the
                // loop there.
                EXPECT_GT(fs::file_size(dir_ / out), 0U);
            }
        }
        if (c.badLine == 0) {
            // Only the DXF is text that can be searched for numbers that are not finite.
            const std::string dxf = ReadWhole(dir_ / "out.dxf");
            EXPECT_EQ(dxf.find("nan"), std::string::npos);
            EXPECT_EQ(dxf.find("inf"), std::string::npos);
        }
    }
    // The line named is the entity's own.
    std::ofstream(dir_ / "in.t", std::ios::binary)
        << "SORVEL-DRAWING 1\ne 2 1 1 1 7 0 0 0 0 0 0 4 0 0 1 1 \"\"\n"
           "e 34 1 1 1 7 0 0 0 0 0 0 5 9.223372e18 0 0 10 0 \"\"\nend 2\n";
    const RunResult r = Spawn({orva, "export", "in.t", "out.dxf"}, dir_);
    EXPECT_NE(r.out.find("in.t: line 3: point count"), std::string::npos) << r.out;
}

TEST_F(OrvaHostileTest, TheReopenedPlanNeverSavesOverARefusedPlanDrawing) {
    const std::string orva = (testpaths::BinDir() / "orva").string();
    const std::string fixture = (testpaths::BinDir() / "orva-fixture").string();
    const RunResult model =
        Spawn({fixture, "model",
               (testpaths::SourceDir() / "examples/demo/foundation.json").string(), dir_.string()},
              dir_);
    // Without the model the runs below would fail for reasons of their own, so the test stops
    // here.
    ASSERT_EQ(model.status, 0) << model.out;
    // With its results, so that start-up has what it needs.
    const RunResult results = Spawn(
        {fixture, "results",
         (testpaths::SourceDir() / "examples/demo/results-beamtable.json").string(), dir_.string()},
        dir_);
    ASSERT_EQ(results.status, 0) << results.out;
    // The script goes on to RETURNMAIN and unload after the export, which gives the session its
    // chance to save the plan over the file.
    std::ofstream(dir_ / "plan.orva") << "load\nstart\ncommand 012\nexport current plan.png\n"
                                         "command RETURNMAIN\nunload\n";
    for (const HostileCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const std::string file =
            "SORVEL-DRAWING 1\n" + c.body + "end " + std::to_string(c.entities) + "\n";
        // Written anew for each case, as the session before may have saved its plan here; the
        // folder's other files carry over from case to case.
        std::ofstream(dir_ / "Fbpf.T", std::ios::binary) << file;
        fs::remove(dir_ / "plan.png");
        const RunResult r = Spawn({orva, "plan.orva"}, dir_);
        ExpectBounded(r);
        if (c.badLine != 0) {
            const std::string line =
                "[error] drawing file Fbpf.T: line " + std::to_string(c.badLine) + ": ";
            EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
            // Compared byte for byte, so even a rewrite of the same drawing in another spelling
            // would show.
            EXPECT_EQ(ReadWhole(dir_ / "Fbpf.T"), file);
            EXPECT_FALSE(fs::exists(dir_ / "plan.png"));
        } else {
            // The plan is reopened as the file held it, and exported.
            EXPECT_EQ(r.status, 0) << r.out;
            EXPECT_TRUE(fs::exists(dir_ / "plan.png"));
        }
    }
}
