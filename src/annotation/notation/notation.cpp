// Reading the rebar notation into slots and hoop fields, and the notation's writers.
#include "annotation/notation/notation.h"

#include "annotation/notation/bargroup.h"

#include "rt/numbers.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using annotation::BarGroup;
using annotation::kMaxBarText;
using annotation::LeadingValue;
using annotation::ReadGroup;

namespace {

// The pieces of text between the separators, at most maxPieces of them.
std::vector<std::string_view> Split(std::string_view text, char separator, std::size_t maxPieces) {
    std::vector<std::string_view> pieces;
    // A separator found in the last allowed piece ends that piece and the rest is dropped, so
    // "1/2/3/4" with a limit of 3 gives 1, 2 and 3. An empty text still gives one empty piece. The
    // pieces are views, so the text behind them must outlive them.
    while (pieces.size() < maxPieces) {
        const std::size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            break;
        text.remove_prefix(at + 1);
    }
    return pieces;
}

RebarLayer Layer(const BarGroup& g) {
    return {g.count, g.grade, g.diameter};
}

// Rows count from 0 here: row r owns slots 2r and 2r + 1.
bool RowHasBars(const RebarLayer (&s)[6], int row) {
    const auto at = 2 * static_cast<std::size_t>(row);
    return s[at].count + s[at + 1].count != 0;
}

// Both slots of a row move together, so a second group stays with its first.
void SwapRows(RebarLayer (&s)[6], int a, int b) {
    const auto atA = 2 * static_cast<std::size_t>(a);
    const auto atB = 2 * static_cast<std::size_t>(b);
    std::swap(s[atA], s[atB]);
    std::swap(s[atA + 1], s[atB + 1]);
}

// The legs after the last "(" or "*" of a spacing, 2 without either.
std::int32_t Legs(std::string_view part) {
    const std::size_t paren = part.rfind('(');
    const std::size_t star = part.rfind('*');
    std::size_t at = std::string_view::npos;
    if (paren != std::string_view::npos)
        at = paren;
    // With both marks present the later one decides; "200*4" gives 4 and a bare "100" gives 2.
    if (star != std::string_view::npos && (at == std::string_view::npos || star > at))
        at = star;
    return at == std::string_view::npos ? 2 : LeadingValue(part.substr(at + 1));
}

// The text of the buffer that the parsers read: up to its NUL, at most 39 characters.
std::size_t ReadLength(const char* text) {
    // A null text has length 0, which the parsers treat like "". The bound also keeps the scan
    // from running past the 39th character when no NUL comes earlier.
    return text == nullptr ? 0 : strnlen(text, kMaxBarText);
}

// Cuts the text to 39 characters so that the NUL always fits.
void CopyField(char (&field)[40], std::string_view text) {
    const std::size_t n = std::min(text.size(), sizeof field - 1);
    if (n > 0)
        std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

} // namespace

bool CRebarNotation::ParseBars(char* text, bool asWritten) {
    const std::size_t length = ReadLength(text);
    // Upper-casing comes before the tests below, so a lower-case mark is recognised too.
    rt::UpperGbk(text, length);
    if (length == 0)
        return false;
    std::string_view work(text, length);
    if (work.front() == 'N' || work.front() == 'G') {
        m_nMark = work.front() == 'N' ? 1 : 0;
        work.remove_prefix(1);
    } else {
        m_nMark = -1;
    }
    RebarLayer(&s)[6] = m_layers;
    // Cleared first because the branches below fill only the slots the text names; the others must
    // read as 0.
    std::fill(std::begin(s), std::end(s), RebarLayer{});

    const std::size_t comma = work.find(',');
    if (comma != std::string_view::npos) {
        // Row-count form: groups, then the bar counts of the rows.
        const std::string_view head = work.substr(0, comma);
        const std::vector<std::string_view> rows = Split(work.substr(comma + 1), '/', 3);
        std::int32_t counts[3] = {};
        for (std::size_t i = 0; i < rows.size(); ++i)
            counts[i] = LeadingValue(rows[i]);
        // A single group gives only grade and diameter, while the row counts come from the tail:
        // "6B20,2/4" gives rows of 2B20 and 4B20.
        if (head.find('+') == std::string_view::npos) {
            const BarGroup g = ReadGroup(head);
            for (std::size_t i = 0; i < rows.size(); ++i)
                s[2 * i] = {counts[i], g.grade, g.diameter};
        } else {
            const std::vector<std::string_view> groups = Split(head, '+', 3);
            for (std::size_t i = 0; i < groups.size(); ++i)
                s[2 * i] = Layer(ReadGroup(groups[i]));
            const std::int32_t n = asWritten ? counts[0] : counts[1];
            // A first group too small for its row is filled up from the second. As written,
            // "2B25+4B22,4/2" has n = 4, so slot 1 gets 4 - 2 = 2 B22 and slot 2 keeps 4 - 2 = 2
            // B22.
            if (s[0].count < n) {
                s[1] = {n - s[0].count, s[2].grade, s[2].diameter};
                s[2].count -= s[1].count;
            }
        }
        // The first row trades places with the last one that has bars; with three rows the middle
        // one stays. "6B20,2/4" ends with 4 in slot 0 and 2 in slot 2.
        if (!asWritten && RowHasBars(s, 1))
            SwapRows(s, 0, RowHasBars(s, 2) ? 2 : 1);
        return true;
    }

    // Plain form: rows separated by "/", each of one or two groups.
    std::vector<std::string_view> rows = Split(work, '/', 3);
    // The row texts are reversed before they are read, so the slots need no later swap:
    // "2B18/4B20" puts 4B20 in slot 0.
    if (!asWritten && rows.size() == 2)
        std::swap(rows[0], rows[1]);
    if (!asWritten && rows.size() == 3)
        std::swap(rows[0], rows[2]);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string_view row = rows[r];
        const std::size_t first = row.find('+');
        s[2 * r] = Layer(ReadGroup(row.substr(0, first)));
        if (first != std::string_view::npos)
            s[2 * r + 1] = Layer(ReadGroup(row.substr(row.rfind('+') + 1)));
    }
    return true;
}

bool CRebarNotation::ParseStirrup(char* text) {
    const std::size_t length = ReadLength(text);
    rt::UpperGbk(text, length);
    if (length == 0)
        return false;
    std::string_view work(text, length);
    if (work.front() >= 'A' && work.front() <= 'D') {
        // 'A' is 65, so A to D become grades 1 to 4.
        m_nHoopGrade = work.front() - 64;
        work.remove_prefix(1);
    }
    const std::size_t dash = work.find('-');
    if (dash == std::string_view::npos)
        return false;
    m_nHoopDia = LeadingValue(work.substr(0, dash));
    std::string_view first = work.substr(dash + 1);
    const std::size_t slash = first.find('/');
    if (slash != std::string_view::npos) {
        // The second spacing must be taken before the next line shortens the first.
        // "C10-100/200(6)" gives spacings 100 and 200 with 2 and 6 legs; without a "/" the second
        // pair keeps its values.
        const std::string_view second = first.substr(first.rfind('/') + 1);
        first = first.substr(0, slash);
        m_nHoopSpacing2 = LeadingValue(second);
        m_nHoopLegs2 = Legs(second);
    }
    m_nHoopSpacing = LeadingValue(first);
    m_nHoopLegs = Legs(first);
    return true;
}

void CRebarNotation::FormatSlots(const RebarLayer (&layers)[6], bool withZeroCounts) {
    auto written = [&](const RebarLayer& l) {
        // The grade limits keep the letter within A to D. Zero counts pass only on request,
        // negative ones not at all.
        return (withZeroCounts ? l.count >= 0 : l.count > 0) && l.grade >= 1 && l.grade <= 4 &&
               l.diameter > 0;
    };
    auto group = [](const RebarLayer& l) {
        return rt::StrCat(l.count, static_cast<char>(l.grade + 64), l.diameter);
    };
    // Without a first slot the text continues what the field held.
    std::string out = written(layers[0]) ? group(layers[0]) : std::string(m_szBars);
    // Odd slots are second groups and join with "+"; even slots open a new row with "/". Slots
    // 4B20, 2B18 and 2B16 give "4B20+2B18/2B16".
    for (int k = 1; k < 6; ++k)
        if (written(layers[k]))
            rt::StrAppend(out, k % 2 == 1 ? "+" : "/", group(layers[k]));
    // A separator leads when there was neither a first slot nor earlier text in the field.
    if (!out.empty() && (out.front() == '+' || out.front() == '/'))
        out.erase(0, 1);
    CopyField(m_szBars, out);
}

void CRebarNotation::FormatBars(const RebarLayer (&layers)[6]) {
    FormatSlots(layers, false);
}

void CRebarNotation::FormatBarsZero(const RebarLayer (&layers)[6]) {
    FormatSlots(layers, true);
}

void CRebarNotation::FormatStirrup(const RebarHoop& h) {
    std::string out;
    // An incomplete first part keeps the field's present text, and the legs and second spacing are
    // appended to that. A full set reads like "A8-100(4)/200(2)".
    if (h.grade >= 1 && h.grade <= 4 && h.diameter > 0 && h.spacing > 0)
        out = rt::StrCat(static_cast<char>(h.grade + 64), h.diameter, "-", h.spacing);
    else
        out = m_szHoop;
    if (h.legs > 0)
        rt::StrAppend(out, "(", h.legs, ")");
    if (h.spacing2 > 0)
        rt::StrAppend(out, "/", h.spacing2);
    if (h.legs2 > 0)
        rt::StrAppend(out, "(", h.legs2, ")");
    CopyField(m_szHoop, out);
}

bool CRebarNotation::ParseList(const char* text) {
    const std::size_t length = ReadLength(text);
    if (length == 0)
        return false;
    // Each number ends at a "/"; the text's last number gets one.
    const std::string list = rt::StrCat(std::string_view(text, length), "/");
    const std::vector<std::string_view> pieces = Split(list, '/', 7);
    // The added "/" leaves an empty last piece, which the loop skips. The limit of 7 is thus six
    // numbers and that remainder; "10/20" stores 10 and 20 and leaves the other entries alone.
    for (std::size_t i = 0; i + 1 < pieces.size() && i < 6; ++i)
        m_nList[i] = LeadingValue(pieces[i]);
    return true;
}

std::int32_t CRebarNotation::AnchorLength(std::int32_t d, std::int32_t concrete, std::int32_t kind,
                                          std::int32_t seismic) {
    // Concrete grades not listed below, 40 among them, keep this value.
    float ft = 1.71F;
    if (concrete == 15 || concrete == 20)
        ft = 1.10F;
    else if (concrete == 25)
        ft = 1.27F;
    else if (concrete == 30)
        ft = 1.43F;
    else if (concrete == 35)
        ft = 1.57F;
    const float fy = kind == 1 ? 210.0F : kind == 2 ? 300.0F : 360.0F;
    const float alpha = kind == 1 ? 0.16F : 0.14F;
    // Only diameters strictly above 25 get the increase, and kind 1 does not.
    const float factor = kind > 1 && d > 25 ? 1.1F : 1.0F;
    // The length is factor * alpha * fy * d / ft: d = 20, concrete 30 and kind 3 give 0.14 * 360 *
    // 20 / 1.43 = 704.9, so 705. The seismic factor then works on this whole number; grade 3 gives
    // 705 * 1.05 = 740.25, so 740.
    std::int32_t la = rt::Int(factor * alpha * fy * static_cast<float>(d) / ft + 0.5F);
    if (seismic == 1 || seismic == 2)
        la = rt::Int(static_cast<float>(la) * 1.15F);
    else if (seismic == 3)
        la = rt::Int(static_cast<float>(la) * 1.05F);
    return la;
}
