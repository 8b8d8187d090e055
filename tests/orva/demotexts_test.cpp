// Texts and the ring-beam sketch on the demo's plan, with queued input as a user gives it: the
// text size asked after start-up, a free text through the beam label menu, a description file
// placed as a block by the Chinese-text command, and the ring-beam layout sketch switched on with
// its numbers and sizes, dragged beside the plan and redrawn by the plan redraw. The plan is
// compared with its golden dump, exported to DXF (read back by an independent reader) and to
// PNG for a person to look at (into build/demo when SORVEL_DEMO_OUT names that folder, as
// tools/run.sh demo does; else the build's test-output).
#include "demoplanhost.h"

#include "model/file/records.h"
#include "plan/components/ringsketch.h"
#include "plan/entries.h"
#include "plan/slab/planredraw.h"
#include "plan/texts/textcommands.h"
#include "rt/text.h"
#include "ui/driver.h"

#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using cadhost::EntityKind;
using cadhost::InputEvent;

class DemoTexts : public DemoPlanSession {
protected:
    // The sketch's switches stay in the project record while the module is loaded (only leaving
    // the plan switches the sketch off); the next test starts with them off, as a first load does.
    void TearDown() override {
        DemoPlanSession::TearDown();
        CPROJECT.sketchShown = 0;
        CPROJECT.sketchNumbers = 0;
        CPROJECT.sketchSizes = 0;
        CPROJECT.sketchAsEntities = 0;
    }
    void Push(InputEvent e) { host_.Input().Push(std::move(e)); }
    bool Prompted(const std::string& p) const {
        const auto all = host_.Prompts();
        return std::find(all.begin(), all.end(), p) != all.end();
    }
    std::vector<std::string> Texts(const cadhost::CDrawing& d) const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (!e.IsErased() && (e.kind == EntityKind::TEXT || e.kind == EntityKind::CHINESE_TEXT))
                out.emplace_back(rt::Trimmed(d.Text(e)));
        }
        return out;
    }
    static bool Has(const std::vector<std::string>& list, const std::string& t) {
        return std::find(list.begin(), list.end(), t) != list.end();
    }
};

TEST_F(DemoTexts, TextsAndTheRingBeamSketchOnThePlan) {
    cadhost::CDrawing* plan = DrawPlan();
    ASSERT_NE(plan, nullptr);
    const float scale = CPAPERPARA.planScale;
    ASSERT_EQ(scale, 100.0F);

    // The first size question after start-up offers size 1 at angle 0; 5 mm chosen.
    log_.SetRecording(true);
    Push(InputEvent::Numbers({5.0F, 0.0F}));
    BZZW(2);
    EXPECT_TRUE(Prompted("请输入字号,转角 < 2.5,  0>: \\"));
    EXPECT_EQ(CPROJECT.textSizeNumber, 3);

    // A free text through item 4 of the beam label menu, placed twice.
    Push(InputEvent::Choice(4));
    Push(InputEvent::Text("C30 P6"));
    Push(InputEvent::Key("ENTER"));
    Push(InputEvent::Point(2000.0F, -3000.0F));
    Push(InputEvent::Point(45000.0F, -2500.0F));
    Push(InputEvent::Esc());
    Push(InputEvent::Choice(1));
    DIM_EF_BEAM(scale);

    // A description block through the Chinese-text command.
    const fs::path note = fs::current_path() / "note.txt";
    std::ofstream(note) << "说明:\n"
                           "1. 基础混凝土C30, 垫层C15.\n"
                           "2. 钢筋保护层厚度40mm.\n"
                           "3. 地圈梁见圈梁布置示意图.\n"
                           "END\n";
    Push(InputEvent::Choice(4));
    Push(InputEvent::Key("ENTER"));
    ui::ScriptedDriver().QueueFile(note.string());
    Push(InputEvent::Point(45000.0F, 2000.0F));
    Push(InputEvent::Choice(8));
    BZZW(6);

    // The ring-beam sketch: on, with numbers and sizes and a title of 5 x 6 mm, dragged right
    // of the plan.
    Push(InputEvent::Choice(2));
    Push(InputEvent::Choice(3));
    Push(InputEvent::Choice(2));
    Push(InputEvent::Choice(3));
    Push(InputEvent::Choice(1));
    Push(InputEvent::Choice(4));
    Push(InputEvent::Choice(3));
    Push(InputEvent::Numbers({5.0F, 6.0F}));
    Push(InputEvent::Choice(1));
    Push(InputEvent::Choice(5));
    Push(InputEvent::Point(40000.0F, 14000.0F, 2));
    Push(InputEvent::Point(45000.0F, 12000.0F, 2));
    Push(InputEvent::Point(45000.0F, 12000.0F, 0));
    Push(InputEvent::Choice(1));
    DRWQLJT();
    EXPECT_TRUE(host_.Input().Empty());
    EXPECT_EQ(CPROJECT.sketchShown, 1);
    EXPECT_FLOAT_EQ(CPROJECT.sketchScale, 200.0F);
    // The plan redraw records the sketch as entities when the plan is left.
    CPROJECT.sketchAsEntities = 1;
    REDRW_OLD();
    log_.SetRecording(false);

    const std::vector<std::string> texts = Texts(*plan);
    // The new section on axis D is the third ring section: QL3, 240 x 400; the wing's are 1 and 2.
    for (const char* t : {"C30 P6", "说明:", "1. 基础混凝土C30, 垫层C15.", "圈梁布置示意图",
                          "1:200", "QL1", "QL2", "240x240", "QL3", "240x400"})
        EXPECT_TRUE(Has(texts, t)) << t;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "C30 P6"), 2);
    ExportAuditAndMatch(*plan, "plantexts");
}

} // namespace
