// orva end to end: scripts run against the real module, exit statuses and messages.
#include "cadhost/headless.h"
#include "host/cfg.h"
#include "hostguard.h"
#include "rt/text.h"
#include "tempfolder.h"
#include "testpaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string SlurpFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads the demo's exports in the folder given.
const char* const kDemoCheck = R"(# -*- coding: gbk -*-
import sys, zlib, struct, re, ezdxf
folder = sys.argv[1]
d = ezdxf.readfile(folder + "/plan.dxf")
print("AUDIT", len(d.audit().errors))
msp = d.modelspace()
print("BEAMNAMES", sum(1 for e in msp.query("TEXT") if e.dxf.text.startswith("JL")))
print("NOTATIONNAMES", sum(1 for e in msp.query("TEXT") if e.dxf.text.startswith("JZL")))
print("AXES", " ".join(sorted({"%s:%s" % (e.dxf.linetype, d.layers.get(e.dxf.layer).dxf.linetype) for e in msp.query("LINE") if e.dxf.layer == "轴线"})))
print("LTSCALE", d.header["$LTSCALE"])
# The PNG: grey rows without filters, as the host writes them (one bit a pixel when the picture
# is ink and paper only, else eight).
data = open(folder + "/plan.png", "rb").read()
w, h, depth = struct.unpack(">IIB", data[16:25])
pos, idat = 8, b""
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + n]
    pos += 12 + n
raw = zlib.decompress(idat)
stride = (w * depth + 7) // 8
rows = [raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)] for y in range(h)]
if depth == 1:
    rows = [bytes(255 if r[x >> 3] >> (7 - (x & 7)) & 1 else 0 for x in range(w)) for r in rows]
x0, y0 = d.header["$EXTMIN"][0], d.header["$EXTMIN"][1]
y1 = d.header["$EXTMAX"][1]
px_per_unit = 5.0 / 100.0
margin = 50
print("PNGSIZE", w, h, round((d.header["$EXTMAX"][0] - x0) * px_per_unit + 2 * margin))
# Ink height of the axis labels, inside their bubbles (the circle stays outside the window).
heights = []
for c in msp.query("CIRCLE"):
    if c.dxf.layer != "轴线标注":
        continue
    cx = (c.dxf.center[0] - x0) * px_per_unit + margin
    cy = h - margin - (c.dxf.center[1] - y0) * px_per_unit
    r = c.dxf.radius * px_per_unit
    inked = [y for y in range(int(cy - 0.8 * r), int(cy + 0.8 * r) + 1)
             if any(v < 128 for v in rows[y][int(cx - 0.4 * r):int(cx + 0.4 * r) + 1])]
    heights.append(inked[-1] - inked[0] + 1 if inked else 0)
print("BUBBLES", len(heights), "RADIUSPX", round(r, 1), "LABELPX", min(heights), max(heights))
for name in ("plan", "plan-a2", "detail-a0"):
    pdf = open(folder + "/" + name + ".pdf", "rb").read()
    m = re.search(rb"/MediaBox \[ *0 0 ([0-9.]+) ([0-9.]+) *\]", pdf)
    print("PDFPAGE", name, m.group(1).decode(), m.group(2).decode())
)";

class OrvaTest : public ::testing::Test {
protected:
    void SetUp() override { orva_ = testpaths::BinDir() / "orva"; }

    // Runs orva with the script text given as a file (or on standard input with "-").
    Result Run(const std::string& script, const std::string& options = "", bool viaStdin = false) {
        const fs::path file = dir_ / "script.orva";
        std::ofstream(file, std::ios::binary) << script;
        std::string cmd = orva_.string() + " " + options + " ";
        cmd += viaStdin ? "- < " + file.string() : file.string();
        cmd += " > " + (dir_ / "out").string() + " 2> " + (dir_ / "err").string();
        const int raw = std::system(cmd.c_str());
        Result r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = SlurpFile(dir_ / "out");
        r.err = SlurpFile(dir_ / "err");
        return r;
    }

    // The demo's model file "zqdat.zq", written by the fixture tool into the test's folder.
    bool WriteDemoModel() const {
        const std::string make =
            (testpaths::BinDir() / "orva-fixture").string() + " model " +
            (testpaths::SourceDir() / "examples/demo/foundation.json").string() + " " +
            dir_.string();
        return WEXITSTATUS(std::system(make.c_str())) == 0;
    }

    // The demo's model and its results ("EF_DATA.ef", "BEAMEF.ZJ"), for a session that starts.
    bool WriteDemoInputs() const {
        const std::string results =
            (testpaths::BinDir() / "orva-fixture").string() + " results " +
            (testpaths::SourceDir() / "examples/demo/results-beamtable.json").string() + " " +
            dir_.string() + " >/dev/null";
        return WriteDemoModel() && WEXITSTATUS(std::system(results.c_str())) == 0;
    }

    fs::path orva_;
    TempFolder folder_;
    const fs::path dir_ = folder_.Path();
};

} // namespace

TEST_F(OrvaTest, RunsAScriptToItsEnd) {
    const Result r = Run("# a comment\n\nload\ncommand DELDEBUG\ncommand SCROLLS\nunload\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Quiet but for the end of the session.
    EXPECT_EQ(r.err,
              "orva: 0 files written\norva: 0 warnings from the module\norva: exit status 0\n");
    // A UTF-8 byte-order mark, as some editors save a script, is not part of its first word.
    const Result marked = Run("\xEF\xBB\xBFload\nunload\n");
    EXPECT_EQ(marked.status, 0) << marked.err;
}

TEST_F(OrvaTest, CommandLineMistakesAreStatus2) {
    const struct {
        const char* options;
        const char* message;
    } cases[] = {
        {"--suite /no/such/suite", "orva: the suite folder /no/such/suite does not exist"},
        {"--bogus", "orva: unknown option --bogus"},
        {"other.orva", "orva: more than one script given"},
    };
    for (const auto& c : cases) {
        const Result r = Run("load\nunload\n", c.options);
        EXPECT_EQ(r.status, 2) << c.options;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(OrvaTest, ReadsTheScriptFromStandardInput) {
    ASSERT_TRUE(WriteDemoInputs());
    const Result r = Run("load\nstart\nmenu IDM_CRACK 0\ncallback EXFUNC_XALADW\nmessage 36\n"
                         "command \"012\"\ncommand RETURNMAIN\nunload\n",
                         "--workdir " + dir_.string(), true);
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(OrvaTest, MalformedStatementStopsWithItsLine) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"load\nbogus\nunload\n", "script.orva:2: unknown statement \"bogus\""},
        {"load\n\nmenu IDM_CRACK\n", "script.orva:3: menu takes 2 arguments"},
        {"load\nmenu IDM_CRACK yes\n", "script.orva:2: menu FLAG must be 0 or 1, not yes"},
        {"load\nmenu IDM_CRACK 7\n", "script.orva:2: menu FLAG must be 0 or 1, not 7"},
        {"message x\n", "script.orva:1: message N must be an integer"},
        {"load\ncommand \"DELDEBUG\n", "script.orva:2: unterminated quoted text"},
        {"load extra\n", "script.orva:1: load takes 0 arguments"},
        {"load\ndesign 11\n", "script.orva:2: design MODE must be 12, 13 or 999, not 11"},
        {"load\ncommand DRAWFBGJBX\n", "script.orva:2: unknown command \"DRAWFBGJBX\""},
        {"load\nmenu IDM_CRAK 1\n", "script.orva:2: unknown menu item \"IDM_CRAK\""},
        {"load\nexport current plan.dwg\n", "script.orva:2: export: the file must end in"},
        {"export current a.pdf --paper A5\n", "script.orva:1: export: --paper takes A0"},
        {"export current a.pdf --scale 0\n", "script.orva:1: export: --scale takes N"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(OrvaTest, StatementsThatCannotRunStopWithStatus1) {
    EXPECT_EQ(Run("unload\n").status, 1);
    EXPECT_EQ(Run("start\n").status, 1);
    EXPECT_EQ(Run("load\nload\n").status, 1);
    EXPECT_EQ(Run("cd /no/such/folder\n").status, 1);
}

// A command line orva cannot use is a mistake on it: named with its cause, nothing run, status 2.
TEST_F(OrvaTest, CommandLineMistakesAreNamedWithStatus2) {
    const std::string file = (dir_ / "a-file").string();
    std::ofstream(file) << "not a folder";
    const struct {
        std::string options;
        std::string said;
    } cases[] = {
        {"--workdir " + file, "orva: cannot work in " + file + ": Not a directory"},
        {"--times /no/such/folder/t.txt",
         "orva: cannot write /no/such/folder/t.txt: No such file or directory"},
    };
    for (const auto& c : cases) {
        const Result r = Run("load\nunload\n", c.options);
        EXPECT_EQ(r.status, 2) << c.options;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.options;
    }
    const std::string err = (dir_ / "err").string();
    const int missing = std::system((orva_.string() + " /no/such/script 2>" + err).c_str());
    EXPECT_EQ(WEXITSTATUS(missing), 2);
    EXPECT_NE(SlurpFile(err).find("orva: cannot read the script /no/such/script: No such file"),
              std::string::npos)
        << SlurpFile(err);
}

TEST_F(OrvaTest, DialogAnswersAreQueuedAndCheckedForForm) {
    // Well formed, but none of them is asked for: answers left unused are an error.
    const Result unused =
        Run("load\ndialog 2008 ok 1001=2\nmsgbox yes\nfile \"a b.T\"\nfile cancel\nunload\n");
    EXPECT_EQ(unused.status, 1);
    EXPECT_NE(unused.err.find(
                  "script.orva:6: answers left unused at the end of the script: dialog 2008 ok, "
                  "msgbox yes, file a b.T, file cancel"),
              std::string::npos)
        << unused.err;
    const Result bad = Run("load\nmsgbox maybe\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("script.orva:2:"), std::string::npos) << bad.err;
}

TEST_F(OrvaTest, HostAnswersAndExportOfTheCurrentDrawing) {
    const fs::path dxf = dir_ / "plan.dxf";
    const fs::path png = dir_ / "plan.png";
    ASSERT_TRUE(WriteDemoInputs());
    // The script is UTF-8: the text is written as its UTF-8 bytes.
    const Result r = Run("load\nstart\npoint 1 2\nnumber 3\ntext \"\xe5\x9f\xba\xe7\xa1\x80\"\n"
                         "esc\nexport current " +
                             dxf.string() + "\nexport current " + png.string() + "\nunload\n",
                         "--workdir " + dir_.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_GT(fs::file_size(dxf), 0U);
    EXPECT_GT(fs::file_size(png), 0U);
    const Result bad = Run("point 1\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("script.orva:1:"), std::string::npos) << bad.err;
}

TEST_F(OrvaTest, ExportsADrawingFile) {
    // A drawing file saved by the host, then exported by the command-line form.
    const fs::path saved = dir_ / "Line.T";
    const fs::path svg = dir_ / "line.svg";
    {
        cadhost::CHeadlessHost host;
        const ScopedHost useHost(&host);
        const std::string name = saved.string();
        const int n = static_cast<int>(name.size());
        cfgNewDrawing();
        cfgOpenDrawing(7, name.c_str(), n, n);
        cfgSetCurrentDrawing(7);
        cfgDrawLine(0.0F, 0.0F, 1000.0F, 500.0F);
        cfgSaveDrawing();
    }
    ASSERT_TRUE(fs::exists(saved));
    const std::string cmd = orva_.string() + " export " + saved.string() + " " + svg.string();
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
    EXPECT_GT(fs::file_size(svg), 0U);
    const std::string missing =
        orva_.string() + " export " + (dir_ / "none.T").string() + " x.svg 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(missing.c_str())), 1);
    // Without OUT: what export needs, status 2.
    const std::string half =
        orva_.string() + " export " + saved.string() + " 2> " + (dir_ / "err").string();
    EXPECT_EQ(WEXITSTATUS(std::system(half.c_str())), 2);
    EXPECT_NE(SlurpFile(dir_ / "err").find("export needs a drawing file and the file to write"),
              std::string::npos)
        << SlurpFile(dir_ / "err");
}

// The demo end to end: the demo model and results written by the fixture tool, the module
// started on them, the plan drawn and exported; the DXF passes an independent reader's audit and
// names every beam.
TEST_F(OrvaTest, DemoPlanIsDrawnAndExported) {
    ASSERT_TRUE(WriteDemoModel());
    const std::string results =
        (testpaths::BinDir() / "orva-fixture").string() + " results " +
        (testpaths::SourceDir() / "examples/demo/results-beamtable.json").string() + " " +
        dir_.string() + " >/dev/null";
    ASSERT_EQ(WEXITSTATUS(std::system(results.c_str())), 0);
    const std::string script = SlurpFile(testpaths::SourceDir() / "examples/demo/demo.orva");
    const Result r = Run(script, "--workdir " + dir_.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("model: nodes 27, axis lines 13, grid segments 39, columns 19,"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("foundation beams 26,"), std::string::npos) << r.out;
    ASSERT_GT(fs::file_size(dir_ / "plan.png"), 10000U);

    // Read back: the DXF by an independent reader, the PNG's pixels, the PDF's page.
    const fs::path reader = dir_ / "check.py";
    std::ofstream(reader) << kDemoCheck;
    const std::string check = "PYTHONIOENCODING=utf-8 /usr/bin/python3 " + reader.string() + " " +
                              dir_.string() + " > " + (dir_ / "check").string() + " 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(check.c_str())), 0) << SlurpFile(dir_ / "check");
    const std::string got = SlurpFile(dir_ / "check");
    const char* const want[] = {
        "AUDIT 0\n",
        // The beams are named by their plan notation alone: the eight beams' collective
        // annotations (the grouped ones by the name only), no section name beside them.
        "BEAMNAMES 0\n",
        "NOTATIONNAMES 8\n",
        // The axes on their layer's dash-dot line type, at the plan's 1:100.
        "AXES ByLayer:CENTER\n",
        "LTSCALE 100.0\n",
        // 5 pixels a paper millimetre: the PNG is the extents at 1:100 and 10 mm of margin. The
        // extents are the sheet edge of the A2 frame around the plan, 559 + 25 + 10 by
        // 400 + 2 x 10 paper millimetres: 2970 + 100 by 2100 + 100 pixels.
        "PNGSIZE 3070 2200 3070\n",
        // Bubbles 8 mm across (20 pixels of radius), their labels in the style of 4.0 mm: 20
        // pixels of ink.
        "BUBBLES 13 RADIUSPX 20.0 LABELPX 20 20\n",
        // A1 across (841 x 594 mm) in points, as the frame lies.
        "PDFPAGE plan 2384 1684\n",
        // The plan's A2 frame on A2 paper and the detail sheet (1:1) on A0: the pages are the
        // papers (594 x 420 and 1189 x 841 mm), no margin added.
        "PDFPAGE plan-a2 1684 1191\n",
        "PDFPAGE detail-a0 3370 2384\n",
    };
    for (const char* line : want)
        EXPECT_NE(got.find(line), std::string::npos) << line << got;
}

TEST_F(OrvaTest, WorkdirIsCreatedAndUsed) {
    const fs::path work = dir_ / "work" / "deep";
    const Result r = Run("cd ..\n", "--workdir " + work.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(work));
    // A folder made for the session is said, one that is there is not.
    EXPECT_NE(r.err.find("orva: created the work folder " + work.string()), std::string::npos)
        << r.err;
    EXPECT_EQ(Run("cd ..\n", "--workdir " + work.string()).err.find("created"), std::string::npos);
    // A mistake in the script is found before the folder is made.
    const fs::path other = dir_ / "other";
    EXPECT_EQ(Run("bogus\n", "--workdir " + other.string()).status, 2);
    EXPECT_FALSE(fs::exists(other));
}

TEST_F(OrvaTest, HelpDescribesEveryStatement) {
    const int raw = std::system((orva_.string() + " --help > " + (dir_ / "help").string()).c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    const std::string help = SlurpFile(dir_ / "help");
    for (const char* s : {"load",
                          "start",
                          "unload",
                          "menu NAME FLAG",
                          "callback NAME",
                          "message N",
                          "command NAME",
                          "cd DIR",
                          "--workdir",
                          "--suite",
                          "#",
                          "dialog ID",
                          "msgbox",
                          "file PATH",
                          "point X Y",
                          "pick X Y",
                          "export DRAWING FILE",
                          "esc",
                          "[--times FILE]",
                          "Exit status"}) {
        EXPECT_NE(help.find(s), std::string::npos) << s;
    }
    // Without arguments the same text, on standard error, status 2.
    const int bare = std::system((orva_.string() + " 2> " + (dir_ / "usage").string()).c_str());
    EXPECT_EQ(WEXITSTATUS(bare), 2);
    EXPECT_EQ(SlurpFile(dir_ / "usage"), help);
}

// A FIFO under the name of the parameter file and of the plan drawing has no writer: start-up
// and the reopening of the plan must neither wait for one nor stop; both are reported, the
// defaults used, and the plan drawn afresh.
TEST_F(OrvaTest, FifosUnderTheFilesNamesBlockNeitherStartUpNorThePlan) {
    ASSERT_TRUE(WriteDemoInputs());
    ASSERT_EQ(::mkfifo((dir_ / "zqsgt.par").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir_ / "Fbpf.T").c_str(), 0600), 0);
    std::ofstream(dir_ / "script.orva") << "load\nstart\ncommand 012\nplan\ncounts\nunload\n";
    // Should a read wait after all, timeout ends it with status 124.
    const std::string cmd = "timeout 60 " + orva_.string() + " --workdir " + dir_.string() + " " +
                            (dir_ / "script.orva").string() + " > " + (dir_ / "out").string() +
                            " 2>&1";
    const int raw = std::system(cmd.c_str());
    const std::string out = SlurpFile(dir_ / "out");
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << out;
    // orva prints the prompt line in UTF-8.
    EXPECT_NE(out.find(rt::GbkToUtf8("参数文件\".//zqsgt.par\"不能读取")), std::string::npos)
        << out;
    EXPECT_NE(out.find("Fbpf.T cannot be read"), std::string::npos) << out;
    EXPECT_NE(out.find("foundation beams 26,"), std::string::npos) << out;
}
