// Runs python scripts with ezdxf on exported files for the host tests.
#include "ezdxfrun.h"

#include "testpaths.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace ezdxfrun {

namespace {

// The text as one word of the shell, whatever characters it holds.
std::string ShellQuoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

} // namespace

std::filesystem::path OutputFolder() {
    std::filesystem::path dir = testpaths::BinDir() / ".." / "test-output" / "cadhost";
    std::filesystem::create_directories(dir);
    return dir;
}

bool HasEzdxf() {
    return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
}

std::vector<std::string> Run(const char* script, const std::filesystem::path& dxf) {
    // The script goes on the command line: a script file of a shared name would be rewritten
    // by another run of the same check while this one's python reads it.
    const std::string cmd = "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c " + ShellQuoted(script) +
                            " " + ShellQuoted(dxf.string()) + " 2>&1";
    std::vector<std::string> lines;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr)
        return lines;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p) != nullptr) {
        std::string line(buf);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        lines.push_back(line);
    }
    pclose(p);
    return lines;
}

std::vector<std::string> Audit(const std::filesystem::path& dxf) {
    return Run(R"(import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print("AUDIT", len(d.audit().errors))
)",
               dxf);
}

} // namespace ezdxfrun
