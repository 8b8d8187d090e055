// Strip-footing details drawn into a headless drawing: the model's sections and ring sections
// set up by the test, the detail scale 1:20, the step code 6060 (P = Q = 60), and readers of the
// entities drawn.
#pragma once

#include "cadhost/headless.h"
#include "drawnentity.h"
#include "hostguard.h"
#include "model/file/bridge.h"
#include "model/file/modelreader.h"
#include "model/file/records.h"
#include "plan/stripdetail/stripdetail.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace detailtest {

using Ent = drawn::Ent;
using Row = std::array<int, 6>;

// Host layer number of a layer of the suite's table.
int LayerOf(const char* name);

class DetailTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A strip section of the model: wall code, kind, width, height, bottom (m), eccentricity and
    // the kind's other fields.
    struct Section {
        int bwall = 2400, kind = 6, b = 1200, h = 150, h1 = 0, b1 = 0;
        float bottom = -1.5F;
        int ec = 0, zj = 0, gj = 0, wlzj = 0, wlgj = 0, hendl = 0, hendr = 0;
    };
    static void SetSection(int number, const Section& s);
    static void SetRing(int number, int b, int h, int bars, int stirrups, float top);
    // The model's section table: row i (1-based) of the details.
    static void SetRows(const std::vector<Row>& rows);
    static void Draw(int i) { HTJPM(i, CPROJECT.stripSectionTable); }
    // The drawing cleared and the detail of section s, the table's only row, drawn.
    void DrawAlone(const Section& s) {
        Drawing().Clear();
        SetSection(1, s);
        SetRows({{1, 0, 0, 0, 0, 0}});
        Draw(1);
    }

    cadhost::CDrawing& Drawing() { return *host_.FindDrawing(1); }
    std::vector<Ent> Everything();
    std::vector<Ent> All(cadhost::EntityKind kind);
    std::vector<Ent> On(cadhost::EntityKind kind, const char* layer);
    // Texts of both kinds.
    std::vector<std::string> Texts();
    bool HasText(const std::string& t) { return Count(Texts(), t) > 0; }
    static std::size_t Count(const std::vector<std::string>& list, const std::string& t) {
        return static_cast<std::size_t>(std::count(list.begin(), list.end(), t));
    }

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};

private:
    // The records' values the tests change, put back after each.
    struct Saved {
        zqmain::PaperRecord paper;
        float zqStepCode, projectStepCode;
        int wallAdd;
    } saved_{};
};

// The demo's model written into the folder and read, its strip sections numbered into the
// model's section table; false with the reader's message when it cannot be read.
::testing::AssertionResult ReadDemoWing(const std::filesystem::path& folder);

// Whether a segment from (x1, y1) to (x2, y2) passes through the number of dimension e.
bool CrossesNumber(const Ent& e, double x1, double y1, double x2, double y2);
// The same for the number taken `length` long.
bool CrossesNumberOfLength(const Ent& e, double length, double x1, double y1, double x2, double y2);

// An extension line of a dimension as the host draws it, from (x1, y1) towards its measured
// point (px, py) to (x2, y2), past the dimension line by the overshoot.
struct ExtensionLine {
    double px, py, x1, y1, x2, y2;
};
// The dimension's extension lines (none where the overshoot suppresses one).
std::vector<ExtensionLine> ExtensionLines(const Ent& d);

// A line (x1, y1, x2, y2) among lines, either way round, within 0.01.
bool HasLine(const std::vector<Ent>& lines, float x1, float y1, float x2, float y2);

} // namespace detailtest
