// The clear-place searches on a large plan: a grid of 30 x 30 bays of 6000 mm with a column at
// every node and foundation beams on every axis line both ways, drawn and annotated by
// "DRAWFBGJBZ" in process. Each search for a text's clear place asks only the texts and lines
// filed near it: what the searches examine stays within a fixed number per text placed, where
// a search asking every text and line of the drawing would examine thousands per text.
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/textboxes.h"
#include "plugin/dispatcher.h"

#include "demoresults.h"
#include "gridmodel.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

constexpr int kBays = 30;

using testmodels::Grid;

class GridSearches : public DemoResultsHost {
protected:
    void SetUp() override {
        // The demo's own results are not wanted: the grid writes its own below.
        DemoPlanHost::SetUp(); // NOLINT(bugprone-parent-virtual-call)
        UseEmptyDialogScript();
        fixtures::WriteResults(fixtures::DeriveResults(Grid(kBays), {150.0, true}), ".");
    }
};

TEST_F(GridSearches, EachSearchExaminesOnlyWhatLiesNearTheTextItPlaces) {
    const cadhost::CDrawing* plan = DrawPlan(Grid(kBays));
    ASSERT_NE(plan, nullptr);
    // The suite's plan names every foundation beam beside its outline.
    const zqpm::NameSearch names = zqpm::LastNameSearch();
    const std::size_t beams = std::size_t{2} * kBays * (kBays + 1);
    EXPECT_EQ(names.names, beams);
    // The texts and pieces round one name (its beam's outline, the crossing beams' and the
    // columns', the axis line, the names beside it; about 3 a name on this plan); a walk over
    // the drawing's texts and pieces would examine thousands for each.
    constexpr std::size_t kPerName = 50;
    EXPECT_GT(names.examined, 0U);
    EXPECT_LT(names.examined, kPerName * names.names) << names.examined;

    const std::size_t before = annotation::NeighboursExamined();
    EXPECT_EQ(RunPluginCommand("DRAWFBGJBZ"), 0);
    host_.EndCommand();
    EXPECT_EQ(plugin::LastPrepareStatus(), 0);
    const std::size_t examined = annotation::NeighboursExamined() - before;
    std::size_t texts = 0;
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        if (!e.IsErased() && plan->Attr(e).tag >= annotation::kCollectiveBase &&
            (e.kind == cadhost::EntityKind::TEXT || e.kind == cadhost::EntityKind::CHINESE_TEXT))
            ++texts;
    }
    // Every continuous beam (one per axis line) annotated: its collective block of texts at
    // least, and in-situ texts where its bars differ.
    EXPECT_GE(texts, 2U * 2U * (kBays + 1));
    // Each text tries a few places, each asking the boxes and lines near it (about 110 in all a
    // text on this plan); a search asking every line of the plan would examine its 11,000 lines
    // at each place tried.
    constexpr std::size_t kPerText = 500;
    EXPECT_LT(examined, kPerText * texts) << examined << " for " << texts << " texts";
}

} // namespace
