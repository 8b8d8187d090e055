// The raft example read for the plan tests.
#include "raftplan.h"

#include "model/file/modelreader.h"
#include "modelfixture.h"
#include "plan/components/displaystate.h"
#include "testpaths.h"

#include <algorithm>
#include <fstream>

namespace rafttest {

// The example goes through the model files: the JSON is written to the temporary folder and read
// back by the model's own reader, so each test starts from records as a read leaves them.
void RaftPlanTest::SetUp() {
    std::ifstream in(testpaths::SourceDir() / "examples/raft/model.json");
    ASSERT_TRUE(in);
    fixtures::WriteModel(nlohmann::json::parse(in), dir_.Path());
    // The records are global and outlive a test.
    model::ClearModel();
    const model::ModelReadResult read = model::ReadModelFile((dir_ / "zqdat.zq").string());
    ASSERT_EQ(read.status, 0) << read.message;
    // Tests of solids set state 3 themselves after this.
    CCMPDRAW.displayState = 2;
    Drawing().Clear();
}

void RaftPlanTest::TearDown() {
    model::ClearModel();
    CCMPDRAW.displayState = 2;
}

std::vector<Ent> RaftPlanTest::All(cadhost::EntityKind kind) {
    std::vector<Ent> out;
    // Keeps drawing order, which the tests index by.
    for (const Ent& e : Everything())
        if (e.kind == kind)
            out.push_back(e);
    return out;
}

std::vector<Ent> RaftPlanTest::Everything() {
    return drawn::LiveEnts(Drawing());
}

// Looks for a part of any prompt so far, not just the latest.
bool RaftPlanTest::Prompted(const std::string& part) const {
    const auto prompts = host_.Prompts();
    return std::any_of(prompts.begin(), prompts.end(),
                       [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

} // namespace rafttest
