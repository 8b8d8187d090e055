// The demo foundation's plan for the plan annotation tests: the model read by the start-up, the
// plan drawn by the suite's plan module into drawing 1, the continuous beams made by hand (a beam
// per axis line, a span per element) and a store filled by the test.
#pragma once

#include "annotationtest.h"

#include "cadhost/headless.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class DemoPlanTest : public StoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Beams and spans: a beam per axis line of the model, in key order, a span per element.
    void MakeBeams();
    // Gives every beam a collective record (name JZL + number, section of its first element)
    // and every span an empty in-situ record.
    void FillStore();
    int Beams() const { return static_cast<int>(beamElements_.size()); }
    const std::vector<int>& ElementsOf(int beam) const { return beamElements_[beam - 1]; }
    // The live entities of the plan drawing whose group code lies in [low, high].
    std::vector<const cadhost::Entity*> Coded(int low, int high) const;
    std::string TextOf(const cadhost::Entity& e) const;
    // The live entities of the plan drawing on the highlight layer 999.
    int Highlights() const;
    int CodeOf(const cadhost::Entity& e) const;
    // Moves the lines and texts of the current drawing whose group code lies in [low, high],
    // as the user moves them.
    static void MoveCoded(int low, int high, float dx, float dy);
    // The progress lines of the prompt line that begin with the lead and end with "％！！！\",
    // each without these two parts.
    std::vector<std::string> Progress(const std::string& lead) const;
    // The name of the entity's layer (GBK).
    std::string LayerOf(const cadhost::Entity& e) const;
    // Exports the plan drawing as a PNG into the build tree's test output folder; its path.
    std::filesystem::path ExportPng(const std::string& name) const;
    // The plan's annotation entities (group codes 100000000 and above) as golden lines: layer,
    // code, kind, text, point and angle.
    std::string AnnotationDump() const;

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
    int savedDrawTp_ = 0;
    std::vector<std::vector<int>> beamElements_;
};
