// Text files of the plan's Chinese texts, read whole into lines.
#include "plan/texts/textlines.h"

#include "rt/path.h"
#include "rt/text.h"

#include <algorithm>

namespace plan {

namespace {

// Whether the bytes are UTF-8 with at least one character outside ASCII: such a file was
// written in UTF-8, not GBK (GBK text of any length is practically never valid UTF-8).
bool IsUtf8Text(std::string_view s) {
    bool wide = false;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t follow = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF)
            follow = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            follow = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            follow = 3;
        else
            return false;
        if (i + follow >= s.size())
            return false;
        for (std::size_t k = 1; k <= follow; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0U) != 0x80U)
                return false;
        }
        wide = true;
        i += follow + 1;
    }
    return wide;
}

// The line cut to 80 columns without splitting a double-byte character.
std::string CutLine(std::string_view line) {
    std::size_t end = 0;
    while (end < line.size()) {
        const std::size_t next = end + rt::GbkCharLength(line, end);
        if (next > kTextLineChars)
            break;
        end = next;
    }
    return std::string(line.substr(0, end));
}

} // namespace

std::vector<std::string> TextLines::Split(std::string_view bytes) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.starts_with(kBom))
        bytes.remove_prefix(kBom.size());
    std::string text;
    if (IsUtf8Text(bytes)) {
        text = rt::Utf8ToGbk(bytes);
        bytes = text;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(CutLine(line));
        start = next;
    }
    return lines;
}

rt::IoStatus TextLines::Open(std::string_view name) {
    Close();
    std::string bytes;
    const rt::IoStatus status = rt::ReadWholeFile(name, bytes, kMaxTextFileBytes);
    if (!rt::IsOk(status))
        return status;
    if (bytes.find('\0') != std::string::npos)
        return rt::IoStatus::IO_ERROR;
    lines_ = Split(bytes);
    open_ = true;
    return rt::IoStatus::OK;
}

void TextLines::Close() {
    lines_.clear();
    next_ = 0;
    open_ = false;
}

bool TextLines::Read(TextLine& line) {
    if (!open_ || next_ >= lines_.size())
        return false;
    const std::string& s = lines_[next_++];
    line.fill(' ');
    std::copy_n(s.begin(), std::min(s.size(), line.size()), line.begin());
    return true;
}

int LineLength(const TextLine& line) {
    return static_cast<int>(rt::TrimmedLength(std::string_view(line.data(), line.size())));
}

} // namespace plan
