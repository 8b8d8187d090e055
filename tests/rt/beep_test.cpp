// The run-time's beep: who hears it, and the listener put back by its owner only.
#include "rt/beep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Beep, TheListenerHearsEachBeepAndOnlyItsOwnerTakesItAway) {
    std::vector<std::string> heard;
    const auto ear = [&heard](const char* who) {
        return [&heard, who](int hz, int ms) {
            heard.push_back(std::string(who) + " " + std::to_string(hz) + "/" + std::to_string(ms));
        };
    };
    const int first = 0, second = 0;
    rt::BeepListener before = rt::SetBeepListener({&first, ear("first")});
    rt::Beep(4000, 1000);
    rt::BeepListener replaced = rt::SetBeepListener({&second, ear("second")});
    EXPECT_EQ(replaced.owner, &first);
    rt::Beep(440, 20);
    // The first owner cannot take away the second's listener.
    rt::RestoreBeepListener(&first, {});
    rt::Beep(1, 2);
    rt::RestoreBeepListener(&second, std::move(replaced));
    rt::Beep(3, 4);
    rt::RestoreBeepListener(&first, std::move(before));
    rt::Beep(5, 6); // no one, or whoever listened before the test
    EXPECT_EQ(heard, (std::vector<std::string>{"first 4000/1000", "second 440/20", "second 1/2",
                                               "first 3/4"}));
}
