// Runs the model reader on many mutated model files for a bounded time: the demo and the full
// model cut at every block boundary, huge and negative counts, flipped bytes and words, spliced
// pieces. Any crash, hang or sanitizer report fails the run; the outcome of each read does not.
// Usage: modelreader_fuzz [SECONDS [SEED]]
#include "model/file/modelreader.h"

#include "hostguard.h"
#include "modelfixture.h"
#include "readerhost.h"
#include "tempfolder.h"
#include "testpaths.h"

#include "rt/units.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

fixtures::ModelBytes Seed(const char* file) {
    std::ifstream in(testpaths::SourceDir() / file);
    return fixtures::BuildModel(nlohmann::json::parse(in));
}

// Values that sit on the edges of the counts and sizes the reader checks.
constexpr std::int32_t kEdges[] = {
    0,     1,     -1,    2,     3,       4,         5,         16,         17,        50,   51,
    100,   101,   128,   129,   199,     200,       299,       300,        500,       501,  999,
    1000,  1001,  3000,  3001,  4500,    4501,      5000,      5001,       8000,      8001, 10240,
    10241, 32000, 32001, 65535, 1 << 20, INT32_MAX, INT32_MIN, 0x7F7FFFFF, 0x7FC00000};

class Mutator {
public:
    explicit Mutator(unsigned seed) : rng_(seed) {}

    std::size_t Pick(std::size_t n) { return n == 0 ? 0 : rng_() % n; }

    std::string Mutate(const fixtures::ModelBytes& base, const fixtures::ModelBytes& other) {
        std::string b = base.bytes;
        const int rounds = 1 + static_cast<int>(Pick(4));
        for (int r = 0; r < rounds && !b.empty(); ++r) {
            switch (Pick(7)) {
            case 0: { // cut at a block boundary, or just before or after it
                const std::size_t block = 1 + Pick(50);
                std::size_t at = base.blockStart[block];
                if (Pick(2) != 0)
                    at = at + Pick(9) - std::min<std::size_t>(at, 4);
                if (at < b.size())
                    b.resize(at);
                break;
            }
            case 1: // cut anywhere
                b.resize(Pick(b.size()));
                break;
            case 2: { // an edge value at a block's count
                const std::size_t at = base.blockStart[1 + Pick(49)];
                PutWord(b, at, kEdges[Pick(std::size(kEdges))]);
                break;
            }
            case 3: // an edge value at any word
                PutWord(b, 4 * Pick(b.size() / 4), kEdges[Pick(std::size(kEdges))]);
                break;
            case 4: // flipped bits
                for (int k = 0; k < 4; ++k) {
                    const std::size_t at = Pick(b.size());
                    b[at] = static_cast<char>(b[at] ^ (1 << Pick(8)));
                }
                break;
            case 5: { // a piece of the other file in place of a piece of this one
                const std::size_t from = Pick(other.bytes.size());
                const std::size_t len = Pick(std::min<std::size_t>(256, other.bytes.size() - from));
                const std::size_t at = Pick(b.size());
                b.replace(at, std::min(len, b.size() - at), other.bytes, from, len);
                break;
            }
            default: // a random word
                PutWord(b, 4 * Pick(b.size() / 4), static_cast<std::int32_t>(rng_()));
                break;
            }
        }
        return b;
    }

private:
    static void PutWord(std::string& b, std::size_t at, std::int32_t v) {
        if (at + 4 <= b.size())
            std::memcpy(&b[at], &v, 4);
    }
    std::mt19937 rng_;
};

void WriteFile(const std::string& bytes) {
    std::ofstream out("zqdat.zq", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                                   : std::random_device{}();
    std::printf("modelreader_fuzz: %.0f s, seed %u\n", seconds, seed);
    std::fflush(stdout);

    const fixtures::ModelBytes seeds[] = {Seed("examples/demo/foundation.json"),
                                          Seed("tests/model/modelfull.json")};
    const TempFolder folder(TempFolder::Cwd::ENTER);
    ReaderHost host;
    const ScopedHost useHost(&host);

    long runs = 0;
    long refused = 0;
    auto read = [&](const std::string& bytes) {
        WriteFile(bytes);
        model::ClearModel();
        host.prompts.clear();
        const model::ModelReadResult r = model::ReadModelFile(model::kModelFileName);
        ++runs;
        refused += r.status;
        if (r.status != 0 && r.message.empty()) {
            std::fprintf(stderr, "refused without a message\n");
            std::exit(1);
        }
        if (rt::IsUnitOpen(host.unitToGive)) {
            std::fprintf(stderr, "the file was left open\n");
            std::exit(1);
        }
    };

    // Every cut at every block boundary and inside every record of both seeds, first.
    for (const fixtures::ModelBytes& s : seeds)
        for (std::size_t cut = 0; cut <= s.bytes.size(); cut += 2)
            read(s.bytes.substr(0, cut));

    Mutator mutator(seed);
    // (<chrono> does not compile with the GBK execution character set.)
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    const double end = now() + seconds;
    while (now() < end) {
        const std::size_t k = mutator.Pick(2);
        read(mutator.Mutate(seeds[k], seeds[1 - k]));
    }

    model::ClearModel();
    std::printf("modelreader_fuzz: %ld files read, %ld refused\n", runs, refused);
    return 0;
}
