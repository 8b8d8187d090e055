// The runner routines that the numeric code calls for its parameter dialogs. Two run dialogs of
// the settings; the others belong to dialogs this module does not have and return at once,
// leaving every argument as it was.
#pragma once

// The paper-size dialog (2008) with its eleven arguments passed on unchanged.
void INPUTPAPERSIZE(int& paperNumber, float (&table)[6][4], float& lengthRatio, float& widthRatio,
                    float& fifth, int& turned, float& b, float& l, float& c, float& a, int& status);
// The drawing page (2007) alone for ten drawing switches; the tenth is shown inverted.
void DRAWINGSWITCH(int& columnsWithFill, int& pileCaps, int& footings, int& elasticBeams,
                   int& tieBeams, int& piles, int& raft, int& stripFootings, int& walls,
                   int& raftFill, int& status);

void PILEDRAWTOTALPARAMETER(int& a, int& b, int& c, int& d, int& e);
void STEELTABLEPARA(int& a, int& b, int& c, int& d, int& e);
void PUTDATA(int* values); // 37 values
void DLGTEXTPILEPARA(int& a, int& b);
void INPUTSMALLDETAILDATA(int& a, int& b, int& c, int& d, int& e, int& f);
void INPUTLINKBEAMSECTION(int* values); // 9 values
void LIFTWALLDLG(int& a, int& b);
void GROOVEDLG(int& a, int& b);
void SETQLNODEPARA();
void GETQLNODEGOUZAO(int& a, int& b, int& c, int& d, int& e);
