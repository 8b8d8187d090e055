// The design dump: fixed decimals only, so every build writes the same bytes for the same design.
#include "design/driver/designdump.h"

#include "design/bars/barsets.h"
#include "design/bars/elementbars.h"
#include "design/code/crackwidth.h"
#include "design/results/elementdata.h"
#include "design/results/elementwarnings.h"
#include "design/results/records.h"
#include "drawkit/dimvars.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace design {

namespace {

// Fixed decimals, a zero that rounds from a negative value printed without its sign.
std::string F(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Rounds halves away from zero before formatting, so -0.04 with one decimal becomes -0.0 here
    // and is then printed as 0.0.
    double r = std::round(v * scale) / scale;
    // -0.0 compares equal to 0.0, which is how the signed zero is caught; infinities and NaN pass
    // through unchanged.
    if (r == 0.0 || !std::isfinite(r))
        r = std::isfinite(r) ? 0.0 : r;
    char buf[64];
    // std::to_chars ignores the locale, so the decimal point is the same on every machine.
    const auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

// UTF-8 text written as such: the literals of the module are GBK, which has no "²".
std::string U8(std::u8string_view text) {
    return {text.begin(), text.end()};
}

// The units and a legend of the fields.
constexpr std::u8string_view kLegend =
    u8"units: lengths, sizes, cut-offs and spacings mm; moments kN·m; shears kN; areas cm²; "
    u8"crack widths mm\n"
    u8"legend:\n"
    u8"  source 1 the results store \"EF_DATA.ef\", 2 the beam table \"BEAMEF.ZJ\"; mode 12 "
    u8"annotation, 13 start-up, 999 parameter sheet\n"
    u8"  IR_ concrete grade (30: C30); IG0_, IG1_, IG2_ bar classes of the main bars, the stirrups "
    u8"and the flange bars\n"
    u8"  FTK0 concrete characteristic tensile strength, ES0 bar modulus (N/mm²); nu bond factor "
    u8"of the crack widths; WLIM allowed crack width\n"
    u8"  GBXSL_ merge coefficient of neighbouring spans' bars; FDBG_, SKDL_, ZKDL_ amplification "
    u8"factors of the stirrups, the mid-span bars and the support bars\n"
    u8"  LGJJJ_ stirrup spacing; flange bars: distribution bar diameter / spacing\n"
    u8"  the line over an element: its beam and span as the plan names them, its line and the "
    u8"axes crossing it at the span's ends (\"JZL1 第2跨, A轴 2–3\")\n"
    u8"  element: analysis nodes i j; GL length; section (negative: free cantilever end) with b, "
    u8"web height and full height h; kind 1, 2 foundation beams, 3, 4 other members\n"
    u8"  MEND moments at the face of node i, governing mid-span, face of node j (positive: tension "
    u8"at the bottom face, the support bars; negative: tension at the top face, the mid-span "
    u8"bars); VEND shears at the start and the end\n"
    u8"  links: previous and next element on the beam line (negative: the link to a cantilever), "
    u8"the chain's section (negative: a cantilever, its free end); ELECC length changes at the "
    u8"start and the end, axis codes of the crossings there\n"
    u8"  AG required areas of the analysis: 1, 2 stirrup areas at the ends in cm² per stirrup "
    u8"spacing LGJJJ_ (times FDBG_); 3-11 one bar layer and 14-22 two layers at the nine points "
    u8"0, L/8 .. L (positive: the bottom face, the support bars; negative: the top face, the "
    u8"mid-span bars); 12 once the flange bars are chosen the flange type of the element's beam "
    u8"(1 .. 48, its bars on the \"flange type\" line; 0 no flange), before that the flange "
    u8"area; 13 a further value\n"
    u8"  ASUP required support areas: start one layer, start two layers, end one layer, end two "
    u8"layers\n"
    u8"  LCUT cut-off lengths of support bar groups 2, 3, 4 from the start, then from the end\n"
    u8"  start, end, mid: bar sets at the start support, the end support and mid-span: counts x "
    u8"diameters, area; N bars, W in the first layer, I diameter index (1 = 32 mm .. 12 = 6 mm), "
    u8"M groups of the larger diameter; a cantilever's mid names the set of the neighbour whose "
    u8"mid-span bars the plan shows over it\n"
    u8"  STIRD stirrup diameter; TOPTHRU 1: mid-span bars run through; side bars a face x "
    u8"diameter; flange type: bar diameter / spacing\n"
    u8"  widths at the start, mid-span and end, each marked \"above\" WLIM beyond the allowed "
    u8"width, \"-\" where none is computed (a cantilever's free end, a place without bars); the "
    u8"warning lines under an element: the design warnings that concern it\n";

// "JZL1 第2跨, A轴 2–3" (UTF-8): the span's beam and caption, the element's line and the axes
// crossing it at the span's two ends (an end without a crossing axis left out).
std::string Label(const PlanSpan& span, int e) {
    const int code = At(CFBSPAN.IBEM1, e, 5);
    const int k = code < 0 ? CFBCTRL.NZX_ - code : code;
    std::string text = rt::StrCat(span.beam, " ", span.span);
    if (k >= 1)
        rt::StrAppend(text, ", ", LineLabel(k));
    const auto crossing = [](int el, int column) -> std::string {
        // The range check comes before At because a PlanSpan may still hold its default element 0.
        // Codes outside 1 to NZX_ count as no crossing axis.
        const int a = el >= 1 && el <= kMaxElements ? At(CFBDESIGN.ELECC, el, column) : 0;
        if (a < 1 || a > CFBCTRL.NZX_)
            return {};
        const std::string_view name = AxisLineName(a);
        return name.empty() ? LineLabel(a) : std::string(name);
    };
    // The span may cover several elements, so the start axis comes from the first element's column
    // 3 and the end axis from the last element's column 4, not from e itself.
    const std::string from = crossing(span.first, 3), to = crossing(span.last, 4);
    if (!from.empty() || !to.empty())
        rt::StrAppend(text, " ", from, from.empty() || to.empty() ? "" : "–", to);
    // The label is put together wholly in GBK and converted once here; converting a part earlier
    // would mix two encodings in one string.
    return rt::GbkToUtf8(text);
}

// A bar set as counts x diameters with its area in cm², then the stored N, W, I, M.
std::string SetText(const BarSet& set) {
    if (set.N == 0 && set.I == 0)
        return "-";
    int na = 0, d1 = 0, nb = 0, d2 = 0;
    float area = 0.0f;
    // LIAGAG takes I, N, M, W, not the N, W, I, M order of the printed text; swapping these
    // integers would compile without complaint. It fills up to two groups, so 4 and 25 with 2 and
    // 22 read as "4x25+2x22".
    LIAGAG(set.I, set.N, set.M, set.W, na, d1, nb, d2, area);
    std::string text = rt::StrCat(na, "x", d1);
    if (nb > 0)
        rt::StrAppend(text, "+", nb, "x", d2);
    rt::StrAppend(text, " ", F(area, 2), " (N ", set.N, ", W ", set.W, ", I ", set.I, ", M ", set.M,
                  ")");
    return text;
}

// A crack width, "-" where none is computed or there are no bars, marked when above the allowed
// width.
std::string WidthText(bool computed, const BarSet& set, float w) {
    if (!computed || set.N <= 0)
        return "-";
    // The mark compares the unrounded width, and a width equal to WLIM is not marked. With WLIM
    // 0.2, a width of 0.2003 therefore reads "0.200 above WLIM".
    return w > CFBSECGJ.WLIM ? F(w, 3) + " above WLIM" : F(w, 3);
}

// Over a cantilever the plan shows the mid-span bars of the element it hangs from: named beside
// the cantilever's own set, so the report and the drawing do not name two sets without a word.
std::string NeighbourMidText(int e) {
    const int freeEnd = CantileverFreeEnd(e);
    if (freeEnd == 0)
        return {};
    // The neighbour lies on the side away from the free end: the next element when the start is
    // free, otherwise the previous one. Links carry a sign, so only the magnitude serves as an
    // element number.
    const int n = std::abs(freeEnd == 1 ? Nextseg(e) : Prevseg(e));
    if (n < 1 || n > kMaxElements || MidSet(n).N <= 0)
        return {};
    return rt::StrCat("; the plan shows element ", n, "'s mid ", SetText(MidSet(n)));
}

// Appends the complete block of one element to out and changes no other text, so DesignDumpText
// can collect blocks in a separate string before it writes their heading. Text that comes in GBK
// is converted before it is appended, which keeps out in UTF-8.
void Element(std::string& out, int e, const PlanSpanOf& spanOf) {
    // An empty spanOf, the default of DesignDumpText, tests false and must not be called; without
    // it the blocks simply have no label line.
    if (spanOf) {
        if (const PlanSpan span = spanOf(e); !span.beam.empty())
            rt::StrAppend(out, "  ", Label(span, e), "\n");
    }
    // The section number is negative at a free cantilever end, so the magnitude is the index into
    // BEE, while the line below prints the signed number. An invalid section leaves all three
    // sizes at 0 instead of reading outside the table.
    const int J = std::abs(At(CFBSPAN.IBEM1, e, 4));
    float b = 0.0f, web = 0.0f, h = 0.0f;
    if (IsSection(J)) {
        b = At(CFBSPAN.BEE, J, 1);
        web = At(CFBSPAN.BEE, J, 2);
        // The full height adds the mean of the two flange edge thicknesses to the web: web 600
        // with edges 200 and 300 gives 850.
        h = web + (At(CFBSPAN.BEE, J, 4) + At(CFBSPAN.BEE, J, 5)) * 0.5f;
    }
    rt::StrAppend(out, "  element ", e, ": nodes ", At(CFBSPAN.IBEM1, e, 2), " ",
                  At(CFBSPAN.IBEM1, e, 3), ", GL ", F(At(CFBSPAN.GL, e), 3), ", section ",
                  At(CFBSPAN.IBEM1, e, 4), " (b ", F(b, 1), ", web ", F(web, 1), ", h ", F(h, 1),
                  "), kind ", At(CFBDESIGN.LTYPE, e, 2), "\n");
    rt::StrAppend(out, "    MEND ", F(At(CFBSPAN.MEND, e, 1), 1), " ", F(At(CFBSPAN.MEND, e, 2), 1),
                  " ", F(At(CFBSPAN.MEND, e, 3), 1), "  VEND ", F(At(CFBDESIGN.VEND, e, 1), 1), " ",
                  F(At(CFBDESIGN.VEND, e, 2), 1), "\n");
    // Links and section are printed as stored, signs included, because the legend gives the
    // negative values a meaning of their own.
    rt::StrAppend(out, "    links: previous ", At(CFBSECGJ.PREVSEG, e), ", next ",
                  At(CFBSECGJ.NEXTSEG, e), ", section ", At(CFBSECGJ.SECSEG, e), "  ELECC ",
                  At(CFBDESIGN.ELECC, e, 1), " ", At(CFBDESIGN.ELECC, e, 2), " ",
                  At(CFBDESIGN.ELECC, e, 3), " ", At(CFBDESIGN.ELECC, e, 4), "\n");
    out += "    AG";
    // The wider gaps before columns 3, 12 and 14 set apart the stirrup areas, the one-layer areas,
    // the two flange columns and the two-layer areas.
    for (int c = 1; c <= 22; ++c)
        rt::StrAppend(out, c == 3 || c == 12 || c == 14 ? "  " : " ", F(At(CFBDESIGN.AG, e, c), 2));
    out += "\n";
    rt::StrAppend(out, "    ASUP");
    for (int c = 1; c <= 4; ++c)
        rt::StrAppend(out, " ", F(At(CFBSECGJ.ASUP, e, c), 2));
    out += "  LCUT";
    for (int c = 1; c <= 6; ++c)
        rt::StrAppend(out, " ", At(CFBGJ.LCUT, e, c));
    out += "\n";
    rt::StrAppend(out, "    start ", SetText(SupportSet(e, 1)), "\n    end ",
                  SetText(SupportSet(e, 2)), "\n    mid ", SetText(MidSet(e)), NeighbourMidText(e),
                  "\n");
    const int sideN = At(CFBGJ.SIDEN, e);
    const int sideD = At(CFBGJ.SIDED, e);
    int flangeD = 0, flangeS = 0;
    FBEAMYIYUAN(e, flangeD, flangeS);
    // Column 12 holds the flange type once the flange bars are chosen, else the flange area.
    const float flange = At(CFBDESIGN.AG, e, 12);
    // SIDED is shown both as a plain diameter and with its stored sign. A whole number in flange
    // prints without decimals, so type 12 reads "12" and an area of 12.35 reads "12.35"; an area
    // that happens to be whole also loses its decimals.
    rt::StrAppend(out, "    STIRD ", At(CFBGJ.STIRD, e), "  TOPTHRU ", At(CFBGJ.TOPTHRU, e),
                  "  side ", sideN, "x", std::abs(sideD), " a face (SIDED ", sideD,
                  ")  flange type ", F(flange, std::floor(flange) == flange ? 0 : 2), ": ", flangeD,
                  " / ", flangeS, "\n");
    float mid = 0.0f, start = 0.0f, end = 0.0f, unused = 0.0f;
    // Mode 0 yields the mid-span width alone, hence the unused argument, and mode 1 yields both
    // support widths. WidthText then hides a value whose place has no computed width or no bars.
    CRACKGJUL(e, 0, mid, unused);
    CRACKGJUL(e, 1, start, end);
    rt::StrAppend(out, "    widths start ",
                  WidthText(SupportEndWidthComputed(e, 1), SupportSet(e, 1), start), ", mid ",
                  WidthText(MidSpanWidthComputed(e), MidSet(e), mid), ", end ",
                  WidthText(SupportEndWidthComputed(e, 2), SupportSet(e, 2), end), "\n");
    // These are the warnings filed for the element during the design run, so the dump has to be
    // made after ReportDesignLimits and before the next ClearWarnings.
    for (const std::string& w : ElementWarnings(e))
        rt::StrAppend(out, "    warning: ", rt::GbkToUtf8(w), "\n");
}

// The elements of line k: axis line k for k <= nzx, arc k - nzx beyond.
bool OnLine(int e, int k, int nzx) {
    const int code = At(CFBSPAN.IBEM1, e, 5);
    return k <= nzx ? code == k : -code == k - nzx;
}

} // namespace

// Writes the run's settings first, then the elements grouped by beam line, then those that no line
// claimed. It only reads the global design records, so they must already hold the finished design.
std::string DesignDumpText(const PlanSpanOf& spanOf) {
    const ControlRecord& c = CFBCTRL;
    std::string out = "design records\n";
    out += U8(kLegend);
    rt::StrAppend(out, "source ", CDIMVARS.IRESULTSRC, ", mode ", c.IDESMODE, "\n");
    rt::StrAppend(out, "grades IR_ ", c.IR_, ", IG0_ ", c.IG0_, ", IG1_ ", c.IG1_, ", IG2_ ",
                  c.IG2_, "\n");
    // The bond factors of the crack widths: nu divides the bar diameters in deq (the current
    // code's formula); the other one multiplies the older formula's width.
    const bool plain = c.IG0_ == 1;
    // Both factors are derived here from the main bar class and move in opposite directions: plain
    // bars print nu 0.7 and 1.0 for the older formula, other classes 1.0 and 0.7.
    rt::StrAppend(out, "FTK0 ", F(CFBSPAN.FTK0, 4), ", ES0 ", F(CFBSPAN.ES0, 1), ", nu ",
                  plain ? "0.7" : "1.0", " (older formula ", plain ? "1.0" : "0.7", "), WLIM ",
                  F(CFBSECGJ.WLIM, 2), "\n");
    rt::StrAppend(out, "factors GBXSL_ ", F(c.GBXSL_, 2), ", FDBG_ ", F(c.FDBG_, 2), ", SKDL_ ",
                  F(c.SKDL_, 2), ", ZKDL_ ", F(c.ZKDL_, 2), "\n");
    rt::StrAppend(out, "stirrups LGJJJ_ ", c.LGJJJ_, ", flange bars ", CFBDESIGN.FDISTDIA, " / ",
                  CFBDESIGN.FDISTSPC, "\n");
    // The stored counts are held to the table sizes, because they drive the loops that index the
    // records. NZX_ 10 and NYH_ 2 give 12 lines, printed as "10 + 2 arcs".
    const int nb = std::clamp(c.NB_, 0, kMaxElements);
    const int nzx = std::clamp(c.NZX_, 0, kMaxBeamGroups);
    const int lines = std::clamp(c.NZX_ + c.NYH_, 0, kMaxBeamGroups);
    rt::StrAppend(out, "elements ", nb, ", lines ", nzx, " + ", lines - nzx, " arcs\n");
    // One flag per element, indexed by the element number from 1, so entry 0 is unused and the
    // size is nb + 1.
    std::string placed(static_cast<std::size_t>(nb) + 1, '\0');
    for (int k = 1; k <= lines; ++k) {
        // Blocks are gathered apart from out because the heading above them states their count,
        // known only after the inner loop.
        std::string body;
        int count = 0;
        for (int e = 1; e <= nb; ++e) {
            if (!OnLine(e, k, nzx))
                continue;
            ++count;
            placed[static_cast<std::size_t>(e)] = 1;
            Element(body, e, spanOf);
        }
        // A line without elements is skipped but keeps its number, so the printed line numbers can
        // have gaps.
        if (count == 0)
            continue;
        // An unnamed line gets no brackets: its heading goes from the number straight to the
        // colon.
        const std::string name = rt::GbkToUtf8(AxisLineName(k));
        rt::StrAppend(out, "line ", k, name.empty() ? "" : " (", name, name.empty() ? "" : ")",
                      ": ", count, " elements\n", body);
    }
    // Elements with code 0, or with a code beyond the counted lines, were not placed above.
    // Listing them here makes every element from 1 to nb appear exactly once, so a wrong line code
    // shows up in the dump instead of hiding the element.
    std::string rest;
    int count = 0;
    for (int e = 1; e <= nb; ++e) {
        if (placed[static_cast<std::size_t>(e)] != 0)
            continue;
        ++count;
        Element(rest, e, spanOf);
    }
    if (count > 0)
        rt::StrAppend(out, "no line: ", count, " elements\n", rest);
    return out;
}

} // namespace design
