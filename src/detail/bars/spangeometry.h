// The geometry of a span entry of the bar detailing: the element's sizes, its neighbours on the
// sheet and the supports at its ends, shared by the passes that make and join the bar pieces.
#pragma once

namespace detail {

class SpanBarReader;

// The span entries of one sheet beam.
struct SheetBeam {
    int first = 0, last = 0;
};

// Element of detail entry k (end entries repeat their span entry's element).
int EntryElement(int k);
// True for an element that is an overhanging end (negative section number).
bool IsOverhang(int e);
// The span length L = ANINT(GL) and the sizes of the element's section, mm.
int SpanLength(int e);
int WebWidth(int e);
int BeamHeight(int e);

struct SpanGeometry {
    int k = 0, e = 0, sec = 0;
    SheetBeam beam;
    int L = 0, B = 0, H = 0, hw = 0;
    // Neighbour elements (0 none, negative an overhang) and their heights.
    int eL = 0, eR = 0, HL = 0, HR = 0;
    // Support widths, their halves, crossing-beam supports with the crossing beam's height.
    int wi = 0, wj = 0, ai = 0, aj = 0;
    bool crossI = false, crossJ = false;
    int HxI = 0, HxJ = 0;
    // Overhang extensions and support parts as the bottom bars leave them.
    int xL = 0, xR = 0, qL = 0, qR = 0;
};

SpanGeometry MakeSpanGeometry(int k, const SheetBeam& beam);

// The transverse flange bars of one beam laid from its start span by span: where the last bar
// stands on the beam's run of flange bars (the spans' runs end to end), and whether one does.
struct FlangeChain {
    int run = 0;  // the end of the spans laid so far
    int last = 0; // the last bar's place
    bool any = false;
};

// The stirrups, side bars, ties and flange bars of a span entry, after its main bars; the
// beam's chain of flange bars goes on over the span.
void DetailWebBars(const SpanBarReader& reader, const SpanGeometry& g, FlangeChain& chain);

} // namespace detail
