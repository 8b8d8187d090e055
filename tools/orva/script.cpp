// Splitting of orva scripts into statements and words.
#include "script.h"

#include "rt/strcat.h"

#include <sstream>
#include <string_view>

namespace orva {

namespace {

// Turns script text into numbered statements, at most one per line. ParseScript passes each line
// to SplitLine, which collects its words or gives a reason for failing, and ParseScript puts the
// line number before that reason. The first failure ends the parse, with earlier statements left
// in the output.
bool SplitLine(const std::string& line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character is kept as it stands: "a\"b" gives a"b,
                // but "a\n" keeps both backslash and n.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                    continue;
                }
                word += d;
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        // The closing quote ends a word even without a blank after it, so "a"b gives a and b, and
        // "" gives an empty word.
        words.push_back(std::move(word));
    }
    return true;
}

} // namespace

bool ParseScript(const std::string& text, std::vector<Statement>& out, std::string& error) {
    // Editors that save UTF-8 may put a byte-order mark first: it is not part of the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                           : text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so numbers match the script.
        ++number;
        Statement st;
        st.line = number;
        std::string why;
        if (!SplitLine(line, st.words, why)) {
            error = rt::StrCat(number, ": ", why);
            return false;
        }
        // The empty test must come first, as front() needs a word.
        if (st.words.empty() || st.words.front().starts_with('#'))
            continue;
        out.push_back(std::move(st));
    }
    return true;
}

} // namespace orva
