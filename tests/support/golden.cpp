// Golden files: comparison, the .out/.diff files of a mismatch, and the normalising helpers.
#include "golden.h"

#include "rt/strcat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace golden {

namespace {

// Above this many line pairs the diff compares line by line instead of aligning the texts.
constexpr std::size_t kMaxAlignedPairs = 16'000'000;
// Lines of the diff repeated in the failure message.
constexpr std::size_t kDiffLinesShown = 30;

// The lines are views into text, which must outlive them. A final newline adds no empty line:
// "a\nb\n" and "a\nb" both give two.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// Binary mode keeps the bytes as they are, so a golden written here compares equal byte for byte
// when it is read back.
bool WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// When the file cannot be opened, bytes is left as it was.
bool ReadFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

bool UpdateRequested() {
    // Only the exact value "1" counts; "yes" or an empty value leaves the goldens alone.
    const char* env = std::getenv("UPDATE_GOLDENS");
    return env != nullptr && std::string_view(env) == "1";
}

std::string FirstLines(std::string_view text, std::size_t count) {
    std::string out;
    std::size_t shown = 0;
    for (std::string_view line : Lines(text)) {
        // The dots appear only when a further line exists: with count 2, two lines are given whole
        // and three end in "...".
        if (shown++ == count) {
            out += "...\n";
            break;
        }
        rt::StrAppend(out, line, "\n");
    }
    return out;
}

bool IsWordChar(char c) {
    // The cast is needed because isalnum is undefined for negative values, which the bytes of
    // non-ASCII text can have. The point counts as part of a word so that "1.2.3" holds together.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Appends the line with its real numbers rounded.
void AppendRounded(std::string& out, std::string_view line, int decimals) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A number starts only where no word is running, so the 1 of "JL1" is left alone. A sign
        // or point needs a digit behind it; "-.5" is accepted too.
        const bool startsNumber =
            (i == 0 || !IsWordChar(line[i - 1])) &&
            (IsDigit(c) || ((c == '-' || c == '.') && i + 1 < line.size() &&
                            (IsDigit(line[i + 1]) ||
                             (line[i + 1] == '.' && i + 2 < line.size() && IsDigit(line[i + 2])))));
        if (startsNumber) {
            double value = 0.0;
            const auto r = std::from_chars(line.data() + i, line.data() + line.size(), value);
            const std::size_t end = static_cast<std::size_t>(r.ptr - line.data());
            const std::string_view word = line.substr(i, end - i);
            // Integers stay as written: with two decimals "12" remains "12", while "12.0" becomes
            // "12.00".
            const bool isReal = word.find_first_of(".eE") != std::string_view::npos;
            // The number must also end at a word's edge. In "1.2.3" the parse stops after "1.2"
            // with a point following, so the word goes to the copying loop below.
            if (r.ec == std::errc() && end > i && (end == line.size() || !IsWordChar(line[end]))) {
                out += isReal ? Real(value, decimals) : std::string(word);
                i = end;
                continue;
            }
            // Not a number on its own (a version "1.2.3", a name "12ab"): copied as it stands.
            while (i < line.size() && (IsWordChar(line[i]) || line[i] == '-'))
                out += line[i++];
            // The copying loop has moved on by at least one character, since a start is a digit, a
            // point or a minus, so the outer loop always ends.
            continue;
        }
        out += c;
        ++i;
    }
}

} // namespace

std::string Real(double value, int decimals) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    // A small negative value can round to zero: -0.001 with two decimals gives "-0.00". The sign
    // is dropped so that it matches a plain "0.00".
    if (s.size() > 1 && s[0] == '-' && s.find_first_of("123456789") == std::string::npos)
        s.erase(0, 1);
    return s;
}

// Lines starting with one of the prefixes are dropped whole, so text that changes with the version
// does not reach the comparison.
std::string Normalise(std::string_view text, int decimals,
                      std::initializer_list<std::string_view> versionPrefixes) {
    std::string out;
    out.reserve(text.size());
    for (std::string_view line : Lines(text)) {
        if (std::any_of(versionPrefixes.begin(), versionPrefixes.end(),
                        [&](std::string_view p) { return line.starts_with(p); }))
            continue;
        // Removing the carriage return as well makes files with either kind of line end give the
        // same text.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        AppendRounded(out, line, decimals);
        out += '\n';
    }
    return out;
}

// "-" lines carry their number in from and "+" lines theirs in to, counted from 1: "a\nb\n"
// against "a\nc\n" gives "-2: b" and "+2: c".
std::string LineDiff(std::string_view from, std::string_view to) {
    const std::vector<std::string_view> a = Lines(from);
    const std::vector<std::string_view> b = Lines(to);
    std::string out;
    const auto removed = [&](std::size_t i) { rt::StrAppend(out, "-", i + 1, ": ", a[i], "\n"); };
    const auto added = [&](std::size_t j) { rt::StrAppend(out, "+", j + 1, ": ", b[j], "\n"); };
    // The table below needs four bytes a pair, about 64 MB at the limit, which two texts of 4000
    // lines just reach.
    if (a.size() * b.size() > kMaxAlignedPairs) {
        // Lines are paired by position here, so one inserted line can make all the later ones show
        // as changed.
        for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
            if (k < a.size() && k < b.size() && a[k] == b[k])
                continue;
            if (k < a.size())
                removed(k);
            if (k < b.size())
                added(k);
        }
        return out;
    }
    // Longest common subsequence of lines: keep[i][j] is its length for a[i..], b[j..].
    const std::size_t w = b.size() + 1;
    // The extra row and column stay zero and stand for an exhausted text, so the filling needs no
    // bounds checks.
    std::vector<std::uint32_t> keep((a.size() + 1) * w, 0);
    // Filled from the end backwards, because each cell uses the row below and the cell to its
    // right.
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            keep[i * w + j] = a[i] == b[j] ? keep[(i + 1) * w + j + 1] + 1
                                           : std::max(keep[(i + 1) * w + j], keep[i * w + j + 1]);
    std::size_t i = 0, j = 0;
    // Walks forward through the table, dropping the line whose loss keeps the longer common rest.
    // On a tie the removal goes first, so old lines stand above their replacements.
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i;
            ++j;
        } else if (j == b.size() ||
                   (i < a.size() && keep[(i + 1) * w + j] >= keep[i * w + j + 1])) {
            removed(i++);
        } else {
            added(j++);
        }
    }
    return out;
}

::testing::AssertionResult MatchesGolden(std::string_view dump, const fs::path& goldenFile) {
    const fs::path outFile = goldenFile.string() + ".out";
    const fs::path diffFile = goldenFile.string() + ".diff";
    std::error_code ec;
    // In update mode the dump becomes the golden without any comparison, and the test passes if it
    // could be written.
    if (UpdateRequested()) {
        // An error here is not looked at, since a missing folder makes the write below fail.
        fs::create_directories(goldenFile.parent_path(), ec);
        if (!WriteFile(goldenFile, dump))
            return ::testing::AssertionFailure() << "cannot write the golden " << goldenFile;
        fs::remove(outFile, ec);
        fs::remove(diffFile, ec);
        return ::testing::AssertionSuccess() << "golden " << goldenFile << " written";
    }
    std::string expected;
    if (!ReadFile(goldenFile, expected)) {
        // The test fails without a golden, but the dump is kept beside its place for inspection.
        WriteFile(outFile, dump);
        return ::testing::AssertionFailure() << "no golden " << goldenFile << " (the dump is in "
                                             << outFile << "; UPDATE_GOLDENS=1 accepts it)";
    }
    if (expected == dump) {
        // A pass clears away the files an earlier mismatch left, so any that remain belong to a
        // failure.
        fs::remove(outFile, ec);
        fs::remove(diffFile, ec);
        return ::testing::AssertionSuccess();
    }
    // The golden goes first, so "-" marks its lines and "+" those of the new dump.
    const std::string diff = LineDiff(expected, dump);
    WriteFile(outFile, dump);
    WriteFile(diffFile, diff);
    return ::testing::AssertionFailure()
           << "the dump differs from the golden " << goldenFile << "\n(dump: " << outFile
           << ", diff: " << diffFile << "; UPDATE_GOLDENS=1 accepts the dump)\n"
           << FirstLines(diff, kDiffLinesShown);
}

} // namespace golden
