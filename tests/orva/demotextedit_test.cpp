// "EDITFJGJ" on the demo's annotated plan: the right-support bottom text of axis A's first span
// shown in dialog 2011 in the notation, and the accepted text in the store's field of that span
// (and no other) and in the same text of the plan.
#include "demorun.h"
#include "rt/text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace {

using demorun::Slurp;

// The demo annotated, its plan exported and its store dumped; then the edit lines, and the plan
// and the store again.
std::string Script(const std::string& edit) {
    const std::string dump = "storesave\nstoredump fbeam.gj\n";
    return "load\ndialog 2009 ok\nstart\nplan\ndesign 12\ncommand DRAWFBGJBZ\n"
           "export current before.dxf\n" +
           dump + edit + "export current after.dxf\n" + dump + "unload\n";
}

// The right-support text of beam 1 (axis A), span 1 (group 200100016) stands at 6000, -900.
const char* const kEdit = "pick 6000 -900\n"
                          "dialog 2011 ok 1006=4C25+4C22\n"
                          "command EDITFJGJ\n";

std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class DemoTextEdit : public demorun::DemoFolder {};

TEST_F(DemoTextEdit, BottomTextEditedInTheStoreAndOnThePlan) {
    ASSERT_EQ(Run(Script(kEdit)), 0) << Slurp(dir_ / "err");
    const std::string out = Slurp(dir_ / "out");
    const std::string planBefore = Slurp(dir_ / "before.dxf");
    const std::string planAfter = Slurp(dir_ / "after.dxf");

    // The dialog showed the drawn text in the notation and took the typed one.
    EXPECT_NE(out.find(rt::GbkToUtf8("dialog 2011 \"修改钢筋\" shown: 1038=0(hidden) "
                                     "1039=0(hidden) 1040=0(hidden) 1041=0(hidden) "
                                     "1006=4C25+2C22\n")),
              std::string::npos)
        << out;
    // The two dumps: the first up to the edit's prompt, the second as long.
    const std::vector<std::string> lines = TextLines(out);
    const auto version = [&](std::size_t from) {
        std::size_t i = from;
        while (i < lines.size() && lines[i].rfind("version ", 0) != 0)
            ++i;
        return i;
    };
    const std::size_t first = version(0);
    std::size_t prompt = first;
    // Texts of the test are GBK, orva's output UTF-8.
    const std::string editPrompt = rt::GbkToUtf8("请用光标选择要修改的钢筋的内容, [ESC]退出");
    while (prompt < lines.size() && lines[prompt] != editPrompt)
        ++prompt;
    const std::size_t second = version(prompt);
    ASSERT_LE(second + (prompt - first), lines.size()) << out;
    const std::vector<std::string> before(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                          lines.begin() + static_cast<std::ptrdiff_t>(prompt));
    const std::vector<std::string> after(lines.begin() + static_cast<std::ptrdiff_t>(second),
                                         lines.begin() +
                                             static_cast<std::ptrdiff_t>(second + before.size()));
    // The one field of beam 1, span 1 changed.
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i])
            changed.push_back(i);
    ASSERT_EQ(changed.size(), 1U) << out;
    EXPECT_EQ(before[changed[0]], "  m_strBottomRight \"4C25+2C22\"");
    EXPECT_EQ(after[changed[0]], "  m_strBottomRight \"4C25+4C22\"");
    std::size_t record = changed[0];
    while (record > 0 && after[record].rfind("CBz_Yw ", 0) != 0)
        --record;
    EXPECT_EQ(after[record], "CBz_Yw 1");
    EXPECT_EQ(after[record + 1], "  m_nBeam 1");
    EXPECT_EQ(after[record + 14], "  m_nSpan 1");

    // The plan's text, grades as the DXF writes the grade symbols.
    EXPECT_EQ(Count(planBefore, "4%%13225+4%%13222"), 0U);
    EXPECT_EQ(Count(planAfter, "4%%13225+4%%13222"), 1U);
    EXPECT_EQ(Count(planAfter, "4%%13225+2%%13222") + 1, Count(planBefore, "4%%13225+2%%13222"));
}

} // namespace
