// The bars of a span for the bar detailing, read from the annotation texts (a span's in-situ text,
// else its beam's collective text) and split into the pieces the detail record holds.
#pragma once

namespace detail {

// The pieces of one longitudinal bar text. Lists from 1 (piece p at [p - 1]).
struct LpmBars {
    int total = 0;   // bars of the text
    int first = 0;   // bars in the first row
    int nd1 = 0;     // pieces 1..nd1 carry d1, the others d2
    int npieces = 0; // 0 for an empty text
    int counts[5] = {};
    int dias[5] = {};
    int d1 = 0, d2 = 0; // the larger and the smaller diameter
    int w1 = 0, w2 = 0; // the grades of the two groups, passed on unused
};

// Splits na bars of d1 and nb bars of d2 (d1 >= d2), first of them in the first row, into pieces:
// the two corner bars, up to two further bars of the first row, the rest of the first row and
// the second row. A first-row count outside 2..total is taken within it, so no count is negative.
void SplitBars(int na, int d1, int nb, int d2, int first, LpmBars& out);

// Where the detailing reads a span's texts: the annotation store, or a test's table.
class SpanBarReader {
public:
    virtual ~SpanBarReader() = default;
    // Text kind 1 the bottom bars at the start support, 2 the top bars, 3 the bottom bars at the
    // end support, split into pieces.
    virtual void Bars(int e, int kind, LpmBars& out) const = 0;
    // The side-bar text: diameter and total count (both faces).
    virtual void SideBars(int e, int& dia, int& count) const = 0;
    // A spaced-bar text: kind 1 stirrups, 2 flange bars across, 3 flange bars along.
    virtual void Spaced(int e, int kind, int& dia, int& spacing, int& legs, int& grade) const = 0;
};

// The texts of the annotation store, through the three routines below.
class StoreBarReader final : public SpanBarReader {
public:
    void Bars(int e, int kind, LpmBars& out) const override;
    void SideBars(int e, int& dia, int& count) const override;
    void Spaced(int e, int kind, int& dia, int& spacing, int& legs, int& grade) const override;
};

} // namespace detail

// The pieces of bar text kind t (1 bottom at the start support, 2 top, 3 bottom at the end
// support) of the span of element e; counts and dias have room for 5. Zero pieces for an empty
// text or an element on no continuous beam.
void GETFBLPMBAR(const int& e, const int& t, int& total, int& first, int& nd1, int* counts,
                 int* dias, int& d1, int& d2, int& w1, int& w2, int& npieces);
// The side bars of the span of element e: diameter, total count and the grade in v.
void GETFBLPMBAR_YJ(const int& e, int& dia, int& count, int& v);
// GETFBLPMBAR_HOOP, the spaced-bar texts, is one of the store's entries
// (annotation/store/storeentries.h), as the additional stirrups of the plan read it too.
