// The module's static objects: built at load in their order, destroyed in the reverse order at
// exit; the application object's colour table.
#include "plugin/moduleobjects.h"
#include "plugin/pluginapp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(ModuleObjects, BuiltAtLoadInTheirOrder) {
    // The constructors ran before main and left their events in this log, so the test only reads
    // what is already there.
    const plugin::LifeLog& log = plugin::StaticObjectLog();
    std::vector<std::string> built;
    for (int k = 0; k < log.count; ++k)
        if (log.events[k][0] == '+')
            built.emplace_back(log.events[k]);
    EXPECT_EQ(built, (std::vector<std::string>{"+g_RebarItemDlg", "+g_PluginApp", "+g_MainFbpf",
                                               "+g_SingleBeamRebarDlg"}));
}

// The observer is a plain function pointer and carries no context, so the pipe's descriptor has to
// be a global.
int g_pipe = -1;

void WriteEvent(const char* event) {
    // The newline lets the parent split the stream back into events, since one read may return
    // several or part of one.
    const std::string line = std::string(event) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(g_pipe, line.data(), line.size());
}

// Static destructors run only when a process ends, so a forked child exits and reports each
// destruction through a pipe.
TEST(ModuleObjects, DestroyedAtExitInTheReverseOrder) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        g_pipe = fds[1];
        // Set after the fork, so only the child's copy of the log gets the observer.
        plugin::StaticObjectLog().observer = &WriteEvent;
        // _exit would skip the static destructors, and returning would let the child carry on with
        // the remaining tests.
        std::exit(0); // runs the static destructors
    }
    ::close(fds[1]);
    std::string out;
    char buf[256];
    // The read gives 0 only once no write end is open, which is why the parent closed its own
    // first.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);

    std::vector<std::string> destroyed;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        destroyed.push_back(line);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"-g_SingleBeamRebarDlg", "-g_MainFbpf",
                                                   "-g_PluginApp", "-g_RebarItemDlg"}));
}

TEST(ModuleObjects, ApplicationObjectHoldsTheDefaultColourTable) {
    ASSERT_EQ(g_pColorTable, &g_PluginApp.ColorTable());
    const CLayerColorTable& t = *g_pColorTable;
    const std::vector<std::uint32_t> expected{0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xC8C8C8,
                                              0x00FFFF, 0xFF007A, 0xFF00FF, 0xFFFF00, 0x00FFFF};
    ASSERT_EQ(t.ColorCount(), 10);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(t.GetColor(k), expected[static_cast<std::size_t>(k)]) << k;
    // Indices just outside 0 to 9 answer 0, the same value as colour 0.
    EXPECT_EQ(t.GetColor(10), 0U);
    EXPECT_EQ(t.GetColor(-1), 0U);
    ASSERT_EQ(t.LayerCount(), 1);
    EXPECT_STREQ(t.LayerAt(0).name, "Layer 0");
    EXPECT_EQ(t.LayerAt(0).value, 1);
}

} // namespace
