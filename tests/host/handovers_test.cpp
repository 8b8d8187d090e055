// The hand-overs upward: each call reaches the implementation registered for it with its own
// arguments, and without one it reports on the prompt line and does nothing.
#include "hostfixture.h"
#include "scopedhandovers.h"

#include "rt/strcat.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// What the stand-in implementations were called with, one line per call.
std::vector<std::string> g_received;

void Receive(std::string line) {
    g_received.push_back(std::move(line));
}

// Stand-ins of the store's implementations that record their arguments; every argument differs,
// so a forwarder that drops or swaps one shows.
host::StoreHandovers Recorders() {
    host::StoreHandovers r;
    r.setBeamPrefix = [](std::string_view prefix) { Receive(rt::StrCat("prefix ", prefix)); };
    r.setStyle = [](const int& a, const int& b, const int& c, const int& d, const int& e,
                    const int& f, const int& g) {
        Receive(rt::StrCat("style ", a, " ", b, " ", c, " ", d, " ", e, " ", f, " ", g));
    };
    r.addBeamName = [](const int& n) { Receive(rt::StrCat("name ", n)); };
    r.makeBeam = [](const FbpfSpanRecord* spans, const int& beam, const int& n) {
        Receive(rt::StrCat("beam ", beam, " spans ", n, " tag ", spans->Word(fbpfword::kTag)));
    };
    r.groupBeams = [] { Receive("group"); };
    r.setBaseElevations = [] { Receive("elevations"); };
    r.copyLayers = [] { Receive("copy layers"); };
    return r;
}

FbpfSpanRecord SpanTagged(int tag) {
    FbpfSpanRecord r{};
    r.Word(fbpfword::kTag) = tag;
    return r;
}

const FbpfSpanRecord kSpan = SpanTagged(7);

// Each hand-over called once, with the arguments the recorders above are expected to receive.
struct Call {
    const char* name;
    void (*run)();
};
const Call kCalls[] = {
    {"SetAnnotationBeamPrefix", [] { SetAnnotationBeamPrefix("地梁"); }},
    {"SETFBPFSTYLE", [] { SETFBPFSTYLE(1, 2, 3, 4, 150, 8, 250); }},
    {"ADDFBPFWEIZHI", [] { ADDFBPFWEIZHI(12); }},
    {"MAKEFBPFBEAM", [] { MAKEFBPFBEAM(&kSpan, 5, 1); }},
    {"GROUPFBPFBEAMS", [] { GROUPFBPFBEAMS(); }},
    {"SETFBPFBASEELEV", [] { SETFBPFBASEELEV(); }},
    {"CopyLayersFromOtherDrawing", [] { CopyLayersFromOtherDrawing(); }},
};

class Handovers : public HostTest {
protected:
    void SetUp() override { g_received.clear(); }
};

TEST_F(Handovers, EachCallReachesItsImplementationWithItsArguments) {
    ScopedHandovers use(Recorders());
    for (const Call& c : kCalls)
        c.run();
    const std::vector<std::string> expected{"prefix 地梁", "style 1 2 3 4 150 8 250",
                                            "name 12",     "beam 5 spans 1 tag 7",
                                            "group",       "elevations",
                                            "copy layers"};
    EXPECT_EQ(g_received, expected);
    EXPECT_TRUE(log_.Calls().empty());
}

TEST_F(Handovers, WithoutAnImplementationACallIsReportedAndSkipped) {
    ScopedHandovers none(host::StoreHandovers{});
    for (const Call& c : kCalls) {
        log_.Clear();
        c.run();
        ASSERT_EQ(log_.Calls().size(), 1U) << c.name;
        EXPECT_EQ(log_.Calls()[0],
                  rt::StrCat("ShowPrompt(\"内部错误: ", c.name, " 未登记, 未执行\")"));
    }
    EXPECT_TRUE(g_received.empty());
}

TEST_F(Handovers, OnlyTheUnregisteredCallIsSkipped) {
    host::StoreHandovers partial = Recorders();
    partial.makeBeam = nullptr;
    ScopedHandovers use(partial);
    GROUPFBPFBEAMS();
    MAKEFBPFBEAM(&kSpan, 5, 1);
    SETFBPFBASEELEV();
    EXPECT_EQ(g_received, (std::vector<std::string>{"group", "elevations"}));
    EXPECT_EQ(log_.CallsOf("ShowPrompt").size(), 1U);
}

TEST(HandoversWithoutHost, AnUnregisteredCallWithoutAHostDoesNothing) {
    ScopedHost noHost(nullptr);
    ScopedHandovers none(host::StoreHandovers{});
    g_received.clear();
    for (const Call& c : kCalls)
        c.run();
    EXPECT_TRUE(g_received.empty());
}

} // namespace
