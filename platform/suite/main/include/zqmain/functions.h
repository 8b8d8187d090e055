// The foundation main module's functions that the module calls to find and number drawings.
// Exported under plain names; the suite's decorated names map one to one:
//   GetTuFileData        -> GetTuFileData
//   _NEF_GETNWAYS@4      -> NEF_GETNWAYS
//   _CHECKTFILENAME@16   -> CHECKTFILENAME
//   _GETFREETD@4         -> GETFREETD
//   GetWorkPath          -> GetWorkPath (the field's length is passed after the field)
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

// The work folder (where the model and the results are): the current folder, ending with "/",
// into the field, followed by a zero byte when there is room; `length` its number of bytes. A
// folder that does not fit the field is not cut (a cut path names another folder): the field
// is left alone and the length is 0.
void GetWorkPath(char* path, int pathLen, int& length);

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
