// The plan annotation drawing: for every continuous beam a collective annotation (a leader and
// up to six rows) and per span the in-situ texts that differ from it, each entity with a group
// code that names the beam, the span and the kind. Mode 0 keeps the layout already drawn, mode 1
// lays everything out afresh. Every argument by reference; texts are field and length.
#pragma once

#include "annotation/store/exportrecords.h"

#include <memory>
#include <string>
#include <vector>

// Annotates beams 1 to the number of continuous beams, with the progress on the prompt line.
void LABELBEAMTEXT(const int& mode);
// The collective annotation, then the in-situ texts of one beam.
void LABEL_ONE_BEAMTEXT_SGT(const int& beam, const int& mode);
void LABELONEBASEBEAM(const int& beam, const int& mode);
// Draws the collective annotation held in CBZEDIT with its group codes.
void DRAWJZBZ_NEF();
void LABELONEBASEBEAM1(const int& beam, const int& mode);
// Rewrites the in-situ text of (beam, span, kind) when it is on the drawing, else draws it new
// on the in-situ layer of the beam's orientation. pen: the caller's pen record (not read).
void DRAWZF1(const int& count, const char* text, const float& x, const float& y, const float& width,
             const float& height, const int& hAlign, const int& vAlign, const float& angle,
             const int& beam, const int& span, const int& kind, const int* pen, int textLen);
void DELETEYWBZ(const int& beam, const int& span, const int& kind);
// Shows the store's text of item k (1..6) of every span of the beam as a temporary text on layer
// 999 (LABELBEAMTEXT_OLD_EDIT's table); nothing for an empty text.
void LABELONEBASEBEAM2(const int& beam, const int& flag, const int& item);
// One temporary text on layer 999 with the in-situ code of (beam, span, kind); with delete flag 1
// the in-situ text of that code is deleted first and lends the new one its place and size.
void DRAWZF11(const int& count, const char* text, const float& x, const float& y,
              const float& width, const float& height, const int& hAlign, const int& vAlign,
              const float& angle, const int& beam, const int& span, const int& kind,
              const int& deleteFlag, int textLen);
// Moves the collective annotation of the code's group: the user drags its text end, its anchor
// follows on the beam line and the rows are laid out along the new leader. The type is not used.
void MOVEJZBZ(const int& code, const int& type);
// The section text ("300*700", "300*700Y", "300*700Y1200*300*200") in a 40-character field,
// NUL after it; blank for section 0.
void GETSAMESECTION(const int& section, char* text, int textLen);

namespace annotation {

// CBZEDIT's text size, from the style "钢筋标注" at the plan scale when either is 0; a width
// below 10 becomes 100, a height below 10 becomes 120.
void SettleTextSize();
// The seven values of a foundation-beam section (B, H, Bf, T1, T2 in mm); zeros for section 0.
struct SectionValues {
    int b = 0, h = 0, bf = 0, t1 = 0, t2 = 0;
};
SectionValues SectionOf(int section);
// The annotation switches of CFBCTRL.
int BeamDrawStyle();
// A text of a 40-character export field as it is drawn (grade symbols, spacing sign).
std::string DrawnForm(const char* field);
// "(" + the elevation with three decimals + ")".
std::string ElevationText(float elevation);

// One in-situ text of a span as LABELONEBASEBEAM1 draws it (point, angle, alignment codes, at
// CBZEDIT's text size), or with an empty text one that it deletes.
struct InSituText {
    int span = 0, kind = 0;
    std::string text;
    float x = 0.0F, y = 0.0F, angle = 0.0F;
    int hAlign = 0, vAlign = 0;
    // A left support text left out because the span before ends in the same bars: those bars,
    // written here instead of there where this side is the clearer one.
    std::string shared;
    // The character width where the text is drawn narrower to fit its bay, else 0 (the drawing's).
    float width = 0.0F;
    // Bars under the beam: the text's place on the beam's other side, which it takes (`across`,
    // standing off the beam the other way) where no place on its own side is clear.
    float acrossX = 0.0F, acrossY = 0.0F;
    bool across = false;
};
// The character width the text is drawn at.
float InSituWidth(const InSituText& t);
// The in-situ texts of the beam in drawing order, from the store and the collective record
// read last (none for a grouped beam); nothing is drawn. A text under the beam that would cover
// a text of the plan or another beam's in-situ text moves clear of it (see planinsitu.cpp).
std::vector<InSituText> InSituTexts(int beam);

struct InSituPassState;
// While one lives, each beam's in-situ texts are laid out once, keeping off those of the beams
// laid out before it, and InSituTexts answers the same for the beam until the pass ends.
class InSituPass {
public:
    InSituPass();
    ~InSituPass();
    InSituPass(const InSituPass&) = delete;
    InSituPass& operator=(const InSituPass&) = delete;

private:
    std::unique_ptr<InSituPassState> state_;
    InSituPassState* previous_;
};
// Whether the layer is one of the two on which the plan draws the in-situ texts (horizontal and
// vertical beams); the bar-editing view draws its texts on layer 999 instead.
bool IsInSituLayer(int layer);

} // namespace annotation
