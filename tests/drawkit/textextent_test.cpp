// The length a text runs on the drawing: each kind of character at its advance, a grade symbol
// one character and a GBK pair one character, at the width's size whatever its sign.
#include "drawkit/textextent.h"

#include "cadhost/geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextExtent, EachCharacterAtItsAdvance) {
    struct Case {
        const char* what;
        std::string text;
        float units; // in character widths
    } cases[] = {
        {"nothing", "", 0.0F},
        {"digits and signs", "12+3-4/5", 8 * 0.8F},
        {"blank and stops", " .,;:", 5 * 0.5F},
        {"letters", "JZL", 3 * 1.0F},
        // "4", the grade symbol 131, "25": the symbol is one character, not a pair with "2".
        {"a bar text",
         "4\x83"
         "25",
         3 * 0.8F + 1.1F},
        {"a Chinese character", "\xBB\xF9", 1.1F},
        {"a lead byte at the end", "A\xBB", 1.0F + 1.1F},
        {"broad letters", "mW", 2 * 1.26F},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(drawkit::TextExtent(c.text, 200.0F), 200.0F * c.units, 1e-3F) << c.what;
        EXPECT_NEAR(drawkit::TextExtent(c.text, -200.0F), 200.0F * c.units, 1e-3F) << c.what;
    }
}

// Layouts keep texts apart by this measure: a text the host draws wider than measured runs into
// what was kept clear of it.
TEST(TextExtent, NeverNarrowerThanTheHostDrawsIt) {
    std::vector<std::string> texts;
    for (char c = ' '; c <= '~'; ++c)
        texts.emplace_back(1, c);
    for (char grade = '\x82'; grade != '\x86'; ++grade)
        texts.push_back(std::string(1, grade) + "12");
    texts.emplace_back("\xBB\xF9");
    texts.emplace_back("N6\x83"
                       "12");
    texts.emplace_back("Mmw@%WNOQ");
    constexpr float kWidth = 250.0F;
    for (const std::string& text : texts) {
        cadhost::TextRun run;
        run.bytes = text;
        run.width = kWidth;
        run.height = kWidth / 0.7F;
        EXPECT_GE(drawkit::TextExtent(text, kWidth), cadhost::TextAdvance(run))
            << '"' << text << '"';
    }
}

} // namespace
