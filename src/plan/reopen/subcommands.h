// The plan sub-commands and helpers around reopening and leaving the plan drawing that the
// plug-in shell does not call by name.
#pragma once

// Deletes the entities of the current drawing on layers low..high (both included) that carry
// the tag code, scanning from the walk value `type` (0: from the first entity).
void DEL_OLDSITE_REINFIGURE(int& type, const int& low, const int& high, const int& code);
// 1 when a file "FBPF.T" exists in the current folder, else 0.
int ICHECKFILEX();
// used = 1 when a column, a wall end or a foundation-beam end stands on the plan node, else 0.
void QIUI1(const int& node, int& used);
// An empty routine.
void INPUTTJDATA();
// Draws the plan's rebar table when request is 1; any other request does nothing.
void DRW_STEELTABLE(const int& request, const int& a, const int& b, const int& c, const int& d);
