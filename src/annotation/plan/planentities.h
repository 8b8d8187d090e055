// Picking beams on the plan and reading, rewriting and deleting the annotation entities by their
// group codes. Every argument by reference; a text is a field with its length last. A code range
// (low, high) is inclusive and a bound below 1 is open.
#pragma once

#include "annotation/plan/textboxes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// ---- Picking (planpick.cpp)
// Asks for a point with the prompt of `kind` (1..9) until it lies near an element of a
// continuous beam, which is highlighted; status 1 after Esc, 2 and 3 as the host gave them.
void GETONEBEAMFROMPLAN(int& element, int& beam, int& status, const int& kind);
// The element nearest to the point (measured to the element between its nodes), 0 when none
// lies within 800 mm.
void LBHAO1(const float& x, const float& y, int& element);
// Highlights every element of the continuous beam.
void FBLINE(const int& beam);
// Highlights every element of the element's span.
void FBLINE1(const int& element);
// inside 1 when both end nodes lie strictly inside the rectangle.
void FBINRECT(const float& xmin, const float& xmax, const float& ymin, const float& ymax,
              const int& element, int& inside);

// ---- Entity access (planentities.cpp)
// found 1 when an entity of the type carries the code.
void GETIFHAVEIFGZ(const int& code, const int& type, int& found);
// The first Western text of the range: type 9 with its point, size, text and the code split
// with base 200000000; type 0 when there is none.
void GETENT(int& unused1, const int& filter, const int& low, const int& high, int& type, float& x,
            float& y, float& width, float& height, char* text, int& beam, int& span, int& kind,
            int& unused2, int textLen);
// Puts the new text into the first text entity of the range; status 0 when one was rewritten,
// -9999 when none matched.
void GETENTNEW(int& unused1, const int& filter, const int& low, const int& high, int& type,
               float& unused2, float& unused3, float& unused4, float& unused5, const char* newText,
               const int& newLength, int& unused6, int& unused7, int& unused8, int& status,
               int newTextLen);
// Collects the group of the code (code div 10 * 10 .. + 9): the leader line, and up to six
// texts appended after the `count` already held (80 characters each in `texts`); codes(1) the
// line's code, codes(n + 1) that of text n.
void GETGENRAL(const int& filter, const int& code, float& x1, float& y1, float& x2, float& y2,
               int& count, int* lengths, char* texts, float* x, float* y, int* kinds, int* codes,
               float& angle, float& width, float& height, int& layer, int& cursor);
// Lets the user pick a text: its layer, point, angle, size, text and the code split into beam,
// span and kind (annotation::SplitPickedCode); status 0 with a text, 1 when cancelled.
void GETZFNR(int& layer, float& x, float& y, float& angle, float& width, float& height, char* text,
             int& length, int& beam, int& span, int& kind, int& status, int textLen);
// Deletes every entity of the range.
void DEL_LK_GJ_NEF(const int& unused1, const int& low, const int& high, const int& unused2);
// Deletes the Western texts of the range; header gets each deleted entity's integer header.
void DEL_LK_GJ_NEF9(const int& unused, const int& low, const int& high, int* header);
// Deletes the range, skipping negative types.
void DEL_GRF_BY_FGZ(const int& low, const int& high);

namespace annotation {

// An entity's record as cfgGetEntity fills it and cfgReplaceEntity takes it back: type and
// handle, the integer header (element 1 the text's length), the reals and points, the integers,
// the 8192-byte text field, the six pen attributes (element 5 the group code) and three scalars.
struct EntityRecord {
    static constexpr int kTextRoom = 8192;
    static constexpr int kArrayRoom = 1000;
    int handle[3];
    int header[8];
    float reals[kArrayRoom];
    float x[kArrayRoom];
    float y[kArrayRoom];
    float z[kArrayRoom];
    int values[200];
    char text[kTextRoom];
    int attr[6];
    int o1, o2, o3;
};

// Shows the prompt, then takes picks until Esc, a pick status 1 or 2 or the end of the input
// (answer 1). Each pick that selects exactly one entity runs onSelected while the entity is
// selected; its true ends the picking (answer 0). A pick on nothing is passed over.
int PickEach(std::string_view prompt, const std::function<bool()>& onSelected);

// The pen layer of the plan's foundation beams: their outlines and the names the plan drawing
// writes beside them.
constexpr int kFoundationBeamLayer = 111;

// Deletes the names that the plan drawing writes beside the foundation beams: the texts on the
// beams' layer that carry an element's number (1 to elements). On a plan with plan notation a
// beam is named by its annotation alone.
void DeleteSectionNames(int beamLayer, int elements);
// The selected entity read into the one shared record, cleared first when asked (its text field
// then starting with a backslash).
EntityRecord& ReadSelected(bool cleared);
// Whether the record holds a text entity (type 8 or 9).
bool IsTextRecord(const EntityRecord& record);
// Writes the record back into its entity as it stands (mode 0); the host's status, 0 when done.
int WriteBack(const EntityRecord& record);

// A text picked by PickText: its layer, point, angle, size, length and whole group code.
struct PickedText {
    int layer = 0;
    float x = 0.0F, y = 0.0F, angle = 0.0F, width = 0.0F, height = 0.0F;
    int length = 0;
    int code = 0;
};
// The entity the user picked: its type as the host reports it and its group code.
struct PickedEntity {
    int type = 0;
    int code = 0;
};
// The prompt of the picks that move or delete an annotation.
inline constexpr std::string_view kMovePickPrompt = "请用光标选择要移动的内容, [ESC]退出";
// Clears the prompt line and asks for a pick with the prompt.
void ShowPickPrompt(std::string_view prompt = kMovePickPrompt);
// Asks for picks until exactly one entity is selected, and leaves its entity edit open for the
// caller to use and end; 0 with an entity, 1 when the picking was ended (the edit ended too).
int PickEntity(PickedEntity& picked);
// GETZFNR's pick, keeping the group code whole, so that a caller can tell the ranges apart
// where the kind digits coincide; 0 with a text, 1 when the picking was ended.
int PickText(PickedText& picked, char* text, int textLen);
// The code of an additional-stirrup line or callout (300000000 + 100000 x beam + ...).
bool IsStirrupCode(int code);
// Beam, span and kind of a picked text's code: against 300000000 in the additional-stirrup
// range, else against 200000000 (a collective row gives negative parts).
void SplitPickedCode(int code, int& beam, int& span, int& kind);

// A text of the drawing: its point, character width and height, angle in degrees and the
// host's alignment codes.
struct PlanText {
    std::string text;
    float x = 0.0F, y = 0.0F, width = 0.0F, height = 0.0F, angle = 0.0F;
    int hAlign = 0, vAlign = 0;
    int code = 0; // group code
    int layer = 0;
};
// A circle of the drawing (an axis bubble, a node mark).
struct PlanCircle {
    float x = 0.0F, y = 0.0F, r = 0.0F;
};
// Appends the texts of the current drawing whose group code is below `below`: with the first
// annotation code (100000000) the plan's own names, axis names and titles. With `circles`, the
// circles of those codes go there; with `take`, only the entities whose code it accepts.
void DrawingTexts(std::vector<PlanText>& out, int below, std::vector<PlanCircle>* circles = nullptr,
                  const std::function<bool(int code)>& take = {});
// Appends the lines of the current drawing whose group code `take` accepts and, with
// `dimensions`, the dimension lines and extension lines of its linear dimensions.
void DrawingLines(std::vector<Segment>& out, const std::function<bool(int code)>& take,
                  bool dimensions = false);
// The direction, in degrees, of a dimension's number on a line running at `lineDegrees` (within
// (-180, 180]): the host turns it to read within (-90, 90], a line a hundredth of a degree off the
// vertical read as vertical (from the right).
double NumberAngle(double lineDegrees);
// Where the host writes a dimension's number on its line from (x1, y1) to (x2, y2): the middle of
// its baseline `gap` off the line, turned by NumberAngle (a line of no length at `idleDegrees`);
// at the line's middle, or (beyond -1 or 1) outside its first or second end by half the line and
// two characters of the width w.
struct NumberSpot {
    double x = 0.0, y = 0.0, angle = 0.0;
};
NumberSpot NumberOnLine(double x1, double y1, double x2, double y2, int beyond, double w,
                        double gap, double idleDegrees);
// Appends the numbers of the current drawing's linear dimensions whose group code `take` accepts,
// each as a text standing where the host writes it (centred on the middle of its baseline).
void DimensionTexts(std::vector<PlanText>& out, const std::function<bool(int code)>& take);
// Appends the straight pieces of the lines and polylines of the current drawing on the host
// layer `layer`.
void LayerPieces(std::vector<Segment>& out, int layer);
// Moves the first text of the host layer that reads `text` at (x, y) to (toX, toY) with the
// horizontal alignment code hAlign and, unless it is 0, the vertical one vAlign; false when the
// layer holds no such text.
bool MoveText(int layer, std::string_view text, float x, float y, float toX, float toY, int hAlign,
              int vAlign = 0);
// Moves the first numbered bar mark of the host layer that shows `number` centred at (x, y) to
// centre at (toX, toY); false when the layer holds no such mark.
bool MoveMark(int layer, int number, float x, float y, float toX, float toY);
// Moves the texts of the group code by (dx, dy).
void MoveTexts(int code, float dx, float dy);
// Deletes the lines of the code range (inclusive), leaving its texts.
void DeleteLines(int low, int high);
// The first Western text of the code on the layer gives its point and size and is deleted;
// false when the layer holds none. A text of the code on another layer stays.
bool TakeOverText(int code, int layer, float& x, float& y, float& width, float& height);

} // namespace annotation
