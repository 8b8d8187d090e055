// The demo's second session: after demo.orva has left the plan, reopen.orva comes back to it
// with "012" and leaves it again; the plan file is the same bytes afterwards.
#include "demorun.h"

#include "cadhost/drawingfile.h"
#include "rt/text.h"

namespace {

class DemoReopenScript : public demorun::DemoFolder {};

TEST_F(DemoReopenScript, ReopensThePlanAndLeavesItUnchanged) {
    ASSERT_EQ(RunDemo(), 0) << demorun::Slurp(dir_ / "err");
    const std::string first = demorun::Slurp(dir_ / "Fbpf.T");
    ASSERT_EQ(first.substr(0, first.find('\n')), cadhost::kDrawingFileSignature);
    // The title and the note written before leaving are in the plan file.
    for (const char* text : {"\"基 础 梁 平 面 配 筋 图\"", "\"1:100(20)\"", "\"-2.500\""})
        EXPECT_NE(first.find(text), std::string::npos) << text;

    ASSERT_EQ(Run(demorun::Slurp(testpaths::SourceDir() / "examples/demo/reopen.orva")), 0)
        << demorun::Slurp(dir_ / "err");
    const std::string out = demorun::Slurp(dir_ / "out");
    EXPECT_NE(out.find(rt::GbkToUtf8("打开地基梁平法施工图 Fbpf.T")), std::string::npos) << out;
    EXPECT_EQ(out.find("[dialog] dialog 2009"), std::string::npos) << out;
    EXPECT_TRUE(demorun::Slurp(dir_ / "Fbpf.T") == first);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "reopen.png"));
}

} // namespace
