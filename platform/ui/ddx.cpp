// Data exchange between a dialog's values and its controls, with the framework's parsing of
// numbers and its messages for a field that does not parse or holds a value out of range.
#include "ui/dialog.h"

#include "ui/driver.h"

#include "rt/strcat.h"

#include <charconv>
#include <cmath>

namespace ui {

namespace {

// Strips spaces and tabs only. The result is a view into the argument and lives no longer than its
// text.
std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// The control a field exchange works on; a missing control is a fault of the dialog's code.
CControl* Field(CDataExchange& dx, int id, ControlKind kind) {
    // A control of another kind counts as missing too, and the exchanges then return without a
    // message and leave the value alone.
    CControl* c = dx.Dialog().GetDlgItem(id);
    return c != nullptr && c->Kind() == kind ? c : nullptr;
}

} // namespace

std::string ParseIntMessage() {
    return "请输入一个整数。";
}
std::string ParseRealMessage() {
    return "请输入一个数。";
}
std::string RangeMessage(float minValue, float maxValue) {
    return rt::StrCat("请输入一个介于 ", FormatReal(minValue), " 和 ", FormatReal(maxValue),
                      " 之间的数。");
}

// Six significant digits in the shorter of plain and exponent form: 0.5 gives "0.5" and 1234567
// gives "1.23457e+06". to_chars writes no terminating zero, so the string ends at r.ptr.
std::string FormatReal(double value) {
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

bool ParseInt(std::string_view text, int& value) {
    std::string_view t = TrimBlanks(text);
    // from_chars knows a minus sign but no plus, so "+5" parses only once the plus is gone.
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
    }
    int v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up: "12a" stops at the a and fails. An empty text or a number
    // too large for int fails as well, and value keeps what it had.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
        return false;
    }
    value = v;
    return true;
}

bool ParseReal(std::string_view text, float& value) {
    std::string_view t = TrimBlanks(text);
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
    }
    // Parsed as a double first, so that 1e39 is seen as a number and then refused by the range
    // check. That check also keeps out the "inf" and "nan" that from_chars accepts.
    double v = 0.0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
        return false;
    }
    // A value beyond the range of float32 does not parse as one.
    if (!std::isfinite(v) || v > 3.402823466e38 || v < -3.402823466e38) {
        return false;
    }
    value = static_cast<float>(v);
    return true;
}

void CDataExchange::Fail(std::string_view message) {
    // From here on the DDX and DDV functions of this exchange return at once, so one pass gives at
    // most one of their messages.
    failed_ = true;
    MessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

void DDX_Text(CDataExchange& dx, int id, int& value) {
    CControl* c = Field(dx, id, ControlKind::EDIT);
    if (dx.Failed() || c == nullptr) {
        return;
    }
    if (!dx.m_bSaveAndValidate) {
        c->SetWindowText(std::to_string(value));
    } else if (!ParseInt(c->GetWindowText(), value)) {
        dx.Fail(ParseIntMessage());
    }
}

// The field shows six digits, so a save reads back the rounded number: 1234.567 is shown, and then
// stored, as 1234.57.
void DDX_Text(CDataExchange& dx, int id, float& value) {
    CControl* c = Field(dx, id, ControlKind::EDIT);
    if (dx.Failed() || c == nullptr) {
        return;
    }
    if (!dx.m_bSaveAndValidate) {
        c->SetWindowText(FormatReal(value));
    } else if (!ParseReal(c->GetWindowText(), value)) {
        dx.Fail(ParseRealMessage());
    }
}

void DDX_Text(CDataExchange& dx, int id, std::string& value) {
    CControl* c = Field(dx, id, ControlKind::EDIT);
    if (dx.Failed() || c == nullptr) {
        return;
    }
    if (!dx.m_bSaveAndValidate) {
        c->SetWindowText(value);
    } else {
        value = c->GetWindowText();
    }
}

void DDX_Check(CDataExchange& dx, int id, int& value) {
    CControl* c = Field(dx, id, ControlKind::CHECKBOX);
    if (dx.Failed() || c == nullptr) {
        return;
    }
    if (!dx.m_bSaveAndValidate) {
        // Values other than 0 and 1, negative ones included, show as the third state, 2.
        c->SetCheck(value == 0 ? 0 : (value == 1 ? 1 : 2));
    } else {
        value = c->GetCheck();
    }
}

// The value is the place of the checked button in its group, counted from 0: the second of three
// gives 1. Loading -1 clears them all.
void DDX_Radio(CDataExchange& dx, int firstId, int& value) {
    if (dx.Failed()) {
        return;
    }
    // The group: the radio buttons from firstId up to the next group mark or non-radio control.
    const auto& all = dx.Dialog().Controls();
    std::size_t first = all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].Id() == firstId && all[i].Kind() == ControlKind::RADIO) {
            first = i;
            break;
        }
    }
    if (first == all.size()) {
        return;
    }
    if (dx.m_bSaveAndValidate) {
        // Reset only once the group is found, so -1 means that no button is checked, while a
        // missing group leaves the value untouched.
        value = -1;
    }
    int index = 0;
    for (std::size_t i = first; i < all.size() && all[i].Kind() == ControlKind::RADIO; ++i) {
        // The mark on the first button opens this group; a mark on a later one opens the next.
        if (i != first && (all[i].TemplateStyle() & CS_GROUP) != 0) {
            break;
        }
        // The button is looked up again by id, so those of a group need ids of their own, other
        // than -1.
        CControl* c = dx.Dialog().GetDlgItem(all[i].Id());
        if (dx.m_bSaveAndValidate) {
            if (c->GetCheck() != 0) {
                value = index;
            }
        } else {
            c->SetCheck(index == value ? 1 : 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange& dx, int id, int& value) {
    CControl* c = Field(dx, id, ControlKind::DROPLIST);
    if (dx.Failed() || c == nullptr) {
        return;
    }
    if (!dx.m_bSaveAndValidate) {
        // SetCurSel turns an index outside the list into no selection, so a value of 7 for three
        // items comes back as -1 on the next save.
        c->SetCurSel(value);
    } else {
        value = c->GetCurSel();
    }
}

// Both limits are allowed values. Call it after the DDX_Text of the same field, which stores the
// value to be checked; a refused one stays stored.
void DDV_MinMaxFloat(CDataExchange& dx, float value, float minValue, float maxValue) {
    if (dx.Failed() || !dx.m_bSaveAndValidate) {
        return;
    }
    if (value < minValue || value > maxValue) {
        dx.Fail(RangeMessage(minValue, maxValue));
    }
}

} // namespace ui
