// The store's entry functions for the numeric and drawing routines: a span's text, or where it is
// empty the beam's collective one, read with the rebar notation into numbers or copied into the
// caller's fixed fields. A beam without a collective record answers zeros and empty texts.
#include "annotation/notation/notation.h"
#include "annotation/store/mainfbpf.h"
#include "annotation/store/storeentries.h"
#include "design/beams/spans.h"
#include "rt/text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// NUL-terminated into a field of `length` bytes, cut to fit, never inside a double-byte
// character.
void CopyToField(char* field, int length, std::string_view text) {
    if (field == nullptr || length <= 0)
        return;
    const std::size_t n = rt::FittingLength(text, static_cast<std::size_t>(length) - 1);
    if (n > 0)
        std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

template <std::size_t N> void CopyToField(char (&field)[N], std::string_view text) {
    CopyToField(field, static_cast<int>(N), text);
}

// The span's text when it has one, else the collective text of the same kind.
const std::string& SpanElse(const CBz_Yw* y, std::string CBz_Yw::*field, const std::string& jz) {
    return y != nullptr && !(y->*field).empty() ? y->*field : jz;
}

// The notation's reading of a longitudinal text, in a 40-byte working field so that the store's
// text keeps its case.
void ParseBars(CRebarNotation& notation, const std::string* text, bool asWritten) {
    if (text == nullptr)
        return;
    char field[40];
    CopyToField(field, *text);
    notation.ParseBars(field, asWritten);
}

// The longitudinal text of a kind of GETFBPFBAR and GETFBPFBARCRACK: 1 bottom left, 2 top,
// 3 bottom right, 4 side bars (only where the caller allows it); nullptr for another kind.
const std::string* BarText(int kind, const CBz_Jz& j, const CBz_Yw* y, bool sideBars) {
    switch (kind) {
    case 1:
        return &SpanElse(y, &CBz_Yw::m_strBottomLeft, j.m_strBottom);
    case 2:
        return &SpanElse(y, &CBz_Yw::m_strTop, j.m_strTop);
    case 3:
        return &SpanElse(y, &CBz_Yw::m_strBottomRight, j.m_strBottom);
    case 4:
        return sideBars ? &SpanElse(y, &CBz_Yw::m_strSideBars, j.m_strSideBars) : nullptr;
    default:
        return nullptr;
    }
}

} // namespace

void annotation::SetStyle(const int& gradeMain, const int& gradeStirrup, const int& gradeFlange,
                          const int& styleFlag, const int& stirrupSpacing, const int& flangeDistDia,
                          const int& flangeDistSpacing) {
    g_MainFbpf.m_nGradeMain = gradeMain;
    g_MainFbpf.m_nGradeStirrup = gradeStirrup;
    g_MainFbpf.m_nGradeFlange = gradeFlange;
    g_MainFbpf.m_nStyleFlag = styleFlag;
    g_MainFbpf.m_nStirrupSpacing = stirrupSpacing;
    g_MainFbpf.m_nFlangeDistDia = flangeDistDia;
    g_MainFbpf.m_nFlangeDistSpacing = flangeDistSpacing;
}

void GETFBPFBAR(const int& kind, const int& beam, const int& span, int& count1, int& dia1,
                int& count2, int& dia2, int& rowSum, int& grade1, int& grade2) {
    CRebarNotation notation;
    if (const CBz_Jz* j = g_MainFbpf.FindJz(beam)) {
        const CBz_Yw* y = g_MainFbpf.FindYw(beam, span);
        // The bottom bars are read lowest row first, the top and side bars as written.
        ParseBars(notation, BarText(kind, *j, y, true), kind == 2 || kind == 4);
    }
    const RebarLayer(&s)[6] = notation.m_layers;
    count1 = s[0].count;
    dia1 = s[0].diameter;
    grade1 = s[0].grade;
    rowSum = s[0].count + s[1].count;
    if (s[1].count == 0) {
        count2 = s[2].count;
        dia2 = s[2].diameter;
        grade2 = s[2].grade;
    } else if (s[1].diameter == s[2].diameter) {
        count2 = s[1].count + s[2].count;
        dia2 = s[1].diameter;
    } else {
        count2 = s[1].count;
        dia2 = s[1].diameter;
    }
    if (dia2 > dia1) {
        std::swap(count1, count2);
        std::swap(dia1, dia2);
        // The larger bars lead; their row's count is the second row's, unless the text has one
        // row only (2B20+2B25), whose count stays that of the first.
        if (s[2].count + s[3].count != 0)
            rowSum = s[2].count + s[3].count;
    }
}

void GETFBPFBARCRACK(const int& kind, const int& beam, const int& span, int& count1, int& dia1,
                     int& count2, int& dia2, const int& /*spare*/) {
    CRebarNotation notation;
    if (const CBz_Jz* j = g_MainFbpf.FindJz(beam))
        ParseBars(notation, BarText(kind, *j, g_MainFbpf.FindYw(beam, span), false), true);
    const RebarLayer(&s)[6] = notation.m_layers;
    bool counted[4] = {};
    // Bars of one diameter over rows 1 and 2, then of the next diameter found.
    auto sumOf = [&](std::int32_t diameter) {
        std::int32_t sum = 0;
        for (int i = 0; i < 4; ++i) {
            if (!counted[i] && s[i].diameter == diameter) {
                counted[i] = true;
                sum += s[i].count;
            }
        }
        return sum;
    };
    dia1 = s[0].diameter;
    count1 = sumOf(dia1);
    count2 = 0;
    dia2 = 0;
    for (int i = 0; i < 4; ++i) {
        if (!counted[i] && s[i].count != 0) {
            dia2 = s[i].diameter;
            count2 = sumOf(dia2);
            break;
        }
    }
}

void GETFBPFHOOP(const int& kind, const int& beam, const int& span, int& dia, int& spacing,
                 int& legs, int& grade) {
    CRebarNotation notation;
    const CBz_Jz* j = g_MainFbpf.FindJz(beam);
    if (j != nullptr && kind >= 1 && kind <= 4) {
        const CBz_Yw* y = g_MainFbpf.FindYw(beam, span);
        const std::string* texts[] = {
            &SpanElse(y, &CBz_Yw::m_strStirrup, j->m_strStirrup),
            &SpanElse(y, &CBz_Yw::m_strFlangeMain, j->m_strFlangeMain),
            &SpanElse(y, &CBz_Yw::m_strFlangeDist, j->m_strFlangeDist),
            &SpanElse(y, &CBz_Yw::m_strSideTies, j->m_strSideTies),
        };
        char field[40];
        CopyToField(field, *texts[kind - 1]);
        notation.ParseStirrup(field);
    }
    dia = notation.m_nHoopDia;
    spacing = notation.m_nHoopSpacing;
    legs = notation.m_nHoopLegs;
    grade = notation.m_nHoopGrade;
}

namespace annotation {

void SpanOfElement(int e, int& beam, int& span) {
    int components[50] = {};
    int n = 0;
    BEAMNUM_DUIWEI(e, components, n);
    beam = n > 0 ? NGETCFBNO(components[0]) : 0;
    span = n > 0 ? NGETCFBSPANNO(components[0]) : 0;
}

} // namespace annotation

void GETFBLPMBAR_HOOP(const int& e, const int& t, int& dia, int& spacing, int& legs, int& grade) {
    dia = spacing = legs = grade = 0;
    int beam = 0, span = 0;
    annotation::SpanOfElement(e, beam, span);
    GETFBPFHOOP(t, beam, span, dia, spacing, legs, grade);
}

void GETFBPFNAME(const int& beam, char* text, int textLength) {
    const CBz_Jz* j = g_MainFbpf.FindJz(beam);
    std::string_view name;
    if (j != nullptr)
        name = j->m_bGrouped != 0 ? j->m_strLeader : j->m_strName;
    CopyToField(text, textLength, name);
}

void GETFBPFBASEELEV(float& value) {
    value = g_MainFbpf.m_fBaseElev;
}

void GETFBPFJZ(const int& beam, FbpfJzExport& record) {
    const CBz_Jz* j = g_MainFbpf.FindJz(beam);
    if (j == nullptr) {
        record = FbpfJzExport{};
        return;
    }
    record.grouped = j->m_bGrouped;
    record.section = j->m_nSection;
    record.cantilever = j->m_nCantilever;
    if (j->m_bGrouped != 0) {
        CopyToField(record.name, j->m_strLeader);
        return;
    }
    CopyToField(record.name, j->m_strName);
    const std::string* const texts[9] = {
        &j->m_strStirrup,    &j->m_strTop,      &j->m_strBottom,
        &j->m_strSideBars,   &j->m_strSideTies, &j->m_strFlangeMain,
        &j->m_strFlangeDist, &j->m_strSpare1,   &j->m_strSpare2};
    for (int i = 0; i < 9; ++i)
        CopyToField(record.texts[i], *texts[i]);
    record.relElev = j->m_fRelElev;
}

void GETFBPFYW(const int& beam, const int& span, const char* /*spare*/, FbpfYwExport& record,
               int /*spareLength*/) {
    const CBz_Yw* y = g_MainFbpf.FindYw(beam, span);
    if (y == nullptr)
        return;
    const std::string* const texts[9] = {
        &y->m_strStirrup,       &y->m_strTop,        &y->m_strSideBars,
        &y->m_strSideTies,      &y->m_strBottomLeft, &y->m_strBottomRight,
        &y->m_strBottomThrough, &y->m_strCutLeft1,   &y->m_strCutRight1};
    for (int i = 0; i < 9; ++i)
        CopyToField(record.texts[i], *texts[i]);
    record.section = y->m_nSection;
    record.baseElev = y->m_fBaseElev;
}

void GETFBPFTEXT(const int& beam, const int& span, const int& kind, char* text, int textLength) {
    if (kind < 1 || kind > 7)
        return;
    std::string span7[7];
    g_MainFbpf.GetYwTexts(beam, span, span7);
    // The collective counterpart of each kind (GetJzText's numbering).
    static constexpr int kJzText[8] = {0, 2, 3, 3, 3, 1, 4, 5};
    std::string collective;
    g_MainFbpf.GetJzText(beam, kJzText[kind], collective);
    const std::string& own = span7[kind - 1];
    // The top bars prefer the collective text; the others the span's.
    const std::string& chosen =
        kind == 1 ? (collective.empty() ? own : collective) : (own.empty() ? collective : own);
    CopyToField(text, textLength, chosen);
}

int GETFBPFBEAMCOUNT() {
    return static_cast<int>(g_MainFbpf.m_arrJz.size());
}
