// The beam editing commands on the demo plan: the spans "IDM_SBEAMGJ_EDIT" collects by picks and
// windows and the table it hands on, "FBEDITGJ" drawing again what the store holds after the
// table editor, "REPLACEBZ" exchanging a grouped beam's annotation, and the text filter.
#include "planfixture.h"

#include "annotation/editors/beamedit.h"
#include "annotation/entries.h"
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/plannotation.h"
#include "design/results/records.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using annotation::InSituCode;
using annotation::kCollectiveBase;
using cadhost::InputEvent;

// The demo's beams: 1 axis A (y = 0, spans from x 0, 6000, 13200, 19200 to 21000), 2 to 4 axes
// B to D (y = 6600, 13200, 19800, three spans each), 5 axis 1 (x = 0, spans from y -1800, 0,
// 6600, 13200 to 19800), 6 to 8 axes 2 to 4.
InputEvent PointOn(float x, float y) {
    return InputEvent::Point(x, y);
}
InputEvent Tab() {
    return InputEvent::Key("TAB");
}

// What the single-beam dialog was handed: the beams in order, each with its spans in order.
struct Listed {
    std::vector<int> beam;
    std::vector<std::vector<int>> spans;
    bool operator==(const Listed&) const = default;
};

class BeamEdit : public DemoPlanTest {
protected:
    void SetUp() override {
        DemoPlanTest::SetUp();
        FillStore();
        g_MainFbpf.m_strPrefix = "JZL";
        previousTaker_ = annotation::SetSpanListTaker(
            [this](const int* beams, const int* spans) { Take(beams, spans); });
        previousEditor_ = annotation::SetTableEditor(
            [this](const int& beam, const int& spans) { edited_.emplace_back(beam, spans); });
    }
    void TearDown() override {
        annotation::SetSpanListTaker(previousTaker_);
        annotation::SetTableEditor(previousEditor_);
        DemoPlanTest::TearDown();
    }

    // Reads the table in the dialog's layout: entry i's span j at (j - 1) * 50 + (i - 1). Slots
    // past the first free one must be free too.
    void Take(const int* beams, const int* spans) {
        Listed l;
        for (int i = 0; i < annotation::kListedBeams; ++i) {
            if (beams[i] == 0) {
                for (int k = i; k < annotation::kListedBeams; ++k)
                    EXPECT_EQ(beams[k], 0) << k;
                break;
            }
            l.beam.push_back(beams[i]);
            l.spans.emplace_back();
        }
        for (int i = 0; i < annotation::kListedBeams; ++i) {
            bool ended = false;
            for (int j = 0; j < annotation::kListedSpans; ++j) {
                const int s = spans[j * annotation::kListedBeams + i];
                if (s == 0)
                    ended = true;
                else if (ended || static_cast<std::size_t>(i) >= l.beam.size())
                    ADD_FAILURE() << "span " << s << " at entry " << i + 1 << ", slot " << j + 1;
                else
                    l.spans[static_cast<std::size_t>(i)].push_back(s);
            }
        }
        highlightsWhenShown_ = Highlights();
        shown_.push_back(l);
    }
    void Answer(const std::vector<InputEvent>& events) {
        host_.Input().Clear();
        for (const InputEvent& e : events)
            host_.Input().Push(e);
    }
    std::string TextAt(int code) const {
        const auto found = Coded(code, code);
        return found.size() == 1 ? std::string(host_.FindDrawing(1)->Text(*found[0])) : "";
    }
    // The texts of beam b's collective annotation.
    std::vector<std::string> CollectiveTexts(int beam) const {
        std::vector<std::string> out;
        for (const cadhost::Entity* e :
             Coded(kCollectiveBase + 100 * beam + 2, kCollectiveBase + 100 * beam + 9))
            out.push_back(TextOf(*e));
        return out;
    }
    // Beams 2 and 3 (axes B and C) annotated as one under beam 2's name, with a top text of
    // their own in span 2; beam 4 (axis D) alike but without that text.
    void GroupBAndC() {
        for (int beam : {2, 3, 4}) {
            g_MainFbpf.FindJz(beam)->m_strStirrup = "A8-200(4)";
            g_MainFbpf.FindJz(beam)->m_nSection = g_MainFbpf.FindJz(2)->m_nSection;
        }
        for (int beam : {2, 3})
            g_MainFbpf.FindYw(beam, 2)->m_strTop = "4B22";
        CBz_Jz& c = *g_MainFbpf.FindJz(3);
        c.m_bGrouped = 1;
        c.m_strLeader = "JZL2";
    }

    // After B and C (see GroupBAndC) exchanged their annotations: C carries the group's name
    // and texts (`full`, B's before), B is annotated as grouped under it (`named`, C's before).
    void ExpectBAndCExchanged(const std::vector<std::string>& full,
                              const std::vector<std::string>& named) const {
        const CBz_Jz& b = *g_MainFbpf.FindJz(2);
        const CBz_Jz& c = *g_MainFbpf.FindJz(3);
        EXPECT_EQ(c.m_strName, "JZL2");
        EXPECT_EQ(c.m_bGrouped, 0);
        EXPECT_EQ(b.m_strName, "JZL3");
        EXPECT_EQ(b.m_strLeader, "JZL2");
        EXPECT_EQ(TextAt(InSituCode(3, 2, 2)), "4\20322");
        EXPECT_EQ(TextAt(InSituCode(2, 2, 2)), "");
        EXPECT_EQ(CollectiveTexts(3), full);
        EXPECT_EQ(CollectiveTexts(2), named);
        EXPECT_EQ(Highlights(), 0);
    }

    std::vector<Listed> shown_;
    int highlightsWhenShown_ = -1;
    std::vector<std::pair<int, int>> edited_;
    annotation::SpanListTaker previousTaker_;
    annotation::TableEditor previousEditor_;
};

TEST_F(BeamEdit, SpansCollectedByPicksAndWindows) {
    // Span 2 of axis A, and windows round span 2 of axis B and span 1 of axis C.
    const InputEvent pickA2 = PointOn(9000.0F, 300.0F);
    const InputEvent aroundA2 = InputEvent::Window(5900.0F, -100.0F, 13300.0F, 100.0F);
    const InputEvent aroundB2 = InputEvent::Window(13300.0F, 6700.0F, 5900.0F, 6500.0F);
    const InputEvent aroundC1 = InputEvent::Window(-100.0F, 13100.0F, 6100.0F, 13300.0F);
    struct Case {
        const char* what;
        std::vector<InputEvent> answers;
        std::optional<Listed> shown; // none: nothing shown
    } cases[] = {
        {"Esc at once", {InputEvent::Esc()}, std::nullopt},
        {"Esc at once in the window mode", {Tab(), InputEvent::Esc()}, std::nullopt},
        {"a span picked twice is listed twice", {pickA2, pickA2}, Listed{{1}, {{2, 2}}}},
        {"a key other than TAB asks again",
         {InputEvent::Key("X"), pickA2, InputEvent::Key("DEL")},
         Listed{{1}, {{2}}}},
        {"a window over a span already listed adds nothing",
         {pickA2, Tab(), aroundA2},
         Listed{{1}, {{2}}}},
        // Round the ends of span 2 of axis B, which also end the spans of axes 2 and 3.
        {"a window over only one end of an element takes nothing",
         {Tab(), InputEvent::Window(5900.0F, 6500.0F, 6100.0F, 6700.0F),
          InputEvent::Window(13100.0F, 6500.0F, 13300.0F, 6700.0F)},
         std::nullopt},
        {"a window takes every span inside, each once",
         {Tab(), InputEvent::Window(-100.0F, -100.0F, 13300.0F, 100.0F), aroundA2},
         Listed{{1}, {{1, 2}}}},
        {"switching back and forth keeps what was collected",
         {pickA2, Tab(), aroundB2, Tab(), PointOn(300.0F, 3000.0F), Tab(), aroundC1, Tab(), pickA2},
         Listed{{1, 2, 5, 3}, {{2, 2}, {2}, {2}, {1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown_.clear();
        Answer(c.answers);
        EDITFBEAMGJ1();
        EXPECT_TRUE(host_.Input().Empty());
        ASSERT_EQ(shown_.size(), c.shown ? 1U : 0U);
        if (c.shown) {
            EXPECT_EQ(shown_[0].beam, c.shown->beam);
            EXPECT_EQ(shown_[0].spans, c.shown->spans);
            // Every span taken stood highlighted: a line each time (a span per element here).
            std::size_t taken = 0;
            for (const auto& spans : c.shown->spans)
                taken += spans.size();
            EXPECT_EQ(highlightsWhenShown_, static_cast<int>(taken));
        }
        EXPECT_EQ(Highlights(), 0);
    }
}

TEST_F(BeamEdit, TheListIsClearedAtEveryRun) {
    Answer({PointOn(9000.0F, 300.0F)});
    EDITFBEAMGJ1();
    Answer({PointOn(300.0F, 3000.0F)});
    EDITFBEAMGJ1();
    ASSERT_EQ(shown_.size(), 2U);
    EXPECT_EQ(shown_[1], (Listed{{5}, {{2}}}));
}

TEST_F(BeamEdit, WhatTheTableCannotHoldIsRefused) {
    // The table holds 50 beams of 50 spans each.
    annotation::SpanList list{};
    for (int beam = 1; beam <= annotation::kListedBeams; ++beam)
        ASSERT_EQ(annotation::ListSpan(list, beam, 1, false), annotation::Listed::YES);
    for (int span = 2; span <= annotation::kListedSpans; ++span)
        ASSERT_EQ(annotation::ListSpan(list, 7, span, false), annotation::Listed::YES);
    const annotation::SpanList full = list;
    struct Case {
        int beam, span;
        bool once;
        annotation::Listed listed;
    } cases[] = {
        {51, 1, false, annotation::Listed::BEAMS_FULL},
        {7, 51, false, annotation::Listed::SPANS_FULL},
        {7, 30, true, annotation::Listed::ALREADY},
        {7, 30, false, annotation::Listed::SPANS_FULL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(annotation::ListSpan(list, c.beam, c.span, c.once), c.listed) << c.beam;
        EXPECT_EQ(std::memcmp(&list, &full, sizeof list), 0) << c.beam;
    }
    // The last slots are beam entry 50 and span 50 of entry 7.
    EXPECT_EQ(list.beams[49], 50);
    EXPECT_EQ(list.spans[49 * annotation::kListedBeams + 6], 50);

    // The command: a span that does not fit is refused with a message, once for each pick or
    // window, whatever else the window takes.
    const auto picksOfA2 = [](std::size_t n) {
        return std::vector<InputEvent>(n, PointOn(9000.0F, 300.0F));
    };
    const auto then = [](std::vector<InputEvent> a, std::vector<InputEvent> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Round spans 1 and 2 of axis A.
    const InputEvent aroundA1A2 = InputEvent::Window(-100.0F, -100.0F, 13300.0F, 100.0F);
    std::vector<int> fifty(50, 2), fortyNine(49, 2);
    fortyNine.insert(fortyNine.begin() + 49, 1);
    const struct Run {
        const char* what;
        std::vector<InputEvent> answers;
        std::vector<int> spans; // of beam 1
        int messages;
    } runs[] = {
        {"the 51st pick", picksOfA2(51), fifty, 1},
        {"a window after 50 picks", then(picksOfA2(50), {Tab(), aroundA1A2}), fifty, 1},
        {"a window after 49 picks", then(picksOfA2(49), {Tab(), aroundA1A2}), fortyNine, 0},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        shown_.clear();
        host_.ClearMessages();
        Answer(r.answers);
        EDITFBEAMGJ1();
        ASSERT_EQ(shown_.size(), 1U);
        EXPECT_EQ(shown_[0], (Listed{{1}, {r.spans}}));
        int said = 0;
        for (const std::string& p : host_.Prompts())
            said += p.find("一根梁最多选择50个梁段") != std::string::npos ? 1 : 0;
        EXPECT_EQ(said, r.messages);
    }
}

TEST_F(BeamEdit, TableEditorRunsOnEachPickedBeamWhichIsDrawnAgain) {
    // A plan without annotations: what the command draws is what it draws again.
    Answer({Tab(), PointOn(9000.0F, 300.0F), InputEvent::Key("X"), PointOn(300.0F, 3000.0F)});
    EDITFBEAMGJ();
    // The editor closed without changes: both beams are drawn from the store, no other.
    EXPECT_EQ(edited_, (std::vector<std::pair<int, int>>{{1, 4}, {5, 4}}));
    EXPECT_FALSE(Coded(kCollectiveBase + 100, kCollectiveBase + 109).empty());
    EXPECT_FALSE(Coded(kCollectiveBase + 500, kCollectiveBase + 509).empty());
    for (int beam : {2, 3, 4, 6, 7, 8})
        EXPECT_TRUE(Coded(kCollectiveBase + 100 * beam, kCollectiveBase + 100 * beam + 9).empty())
            << beam;
    EXPECT_EQ(Highlights(), 0);
    EXPECT_TRUE(host_.Input().Empty());
}

TEST_F(BeamEdit, TableEditorsChangesToOtherBeamsReachThePlan) {
    GroupBAndC();
    LABELBEAMTEXT(0);
    ASSERT_EQ(TextAt(InSituCode(2, 2, 2)), "4\20322");
    // Beam 4 differs from beam 2 only by the top text of span 2.
    g_MainFbpf.FindYw(4, 2)->m_strTop = "4B25";
    LABEL_ONE_BEAMTEXT_SGT(4, 0);
    ASSERT_EQ(TextAt(InSituCode(4, 2, 2)), "4\20325");
    // The user moves beam 4's collective annotation.
    MoveCoded(kCollectiveBase + 400, kCollectiveBase + 409, 500.0F, 700.0F);
    const auto leader = [this] {
        const auto found = Coded(kCollectiveBase + 401, kCollectiveBase + 401);
        return found.size() == 1 ? host_.FindDrawing(1)->Values(*found[0])[0] : -1.0F;
    };
    const float moved = leader();

    // In the editor beam 4 takes beam 2's top text, as the table editor's store hands it over:
    // the texts, the rebuild with the beams of the group, the grouping again.
    annotation::SetTableEditor([](const int& beam, const int& spans) {
        for (int s = 1; s <= spans; ++s)
            g_MainFbpf.FillFromJz(beam, s);
        g_MainFbpf.FindYw(beam, 2)->m_strTop = "4B22";
        g_MainFbpf.PropagateAndRebuild(beam, spans, false);
        g_MainFbpf.GroupSameBeams();
    });
    Answer({PointOn(9000.0F, 19500.0F)});
    EDITFBEAMGJ();
    ASSERT_EQ(g_MainFbpf.FindJz(4)->m_bGrouped, 1);
    ASSERT_EQ(g_MainFbpf.FindJz(4)->m_strLeader, "JZL2");

    // The plan shows what the store holds, for every beam the grouping renamed too: drawing
    // the whole plan again in place changes nothing.
    const std::string after = AnnotationDump();
    EXPECT_EQ(TextAt(InSituCode(4, 2, 2)), "");
    EXPECT_EQ(leader(), moved);
    LABELBEAMTEXT(0);
    EXPECT_EQ(AnnotationDump(), after);
}

TEST_F(BeamEdit, ReplaceGivesThePickedGroupedBeamTheFullAnnotation) {
    GroupBAndC();
    LABELBEAMTEXT(0);
    const std::string before = AnnotationDump();
    const std::vector<std::string> full = CollectiveTexts(2), named = CollectiveTexts(3);
    ASSERT_EQ(TextAt(InSituCode(2, 2, 2)), "4\20322");
    ASSERT_EQ(TextAt(InSituCode(3, 2, 2)), "");

    // An ungrouped beam (A, then B), or any answer without a point: nothing changes; TAB ends
    // the command before the pick of C.
    const std::vector<InputEvent> unchanged[] = {
        {PointOn(9000.0F, 300.0F), PointOn(9000.0F, 6900.0F)},
        {Tab(), PointOn(9000.0F, 13500.0F)},
        {InputEvent::Key("X"), PointOn(9000.0F, 13500.0F)},
    };
    for (const auto& answers : unchanged) {
        Answer(answers);
        host_.ClearMessages();
        REPLACEBZ1();
        EXPECT_EQ(AnnotationDump(), before);
        EXPECT_EQ(g_MainFbpf.FindJz(3)->m_bGrouped, 1);
        EXPECT_EQ(Highlights(), 0);
    }
    EXPECT_EQ(host_.Input().Size(), 1U);

    // C picked: it carries the group's name and texts, B is annotated as identical to it; both
    // show what the other showed.
    Answer({PointOn(9000.0F, 13500.0F)});
    REPLACEBZ1();
    ExpectBAndCExchanged(full, named);
}

// Two picks exchange the annotations of beams B and C, C grouped under B: C takes B's name and
// full annotation, B is annotated as grouped under it. A pick on nothing asks for the second
// beam again; A (four spans) and B (three) are not exchanged and nothing is drawn again.
TEST_F(BeamEdit, TwoPickedBeamsOfOneGroupExchangeTheirAnnotations) {
    GroupBAndC();
    LABELBEAMTEXT(0);
    const std::string before = AnnotationDump();
    const std::vector<std::string> full = CollectiveTexts(2), named = CollectiveTexts(3);

    const std::vector<InputEvent> unchanged[] = {
        {PointOn(9000.0F, 300.0F), PointOn(9000.0F, 6900.0F)},
        {PointOn(9000.0F, 6900.0F), InputEvent::Esc(), PointOn(9000.0F, 13500.0F)},
        {InputEvent::Key("X"), PointOn(9000.0F, 6900.0F)},
    };
    // Entities of the annotation codes ever drawn, erased ones included.
    const auto drawnAnnotations = [this] {
        const cadhost::CDrawing& d = *host_.FindDrawing(1);
        int n = 0;
        for (std::size_t i = 0; i < d.Size(); ++i)
            n += d.Attr(d.At(i)).tag >= kCollectiveBase;
        return n;
    };
    for (const auto& answers : unchanged) {
        Answer(answers);
        host_.ClearMessages();
        const int drawn = drawnAnnotations();
        REPLACEBZ();
        EXPECT_EQ(AnnotationDump(), before);
        EXPECT_EQ(drawnAnnotations(), drawn);
        EXPECT_EQ(g_MainFbpf.FindJz(3)->m_bGrouped, 1);
        EXPECT_EQ(Highlights(), 0);
    }

    Answer({PointOn(9000.0F, 6900.0F), PointOn(50000.0F, 50000.0F), PointOn(9000.0F, 13500.0F)});
    host_.ClearMessages();
    REPLACEBZ();
    EXPECT_EQ(host_.Prompts(), (std::vector<std::string>{
                                   "请选择要交换标注的第一根连续梁,[Esc]退出) \\",
                                   "请选择要交换标注的第二跟连续梁,[Esc]退出) \\",
                                   "请选择要交换标注的第二跟连续梁,[Esc]退出) \\",
                                   "请选择要交换标注的第一根连续梁,[Esc]退出) \\",
                               }));
    ExpectBAndCExchanged(full, named);
}

TEST_F(BeamEdit, WithoutContinuousBeamsNothingIsAsked) {
    // A pick would ask again for ever.
    CCFBSPAN.NCFB = 0;
    for (void (*command)() : {EDITFBEAMGJ, EDITFBEAMGJ1, REPLACEBZ1, REPLACEBZ}) {
        host_.ClearMessages();
        Answer({PointOn(9000.0F, 300.0F)});
        command();
        EXPECT_EQ(host_.Input().Size(), 1U);
        EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"图上没有连续梁 \\"});
    }
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(edited_.empty());
}

TEST(TextFilter, TakesTextEntitiesOnly) {
    const struct { int type, flag; } cases[] = {{8, 1}, {9, 1}, {2, 0}, {0, 0}, {17, 0}, {-9, 0}};
    for (const auto& c : cases) {
        int flag = 7;
        EXPECT_EQ(IOUTFILTER(c.type, flag), 0);
        EXPECT_EQ(flag, c.flag) << c.type;
    }
}

} // namespace
