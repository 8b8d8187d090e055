// A text file read line by line for the plan's Chinese texts: opened read-only as a regular
// file, held in memory, and read forwards, backwards and from the start again.
#pragma once

#include "rt/status.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plan {

// Characters of a text line that count; a shorter line is filled with blanks.
inline constexpr std::size_t kTextLineChars = 80;
using TextLine = std::array<char, kTextLineChars>;

// Most bytes a text file of the plan's texts may hold.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{4} << 20;

// The lines of a text file. A line is cut at 80 columns between characters (a Chinese
// character takes two); a file in UTF-8 is converted to GBK, any other is read as GBK. A file
// holding a zero byte is no text and is refused; an empty file opens with no lines.
class TextLines {
public:
    // OK, or why the file cannot be read: NOT_FOUND (no such file, or a folder), IO_ERROR (not a
    // regular file, refused by the system, or not a text), TOO_LARGE.
    rt::IoStatus Open(std::string_view name);
    void Close();
    bool IsOpen() const { return open_; }
    // Back to the first line.
    void Rewind() { next_ = 0; }
    // The next line into `line`; false at the end of the file (nothing read).
    bool Read(TextLine& line);
    // One line back; nothing at the first line.
    void Back() {
        if (next_ > 0)
            --next_;
    }
    std::size_t Count() const { return lines_.size(); }

    // The file's bytes as lines (for tests and the reader): UTF-8 converted, each line cut.
    static std::vector<std::string> Split(std::string_view bytes);

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    bool open_ = false;
};

// The position of the last non-blank character of a line (0 for a blank line).
int LineLength(const TextLine& line);

} // namespace plan
