// List-directed reading and writing of text records.
#include "rt/listio.h"

#include "rt/text.h"

#include <charconv>
#include <limits>

namespace rt {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
// The slash counts as an end too, so an unquoted a/b yields only a, and the slash then ends the
// whole read; such a text has to be quoted.
bool EndsValue(char c) {
    return IsBlank(c) || c == ',' || c == '/';
}

// Parses into 64 bits first so that the range of a 32-bit integer can be tested before narrowing.
// The whole token must be used up, so "12.0" is refused, and v keeps its old value on failure.
bool ParseInt(std::string_view token, std::int32_t& v) {
    if (!token.empty() && token[0] == '+') {
        token.remove_prefix(1);
    }
    std::int64_t wide = 0;
    const auto r = std::from_chars(token.data(), token.data() + token.size(), wide);
    if (token.empty() || r.ec != std::errc() || r.ptr != token.data() + token.size() ||
        wide < std::numeric_limits<std::int32_t>::min() ||
        wide > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    v = static_cast<std::int32_t>(wide);
    return true;
}

// Works on a copy because the exponent letter has to be replaced: "1.5D3" is parsed as "1.5e3",
// which gives 1500. Tokens of 64 or more characters, trailing characters and values out of the
// range of T are refused, leaving v unchanged.
template <class T> bool ParseReal(std::string_view token, T& v) {
    // Fortran exponent letters d and q become e; from_chars takes no leading "+".
    char buf[64];
    if (!token.empty() && token[0] == '+') {
        token.remove_prefix(1);
    }
    if (token.empty() || token.size() >= sizeof buf) {
        return false;
    }
    for (std::size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        buf[i] = c == 'd' || c == 'D' || c == 'q' || c == 'Q' ? 'e' : c;
    }
    T value{};
    const auto r = std::from_chars(buf, buf + token.size(), value);
    if (r.ec != std::errc() || r.ptr != buf + token.size()) {
        return false;
    }
    v = value;
    return true;
}

// A quoted token suits only a text item. A text item takes either kind and cannot fail, since the
// token is cut or padded to the field.
bool Assign(const ListItem& item, std::string_view token, bool quoted) {
    switch (item.kind()) {
    case ListItem::Kind::INT32:
        return !quoted && ParseInt(token, *static_cast<std::int32_t*>(item.target()));
    case ListItem::Kind::REAL32:
        return !quoted && ParseReal(token, *static_cast<float*>(item.target()));
    case ListItem::Kind::REAL64:
        return !quoted && ParseReal(token, *static_cast<double*>(item.target()));
    case ListItem::Kind::TEXT:
        CopyPadded(static_cast<char*>(item.target()), item.length(), token);
        return true;
    }
    return false;
}

} // namespace

// Moves line_ to the line at pos_ and pos_ past its newline. A newline at the very end of the text
// does not produce another empty line.
bool ListReader::NextLine() {
    if (pos_ >= text_.size()) {
        return false;
    }
    const std::size_t nl = text_.find('\n', pos_);
    const std::size_t end = nl == std::string_view::npos ? text_.size() : nl;
    line_ = text_.substr(pos_, end - pos_);
    // Without this a CR LF ending would leave the CR inside the last token, and a number there
    // would not parse.
    if (!line_.empty() && line_.back() == '\r') {
        line_.remove_suffix(1);
    }
    pos_ = nl == std::string_view::npos ? text_.size() : nl + 1;
    col_ = 0;
    return true;
}

// Each call starts on a fresh line, so values left over on the previous call's last line are
// dropped. Items filled before an END or BAD_VALUE keep their new values.
IoStatus ListReader::Read(std::span<const ListItem> items) {
    if (!NextLine()) {
        return IoStatus::END;
    }
    std::size_t item = 0;
    bool afterValue = false; // the next comma separates; it is not a null value
    std::string quotedText;
    while (item < items.size()) {
        while (col_ < line_.size() && IsBlank(line_[col_])) {
            ++col_;
        }
        // Values may continue over several lines, and empty lines are skipped. afterValue is kept
        // across the change, so a comma opening the next line still only separates.
        if (col_ >= line_.size()) {
            if (!NextLine()) {
                return IoStatus::END;
            }
            continue;
        }
        const char c = line_[col_];
        if (c == '/') {
            // The remaining items keep the values they had.
            return IoStatus::OK;
        }
        if (c == ',') {
            ++col_;
            // In "1,,3" the first comma only separates, the second skips item 2, and 3 goes to
            // item 3.
            if (afterValue) {
                afterValue = false;
            } else {
                ++item; // null value
            }
            continue;
        }
        // A repeat count "r*".
        std::size_t repeat = 1;
        // The digits are scanned with k while col_ stays put, so a plain number such as 12 is
        // still read whole below.
        std::size_t k = col_;
        while (k < line_.size() && line_[k] >= '0' && line_[k] <= '9') {
            ++k;
        }
        if (k > col_ && k < line_.size() && line_[k] == '*') {
            const auto r = std::from_chars(line_.data() + col_, line_.data() + k, repeat);
            if (r.ec != std::errc() || repeat == 0) {
                return IoStatus::BAD_VALUE;
            }
            col_ = k + 1;
            if (col_ >= line_.size() || EndsValue(line_[col_])) {
                // Clamped so that a large count cannot carry item past the end. With "2*,7" two
                // items are skipped, the comma separates, and 7 goes to the third.
                item += std::min(repeat, items.size() - item); // r null values
                afterValue = true;
                continue;
            }
        }
        // The value itself.
        std::string_view token;
        bool quoted = false;
        const char q = line_[col_];
        if (q == '\'' || q == '"') {
            quoted = true;
            quotedText.clear();
            ++col_;
            while (col_ < line_.size()) {
                // A doubled quote stands for one, so 'it''s' gives it's. Comparing single bytes is
                // enough because both quote characters lie below 0x40, the lowest GBK trail byte.
                // A text without its closing quote ends with the line.
                if (line_[col_] == q) {
                    if (col_ + 1 < line_.size() && line_[col_ + 1] == q) {
                        quotedText.push_back(q);
                        col_ += 2;
                        continue;
                    }
                    ++col_;
                    break;
                }
                quotedText.push_back(line_[col_++]);
            }
            token = quotedText;
        } else {
            const std::size_t start = col_;
            while (col_ < line_.size() && !EndsValue(line_[col_])) {
                ++col_;
            }
            token = line_.substr(start, col_ - start);
        }
        // "3*1.5" fills three items; repeats beyond the last item are dropped.
        for (std::size_t i = 0; i < repeat && item < items.size(); ++i, ++item) {
            if (!Assign(items[item], token, quoted)) {
                return IoStatus::BAD_VALUE;
            }
        }
        afterValue = true;
    }
    return IoStatus::OK;
}

void ListValue::AppendTo(std::string& out) const {
    char buf[40];
    char* end = buf;
    switch (kind_) {
    case Kind::INT32:
        end = std::to_chars(buf, buf + sizeof buf, i_).ptr;
        break;
    case Kind::REAL32:
        end = std::to_chars(buf, buf + sizeof buf, f_).ptr;
        break;
    case Kind::REAL64:
        end = std::to_chars(buf, buf + sizeof buf, d_).ptr;
        break;
    }
    out.push_back(' ');
    // A real always shows that it is one ("0.0", not "0"); inf and nan already do.
    const std::string_view text(buf, static_cast<std::size_t>(end - buf));
    if (kind_ != Kind::INT32 && text.find_first_of(".en") == std::string_view::npos) {
        out.append(text).append(".0");
    } else {
        out.append(text);
    }
}

// Breaks lines only between values. The blank in front of each value counts towards the width:
// after 76 characters, " 12345" would make 82 and starts a new line. A piece wider than the limit
// gets a line to itself, and no values at all give one empty line.
std::string FormatListRecord(std::span<const ListValue> values) {
    constexpr std::size_t kLineWidth = 80;
    std::string out;
    std::string piece;
    std::size_t lineStart = 0;
    for (const ListValue& v : values) {
        piece.clear();
        v.AppendTo(piece);
        if (out.size() > lineStart && out.size() - lineStart + piece.size() > kLineWidth) {
            out.push_back('\n');
            lineStart = out.size();
        }
        out += piece;
    }
    out.push_back('\n');
    return out;
}

} // namespace rt
