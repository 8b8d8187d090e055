// A leave in progress, marked in the work folder so that a later start-up can tell a leave that
// did not finish: the leave replaces several files one after another (the side drawing, the plan,
// the beam layout, the annotation store), each whole, and a run stopped between two of them
// leaves files of two runs side by side. Also the start-up's removal of the temporary files an
// earlier run left when it was stopped in the middle of a save.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plan {

// The mark's file in the work folder: the files the leave will replace, then each one replaced.
inline constexpr char kLeaveMarkFile[] = "FBEAM_LEAVE.STA";

// The mark of one leave: written before the first replacement, the replacements added as they
// are made, removed after the last. A leave that is stopped leaves it behind.
class LeaveMark {
public:
    // Starts the mark with the files the leave will replace (GBK names).
    explicit LeaveMark(const std::vector<std::string>& files);
    // The file was replaced whole.
    void Replaced(std::string_view file);
    // The leave is done: the mark goes.
    void Done();
};

// At start-up: when an earlier leave was stopped between its replacements, says which files it
// replaced and which it did not (they may be of different runs), and keeps the mark until a
// leave finishes; a mark of a leave that replaced none or all of its files is removed unsaid.
void ReportInterruptedLeave();

// At start-up: removes the temporary files that an earlier run stopped in the middle of a save
// left in the work folder and its construction-drawing folder (".NAME.XXXXXX" beside a file NAME
// the module or the host writes: its own files and drawings), and puts back a detail sheet that
// was stepping aside while its drawing opened when that run stopped. No other file is touched.
void RemoveStaleTemporaries();

} // namespace plan
