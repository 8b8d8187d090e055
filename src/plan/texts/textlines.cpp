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
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = rt::Utf8SequenceLength(s.substr(i));
        if (n == 0)
            return false;
        wide = wide || n > 1;
        i += n;
    }
    return wide;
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
        lines.emplace_back(line.substr(0, rt::FittingLength(line, kTextLineChars)));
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
