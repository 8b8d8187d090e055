// The raft example (examples/raft/model.json) read into the model records, with a headless host
// whose drawing 1 takes what is drawn, and readers of the drawn entities.
#pragma once

#include "cadhost/headless.h"
#include "drawnentity.h"
#include "hostguard.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rafttest {

using Ent = drawn::Ent;

// The example: raft 1 (type 1: 600 thick, bottom -2.0) over 0..12000 x 0..12000 widened by 500;
// pit 2 (type 2: 600 thick, bottom -3.2, slope 0.5) with its top 2000..4000 square and its bottom
// 1700..4300; beams of 500 x 1000 (bottom -2.4) along the four edges.
class RaftPlanTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    cadhost::CDrawing& Drawing() { return *host_.FindDrawing(1); }
    std::vector<Ent> All(cadhost::EntityKind kind);
    // Every live entity, in order.
    std::vector<Ent> Everything();
    bool Prompted(const std::string& part) const;

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
    TempFolder dir_;
};

} // namespace rafttest
