// The demo's plan labels and dimensions through the old menus, after every beam is annotated: a
// KZ2 label, the J1 and J2 labels, a tie-beam text, an opening entered on the wall of axis D and
// then labelled, the widths of axis A, a length, every beam group's name and the two haunches at
// B/2. The plan is compared with its golden dump, exported to DXF (read back by an independent
// reader) and to PNG for a person to look at.
#include "demoresults.h"

#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/crossings.h"
#include "annotation/plan/textboxes.h"
#include "cadhost/geometry.h"
#include "model/file/records.h"
#include "plan/entries.h"
#include "rt/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using cadhost::InputEvent;

// The layer "基础写字符" (534 in suite/layers.txt) of the beam groups' labels.
constexpr int kMemberTextLayer = 534;

class DemoLabels : public DemoResultsHost {
protected:
    void Push(const InputEvent& e) { host_.Input().Push(e); }
    void Pick(float x, float y, int status = 0) { Push(InputEvent::Point(x, y, status)); }
    // A label or text dragged to (x, y) and left there.
    void PlaceAt(float x, float y) {
        Pick(x, y, 2);
        Pick(x, y, 0);
    }
    void Leave() { Push(InputEvent::Key("DEL")); }

    // The texts drawn after the annotation, in order.
    std::vector<std::string> TextsFrom(const cadhost::CDrawing& plan, std::size_t first) {
        std::vector<std::string> out;
        for (std::size_t i = first; i < plan.Size(); ++i) {
            const cadhost::Entity& e = plan.At(i);
            if (!e.IsErased() && plan.Attr(e).xorDrawn == 0 &&
                (e.kind == cadhost::EntityKind::TEXT || e.kind == cadhost::EntityKind::DIMENSION))
                out.emplace_back(rt::Trimmed(plan.Text(e)));
        }
        return out;
    }
};

TEST_F(DemoLabels, MenusLabelAndDimensionThePlan) {
    cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    const std::size_t annotated = plan->Size();

    // The KZ2 at B/3, labelled below and right of it, clear of JZL2's annotation above B.
    Pick(13300, 6700);
    Pick(16000, 5900, 1);
    PlaceAt(16000, 5900);
    Leave();
    DIMCHARACTER(2);
    // J1 and J2, each with its bottom elevation, labelled above and right of them: the column
    // names stand below and right of the columns.
    Pick(24600, 6600);
    Pick(27500, 8400, 1);
    PlaceAt(27500, 8400);
    Pick(24600, 13200);
    Pick(27500, 15000, 1);
    PlaceAt(27500, 15000);
    Leave();
    DIMCHARACTER(4);
    // The tie beam along axis 5 from B to C.
    Push(InputEvent::Text("LL1"));
    Pick(24650, 9900);
    PlaceAt(25100, 9900);
    Leave();
    DIMCHARACTER(3);
    // An opening 2.0 m from node D/1, 1.5 m wide, in the wall of axis D; then its label, led
    // out from the opening's right end up and right, past the wall's name and in-situ texts and
    // above the end of axis 2.
    Pick(3000, 19830);
    Push(InputEvent::Numbers({2.0F, 1.5F}));
    Leave();
    DIMCHARACTER(5);
    Pick(3450, 19800);
    Push(InputEvent::Numbers({2.1F, -1.2F}));
    PlaceAt(5700, 22100);
    Leave();
    DIMCHARACTER(6);
    // The widths of axis A between 1 and 2, and the length of the span from 2 to 3 below it.
    Pick(3000, 30);
    Leave();
    DIMSIZE(8);
    Pick(9600, 30);
    PlaceAt(9600, -1500);
    Leave();
    DIMSIZE(7);
    // Every group's name, through the beam-label menu.
    Push(InputEvent::Choice(2));
    Push(InputEvent::Choice(1));
    DIMCHARACTER(7);
    // The haunches in the corners of B/2.
    Pick(6500, 7100);
    Pick(5500, 6100);
    Leave();
    DIMSIZE(9);
    EXPECT_EQ(host_.Input().Size(), 0U);

    const auto texts = TextsFrom(*plan, annotated);
    const auto has = [&texts](const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    };
    for (const char* t :
         {"KZ2", "J1", "-1.500", "LL1", "2100x1500", "-1.200", "900", "250", "7200"})
        EXPECT_TRUE(has(t)) << t;
    // One name per beam: each group's label is its beam's name in the plan notation (axis C,
    // annotated as identical to axis B, under B's "JZL2"), never the results' group name.
    std::vector<std::string> groupLabels;
    for (std::size_t i = annotated; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        if (!e.IsErased() && e.kind == cadhost::EntityKind::TEXT &&
            plan->Attr(e).layer == kMemberTextLayer)
            groupLabels.emplace_back(plan->Text(e));
    }
    std::sort(groupLabels.begin(), groupLabels.end());
    EXPECT_EQ(groupLabels, (std::vector<std::string>{"JZL1", "JZL2", "JZL2", "JZL3", "JZL4", "JZL5",
                                                     "JZL6", "JZL7"}));
    // The four-point haunch: 200 off each beam, the slope's chain from the foot of one corner to
    // the other's, 140 + 280 + 280 + 140; the five-point one: 200 off each beam, then each piece
    // 200 along the beam and 450 on.
    const std::vector<std::string> haunches = {"200", "200", "140", "280", "280", "140",
                                               "200", "200", "200", "450", "200", "450"};
    ASSERT_GE(texts.size(), haunches.size());
    EXPECT_EQ(std::vector<std::string>(texts.end() - static_cast<std::ptrdiff_t>(haunches.size()),
                                       texts.end()),
              haunches);

    // The haunches' dimensions stand at their outlines; the in-situ texts beside the beams give
    // way to them: no text's box is crossed by a dimension's line or extension lines or lies
    // under its number.
    std::vector<const cadhost::Entity*> dims;
    for (std::size_t i = annotated; i < plan->Size(); ++i)
        if (!plan->At(i).IsErased() && plan->At(i).kind == cadhost::EntityKind::DIMENSION)
            dims.push_back(&plan->At(i));
    ASSERT_GE(dims.size(), haunches.size());
    dims.erase(dims.begin(), dims.end() - static_cast<std::ptrdiff_t>(haunches.size()));
    std::vector<annotation::Segment> lines;
    std::vector<annotation::TextBox> numbers;
    for (const cadhost::Entity* d : dims) {
        const auto v = plan->Values(*d);
        const cadhost::DimensionFrame f = cadhost::DimensionGeometry(v, d->i0);
        const auto p = [](double a) { return static_cast<float>(a); };
        lines.push_back({p(f.d1x), p(f.d1y), p(f.d2x), p(f.d2y)});
        lines.push_back({v[0], v[1], p(f.d1x), p(f.d1y)});
        lines.push_back({v[2], v[3], p(f.d2x), p(f.d2y)});
        const std::string_view number = rt::Trimmed(plan->Text(*d));
        numbers.push_back(annotation::TextBoxAt(p(f.tx), p(f.ty), p(f.angleDeg), 2, 1,
                                                static_cast<float>(number.size()) * v[4], v[5],
                                                0.0F));
    }
    int inSitu = 0;
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        const int code = plan->Attr(e).tag;
        if (e.IsErased() || !cadhost::IsTextKind(e.kind) || code < annotation::kInSituBase ||
            code >= annotation::kCalloutsFrom)
            continue;
        ++inSitu;
        const auto v = plan->Values(e);
        const annotation::TextBox box =
            annotation::TextBoxOf(plan->Text(e), v[0], v[1], v[4], e.i0, e.i1, v[2], v[3]);
        const std::string what = rt::GbkToUtf8(plan->Text(e));
        for (const annotation::Segment& l : lines)
            EXPECT_FALSE(annotation::StrikesText(box, l))
                << what << " crossed by " << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;
        for (const annotation::TextBox& n : numbers)
            EXPECT_FALSE(annotation::Overlap(box, n))
                << what << " under a number at " << n.x << "," << n.y;
    }
    EXPECT_GT(inSitu, 0);

    ExportAuditAndMatch(*plan, "labels");
}

} // namespace
