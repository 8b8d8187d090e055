// Names under which plan line components are labelled (strip footings, foundation beams, tie
// beams, ring beams) and the material names of strip-footing kinds.
#pragma once

// The name of section n in the text field: its significant characters, a NUL, then blanks to
// the field's end. A number outside its table gives an empty name (a NUL and blanks).
void GETTJNAME(const int& n, char* text, int textLen);
extern "C" void GETFBEAMNAME(const int& n, char* text, int textLen); // the plan module's too
void GETLBEAMNAME(const int& n, char* text, int textLen);
void GETQBEAMNAME(const int& n, char* text, int textLen);
// The material name of strip-footing kind 1 to 7, blank-filled; another kind leaves the field
// as it was. length: the significant length of the whole field.
void TJKINDCHAR(const int& kind, char* text, int textLen, int& length);
