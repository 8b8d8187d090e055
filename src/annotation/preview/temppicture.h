// The preview display list: world-coordinate lines, circles, arcs and texts collected in a
// picture, a world-to-window transform fitted to them with a 10-pixel margin, and their drawing
// into a window's device context. The table editor's section previews are built with it.
#pragma once

#include "annotation/preview/object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class ArchiveReader;
class ArchiveWriter;
} // namespace rt
namespace ui {
class CDC;
}

// The archive form: storing appends to a writer, loading reads from a reader that checks every
// length against what is left.
class CArchive {
public:
    explicit CArchive(rt::ArchiveWriter& out) : out_(&out) {}
    explicit CArchive(rt::ArchiveReader& in) : in_(&in) {}
    bool IsStoring() const { return out_ != nullptr; }
    rt::ArchiveWriter& Out() { return *out_; }
    rt::ArchiveReader& In() { return *in_; }

private:
    rt::ArchiveWriter* out_ = nullptr;
    rt::ArchiveReader* in_ = nullptr;
};

// A file of raw bytes in memory; a read never passes its end.
class CFile {
public:
    CFile() = default;
    explicit CFile(std::string bytes) : bytes_(std::move(bytes)) {}
    void Write(const void* data, std::size_t size) {
        bytes_.append(static_cast<const char*>(data), size);
    }
    // The bytes read (fewer at the end of the file).
    std::size_t Read(void* data, std::size_t size);
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
};

// Drawing modes and highlights of Draw.
inline constexpr int kDrawCopy = 0;
inline constexpr int kDrawInvert = 1;
inline constexpr int kHighlightDotted = 1;
inline constexpr int kHighlightColour = 2;
inline constexpr int kHighlightBlack = 99;

// A text of the raw form longer than this is refused (the texts are labels of a few bytes).
inline constexpr std::int32_t kMaxRawText = 4096;

struct Box {
    float minX = 1e20F, minY = 1e20F, maxX = -1e20F, maxY = -1e20F;
    void Add(float x, float y);
};

class CEntityTemp : public CObject {
public:
    virtual void Serialize(CArchive& ar);
    // The raw form; false when a read ran short or a length is refused.
    virtual bool SerializeRaw(CFile* file, bool store);
    virtual void Draw(ui::CDC* dc, int mode, int highlight, int value) = 0;
    // The world box the primitive covers (the zoom to extents).
    virtual void AddExtents(Box& box) const = 0;
    // The five attributes and the draw mode.
    void SetAttributes(int colour, int fillColour, int width, int style, int fifth, int drawMode);

    std::int32_t m_bHidden = 0;
    std::int16_t m_nColor = 0;
    std::int16_t m_nFillColor = 0;
    std::int16_t m_nWidth = 0;
    std::int16_t m_nStyle = 0;
    std::int16_t m_nFifth = 0;
    std::int32_t m_nDrawMode = 0;

protected:
    // The colour index after the highlight rules, and the pen of the primitive.
    int ColourIndex(int highlight, int value) const;
    int PenStyle(int highlight) const;
};

class CLineTemp : public CEntityTemp {
public:
    static const CRuntimeClass classCLineTemp;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCLineTemp; }
    void Serialize(CArchive& ar) override;
    bool SerializeRaw(CFile* file, bool store) override;
    void Draw(ui::CDC* dc, int mode, int highlight, int value) override;
    void AddExtents(Box& box) const override;

    float m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

class CCircleTemp : public CEntityTemp {
public:
    static const CRuntimeClass classCCircleTemp;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCCircleTemp; }
    void Serialize(CArchive& ar) override;
    bool SerializeRaw(CFile* file, bool store) override;
    void Draw(ui::CDC* dc, int mode, int highlight, int value) override;
    void AddExtents(Box& box) const override;

    float m_x = 0, m_y = 0, m_r = 0;
    // 1 filled with the fill colour, 0 hollow, -1 never drawn.
    std::int32_t m_nFill = 0;
};

class CArcTemp : public CCircleTemp {
public:
    static const CRuntimeClass classCArcTemp;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCArcTemp; }
    void Serialize(CArchive& ar) override;
    bool SerializeRaw(CFile* file, bool store) override;
    void Draw(ui::CDC* dc, int mode, int highlight, int value) override;
    void AddExtents(Box& box) const override;
    void Set(int colour, int fillColour, int width, int style, int fifth, int drawMode, float x,
             float y, float r, int fill, float start, float end);

    // Radians; the arc runs counter-clockwise from start to end.
    float m_fStart = 0, m_fEnd = 0;
};

class CTextTemp : public CEntityTemp {
public:
    static const CRuntimeClass classCTextTemp;
    const CRuntimeClass* GetRuntimeClass() const override { return &classCTextTemp; }
    void Serialize(CArchive& ar) override;
    bool SerializeRaw(CFile* file, bool store) override;
    void Draw(ui::CDC* dc, int mode, int highlight, int value) override;
    void AddExtents(Box& box) const override;
    // Every field; the byte length is that of the new text.
    void Set(int colour, float x, float y, float angle, float escapement, float height, float width,
             float gap, std::uint8_t flag, std::string_view text);

    float m_x = 0, m_y = 0;  // left end of the base line
    float m_fAngle = 0;      // base line, degrees
    float m_fEscapement = 0; // degrees
    float m_fHeight = 0, m_fWidth = 0, m_fGap = 0;
    std::uint8_t m_cFlag = 0;
    std::string m_strText; // GBK
    std::int32_t m_nLength = 0;
};

class CTempPicture {
public:
    CTempPicture() = default;
    virtual ~CTempPicture();
    CTempPicture(const CTempPicture&) = delete;
    CTempPicture& operator=(const CTempPicture&) = delete;

    void AddLine(int colour, int width, float x1, float y1, float x2, float y2);
    void AddLine(int colour, int width, int x1, int y1, int x2, int y2);
    void AddRect(int colour, int width, float x1, float y1, float x2, float y2);
    void AddCircle(int colour, int fillColour, int width, int style, int fifth, int drawMode,
                   float x, float y, float r, int fill);
    void AddText(int colour, float x, float y, float angle, float height, float width, float gap,
                 std::string_view text, int horizontal, int vertical);
    void AddDimension(int colour, float offset, float extension, float tick, float x1, float y1,
                      float x2, float y2, float textHeight);
    void AddBarPair(int colour, int leftFace, int leftBarX, int lowerY, int upperY, int rightBarX,
                    int rightFace, int tieDiameter);
    void AddArc(int colour, int width, float x, float y, float r, float start, float end);

    // ---- Operations no command of the module reaches.
    void AddLine(int colour, int fillColour, int width, int style, int fifth, int drawMode,
                 float x1, float y1, float x2, float y2);
    // From a point, a length and an angle in degrees.
    void AddLineAt(int colour, int fillColour, int width, int style, int fifth, int drawMode,
                   float x, float y, float length, float angle);
    void AddLineAt(int colour, int width, float x, float y, float length, float angle);
    // A line of length l at angle a (degrees), a fan of 21 lines of length l / 2 from a - 10 to
    // a + 10 degrees, and the label at the start point (height l / 2, width 0.375 l).
    void AddArrow(int colour, float x, float y, float length, float angle, std::string_view label);
    void AddArc(int colour, int fillColour, int width, int style, int fifth, int drawMode, float x,
                float y, float r, int fill, float start, float end);
    void AddText(const CTextTemp& record);
    // Empty primitives appended for reading.
    CLineTemp* NewLine();
    CCircleTemp* NewCircle();
    CArcTemp* NewArc();
    CTextTemp* NewText();
    // A rectangle of colour 2 hatched at 45 degrees, the hatch lines `spacing` apart.
    void AddHatchedRect(float x1, float y1, float x2, float y2, float spacing);
    // A linear dimension showing `text` (character width 0.7 of the height).
    void AddDimension(int colour, float offset, float extension, float tick, float x1, float y1,
                      float x2, float y2, float textHeight, std::string_view text);
    // A level mark: a V of the size with its tip at the point, a line under the text, the text.
    void AddLevelMark(int colour, float x, float y, float size, std::string_view text);
    // A closed polygon through the points.
    void AddPolygon(int colour, int width, const float* xs, const float* ys, int n);
    // The circle through three points: centre, radius and the start and end angles (radians);
    // a radius of 10000 where the points are collinear.
    static void CircleThrough(float x1, float y1, float x2, float y2, float x3, float y3, float& cx,
                              float& cy, float& r, float& start, float& end);
    // The x of the line through two points at height y (x1 for a horizontal line).
    static float XAtY(float x1, float y1, float x2, float y2, float y);

    void Clear();
    void SetViewRect(int left, int top, int right, int bottom);
    void ZoomExtents();
    void DrawAll(ui::CDC* dc, int mode, int highlight, int value);

    const std::vector<std::unique_ptr<CLineTemp>>& Lines() const { return m_arrLines; }
    const std::vector<std::unique_ptr<CCircleTemp>>& Circles() const { return m_arrCircles; }
    const std::vector<std::unique_ptr<CArcTemp>>& Arcs() const { return m_arrArcs; }
    const std::vector<std::unique_ptr<CTextTemp>>& Texts() const { return m_arrTexts; }

    // The view: the world point at the window's bottom-left corner, world units per pixel, the
    // window's size; world y grows upward.
    float m_fOriginX = 0, m_fOriginY = 0, m_fScale = 1;
    std::int32_t m_nViewHeight = 0, m_nViewWidth = 0;
    std::int32_t m_nYUp = 1;

private:
    void AddDimensionLines(int colour, float offset, float extension, float tick, float x1,
                           float y1, float x2, float y2, float textHeight, float charWidth,
                           std::string_view text);

    std::vector<std::unique_ptr<CLineTemp>> m_arrLines;
    std::vector<std::unique_ptr<CCircleTemp>> m_arrCircles;
    std::vector<std::unique_ptr<CArcTemp>> m_arrArcs;
    std::vector<std::unique_ptr<CTextTemp>> m_arrTexts;
};

// The picture being drawn; the transform helpers work in its view.
extern CTempPicture* g_pCurrentPicture;

void WorldToScreen(float x, float y, int& px, int& py);
// The length in pixels, 1 when it truncates to 0.
int WorldToPixels(float length);
void ScreenToWorld(int px, int py, float& x, float& y);
float PixelsToWorld(int n);

// The colour (0x00BBGGRR) of an index of the module-wide layer and colour table g_pColorTable;
// black when there is no table. Defined with the application object (plugin/pluginapp.cpp).
std::uint32_t PreviewColour(int index);
