// Free-format (list-directed) text records: reading numbers and texts, writing numbers.
#pragma once

#include "rt/status.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace rt {

// One target of a list-directed read.
class ListItem {
public:
    enum class Kind { INT32, REAL32, REAL64, TEXT };
    ListItem(std::int32_t& v) : kind_(Kind::INT32), target_(&v) {}
    ListItem(float& v) : kind_(Kind::REAL32), target_(&v) {}
    ListItem(double& v) : kind_(Kind::REAL64), target_(&v) {}
    // A fixed-length text field; the value is copied blank-padded (or cut) to its length.
    ListItem(char* field, std::size_t length)
        : kind_(Kind::TEXT), target_(field), length_(length) {}

    Kind kind() const { return kind_; }
    void* target() const { return target_; }
    std::size_t length() const { return length_; }

private:
    Kind kind_;
    void* target_;
    std::size_t length_ = 0;
};

// Reads list-directed records from text held in memory. Each Read starts at the next line.
// Values are separated by a comma, by blanks, or by the end of a line; a comma directly after
// another separator comma (or at the start of a read) is a null value that leaves its item as it
// was; "r*v" repeats a value r times and "r*" gives r null values; a "/" ends the read and leaves
// the remaining items as they were. A text is an undelimited word or is quoted with ' or " (the
// quote doubled stands for itself; an unclosed quote ends at the end of the line). Integers
// take an optional sign and digits only; reals also take a point and an exponent (e, E, d, D).
// When the line ends before every item is filled, reading goes on with the next lines; what is
// left of the last line read is skipped.
class ListReader {
public:
    explicit ListReader(std::string_view text) : text_(text) {}

    // OK; END when the text ends before the first or any later item (the items filled so far keep
    // their values); BAD_VALUE when a value does not suit its item (earlier items keep theirs).
    IoStatus Read(std::span<const ListItem> items);
    IoStatus Read(std::initializer_list<ListItem> items) {
        return Read(std::span<const ListItem>(items.begin(), items.size()));
    }
    bool AtEnd() const { return pos_ >= text_.size(); }

private:
    bool NextLine();

    std::string_view text_;
    std::size_t pos_ = 0; // start of the next line
    std::string_view line_;
    std::size_t col_ = 0;
};

// One value of a list-directed write.
class ListValue {
public:
    ListValue(std::int32_t v) : kind_(Kind::INT32), i_(v) {}
    ListValue(float v) : kind_(Kind::REAL32), f_(v) {}
    ListValue(double v) : kind_(Kind::REAL64), d_(v) {}

    // Appends a blank and the value: integers in decimal, reals in the shortest form that reads
    // back to the same value, always with a point or an exponent ("0.0", "2.5", "1e+20").
    void AppendTo(std::string& out) const;

private:
    enum class Kind { INT32, REAL32, REAL64 };
    Kind kind_;
    union {
        std::int32_t i_;
        float f_;
        double d_;
    };
};

// Formats one list-directed write: one or more lines of at most 80 characters, each ending in "\n".
std::string FormatListRecord(std::span<const ListValue> values);

} // namespace rt
