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
    MESSAGE, // ShowMessage
    ERROR,   // ShowError
    MENU,    // the entries of a screen menu, separated by " | "
    COMMAND, // a host command the module started (its operation name)
    BEEP,    // a beep of the run-time: "FREQUENCY Hz DURATION ms" (no sound is made)
    PAUSE,   // PauseMessage: "mode M, D s" (the headless host does not wait)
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

// What the host tells an observer about its drawings (the suite's table of open drawings is
// kept current this way; the host itself depends on no module of the suite).
enum class DrawingEvent : std::uint8_t {
    OPENED,  // a drawing was opened or created under the id (fileName: its file)
    CLOSED,  // the drawing under the id was closed
    CURRENT, // the drawing under the id became current (0: none is current)
};
using DrawingObserver = std::function<void(DrawingEvent event, int id, std::string_view fileName)>;

// A record another library of the suite keeps with each drawing (the drawing information) and
// that travels in the drawing's file: `save` answers its bytes for drawing `id` when the drawing
// is saved; `load` takes the bytes the file held when a drawing is opened (empty for a new
// drawing or a file without them). One for the process; an empty one detaches.
struct DrawingAttachment {
    std::function<std::string(int id)> save;
    std::function<void(int id, std::string_view bytes)> load;
};
void SetDrawingAttachment(DrawingAttachment attachment);

// Moves entity i of the drawing by (dx, dy) of the world: every point it is drawn through, each
// taken in the entity's own coordinate system. Its handle, pen, integers and text stay.
void MoveEntity(CDrawing& d, std::size_t i, double dx, double dy);

// The geometry and text helpers come from CHostHelpers.
class CHeadlessHost final : public CHostHelpers {
public:
    // Fence vertices the host writes at most (the callers' arrays hold 1024, closing point
    // included).
    static constexpr int kFenceCapacity = 1024;
    // Answers from an empty queue within one command before the host decides that a loop
    // ignores Esc: it writes a message to standard error and ends the process.
    static constexpr int kRunawayLimit = 100000;

    CHeadlessHost();
    ~CHeadlessHost() override;

    // ---- Drawings. Drawing 1 exists from the start and is current.
    CDrawing* FindDrawing(int id);
    const CDrawing* FindDrawing(int id) const;
    // The current drawing, or null when none is open.
    CDrawing* Current() { return FindDrawing(current_); }
    int CurrentId() const { return current_; }
    // The host layer drawn in the background colour: a rectangle drawn on it over an equal
    // rectangle of another host layer erases that one and is not kept itself.
    static constexpr int kEraseHostLayer = 0;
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

    // ---- Drawing files (fileops.cpp). OpenDrawing reads the named file in the host's format
    // (drawingfile.h) when it exists, else creates an empty drawing of that name; SaveDrawing
    // writes the current drawing to its file. Names go through the run-time's path resolver
    // ("\\" is "/", an existing file is found whatever the case of its name).
    // The observer is told at once which drawings are open and which one is current.
    void SetDrawingObserver(DrawingObserver observer);
    // Opens an empty drawing under the id, to be saved to fileName: an existing file of that
    // name is not read, and stays as it is until the drawing is saved over it.
    void OpenEmptyDrawing(int id, std::string_view fileName);
    // The id SetCurrentDrawing(99) switches to when no drawing 99 is open: the drawing that was
    // current before the last switch (the layer copy's return to its working drawing).
    static constexpr int kBackToWorkingDrawing = 99;
    int DrawingMode() const { return drawingMode_; }
    // Counts of view requests, for tests (ZoomExtents, Redraw, Regenerate, RestoreView).
    int ZoomCount() const { return zooms_; }
    int RedrawCount() const { return redraws_; }

    // ---- Entity access (entityops.cpp).
    // Walks: NextEntity(drawing, value) with value 0 starts at the first live entity of the
    // drawing (0 or 9999: the current one), any other value goes on from where the walk
    // stands; the value written is the kind of the entity reached (always positive, at most
    // 36) or 0 after the last. The host keeps the walk's place itself, so the caller's value
    // may be overwritten with the kind by GetEntityData. EndEdit ends the walk.
    // Entity descriptions, as GetEntityData, GetEntity and ReplaceEntity pass them:
    //   handle   GetEntityData: the entity the walk stands on; GetEntity: [1] the handle and
    //            [2] the drawing id as GetPickedEntity gives them ([1] 0: the selected entity).
    //            The host writes the kind into [0] (0 when there is no entity).
    //   header   [0] text length in bytes, [1] number of reals, [2] first integer, [3] second
    //            integer, [4] layer, [5] colour, [6] handle (index + 1), [7] drawing id
    //   reals    texts: width, height, angle (degrees); other kinds: the entity's reals in the
    //            order of drawing.h (at most 200, the smallest array the callers pass)
    //   x, y, z  the entity's points: a text's insertion point, a line's two ends, a
    //            rectangle's corners, a polyline's or polygon's vertices, a centre (at most
    //            1000; z is 0 for plane entities)
    //   values   [0] first integer, [1] second integer, [2] the coordinate system's index
    //   text     the entity's text, blank-padded to the field (cut to the field's length)
    //   attr     layer, line type, width, colour, entity tag (the group number), host layer
    //   o1       the text's length; o2 0 for a live entity, -1 when there is none; o3 the
    //            handle; o4 (GetEntity) the drawing id
    // ReplaceEntity finds the entity by header [6] and [7] (so the record goes back as it was
    // read). Mode 0 writes back, keeping the handle: a text's point from x, y and its size and
    // angle from reals, a line's ends from x, y, other kinds' reals from reals; header [2], [3]
    // as the integers; the text up to header [0] bytes (and a zero byte); the pen of attr.
    // Modes -1 and -2 erase the entity. Status 0 when done, 1 when there is no such entity.
    // DeleteEntity(value) erases the entity the walk stands on when value is its kind, else
    // the entity of that handle in the current drawing. SetDrawingOwner copies the entity the
    // walk stands on into the current drawing.
    // Erased-id list: the entity tags (non-zero) of entities erased since the last
    // GetErasedIds, each once, at most kErasedIdsCapacity, then a 0 when there is room.
    static constexpr int kErasedIdsCapacity = 1000;

    // ---- File units and folders (viewops.cpp)
    // AllocFileUnit hands out units from this range, which the module's fixed units (914, 88,
    // 55, 97) and the run-time's own never reach; -1 when all are taken.
    static constexpr int kFileUnitFirst = 1000;
    static constexpr int kFileUnitLast = 1999;
    // GetModulePath answers "ZQ", "QX_LZB", "STAT" and "VOK" with the suite folder's subfolder
    // of the key's name when it exists, else with the suite folder, ending with "/"; any other
    // key ("VOK_MENU" among them) is unknown (n 0), so the caller tries its next key.
    const std::string& SuiteFolder() const { return symbolFolder_; }
    const std::string& ModuleKey() const { return moduleKey_; }

    // ---- Symbols inserted by DrawSymbol, by id. Each drawing has its own: those of its file and
    // those defined while it was current, so that one drawing's symbol never replaces another's.
    CDrawing& DefineSymbol(int id);
    // The current drawing's symbol.
    const CDrawing* Symbol(int id) const;
    // The current drawing's symbols (the drawing current when the lookup is made).
    SymbolLookup Symbols() const;
    // The symbols of the drawing with that id.
    SymbolLookup SymbolsOf(int drawing) const;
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
    // The menu window's character cell in screen pixels (8 x 16 from the start).
    void SetCharCell(int width, int height) {
        charCellWidth_ = width;
        charCellHeight_ = height;
    }
    double PickDistance() const;

    // ---- State, for tests and the exporters.
    const EntityAttr& Pen() const { return pen_; }
    bool IsRecording() const { return recording_ != 0; }
    bool IsXor() const { return xor_ != 0; }
    bool HasUserCs() const { return ucsActive_; }
    // The snap angles last set (degrees).
    std::span<const float> SnapAngles() const { return snapAngles_; }
    // The dash pattern of a line type (empty: solid). Positive values are dashes, negative
    // gaps, 0 dots, in paper millimetres (scaled by the drawing scale when drawn); a pattern of
    // only positive values alternates. DefineLineType takes a pattern in drawing units and keeps
    // it divided by the current drawing's scale (1:100 when it says none).
    std::span<const float> LineTypePattern(int type) const;
    // The colour of a colour index as 0xRRGGBB.
    std::uint32_t ColourRgb(int index) const;
    // Copies into the drawing the line types it uses and the palette entries the module
    // redefined, so that its file draws the same elsewhere.
    void StampStyles(CDrawing& d) const;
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
    // cfgDrawArcPolygon: orients the outline as the helper does and draws it closed, its sides
    // arcs where their arc value is not 0.
    void OrientPolygon(const int& n, float* x, float* y, float* value, const int& flag) override;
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
    void GetCharCell(int& width, int& height) override;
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

    // ==== Drawing files, drawing ids and sheets
    void SetDrawingMode(const int& mode) override;
    void SetDrawingLimits(const float& width, const float& height, const int& unit,
                          const float& scale) override;
    void SetSheetParams(const float& a, const float& b) override;
    void CloseGraphics() override;
    void SetUpdateMode(const int& mode) override;
    void ResetDrawingState() override;
    void SetSheetFlag(const int& flag) override;
    void SetOpenMode(const int& a, const char* text, int textLen, const int& b,
                     int& value) override;
    void SetInitFlag(const int& flag) override;
    void SetRegenMode(int flag) override;
    int SaveCurrentPath(char* path, int pathLen, int& n) override;
    int RestoreCurrentPath(const char* path, int pathLen) override;
    void OpenDrawing(const int& id, const char* fileName, int fileNameLen, const int& n) override;
    void CloseDrawing(const int& id) override;
    void SaveDrawing() override;
    void SetCurrentDrawing(int& id) override;
    void ShutdownGraphics() override;
    void ActivateDrawing(const int& id) override;
    void EndEdit() override;
    void SetInitSwitch(const int& flag) override;
    void SetPaperScale(const int& value) override;
    void CloseAllDrawings() override;
    void NewDrawing() override;
    void SetDrawingOwner(const int& id) override;
    void GetDrawingScale(const int& value, float& scale) override;
    void IsDrawingModified(int& flag) override;

    // ==== Entities and layers
    void EraseLayer(const int& layer) override;
    void SetLayerVisible(const int& layer, const int& flag) override;
    void SetLayerState(const int& what, const int& layer, const int& value) override;
    void DeleteEntity(const int& handle) override;
    void BeginEntityEdit(int& n) override;
    void EndEntityEdit() override;
    void GetEntity(int* handle, int* header, float* reals, float* x, float* y, float* z,
                   int* values, char* text, int textLen, int* attr, int& o1, int& o2, int& o3,
                   int& o4) override;
    void ReplaceEntity(const int* handle, const int* header, const float* reals, const float* x,
                       const float* y, const float* z, const int* values, const char* text,
                       int textLen, const int* attr, const int& mode, int& status) override;
    void NextEntity(const int& drawingId, int& handle) override;
    void NextEntityByCode(const int& drawingId, const int& low, const int& high,
                          int& handle) override;
    void GetEntityData(int* handle, int* header, float* reals, float* x, float* y, float* z,
                       int* values, char* text, int textLen, int* attr, int& o1, int& o2,
                       int& o3) override;
    void GetEntityText(const int& handle, char* text, int textLen, int& n) override;
    void NextLayer(int& h, const int& selector, int& layer, int& n, char* name,
                   int nameLen) override;
    void GetLayerInfo(int& h, int& layer, int& a, int& b, int& c, int& d) override;
    void GetErasedIds(int& n, int* ids) override;

    // ==== Coordinate systems, view and settings
    void Redraw() override;
    void Regenerate() override;
    void RestoreView() override;
    void ZoomExtents() override;
    void RecalcLayout() override;
    void SetSnapAngles(const int& n, const float* angles) override;
    void SetSnapScale(const float& value) override;
    void SetSnapMode(const int& flag) override;
    void SetGridSpacing(const float& dx, const float& dy, const float& dz) override;
    void AllocFileUnit(int& unit) override;
    void FreeFileUnit(const int& unit) override;
    void GetModulePath(const char* key, int keyLen, const int& keyN, char* folder, int folderLen,
                       int& n) override;
    void GetFileCount(const int& a, int& n, int& c) override;
    void GetWorkFolder(char* folder, int folderLen, int& n) override;
    void FindInputFile(const int& mode, const char* folder, int folderLen, const int& n, char* name,
                       int nameLen, const char* alternative, int alternativeLen, int& found,
                       int& record) override;
    void SetModuleKey(const char* key, int keyLen) override;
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

    // ---- Drawing files and entity access
    void Notify(DrawingEvent event, int id, std::string_view fileName = {}) const {
        if (observer_)
            observer_(event, id, fileName);
    }
    // Makes the id current (0: none), telling the observer when it changes.
    void MakeCurrent(int id);
    // OpenDrawing and OpenEmptyDrawing: the file read when readFile and it exists.
    void OpenDrawingPath(int id, const std::string& path, bool readFile);
    // The drawing of a walk: 0 or 9999 mean the current drawing.
    CDrawing* DrawingForWalk(int id);
    // The drawing of a walk's next step and the index it goes on from; handle 0 starts a walk.
    CDrawing* WalkStep(int drawingId, int& handle, std::size_t& from);
    // The walk stands on entity i (Size(): after the last); handle its kind, 0 after the last.
    void WalkTo(const CDrawing& d, std::size_t i, int& handle);
    // The entity the walk stands on (null when none).
    const Entity* WalkEntity();
    // Erases entity i of the drawing, keeping its tag for GetErasedIds.
    void EraseEntity(CDrawing& d, std::size_t i);
    // Fills an entity description; false (o2 -1) when there is no live entity at the handle.
    bool Describe(CDrawing* d, int handle, int* kindOut, int* header, float* reals, float* x,
                  float* y, float* z, int* values, char* text, int textLen, int* attr, int& o1,
                  int& o2, int& o3);

    DrawingObserver observer_;
    int previousCurrent_ = 0;
    int walkDrawing_ = 0;       // the drawing of the walk
    std::size_t walkIndex_ = 0; // index + 1 of the entity the walk stands on; 0 none
    int layerListCursor_ = 0;
    int layerInfoCursor_ = 0;
    std::vector<int> erasedIds_;
    int drawingMode_ = 0;
    int openMode_ = 0;
    int regenMode_ = 0;
    int initFlag_ = 1;
    int initSwitch_ = 1;
    int updateMode_ = 1;
    int sheetFlag_ = 0;
    int paperScale_ = 0;
    float sheetA_ = 0.0F, sheetB_ = 0.0F;
    bool graphicsOpen_ = true;
    int zooms_ = 0;
    int redraws_ = 0;
    int snapMode_ = 1;
    std::vector<float> snapAngles_;
    float snapScale_ = 1.0F;
    std::array<float, 3> gridSpacing_{};
    std::set<int> fileUnits_;
    std::string moduleKey_;

    // ---- Drawings
    std::map<int, std::unique_ptr<CDrawing>> drawings_;
    // The two drawings found last, newest first (a walk of one drawing copying into another asks
    // for the two in turn, entity after entity); forgotten whenever a drawing is closed or
    // replaced.
    CDrawing* Lookup(int id) const;
    struct Found {
        int id = 0;
        CDrawing* drawing = nullptr;
    };
    mutable std::array<Found, 2> found_{};
    int current_ = 1;
    CDrawing temp_;
    std::map<int, std::map<int, std::unique_ptr<CDrawing>>> symbols_; // by drawing, then id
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
    // The run-time's beep listener this host replaced, put back when it goes.
    const void* previousBeepOwner_ = nullptr;
    std::function<void(int, int)> previousBeepHear_;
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
    int charCellWidth_ = 8, charCellHeight_ = 16;

    // ---- Window parts and switches answering the 9999 query
    int arcPrecision_ = 36;
    int promptArea_ = 1;
    int scrollBars_ = 1;
    int toolbars_ = 1;
    std::map<int, int> uiOptions_;
    int textEditMode_ = 0;
};

} // namespace cadhost
