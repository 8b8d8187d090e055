// The plan sub-commands and helpers around reopening and leaving the plan drawing that the
// plug-in shell does not call by name.
#pragma once

namespace plan {
// After the annotation store was saved at unload: when an annotation was made since the last
// leave, the plan and the beam layout no longer hold the run the store holds, and the leave's
// mark names them for the next start.
void NoteStoreWithoutLeave();
// At start-up: the annotations made so far are not this session's (the store is read again).
void NoteStartUp();
} // namespace plan

// Deletes the entities of the current drawing on layers low..high (both included) that carry
// the tag code, scanning from the walk value `type` (0: from the first entity).
void DEL_OLDSITE_REINFIGURE(int& type, const int& low, const int& high, const int& code);
// 1 when a file "FBPF.T" exists in the current folder, else 0.
int ICHECKFILEX();
// used = 1 when a column, a wall end or a foundation-beam end stands on the plan node, else 0.
void QIUI1(const int& node, int& used);
// An empty routine.
void INPUTTJDATA();
// The plan's rebar table (BGJB with the four table arguments) when the flag is 1; any other flag
// does nothing. When LZT_ is 1 and BZPJMS_ 2 the second lengths of the slab-bar rows (column 7
// of JGJ, rows 1 to NUG1_) are cleared first.
void DRW_STEELTABLE(const int& flag, const int& frameRows, const int& barRows, const float& x,
                    const float& y);
// The analysis values NB_, M2_ and NSLAB_ and the dimension-menu word of CFBCTRL, for the plan's
// dimension menu.
void GETEFNBE_M2(int& elements, int& modelKind, int& slabs, int& word);
