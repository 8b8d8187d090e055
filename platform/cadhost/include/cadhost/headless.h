// The headless CAD host: drawings with their entities, pens and layers, temporary graphics,
// dialog previews, the prompt log and the scripted input queue. Tests and orva install it as
// m_pCfg (usually behind a CCallLogHost).
#pragma once

#include "cadhost/cfghost.h"
#include "cadhost/drawing.h"
#include "cadhost/geometry.h"
#include "cadhost/hosthelpers.h"
#include "cadhost/inputqueue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

// What went to the prompt line, the status bar and the message boxes, in order (GBK).
enum class MessageKind : std::uint8_t {
    PROMPT,  // ShowPrompt and the prompts of questions
    CLEAR,   // ClearPrompt (empty text)
    STATUS,  // ShowStatusText
    MESSAGE, // ShowMessage, PauseMessage
    ERROR,   // ShowError
    MENU,    // the entries of a screen menu, separated by " | "
    COMMAND, // a host command the module started (its operation name)
};

struct HostMessage {
    MessageKind kind;
    std::string text;
};

// A dialog preview: what was drawn between SetDrawTarget on and off for one window.
struct PreviewTarget {
    std::intptr_t dc = 0;
    CfgRect rect;
    int pixelWidth = 0; // from SetPreviewView / SetPreviewWindow; 0 until one is called
    int pixelHeight = 0;
    float extentX = 0.0F; // drawing extent shown and the negated drawing origin
    float extentY = 0.0F;
    float originX = 0.0F;
    float originY = 0.0F;
    bool hasView = false;
    CDrawing list;
};

// Reads a drawing file of the host's own format into a drawing; false with a message when the
// file cannot be read. Installed by the drawing-file code; without it symbol files do not load.
using DrawingReader =
    std::function<bool(const std::string& path, CDrawing& out, std::string& error)>;

// The geometry and text helpers come from CHostHelpers.
class CHeadlessHost final : public CHostHelpers {
public:
    // Fence vertices the host writes at most (the callers' arrays hold 1024, closing point
    // included).
    static constexpr int FENCE_CAPACITY = 1024;
    // Answers from an empty queue within one command before the host decides that a loop
    // ignores Esc: it writes a message to standard error and ends the process.
    static constexpr int RUNAWAY_LIMIT = 100000;

    CHeadlessHost();
    ~CHeadlessHost() override;

    // ---- Drawings. Drawing 1 exists from the start and is current.
    CDrawing* FindDrawing(int id);
    const CDrawing* FindDrawing(int id) const;
    // The current drawing, or null when none is open.
    CDrawing* Current() { return FindDrawing(current_); }
    int CurrentId() const { return current_; }
    // Opens (creates when needed) the drawing under the id and makes it current.
    CDrawing& OpenDrawingId(int id, std::string_view fileName);
    void CloseDrawingId(int id);
    std::vector<int> DrawingIds() const;
    // The drawing a name or id on the command line means: "current", an id, or a file name
    // (compared without regard to case); null when none matches.
    const CDrawing* FindDrawingByName(std::string_view nameOrId) const;

    // Temporary graphics (recording off or XOR) since the last command end.
    const CDrawing& Temporary() const { return temp_; }
    // Ends the module's command: removes the temporary graphics, forgets Esc, ends a selection;
    // recording, XOR or a preview target left switched are noted and switched back.
    void EndCommand();
    void ClearTemporary();

    // ---- Symbols inserted by DrawSymbol, by id.
    CDrawing& DefineSymbol(int id);
    const CDrawing* Symbol(int id) const;
    SymbolLookup Symbols() const;
    void SetDrawingReader(DrawingReader reader) { reader_ = std::move(reader); }
    // The folder LoadSymbolFile names (the suite folder); a "/" is added when missing.
    void SetSymbolFolder(std::string folder);

    // ---- Input and the prompt log.
    CInputQueue& Input() { return input_; }
    const std::vector<HostMessage>& Messages() const { return messages_; }
    // The texts of the prompt messages only.
    std::vector<std::string> Prompts() const;
    void ClearMessages() { messages_.clear(); }
    // Script answers that did not fit the question asked (and were taken as Esc), and other
    // notes on how the module used the host.
    const std::vector<std::string>& Diagnostics() const { return diagnostics_; }
    // Operations the host does not implement that were called (names, once each).
    const std::set<std::string>& UnhandledCalls() const { return unhandled_; }
    // The pick distance in drawing units; 0 (the default) derives it from the drawing's extents.
    void SetPickDistance(double d) { pickDistance_ = d; }
    double PickDistance() const;

    // ---- State, for tests and the exporters.
    const EntityAttr& Pen() const { return pen_; }
    bool IsRecording() const { return recording_ != 0; }
    bool IsXor() const { return xor_ != 0; }
    bool HasUserCs() const { return ucsActive_; }
    // The dash pattern of a line type (empty: solid). Positive values are dashes, negative
    // gaps, 0 dots, in drawing units; a pattern of only positive values alternates.
    std::span<const float> LineTypePattern(int type) const;
    // The colour of a colour index as 0xRRGGBB.
    std::uint32_t ColourRgb(int index) const;
    const std::vector<PreviewTarget>& Previews() const { return previews_; }
    const PreviewTarget* FindPreview(std::intptr_t dc) const;
    // The entity SetSelectionMode selected (handle: index + 1; 0 none) in drawing SelectedDrawing.
    int SelectedEntity() const { return selected_; }
    int SelectedDrawing() const { return selectedDrawing_; }

    // ==== Drawing operations
    void SetPen(int& layer, int& lineType, int& width, int& colour, int& tag) override;
    void DefineLineType(const int& typeNo, const int& n, const float* pattern) override;
    void SetLayer(int& layerNo) override;
    void DefineColour(const int& red, const int& green, const int& blue, const int& index) override;
    void SetFillDisplay(const int& mode) override;
    void SetEntityRecording(int& flag) override;
    void SetKindList(const int* list) override;
    void SetPreviewWindow(const int& width, const int& height, const int& zero,
                          const float& realHeight) override;
    void SetPreviewView(const int& width, const int& height, const float& extentX,
                        const float& extentY, const float& originX, const float& originY) override;
    void SetDisplayLevel(const int& level) override;
    int SetDrawTarget(std::intptr_t dc, const CfgRect& rect, int on) override;
    void SetHighlight(const int& flag) override;

    void DrawLine(const float& x1, const float& y1, const float& x2, const float& y2) override;
    void DrawPolyline(const int& n, const float* x, const float* y) override;
    void DrawRect(const float& x1, const float& y1, const float& x2, const float& y2,
                  const int& mode) override;
    void DrawArc(const float& cx, const float& cy, const float& r, const float& startDeg,
                 const float& endDeg) override;
    void DrawCircle(const float& cx, const float& cy, const float& r) override;
    void DrawFilledCircle(const float& cx, const float& cy, const float& r,
                          const int& fill) override;
    void DrawDiagonalMark(const float& x1, const float& y1, const float& x2, const float& y2,
                          const float& x3, const float& y3) override;
    void DrawPolygon(const int& n, const float* x, const float* y, const int& mode) override;
    void DrawOutline2D(const int& n, const float* x, const float* y, const float* arcs,
                       const int& flag) override;
    void DrawCapOutline(const int& n, const float* x, const float* y, const float& px,
                        const float& py, float& angle) override;
    void DrawHatchRect(const float& x1, const float& y1, const float& x2, const float& y2,
                       const int& pattern) override;

    void DrawText(const int& n, const char* text, int textLen, const float& x, const float& y,
                  const float& width, const float& height, const int& hAlign, const int& vAlign,
                  const float& angleDeg) override;
    void DrawChineseText(const int& n, const char* text, int textLen, const float& x,
                         const float& y, const float& width, const float& height, const int& hAlign,
                         const int& vAlign, const float& angleDeg) override;
    void PlaceTextBlock(float& x, float& y, const float& length, const float& height,
                        const float& angleRad, const int& hAlign, const int& vAlign,
                        int& status) override;
    void DrawFramedText(const int& layer, const int& lineType, const int& width, const int& colour,
                        const int& tag, const float& x, const float& y, const float& size) override;

    void DrawSymbol(const int& symbolId, const int& mode, const float& baseX, const float& baseY,
                    const float& baseZ, const float* placement) override;
    void LoadSymbolFile(int& n, const char* name, int nameLen, char* path, int pathLen) override;
    void MirrorDrawing(const int& value) override;
    void GetSymbolExtent(const int& symbolId, float& x1, float& y1, float& z1, float& x2, float& y2,
                         float& z2) override;
    void EndTransform() override;
    void InsertSymbolFile(const char* path, int pathLen, const int& symbolId, float* extent,
                          int& status) override;
    void LoadSymbolDrawing(const char* path, int pathLen, const int& symbolId, const int& zero,
                           const char* name, int nameLen, int& value, int& status) override;
    void DrawDimension(const int& n, const char* text, int textLen, const float* record,
                       const float& x1, const float& y1, const float& x2, const float& y2,
                       const float& zero, const float& a, const float& b, const int& code) override;
    void DrawArcDimension(const float& xc, const float& yc, const float& r, const float& fromDeg,
                          const float& toDeg, const float& x1, const float& y1, const float& x2,
                          const float& y2, const float& tolerance, float& x, float& y,
                          float& second, int& count) override;
    void DrawRebarMark(const float& x, const float& y, const int& kind, const float& size,
                       const float& scale, const int& flag) override;
    void DimPlanChain(int& count, float* xs, float* ys, const float& x, const float& y,
                      const float& angleRad) override;
    void DimPlanLine(const int& count, const float* xs, const float* ys, const float& angleRad,
                     const float& offset, const float& x, const float& y, const float& gap,
                     const float& scale, const float& textWidth, const float& textHeight) override;
    void DrawPileMark(const int& layer1, const int& layer2, const int& number1, const int& number2,
                      int& word) override;
    void DrawArcSample(const float& a, const float& b, const float& r, const float& angleRad,
                       float& o1, float& o2, float& o3) override;
    void DrawAxisBubble(const float& cx, const float& cy, const float& radius,
                        const float& angleRad, const float& scale) override;
    void DrawAxisLabel(const float& angleRad, const float& cx, const float& cy, const float& radius,
                       const float& nodeRadius, const float& scale) override;
    void DrawAxisDim(const float& value, const float& a1, const float& a2, const float& cx,
                     const float& cy, const float& radius, const float& scale,
                     const int& kind) override;

    void Draw3DCylinder(const float& cx, const float& cy, const float& level, const float& radius,
                        const float& startDeg, const float& endDeg, const float& height,
                        const float& topRadius, const int& flag) override;
    void Draw3DTaperedPrism(const int& n, const float* x, const float* y, const float& x0,
                            const float& y0, const float& z0, const float& x1, const float& y1,
                            const float& z1, const float& scale, const int& flag) override;
    void Draw3DFace(const int& n, const float* x, const float* y, const float* z,
                    const int& attr) override;
    void Draw3DPolyFace(const int& n, const float* x, const float* y, const float* z,
                        const int& attr) override;
    void Draw3DBars(const int& n, const float* x, const float* y, const float* z, const int& a,
                    const int* values, const int& b) override;
    void Draw3DPrism(const int& n, const float* x, const float* y, const float& x0, const float& y0,
                     const float& z0, const float& x1, const float& y1, const float& z1,
                     const int& flag, const int& colour) override;
    void Draw3DSlab(const int& n, const float* x, const float* y, const float& xs, const float& ys,
                    const float& z1, const float& xe, const float& ye, const float& z2,
                    const int& flag, const int& colour) override;
    void Draw3DSlabEdge(const int& na, const float* xa, const float* ya, const float& za,
                        const int& nb, const float* xb, const float* yb, const float& zb,
                        const int& count, const int& code) override;
    void Draw3DSlabHole(const int& na, const float* xa, const float* ya, const float& za,
                        const int& nb, const float* xb, const float* yb, const float& zb,
                        const int& code) override;

    // ==== Interaction operations
    void PauseMessage(const int& mode, const int& duration) override;
    void ShowHelp(const int& topic) override;
    void ShowPrompt(const char* text, int textLen) override;
    void ClearPrompt() override;
    void ShowMessage(const char* text, int textLen, int& type) override;
    void ShowStatusText(const int& pane, const char* text, int textLen) override;
    void ShowError(const char* text, int textLen) override;

    void PlaceMenuWindow(const int& x, const int& y, const int& width, const int& height,
                         const int& flag) override;
    void AddMenuLine(const int& lineNo, const char* text, int textLen, const int& a, const int& b,
                     const int& c) override;
    void DefineMenuWindow(const int& a, const int& b, const int& c, const int& d,
                          int& handle) override;
    void ReadMenuKey(const int& a, const int& b, int& v1, int& v2, int& v3, int& v4,
                     int& key) override;
    void SetMenuWindowMode(const int& flag) override;
    void AskTextWithKey(const char* prompt, int promptLen, char* text, int textLen, int& n,
                        int& status) override;
    void AskChineseText(const char* prompt, int promptLen, char* text, int textLen, int& n,
                        int& status) override;
    void AskReals(const char* prompt, int promptLen, const int& n, float* values,
                  int& status) override;
    void AskYesNo(const char* prompt, int promptLen, int& answer) override;
    void AskText(const char* prompt, int promptLen, char* text, int textLen, int& n,
                 int& status) override;
    void AskNumbers(const char* prompt, int promptLen, const int& n, float* values,
                    int& status) override;
    void ChooseFromMenu(const int& n, const char* items, int itemsLen, int& value,
                        int& choice) override;
    void ChooseOption(const char* text1, int text1Len, const char* text2, int text2Len,
                      const int& n, int& choice, int& status) override;
    void InputInteger(const char* prompt, int promptLen, int& value, int& status) override;
    void AskThreeTexts(const char* text1, int text1Len, const char* text2, int text2Len,
                       const char* text3, int text3Len, int& choice) override;

    void GetPoint(const int& mode, const float& baseX, const float& baseY, float& x, float& y,
                  int& status) override;
    void PickEntity(const int& mode, int& a, int& b, int& c, float& x, float& y, float& z,
                    int& status) override;
    void SnapToGraphics(float& x, float& y, float& z, const int& s1, const int& s2, const int& s3,
                        const int& s4, int& flag) override;
    void GetWindow(float& x1, float& y1, float& x2, float& y2, int& status) override;
    void GetFence(int& n, float* x, float* y, int& status) override;
    void GetPickSettings(int& mode, float& distance) override;
    void GetPickedEntity(int& e1, int& e2, int& e3, int& e4, int& e5, int& e6) override;
    void PickInBlock(const float& x, const float& y, const int& one, float* rects, int& k,
                     int& status) override;
    void SetDragStyle(const int& style) override;
    void PickDrawingPart(const int& mode, int& kind, float* values, float* point,
                         int& status) override;
    void SetSnapOption(const int& flag, const int& value) override;
    void PickBlock(const int& mode, const int& kind, int& handle, int& status) override;
    void FindEntityAt(const int& drawingId, const float& x, const float& y, const float& z,
                      int& found) override;
    void SetEditFlag(const int& flag) override;
    void SnapPoint(int** mode, int** a, int** b, int** c, float& x, float& y, float& z,
                   int& status) override;
    void SetSelectionMode(const int& mode, const int& value) override;
    void ResetSelection(const int& a, const int& b) override;

    void ClearTempGraphics() override;
    void DragRubberBand(const int& mode, const float& baseX, const float& baseY, float& x, float& y,
                        int& status) override;
    void SetXorMode(int& flag) override;
    int IsCancelled() override;
    void DragEntities(const int& mode, const int& zero, const int& kind) override;
    void CancelCommand() override;
    void Undo() override;
    void GetDragResult(int& flag) override;
    void GetUndoState(int& flag) override;
    void CmdUndoMark() override;

    // ==== Drawings, entities, coordinate systems and settings the drawing operations rely on
    void OpenDrawing(const int& id, const char* fileName, int fileNameLen, const int& n) override;
    void CloseDrawing(const int& id) override;
    void SetCurrentDrawing(int& id) override;
    void IsDrawingModified(int& flag) override;
    void EraseLayer(const int& layer) override;
    void SetLayerVisible(const int& layer, const int& flag) override;
    void BeginEntityEdit(int& n) override;
    void EndEntityEdit() override;
    void SetUcs(const float* ucs) override;
    void ApplyUcs() override;
    int HasUcs() override;
    void GetUcsState(int& flag) override;
    void GetUcs(float& originX, float& originY, float& angle) override;
    void UcsToWorld(const float& x, const float& y, const float& z, const float* ucs, float& wx,
                    float& wy, float& wz) override;
    void SetArcPrecision(int& value) override;
    void ShowPromptArea(int& flag) override;
    void ShowScrollBars(int** flag) override;
    void ShowToolbars(int& flag) override;
    void SetUiOption(int& value, const int& option) override;
    void SetTextEditMode(int& flag) override;

protected:
    void Unhandled(const char* operation) override;

private:
    // ---- Drawing into the target
    struct Added {
        CDrawing* drawing = nullptr;
        std::uint32_t index = 0;
        float* values = nullptr;
    };
    // The drawing that graphics go to now: a preview, the temporary graphics or the current
    // drawing; null when no drawing is open.
    CDrawing* Target();
    Added Add(EntityKind kind, std::size_t nValues, int i0 = 0, int i1 = 0);
    // Stores the text of the entity just added and ends it (XOR pairs cancel).
    void Finish(const Added& a, const char* text = nullptr, std::size_t nText = 0);
    void AddText(EntityKind kind, int n, const char* text, int textLen, float x, float y,
                 float width, float height, int hAlign, int vAlign, float angleDeg);
    void AddPoints(EntityKind kind, int n, const float* x, const float* y, int i0, int i1 = 0,
                   std::size_t extra = 0);
    void StateChanged() { ++stateVersion_; }

    // ---- Input
    enum InputWant : unsigned {
        WANT_POINT = 1U << 0,
        WANT_PICK = 1U << 1,
        WANT_WINDOW = 1U << 2,
        WANT_FENCE = 1U << 3,
        WANT_NUMBERS = 1U << 4,
        WANT_TEXT = 1U << 5,
        WANT_YESNO = 1U << 6,
        WANT_CHOICE = 1U << 7,
        WANT_KEY = 1U << 8,
    };
    // Takes the next answer for an operation that accepts the given kinds. Esc, an empty
    // queue and an answer of another kind (noted in the diagnostics) come back as ESC with the
    // cancel state set; a key that the operation does not take comes back as KEY.
    InputEvent TakeInput(unsigned want, const char* operation);
    // Point input with the tracking protocol: status 2 answers only callers that preset 2.
    InputEvent TakePoint(int presetStatus, const char* operation, bool pick);
    void LogPrompt(const char* text, int textLen);
    void AddMessage(MessageKind kind, std::string text);
    void Note(std::string note);
    void AnswerText(const char* prompt, int promptLen, char* text, int textLen, int& n, int& status,
                    const char* operation);
    void AnswerNumbers(const char* prompt, int promptLen, int n, float* values, int& status,
                       const char* operation);
    // The live entity of the drawing nearest to the point within the pick distance (handle,
    // 0 none); kind filters when not 0.
    int NearestEntity(const CDrawing& d, double x, double y, double limit,
                      EntityKind only = EntityKind{}) const;

    // ---- Drawings
    std::map<int, std::unique_ptr<CDrawing>> drawings_;
    int current_ = 1;
    CDrawing temp_;
    std::map<int, std::unique_ptr<CDrawing>> symbols_;
    DrawingReader reader_;
    std::string symbolFolder_;

    // ---- Pen and output state
    EntityAttr pen_;
    int recording_ = 1;
    int xor_ = 0;
    Ucs ucs_;
    bool ucsActive_ = false;
    std::uint64_t stateVersion_ = 1;
    // The attribute index last interned, for the drawing and state version it was made for.
    const CDrawing* attrDrawing_ = nullptr;
    std::uint64_t attrVersion_ = 0;
    std::uint32_t attrIndex_ = 0;
    std::map<int, std::vector<float>> lineTypes_;
    std::array<std::uint32_t, 256> palette_{};
    int fillDisplay_ = 0;
    int displayLevel_ = 0;
    int highlight_ = 0;

    // ---- Previews: the drawing target is 0 (the drawing) or a preview's index + 1.
    std::vector<PreviewTarget> previews_;
    int drawTarget_ = 0;

    // ---- Interaction state
    CInputQueue input_;
    std::vector<HostMessage> messages_;
    std::vector<std::string> diagnostics_;
    std::set<std::string> unhandled_;
    bool cancelled_ = false;
    int emptyAnswers_ = 0;
    double pickDistance_ = 0.0;
    int selected_ = 0;
    int selectedDrawing_ = 0;
    int dragStyle_ = 2;
    int editFlag_ = 0;
    int dragResult_ = 0;
    int undoState_ = 1;
    std::map<int, std::vector<std::size_t>> undoMarks_; // entity counts at the undo marks
    std::vector<std::string> menuLines_;
    int menuMode_ = 0;

    // ---- Window parts and switches answering the 9999 query
    int arcPrecision_ = 36;
    int promptArea_ = 1;
    int scrollBars_ = 1;
    int toolbars_ = 1;
    std::map<int, int> uiOptions_;
    int textEditMode_ = 0;
};

} // namespace cadhost
