// Linear dimensions: each one host dimension entity made of two points, a text, a record of ten
// sizes and positions and a code of orientation and text placement.
#pragma once

// Every argument by reference. The common arguments: the measured points (x1, y1), (x2, y2)
// (with a negative scale x2 is a length and y2 an angle in radians from the first point); ext,
// whose absolute value is the length of the extension lines and whose sign puts the dimension
// line on the left (> 0) or right; gap, the distance of an extension line from its point; spare;
// mode (-3 drops the first extension line, -1 the second, above 10 the text shows mode / 10);
// textpos, the placement of a text longer than the dimension; scale, whose absolute value
// multiplies the sizes of CDIMVARS.

// The textpos that puts the text outside the second point's end whether or not it fits: where
// the middle of a dimension is crossed by other lines.
inline constexpr int kTextBeyondSecondEnd = 20;

// Loads the text and tick sizes of CDIMVARS from the suite's settings.
void RDDIMVARS();
void DIM_NEF(const float& x1, const float& y1, const float& x2, const float& y2, const float& ext,
             const float& gap, const float& spare, const int& mode, const int& textpos,
             const float& scale);
namespace drawkit {
// Where a caller places a dimension's number: the middle of the text.
struct NumberAt {
    float x = 0.0F, y = 0.0F;
};
} // namespace drawkit
// DIM_NEF with its number's middle at the caller's point (clear of what it would stand on where
// the host puts it) instead of where textpos would put it.
void DimNumberAt(const float& x1, const float& y1, const float& x2, const float& y2,
                 const float& ext, const float& gap, const float& spare, const int& mode,
                 const float& scale, const drawkit::NumberAt& number);
// DIMDAT_NEF with its number's middle at the caller's point.
void DimValueAt(const float& x1, const float& y1, const float& x2, const float& y2,
                const float& ext, const float& gap, const float& spare, const int& mode,
                const float& scale, const float& value, const drawkit::NumberAt& number);
// DIM_NEF with its own pen on the given layer; spare chooses the extension lengths.
void DIM_ME_OLD(const float& x1, const float& y1, const float& x2, const float& y2,
                const float& ext, const float& gap, const float& spare, const int& mode,
                const int& textpos, const float& scale, const int& layer);
// The caller's text: n characters of the field.
void DIMA_NEF(const float& x1, const float& y1, const float& x2, const float& y2, const float& ext,
              const float& gap, const float& spare, const int& mode, const int& textpos,
              const float& scale, const char* text, int textLen, const int& n);
// The value rounded to an integer as the text.
void DIMDAT_NEF(const float& x1, const float& y1, const float& x2, const float& y2,
                const float& ext, const float& gap, const float& spare, const int& mode,
                const int& textpos, const float& scale, const float& value);
// The distance times the factor, rounded to a multiple of IDIMSTEP.
void DIMSCAL_NEF(const float& x1, const float& y1, const float& x2, const float& y2,
                 const float& ext, const float& gap, const float& spare, const int& mode,
                 const int& textpos, const float& scale, const float& factor);
// The two points measured along the base line from (xa, ya) to (xb, yb): horizontal, vertical
// or aligned with it.
void DIM2_NEF(const float& x1, const float& y1, const float& x2, const float& y2, const float& xa,
              const float& ya, const float& xb, const float& yb, const float& spare1,
              const float& spare2, const float& spare3, const int& mode, const int& textpos,
              const float& scale);
// DIM2_NEF with the pen of DIM_ME_OLD on the given layer.
void DIM2(const float& x1, const float& y1, const float& x2, const float& y2, const float& xa,
          const float& ya, const float& xb, const float& yb, const float& spare1,
          const float& spare2, const float& spare3, const int& mode, const int& textpos,
          const float& scale, const int& layer);

// ---- The shared library's versions. DIM and DIMA draw on the layer "基础标注尺寸" with its pen;
// DIM2GZ keeps the current pen.

// DIM_NEF on the library's layer; the host also receives -ext and gap.
void DIM(const float& x1, const float& y1, const float& x2, const float& y2, const float& ext,
         const float& gap, const float& spare, const int& mode, const int& textpos,
         const float& scale);
// DIM with its number's middle at the caller's point.
void DimLibraryNumberAt(const float& x1, const float& y1, const float& x2, const float& y2,
                        const float& ext, const float& gap, const float& spare, const int& mode,
                        const float& scale, const drawkit::NumberAt& number);
// DIMA_NEF on the library's layer; with textpos 3 a text longer than the dimension stays put.
void DIMA(const float& x1, const float& y1, const float& x2, const float& y2, const float& ext,
          const float& gap, const float& spare, const int& mode, const int& textpos,
          const float& scale, const char* text, int textLen, const int& n);
void DIM2GZ(const float& x1, const float& y1, const float& x2, const float& y2, const float& xa,
            const float& ya, const float& xb, const float& yb, const float& spare1,
            const float& spare2, const float& spare3, const int& mode, const int& textpos,
            const float& scale);
// DIMDAT_NEF through DIMA.
void DIMDAT(const float& x1, const float& y1, const float& x2, const float& y2, const float& ext,
            const float& gap, const float& spare, const int& mode, const int& textpos,
            const float& scale, const float& value);
// DIMSCAL_NEF through DIMDAT.
void DIMSCAL(const float& x1, const float& y1, const float& x2, const float& y2, const float& ext,
             const float& gap, const float& spare, const int& mode, const int& textpos,
             const float& scale, const float& factor);
