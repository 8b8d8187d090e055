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

// The mark of one leave: written before the first replacement, each replacement marked before it
// is made and again once it is made. A leave that is stopped leaves it behind. The files an
// earlier leave left of two runs stay in the mark until a leave has replaced them all.
class LeaveMark {
public:
    // Starts the mark with the side drawing the leave saves first (empty: none) and the files it
    // will replace (GBK names), whether it follows a new annotation of this run, and what earlier
    // leaves left owing.
    LeaveMark(const std::string& side, const std::vector<std::string>& files, bool annotated);
    // The file is about to be replaced.
    void Replacing(std::string_view file);
    // The file was replaced whole.
    void Replaced(std::string_view file);
    // The file was left as it was on purpose: nothing of this run was to replace it.
    void Kept(std::string_view file);
    // The leave is done: the mark goes, unless files are left of two runs (some replaced and
    // some not, now or by an earlier leave): then it names them for the next start.
    void Done();
};

// The annotation store was saved without a leave after a new annotation: the files named (the
// plan, the beam layout) no longer hold the run the store holds until a leave replaces them.
void OweWholeLeave(const std::vector<std::string>& files);

// At start-up: when an earlier leave was stopped between its replacements, says which files it
// replaced, which it may have replaced and which it did not (they may be of different runs), or
// which files are still owed a whole leave, with what makes them one run's; the mark stays until
// that is done. A mark of a leave that replaced none or all of its files, owing nothing, is
// removed unsaid.
void ReportInterruptedLeave();

// At start-up: removes the temporary files that an earlier run stopped in the middle of a save
// left in the work folder and its construction-drawing folder (".NAME.XXXXXX.saving", the
// run-time writer's name, beside a file NAME the module or the host writes: its own files and
// drawings), and puts back a detail sheet that was stepping aside while its drawing opened when
// that run stopped (or drops it when a sheet was saved under its name since). No other file is
// touched.
void RemoveStaleTemporaries();

} // namespace plan
