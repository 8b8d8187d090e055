// The span record of the reinforcement table editor: the bar texts of one span in 10 groups of
// 10 slots, each a 56-byte field.
#pragma once

#include <cstring>
#include <string_view>

struct RebarSpanRecord {
    static constexpr int kSlotBytes = 56;
    char slots[10][10][kSlotBytes];

    // The text of slot (group, slot), both from 1: up to its NUL or the field's end.
    std::string_view Slot(int group, int slot) const {
        const char* field = slots[group - 1][slot - 1];
        return {field, strnlen(field, kSlotBytes)};
    }
};
static_assert(sizeof(RebarSpanRecord) == 5600);
