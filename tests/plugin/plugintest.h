// Fixture of the plug-in tests: a call-log host in front of a host that measures texts, the
// command manager emptied, the state words and the record of not-built calls reset.
#pragma once

#include "cadhost/calllog.h"
#include "cmdmgr/cmdmgr.h"
#include "host/callbacks.h"
#include "hostguard.h"
#include "plugin/entrypoint.h"
#include "plugin/runstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// How many times the preparation of an existing drawing began (its first prompt).
inline int PreparationsBegun(const cadhost::CCallLogHost& log) {
    const std::string first = "ShowPrompt(\"读取旧的基础梁结构数据\"";
    return static_cast<int>(
        std::count_if(log.Calls().begin(), log.Calls().end(),
                      [&](const std::string& c) { return c.rfind(first, 0) == 0; }));
}

// Answers the significant length of a text (trailing blanks and NULs not counted).
class MeasuringHost final : public CCfgHost {
public:
    int TrimmedLength(const char* text, int textLen) override {
        int n = textLen;
        while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0'))
            --n;
        return n;
    }
};

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        cmdmgr::Reset();
        ISTATEFB = IBZDONE = IRESULTSRC = 0;
        g_HostCallbacks.fill(nullptr);
    }
    void TearDown() override { cmdmgr::Reset(); }
    // Takes the markers of host operations ("OpenDrawing": a drawing opened, "IsDrawingModified":
    // the current drawing asked before it is saved or closed, "EraseLayer": layers erased) out of
    // the expected calls and checks each against the host's log: called exactly when marked.
    // A marker "host:NAME" checks only that host operation NAME was called.
    void ExpectHostCalls(std::vector<std::string>& expected) const {
        for (const char* op : {"OpenDrawing", "IsDrawingModified", "EraseLayer"}) {
            const auto marker = std::find(expected.begin(), expected.end(), op);
            const bool marked = marker != expected.end();
            if (marked)
                expected.erase(marker);
            EXPECT_EQ(log_.Called(op), marked) << op;
        }
        for (auto it = expected.begin(); it != expected.end();) {
            if (it->rfind("host:", 0) != 0) {
                ++it;
                continue;
            }
            EXPECT_TRUE(log_.Called(it->substr(5))) << *it;
            it = expected.erase(it);
        }
    }

    MeasuringHost measure_;
    cadhost::CCallLogHost log_{&measure_};
    ScopedHost useLog_{&log_};
};
