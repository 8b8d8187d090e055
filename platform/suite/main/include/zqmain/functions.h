// The foundation main module's functions that the module calls to find and number drawings.
// Exported under plain names; the suite's decorated names map one to one:
//   GetTuFileData        -> GetTuFileData
//   _NEF_GETNWAYS@4      -> NEF_GETNWAYS
//   _CHECKTFILENAME@16   -> CHECKTFILENAME
//   _GETFREETD@4         -> GETFREETD
#pragma once

#include <string_view>

extern "C" {

// The plan drawing: its file name, ending with a zero byte, into the 100-byte buffer, and its
// drawing number. `value` (the caller's trimmed length of the name it asks for) comes back as the
// length of the returned name; `second` comes back 0.
void GetTuFileData(char* buffer, int& value, int& second, int& number);
// The number of the current drawing, 0 when there is none.
void NEF_GETNWAYS(int& number);
// The number of the open drawing of the file name (its first n characters of the field; case and
// "\" against "/" do not matter), 0 when none is open.
void CHECKTFILENAME(const char* name, int nameLen, const int& n, int& number);
// A drawing number that no open drawing has; successive calls give different numbers.
void GETFREETD(int& number);

} // extern "C"

namespace zqmain {

// The stand-in keeps its own table of the open drawings: the host side (orva, tests) tells it
// which drawings are open and which one is current.
inline constexpr int kPlanDrawingNumber = 1;
void NoteDrawingOpened(int number, std::string_view fileName);
void NoteDrawingClosed(int number);
void NoteCurrentDrawing(int number);
// Forgets every drawing and restarts the free numbers (tests).
void ResetDrawings();

} // namespace zqmain
