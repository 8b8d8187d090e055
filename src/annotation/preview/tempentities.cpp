// The primitives of the preview display list: their two serialised forms, extents and drawing.
#include "annotation/preview/temppicture.h"

#include "host/constants.h"

#include "rt/archive.h"
#include "ui/dc.h"

#include <cmath>
#include <cstring>

namespace {

// Defines the drawable primitives of a preview and how each is stored, measured and painted. Every
// primitive has two storage forms: Serialize goes through a CArchive, SerializeRaw through a
// CFile, and both use one code path for loading and storing, so field order is written down once
// per form. Derived classes handle the base attributes first, then their own fields. Draw and
// AddExtents work from the same world coordinates, but Draw converts them with the view of
// g_pCurrentPicture, which must be set beforehand. Each Draw puts back the pen, brush or font it
// selected.
template <class T> CObject* Make() {
    return new T;
}

// ---- The raw form: plain little-endian values of the size written.
template <class T> void RawPut(CFile* f, const T& v) {
    // The object's memory is copied as it stands, so T must be trivially copyable, and changing a
    // member's type changes the layout of the raw form.
    f->Write(&v, sizeof v);
}
template <class T> bool RawGet(CFile* f, T& v) {
    // Reading into a temporary leaves v untouched when the file ends early; the bytes that were
    // left are consumed all the same.
    T read{};
    if (f->Read(&read, sizeof read) != sizeof read)
        return false;
    v = read;
    return true;
}
// Storing reports success without a check, because CFile::Write only appends to a string. Only
// loading can return false.
template <class T> bool Raw(CFile* f, bool store, T& v) {
    if (store) {
        RawPut(f, v);
        return true;
    }
    return RawGet(f, v);
}

void ArchiveI16(CArchive& ar, std::int16_t& v) {
    if (ar.IsStoring())
        ar.Out().PutI16(v);
    else
        ar.In().GetI16(v, "preview attribute");
}
void ArchiveI32(CArchive& ar, std::int32_t& v) {
    if (ar.IsStoring())
        ar.Out().PutI32(v);
    else
        ar.In().GetI32(v, "preview value");
}
void ArchiveF32(CArchive& ar, float& v) {
    if (ar.IsStoring())
        ar.Out().PutF32(v);
    else
        ar.In().GetF32(v, "preview coordinate");
}

// Selects the pen of a primitive and the raster operation of the mode; answers the old pen.
ui::DcPen BeginDraw(ui::CDC* dc, int mode, int style, int width, int colourIndex) {
    // A mode other than copy or invert leaves the raster operation as the context has it. R2_NOT
    // inverts the pixels underneath, so drawing the same shape twice in invert mode restores them.
    if (mode == kDrawCopy)
        dc->SetROP2(ui::R2_COPYPEN);
    else if (mode == kDrawInvert)
        dc->SetROP2(ui::R2_NOT);
    return dc->SelectPen(ui::DcPen{style, width, PreviewColour(colourIndex)});
}

} // namespace

// These records are constant-initialised, so they are complete before a static registration object
// in another module can refer to them. The name is the key an object is created by, and Make
// supplies a heap object that the caller must own.
const CRuntimeClass CLineTemp::classCLineTemp{"CLineTemp", 1, &Make<CLineTemp>};
const CRuntimeClass CCircleTemp::classCCircleTemp{"CCircleTemp", 1, &Make<CCircleTemp>};
const CRuntimeClass CArcTemp::classCArcTemp{"CArcTemp", 1, &Make<CArcTemp>};
const CRuntimeClass CTextTemp::classCTextTemp{"CTextTemp", 1, &Make<CTextTemp>};

std::size_t CFile::Read(void* data, std::size_t size) {
    // Clamping to Remaining keeps pos_ from passing the size of bytes_, which Remaining relies on
    // for its unsigned subtraction. With 3 bytes left, a request for 4 copies 3 and returns 3.
    const std::size_t n = size < Remaining() ? size : Remaining();
    std::memcpy(data, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
}

void Box::Add(float x, float y) {
    // A fresh Box is inverted (min 1e20, max -1e20), so the first point sets both corners. fmin
    // and fmax return the other operand when one is NaN, so a NaN coordinate leaves the box as it
    // was.
    minX = std::fmin(minX, x);
    minY = std::fmin(minY, y);
    maxX = std::fmax(maxX, x);
    maxY = std::fmax(maxY, y);
}

// ---- CEntityTemp

void CEntityTemp::Serialize(CArchive& ar) {
    // The order here differs from the raw form: the hidden flag comes first and the draw mode
    // last. Reordering either list makes data already stored unreadable.
    ArchiveI32(ar, m_bHidden);
    for (std::int16_t* v : {&m_nColor, &m_nFillColor, &m_nWidth, &m_nStyle, &m_nFifth})
        ArchiveI16(ar, *v);
    ArchiveI32(ar, m_nDrawMode);
}

// Writes five 16-bit attributes and the 32-bit hidden flag, 14 bytes in all. The draw mode is not
// part of this form, so loading keeps the object's current one. After a short read the remaining
// fields are skipped, but those already read stay changed.
bool CEntityTemp::SerializeRaw(CFile* file, bool store) {
    bool ok = true;
    for (std::int16_t* v : {&m_nColor, &m_nFillColor, &m_nWidth, &m_nStyle, &m_nFifth})
        ok = ok && Raw(file, store, *v);
    return ok && Raw(file, store, m_bHidden);
}

// The first five values are narrowed to 16 bits, the width of the stored fields; the draw mode
// keeps 32. The hidden flag is not touched.
void CEntityTemp::SetAttributes(int colour, int fillColour, int width, int style, int fifth,
                                int drawMode) {
    m_nColor = static_cast<std::int16_t>(colour);
    m_nFillColor = static_cast<std::int16_t>(fillColour);
    m_nWidth = static_cast<std::int16_t>(width);
    m_nStyle = static_cast<std::int16_t>(style);
    m_nFifth = static_cast<std::int16_t>(fifth);
    m_nDrawMode = drawMode;
}

// Only two highlights replace the colour: kHighlightColour takes the caller's value and
// kHighlightBlack takes index 0. The dotted highlight keeps the stored colour and acts through
// PenStyle.
int CEntityTemp::ColourIndex(int highlight, int value) const {
    if (highlight == kHighlightColour)
        return value;
    if (highlight == kHighlightBlack)
        return 0;
    return m_nColor;
}

int CEntityTemp::PenStyle(int highlight) const {
    if (highlight != kHighlightDotted)
        return m_nStyle;
    // A primitive that is already dotted switches to dash-dot, so the highlight still changes its
    // look.
    return m_nStyle == ui::PS_DOT ? ui::PS_DASHDOT : ui::PS_DOT;
}

// ---- CLineTemp

void CLineTemp::Serialize(CArchive& ar) {
    CEntityTemp::Serialize(ar);
    for (float* v : {&m_x1, &m_y1, &m_x2, &m_y2})
        ArchiveF32(ar, *v);
}

bool CLineTemp::SerializeRaw(CFile* file, bool store) {
    bool ok = CEntityTemp::SerializeRaw(file, store);
    // The list fixes the stored order x1, y1, x2, y2, which is not the order the members are
    // declared in. A raw line takes 14 + 16 = 30 bytes.
    for (float* v : {&m_x1, &m_y1, &m_x2, &m_y2})
        ok = ok && Raw(file, store, *v);
    return ok;
}

void CLineTemp::Draw(ui::CDC* dc, int mode, int highlight, int value) {
    const ui::DcPen old =
        BeginDraw(dc, mode, PenStyle(highlight), m_nWidth, ColourIndex(highlight, value));
    int x = 0, y = 0;
    WorldToScreen(m_x1, m_y1, x, y);
    dc->MoveTo(x, y);
    WorldToScreen(m_x2, m_y2, x, y);
    dc->LineTo(x, y);
    dc->SelectPen(old);
}

void CLineTemp::AddExtents(Box& box) const {
    box.Add(m_x1, m_y1);
    box.Add(m_x2, m_y2);
}

// ---- CCircleTemp

void CCircleTemp::Serialize(CArchive& ar) {
    CEntityTemp::Serialize(ar);
    ArchiveI32(ar, m_nFill);
    for (float* v : {&m_x, &m_y, &m_r})
        ArchiveF32(ar, *v);
}

bool CCircleTemp::SerializeRaw(CFile* file, bool store) {
    // The fill comes between the base attributes and the centre and radius. The && stops the read
    // at the first field that fails.
    bool ok = CEntityTemp::SerializeRaw(file, store) && Raw(file, store, m_nFill);
    for (float* v : {&m_x, &m_y, &m_r})
        ok = ok && Raw(file, store, *v);
    return ok;
}

void CCircleTemp::Draw(ui::CDC* dc, int mode, int highlight, int value) {
    // Returning before anything is selected means there is nothing to restore on the context.
    if (m_nFill == -1 || m_bHidden != 0)
        return;
    // The black highlight changes only the outline; the fill takes another colour only under
    // kHighlightColour.
    const int fillIndex = highlight == kHighlightColour ? value : m_nFillColor;
    const ui::DcPen old =
        BeginDraw(dc, mode, PenStyle(highlight), m_nWidth, ColourIndex(highlight, value));
    const ui::DcBrush oldBrush =
        dc->SelectBrush(ui::DcBrush{m_nFill == 0, PreviewColour(fillIndex)});
    // This must follow BeginDraw, because it overrides the raster operation that was chosen from
    // the mode.
    if (m_nDrawMode == -1)
        dc->SetROP2(ui::R2_NOT);
    dc->SetMapMode(ui::MM_TEXT);
    int x = 0, y = 0;
    WorldToScreen(m_x, m_y, x, y);
    const int r = WorldToPixels(m_r);
    // The radius is at least one pixel, so a tiny circle still gets a 2 by 2 box. Centre (100, 80)
    // with r = 5 gives the box 95, 75, 105, 85.
    dc->Ellipse(x - r, y - r, x + r, y + r);
    dc->SelectBrush(oldBrush);
    dc->SelectPen(old);
}

void CCircleTemp::AddExtents(Box& box) const {
    box.Add(m_x - m_r, m_y - m_r);
    box.Add(m_x + m_r, m_y + m_r);
}

// ---- CArcTemp

void CArcTemp::Serialize(CArchive& ar) {
    CCircleTemp::Serialize(ar);
    ArchiveF32(ar, m_fStart);
    ArchiveF32(ar, m_fEnd);
}

bool CArcTemp::SerializeRaw(CFile* file, bool store) {
    return CCircleTemp::SerializeRaw(file, store) && Raw(file, store, m_fStart) &&
           Raw(file, store, m_fEnd);
}

void CArcTemp::Set(int colour, int fillColour, int width, int style, int fifth, int drawMode,
                   float x, float y, float r, int fill, float start, float end) {
    SetAttributes(colour, fillColour, width, style, fifth, drawMode);
    m_x = x;
    m_y = y;
    m_r = r;
    m_nFill = fill;
    m_fStart = start;
    m_fEnd = end;
}

void CArcTemp::Draw(ui::CDC* dc, int mode, int highlight, int value) {
    const ui::DcPen old =
        BeginDraw(dc, mode, PenStyle(highlight), m_nWidth, ColourIndex(highlight, value));
    dc->SetMapMode(ui::MM_TEXT);
    int cx = 0, cy = 0;
    WorldToScreen(m_x, m_y, cx, cy);
    const int r = WorldToPixels(m_r);
    const int x1 = cx + WorldToPixels(std::cos(m_fStart) * m_r);
    // Screen y grows downward, hence the minus on the sines. The two points only give the
    // directions in which the arc starts and ends, so they need not lie exactly on the circle
    // after truncation.
    const int y1 = cy - WorldToPixels(std::sin(m_fStart) * m_r);
    const int x2 = cx + WorldToPixels(std::cos(m_fEnd) * m_r);
    const int y2 = cy - WorldToPixels(std::sin(m_fEnd) * m_r);
    dc->Arc(cx - r, cy - r, cx + r, cy + r, x1, y1, x2, y2);
    dc->SelectPen(old);
}

void CArcTemp::AddExtents(Box& box) const {
    // The ends alone are not enough: an arc from 0.5 to 2.5 radians bulges above both, so each
    // axis point inside the sweep is added too.
    box.Add(m_x + m_r * std::cos(m_fStart), m_y + m_r * std::sin(m_fStart));
    box.Add(m_x + m_r * std::cos(m_fEnd), m_y + m_r * std::sin(m_fEnd));
    // The axis points of the circle that the sweep passes.
    const float axes[4] = {0.0F, host::kHalfPiCut, 2.0F * host::kHalfPiCut,
                           3.0F * host::kHalfPiCut};
    const float dx[4] = {1, 0, -1, 0};
    const float dy[4] = {0, 1, 0, -1};
    for (int i = 0; i < 4; ++i) {
        const float a = axes[i];
        // When start is not below end, the sweep passes through angle 0 and the test becomes an
        // "or". From 5.5 to 1.0, axis 0 is inside (0 < 1.0) while half pi is not.
        const bool inside =
            m_fStart < m_fEnd ? m_fStart < a && a < m_fEnd : a > m_fStart || a < m_fEnd;
        if (inside)
            box.Add(m_x + m_r * dx[i], m_y + m_r * dy[i]);
    }
}

// ---- CTextTemp

void CTextTemp::Serialize(CArchive& ar) {
    CEntityTemp::Serialize(ar);
    for (float* v : {&m_x, &m_y, &m_fAngle, &m_fEscapement, &m_fHeight, &m_fWidth, &m_fGap})
        ArchiveF32(ar, *v);
    if (ar.IsStoring()) {
        ar.Out().PutU8(m_cFlag);
        ar.Out().PutI32(m_nLength);
        ar.Out().PutString(m_strText);
    } else {
        ar.In().GetU8(m_cFlag, "preview text flag");
        ar.In().GetI32(m_nLength, "preview text length");
        ar.In().GetString(m_strText, "preview text");
    }
}

bool CTextTemp::SerializeRaw(CFile* file, bool store) {
    bool ok = CEntityTemp::SerializeRaw(file, store);
    for (float* v : {&m_x, &m_y, &m_fAngle, &m_fEscapement, &m_fHeight, &m_fWidth, &m_fGap})
        ok = ok && Raw(file, store, *v);
    ok = ok && Raw(file, store, m_cFlag);
    if (store) {
        // The length goes first and the text bytes follow without a terminator, so m_nLength must
        // equal the size of m_strText for the form to be read back. Set keeps them equal.
        RawPut(file, m_nLength);
        file->Write(m_strText.data(), m_strText.size());
        return ok;
    }
    std::int32_t n = 0;
    // A length past the file's end or past any label's size is refused before anything is read.
    if (!ok || !RawGet(file, n) || n < 0 || n > kMaxRawText ||
        static_cast<std::size_t>(n) > file->Remaining())
        return false;
    std::string text(static_cast<std::size_t>(n), '\0');
    file->Read(text.data(), text.size());
    // Length and text are replaced only after all checks have passed; a refused record keeps its
    // old text, though the fields read before it have changed.
    m_nLength = n;
    m_strText = std::move(text);
    return true;
}

// Of the shared attributes only the colour is set here. Callers that need the others call
// SetAttributes afterwards.
void CTextTemp::Set(int colour, float x, float y, float angle, float escapement, float height,
                    float width, float gap, std::uint8_t flag, std::string_view text) {
    m_nColor = static_cast<std::int16_t>(colour);
    m_x = x;
    m_y = y;
    m_fAngle = angle;
    m_fEscapement = escapement;
    m_fHeight = height;
    m_fWidth = width;
    m_fGap = gap;
    m_cFlag = flag;
    m_strText = text;
    m_nLength = static_cast<std::int32_t>(text.size());
}

void CTextTemp::Draw(ui::CDC* dc, int mode, int highlight, int value) {
    if (m_bHidden != 0)
        return;
    const int colourIndex = mode == kDrawInvert ? 0 : ColourIndex(highlight, value);
    const ui::DcPen old = BeginDraw(dc, mode, PenStyle(highlight), m_nWidth, colourIndex);
    dc->SetMapMode(ui::MM_TEXT);
    dc->SetBkMode(ui::TRANSPARENT);
    const float a = m_fAngle * host::kPiCut / 180.0F;
    const float c = std::cos(a), s = std::sin(a);
    // The font takes its escapement in tenths of a degree, so 90 degrees becomes 900.
    const ui::DcFont oldFont =
        dc->SelectFont(ui::DcFont{WorldToPixels(m_fHeight), WorldToPixels(m_fWidth),
                                  static_cast<int>(m_fEscapement * 10.0F), "qwt"});
    dc->SetTextColor(PreviewColour(colourIndex));
    // TextOut places the top of a character by default, so the start moves from the base line by
    // one height at right angles to it: straight up at 0 degrees, to the left at 90.
    float x = m_x - s * m_fHeight, y = m_y + c * m_fHeight;
    // A loaded m_nLength may disagree with the text, so it is clamped: -5 draws nothing, and 10
    // with a 6-byte text draws 6 bytes.
    const std::string_view text(
        m_strText.data(),
        std::min<std::size_t>(m_strText.size(), static_cast<std::size_t>(std::max(m_nLength, 0))));
    for (std::size_t i = 0; i < text.size();) {
        int px = 0, py = 0;
        WorldToScreen(x, y, px, py);
        // Two neighbouring bytes with the high bit set are drawn as one double-byte character.
        const bool pair = i + 1 < text.size() &&
                          (static_cast<unsigned char>(text[i]) & 0x80U) != 0 &&
                          (static_cast<unsigned char>(text[i + 1]) & 0x80U) != 0;
        const std::size_t n = pair ? 2 : 1;
        dc->TextOut(px, py, text.substr(i, n));
        // A pair advances exactly as far as two single bytes: with width 10 and gap 4, 24 against
        // 12. Placing each character separately keeps the spacing in world units, whatever the
        // font's own widths are.
        const float advance = pair ? 2.0F * m_fWidth + m_fGap : m_fWidth + m_fGap / 2.0F;
        x += advance * c;
        y += advance * s;
        i += n;
    }
    dc->SelectFont(oldFont);
    dc->SelectPen(old);
}

void CTextTemp::AddExtents(Box& box) const {
    const float a = m_fAngle * host::kPiCut / 180.0F;
    const float c = std::cos(a), s = std::sin(a);
    const auto n = static_cast<float>(m_nLength);
    // The length counts bytes, not characters: 4 bytes of width 10 with gap 2 give 46. The four
    // corners are the ends of the base line and the same points raised by the height at right
    // angles to it.
    const float l = n * m_fWidth + (n - 1.0F) * m_fGap;
    const float h = m_fHeight;
    box.Add(m_x, m_y);
    box.Add(m_x + l * c, m_y + l * s);
    box.Add(m_x + l * c - h * s, m_y + l * s + h * c);
    box.Add(m_x - h * s, m_y + h * c);
}
