// A fixture that installs a headless host (behind a call log) as m_pCfg, and helpers that
// pass texts to the forwarders as the module does: in blank-padded fields.
#pragma once

#include "cadhost/calllog.h"
#include "cadhost/headless.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

class HeadlessTest : public ::testing::Test {
protected:
    // The only drawing at the start, id 1.
    const cadhost::CDrawing& Drawing() const { return *host_.FindDrawing(1); }
    // Live entities of a drawing, in order.
    static std::vector<const cadhost::Entity*> Live(const cadhost::CDrawing& d);

    cadhost::CHeadlessHost host_;
    cadhost::CCallLogHost log_{&host_};
    ScopedHost useLog_{&log_};
};

// A text in a blank-padded field of 80 bytes, as the module passes it, with its significant
// length (the host's geometry and text helpers measure it for the module; these tests do not
// depend on them).
struct Field80 {
    explicit Field80(std::string_view text);
    int Significant() const;
    char bytes[80];
};
