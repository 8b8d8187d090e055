// Calls into the suite's other libraries (drawing information, the foundation main and plan
// modules), the plan-scale callback of the host, message boxes, file dialogs and the folders of
// the statistics module, in the calling form of the numeric routines.
#pragma once

// Writes the text (field and length, at most 80 bytes kept) as the data of the current drawing's
// information record, keeping the record's other values.
void WRITEDRAWINGINFO(const char* data, int dataLen);
// Stores a positive plan scale into the host's value registered as "EXFUNC_XALADW".
void SETXALADW(const float& value);
// Message box with an OK button.
void OKMSGBOX(const char* text, int textLen);
// Message box with Yes/No: answer 1 Yes, 2 No.
void YESNOMSGBOX(const char* text, int textLen, int& answer);
// Message box with OK/Cancel: answer 0 OK, 1 Cancel.
void OKCANCELMSGBOX(const char* text, int textLen, int& answer);
// The plan drawing's file name (ended by a zero byte inside the field) and the three numbers of
// the foundation main module; c is the number of the main drawing.
void GETTFILEINFO(char* name, int nameLen, int& a, int& b, int& c);
// The work folder of the foundation main module and its length (0 when it does not fit).
void GETMAINWORKPATH(char* path, int pathLen, int& length);
// Lets the foundation plan module draw the plan; answers its result.
int RUNZQPM_HPM();
// Open-file dialog: status 0 with the chosen path in the field (ended by a zero byte), 1 when
// cancelled.
void OPENFILEDLG(const char* title, int titleLen, const char* filter, int filterLen, char* path,
                 int pathLen, int& status);
// Save-as dialog for drawing files: the chosen path and its length, or the empty name and 0.
void OPENTFILEDLG(char* name, int nameLen, int& length);
// The installation folder of the statistics module ("STAT"), ended by a zero byte.
void GETSTATPATH(char* path, int pathLen);
// The statistics module's language file: its folder, "res\english.cll", a zero byte, blanks.
void GETCLLFILENAME(char* name, int nameLen);
