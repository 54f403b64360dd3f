// The application services: the browser opener's address check and launch, and the exit request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Device.hpp"

using namespace fl::device;

// Each case gets a fresh Device whose launcher only records its arguments, so the test sees both
// the returned verdict and what would have been started, without opening a browser.
TEST(DeviceUrl, OpensOnlyWebAddresses) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The case with a zero byte passes its length, because a string built from the bare literal
    // would end at the zero and become a good address. The address is 20 characters, so 21 takes
    // in the zero and leaves out the x.
    const std::vector<Case> cases = {
        {"https://example.com/framelo/channel", true},
        {"http://127.0.0.1:18406/x?a=1&b=2#top", true},
        {"HTTPS://Example.com", true},
        {"https://user@host/path", true},
        {"https:/example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@b.c", false},
        {"example.com", false},
        {"", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\t", false},
        {std::string("https://example.com/\0x", 21), false},
        {"https://example.com/\x7f", false},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> launched;
        Device device([&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        EXPECT_EQ(device.openUrl(c.url), c.opens) << c.url;
        // An accepted address must reach the launcher once, unchanged, as one argument of its own.
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u);
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
        }
    }
}

// To a shell the second argument would be a further command, while passed as a plain argument it
// is text that the program ignores. A missing program and an empty argument list must both come
// back as false.
TEST(DeviceUrl, LauncherStartsProgramsWithoutAShell) {
    Launcher launch = spawnLauncher();
    EXPECT_TRUE(launch({"true", "; touch should-not-exist"}));
    EXPECT_FALSE(launch({"framelo-no-such-program"}));
    EXPECT_FALSE(launch({}));
    Device device(launch);
    device.poll();  // reaps what has ended; never blocks
}

// The exit request only sets a flag, which is why the test can go on to read it afterwards.
TEST(DeviceApp, ExitAndAwakeAreRequestsTheLoopReads) {
    Device device([](const std::vector<std::string>&) { return true; });
    EXPECT_FALSE(device.exitRequested());
    device.keepAwake();
    device.keepRunningInBackground();
    EXPECT_TRUE(device.keepsAwake());
    device.requestExit();
    EXPECT_TRUE(device.exitRequested());
}
