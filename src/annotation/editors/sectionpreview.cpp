// The table editor's section previews: the current span's cross sections at the left support,
// mid-span and right support, drawn from its texts with the preview display list.
#include "annotation/editors/rebartable.h"

#include "annotation/notation/notation.h"
#include "model/file/bridge.h"
#include "resources/dialogs.h"
#include "rt/strcat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

namespace tb = res::rebartable;

constexpr int kOutline = 5;
constexpr int kDimension = 4;
constexpr int kBars = 1;
// The most bars of a row drawn as circles; the row's label gives the count of any more.
constexpr int kMaxDrawnBars = 40;

// The preview windows of k = 1, 2, 3.
constexpr int kWindows[3] = {tb::PREVIEW_LEFT, tb::PREVIEW_MID, tb::PREVIEW_RIGHT};
// The bottom-bar slot each preview shows: left, mid-span, right.
constexpr int kBottomSlot[3] = {1, 3, 2};

// A slot text parsed with the notation (which upper-cases its buffer).
CRebarNotation Parse(std::string_view text, bool bars, bool asWritten) {
    char buffer[RebarSpanRecord::kSlotBytes + 1] = {};
    std::memcpy(buffer, text.data(), std::min(text.size(), sizeof buffer - 1));
    CRebarNotation n;
    if (bars)
        n.ParseBars(buffer, asWritten);
    else
        n.ParseStirrup(buffer);
    return n;
}

// "4B20+2B18", "4B20" or "" for the two groups of a row.
std::string RowLabel(const RebarLayer& a, const RebarLayer& b) {
    auto part = [](const RebarLayer& l) {
        return rt::StrCat(l.count, std::string(1, static_cast<char>(64 + l.grade)), l.diameter);
    };
    if (a.count >= 1 && b.count >= 1)
        return rt::StrCat(part(a), "+", part(b));
    if (a.count >= 1)
        return part(a);
    return {};
}

// The section's outline, a rectangle b x h or a web b wide on a flange bf wide (tw and te its
// thicknesses at the web and the edge), with its width and height dimensioned.
void AddOutline(CTempPicture& pic, int b, int h, int bf, int tw, int te) {
    const int t = std::max({b, h, bf});
    const int v = (bf - b) / 2;
    const auto f = [](int x) { return static_cast<float>(x); };
    const float textHeight = static_cast<float>(t) / 8.0F;
    if (tw == 0 && te == 0) {
        pic.AddRect(kOutline, 0, 0.0F, 0.0F, f(b), f(h));
        pic.AddDimension(kDimension, f(t / 2), f(t / 4), f(t / 20), f(b), 0, 0, 0, textHeight);
        pic.AddDimension(kDimension, f(-t / 5), f(-t / 4), f(-t / 20), 0, f(h), 0, 0, textHeight);
    } else {
        const int right = bf - v;
        pic.AddLine(kOutline, 0, -v, 0, right, 0);
        pic.AddLine(kOutline, 0, -v, 0, -v, te);
        pic.AddLine(kOutline, 0, -v, te, 0, tw);
        pic.AddLine(kOutline, 0, 0, tw, 0, h);
        pic.AddLine(kOutline, 0, b, h, 0, h);
        pic.AddLine(kOutline, 0, b, h, b, tw);
        pic.AddLine(kOutline, 0, right, te, b, tw);
        pic.AddLine(kOutline, 0, right, te, right, 0);
        pic.AddDimension(kDimension, f(t / 2), f(t / 4), f(t / 20), f(right), 0, f(-v), 0,
                         textHeight);
        pic.AddDimension(kDimension, f(-t / 5), f(-t / 4), f(-t / 20), f(-v), f(h), f(-v), 0,
                         textHeight);
    }
}

// The outer stirrup u inside the outline, and the legs of the inner ones over the width c
// between the outer bars (a the bars' radius).
void AddStirrups(CTempPicture& pic, const CRebarNotation& stirrup, int u, int a, int b, int c,
                 int h) {
    const auto f = [](int x) { return static_cast<float>(x); };
    if (stirrup.m_nHoopDia > 0) {
        pic.AddRect(kBars, 2, f(u), f(u), f(b - u + 1), f(h - u + 1));
        std::vector<int> legs;
        switch (stirrup.m_nHoopLegs) {
        case 3:
            legs = {u + a + static_cast<int>(0.5F * f(c))};
            break;
        case 4:
            legs = {u + c / 3, u + 2 * a + 2 * c / 3};
            break;
        case 6:
            for (float fr : {0.2F, 0.4F, 0.6F, 0.8F})
                legs.push_back(u + a + static_cast<int>(fr * f(c)));
            break;
        default:
            break;
        }
        for (int x : legs)
            pic.AddLine(kBars, 2, x, u, x, h - u);
    }
}

} // namespace

void CRebarTableDlg::PaintPreviews() {
    for (int k = 1; k <= 3; ++k)
        BuildSectionPreview(k);
}

void CRebarTableDlg::BuildSectionPreview(int k) {
    const int window = kWindows[k - 1];
    ui::CDC& dc = GetControlDC(window);
    dc.Clear();
    dc.FillSolidRect(0, 0, dc.Width(), dc.Height(), ui::RGB(0, 0, 0));
    CTempPicture& pic = m_pictures[k - 1];
    pic.Clear();
    if (!IsValidSpan(m_nCurSpan))
        return;
    const RebarSpanRecord& r = m_records[static_cast<std::size_t>(m_nCurSpan)];
    const CRebarNotation top = Parse(r.Slot(1, 4), true, true);
    CRebarNotation bottom = Parse(r.Slot(1, kBottomSlot[k - 1]), true, false);
    const CRebarNotation stirrup = Parse(r.Slot(2, 1), false, false);
    const CRebarNotation side = Parse(r.Slot(3, 1), true, true);
    const CRebarNotation ties = Parse(r.Slot(3, 3), false, false);
    const int section = std::atoi(std::string(r.Slot(7, 1)).c_str());
    int b = 0, h = 0, bf = 0, tw = 0, te = 0, v7 = 0;
    float elevation = 0;
    if (section > 0)
        GETFBEAMDATA(section, b, h, bf, tw, te, elevation, v7);

    // The reversing parse puts the lowest row first; the outer row is drawn first.
    RebarLayer* rows = bottom.m_layers;
    if (rows[2].count > 0 || rows[3].count > 0) {
        const int last = rows[4].count > 0 || rows[5].count > 0 ? 4 : 2;
        std::swap(rows[0], rows[last]);
        std::swap(rows[1], rows[last + 1]);
    }

    const int t = std::max({b, h, bf});
    const int u = t / 35;
    const int a = 2 * u / 3;
    const int c = b - 2 * u - 2 * a;
    const auto f = [](int x) { return static_cast<float>(x); };
    const float textHeight = static_cast<float>(t) / 8.0F;

    AddOutline(pic, b, h, bf, tw, te);
    AddStirrups(pic, stirrup, u, a, b, c, h);

    struct Row {
        const RebarLayer* groups;
        int y;
        int leader; // signed: up positive
    };
    const Row barRows[4] = {{&bottom.m_layers[0], u + a, -t / 3},
                            {&bottom.m_layers[2], u + 3 * a, t / 6},
                            {&top.m_layers[0], h - u - a, t / 3},
                            {&top.m_layers[2], h - u - 3 * a, -t / 6}};
    for (const Row& row : barRows) {
        // Counts read from a stored text may be as large as an int holds: added in 64 bits.
        const std::int64_t bars = std::int64_t{row.groups[0].count} + row.groups[1].count;
        if (bars <= 0)
            continue;
        const int n = static_cast<int>(std::min<std::int64_t>(bars, kMaxDrawnBars));
        const int s = n > 1 ? c / (n - 1) : c;
        const int end = row.y + row.leader;
        for (int i = 0; i < n; ++i) {
            const int x = u + a + i * s;
            pic.AddCircle(kBars, kBars, 1, 1, 1, 1, f(x), f(row.y), f(a), 1);
            pic.AddLine(kDimension, 1, x, row.y, x, end);
        }
        pic.AddLine(kDimension, 1, u + a, end, b + t / 2, end);
        const std::string label = RowLabel(row.groups[0], row.groups[1]);
        if (!label.empty())
            pic.AddText(kDimension, f(b) + f(t) / 4.0F, f(end), 0.0F, textHeight, f(t) / 12.0F,
                        0.0F, label, 2, 1);
    }

    const int sideCount = side.m_layers[0].count;
    if (sideCount >= 2 && sideCount <= 10 && sideCount % 2 == 0) {
        const int pairs = sideCount / 2;
        for (int i = 1; i <= pairs; ++i) {
            const int y = h * i / (pairs + 1);
            pic.AddBarPair(kBars, u, u + a, y - a, y + a, b - u - a, b - u, ties.m_nHoopDia);
        }
    }

    pic.SetViewRect(0, 0, dc.Width(), dc.Height());
    pic.DrawAll(&dc, kDrawCopy, 0, 0);
}
