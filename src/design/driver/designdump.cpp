// The design dump: fixed decimals only, so every build writes the same bytes for the same design.
#include "design/driver/designdump.h"

#include "design/bars/barsets.h"
#include "design/bars/elementbars.h"
#include "design/code/crackwidth.h"
#include "design/results/elementdata.h"
#include "design/results/records.h"
#include "drawkit/dimvars.h"
#include "rt/atomicfile.h"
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
    double r = std::round(v * scale) / scale;
    if (r == 0.0 || !std::isfinite(r))
        r = std::isfinite(r) ? 0.0 : r;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

// A bar set as counts x diameters with its area in cm², then the stored N, W, I, M.
std::string SetText(const BarSet& set) {
    if (set.N == 0 && set.I == 0)
        return "-";
    int na = 0, d1 = 0, nb = 0, d2 = 0;
    float area = 0.0f;
    LIAGAG(set.I, set.N, set.M, set.W, na, d1, nb, d2, area);
    std::string text = rt::StrCat(na, "x", d1);
    if (nb > 0)
        rt::StrAppend(text, "+", nb, "x", d2);
    rt::StrAppend(text, " ", F(area, 2), " (N ", set.N, ", W ", set.W, ", I ", set.I, ", M ", set.M,
                  ")");
    return text;
}

// A crack width, "-" where none is computed, marked when above the allowed width.
std::string WidthText(bool computed, float w) {
    if (!computed)
        return "-";
    return w > CFBSECGJ.WLIM ? F(w, 3) + " above WLIM" : F(w, 3);
}

void Element(std::string& out, int e) {
    const int J = std::abs(At(CFBSPAN.IBEM1, e, 4));
    float b = 0.0f, web = 0.0f, h = 0.0f;
    if (IsSection(J)) {
        b = At(CFBSPAN.BEE, J, 1);
        web = At(CFBSPAN.BEE, J, 2);
        h = web + (At(CFBSPAN.BEE, J, 4) + At(CFBSPAN.BEE, J, 5)) * 0.5f;
    }
    rt::StrAppend(out, "  element ", e, ": nodes ", At(CFBSPAN.IBEM1, e, 2), " ",
                  At(CFBSPAN.IBEM1, e, 3), ", GL ", F(At(CFBSPAN.GL, e), 3), ", section ",
                  At(CFBSPAN.IBEM1, e, 4), " (b ", F(b, 1), ", web ", F(web, 1), ", h ", F(h, 1),
                  "), kind ", At(CFBDESIGN.LTYPE, e, 2), "\n");
    rt::StrAppend(out, "    MEND ", F(At(CFBSPAN.MEND, e, 1), 1), " ", F(At(CFBSPAN.MEND, e, 2), 1),
                  " ", F(At(CFBSPAN.MEND, e, 3), 1), "  VEND ", F(At(CFBDESIGN.VEND, e, 1), 1), " ",
                  F(At(CFBDESIGN.VEND, e, 2), 1), "\n");
    rt::StrAppend(out, "    links: previous ", At(CFBSECGJ.PREVSEG, e), ", next ",
                  At(CFBSECGJ.NEXTSEG, e), ", section ", At(CFBSECGJ.SECSEG, e), "  ELECC ",
                  At(CFBDESIGN.ELECC, e, 1), " ", At(CFBDESIGN.ELECC, e, 2), " ",
                  At(CFBDESIGN.ELECC, e, 3), " ", At(CFBDESIGN.ELECC, e, 4), "\n");
    out += "    AG";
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
                  SetText(SupportSet(e, 2)), "\n    mid ", SetText(MidSet(e)), "\n");
    const int sideN = At(CFBGJ.SIDEN, e);
    const int sideD = At(CFBGJ.SIDED, e);
    int flangeD = 0, flangeS = 0;
    FBEAMYIYUAN(e, flangeD, flangeS);
    // Column 12 holds the flange type once the flange bars are chosen, else the flange area.
    const float flange = At(CFBDESIGN.AG, e, 12);
    rt::StrAppend(out, "    STIRD ", At(CFBGJ.STIRD, e), "  TOPTHRU ", At(CFBGJ.TOPTHRU, e),
                  "  side ", sideN, "x", std::abs(sideD), " a face (SIDED ", sideD,
                  ")  flange type ", F(flange, std::floor(flange) == flange ? 0 : 2), ": ", flangeD,
                  " / ", flangeS, "\n");
    float mid = 0.0f, start = 0.0f, end = 0.0f, unused = 0.0f;
    CRACKGJUL(e, 0, mid, unused);
    CRACKGJUL(e, 1, start, end);
    rt::StrAppend(out, "    widths start ", WidthText(SupportEndWidthComputed(e, 1), start),
                  ", mid ", WidthText(MidSpanWidthComputed(e), mid), ", end ",
                  WidthText(SupportEndWidthComputed(e, 2), end), "\n");
}

// The elements of line k: axis line k for k <= nzx, arc k - nzx beyond.
bool OnLine(int e, int k, int nzx) {
    const int code = At(CFBSPAN.IBEM1, e, 5);
    return k <= nzx ? code == k : -code == k - nzx;
}

} // namespace

std::string DesignDumpText() {
    const ControlRecord& c = CFBCTRL;
    std::string out = "design records\n";
    rt::StrAppend(out, "source ", CDIMVARS.IRESULTSRC, ", mode ", c.IDESMODE, "\n");
    rt::StrAppend(out, "grades IR_ ", c.IR_, ", IG0_ ", c.IG0_, ", IG1_ ", c.IG1_, ", IG2_ ",
                  c.IG2_, "\n");
    // The bond factors of the crack widths: nu divides the bar diameters in deq (the current
    // code's formula); the other one multiplies the older formula's width.
    const bool plain = c.IG0_ == 1;
    rt::StrAppend(out, "FTK0 ", F(CFBSPAN.FTK0, 4), ", ES0 ", F(CFBSPAN.ES0, 1), ", nu ",
                  plain ? "0.7" : "1.0", " (older formula ", plain ? "1.0" : "0.7", "), WLIM ",
                  F(CFBSECGJ.WLIM, 2), "\n");
    rt::StrAppend(out, "factors GBXSL_ ", F(c.GBXSL_, 2), ", FDBG_ ", F(c.FDBG_, 2), ", SKDL_ ",
                  F(c.SKDL_, 2), ", ZKDL_ ", F(c.ZKDL_, 2), "\n");
    rt::StrAppend(out, "stirrups LGJJJ_ ", c.LGJJJ_, ", flange bars ", CFBDESIGN.FDISTDIA, " / ",
                  CFBDESIGN.FDISTSPC, "\n");
    const int nb = std::clamp(c.NB_, 0, kMaxElements);
    const int nzx = std::clamp(c.NZX_, 0, kMaxBeamGroups);
    const int lines = std::clamp(c.NZX_ + c.NYH_, 0, kMaxBeamGroups);
    rt::StrAppend(out, "elements ", nb, ", lines ", nzx, " + ", lines - nzx, " arcs\n");
    std::string placed(static_cast<std::size_t>(nb) + 1, '\0');
    for (int k = 1; k <= lines; ++k) {
        std::string body;
        int count = 0;
        for (int e = 1; e <= nb; ++e) {
            if (!OnLine(e, k, nzx))
                continue;
            ++count;
            placed[static_cast<std::size_t>(e)] = 1;
            Element(body, e);
        }
        if (count == 0)
            continue;
        const std::string name = rt::GbkToUtf8(AxisLineName(k));
        rt::StrAppend(out, "line ", k, name.empty() ? "" : " (", name, name.empty() ? "" : ")",
                      ": ", count, " elements\n", body);
    }
    std::string rest;
    int count = 0;
    for (int e = 1; e <= nb; ++e) {
        if (placed[static_cast<std::size_t>(e)] != 0)
            continue;
        ++count;
        Element(rest, e);
    }
    if (count > 0)
        rt::StrAppend(out, "no line: ", count, " elements\n", rest);
    return out;
}

} // namespace design

extern "C" int DESIGNDUMP(const char* path) {
    rt::AtomicFile file;
    if (!rt::IsOk(file.Open(path)))
        return 1;
    file.Write(design::DesignDumpText());
    return rt::IsOk(file.Commit()) ? 0 : 1;
}
