#pragma once
// The phone's application services: keep the screen awake, keep running in the background,
// exit, and open a web address in the browser.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fl::device {

// True for an http or https address with a host and no spaces or control characters.
bool isWebAddress(std::string_view url);

// Starts a program from an argument vector (no shell); true when it started.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
// posix_spawnp with the process's environment; children are reaped by Device::poll().
Launcher spawnLauncher();

class Device {
public:
    explicit Device(Launcher launcher = {});

    // Asks the display not to blank while the app runs (a no-op without a window).
    void keepAwake();
    bool keepsAwake() const { return awake_; }
    // Desktop programs keep running when their window is in the background; kept for the call.
    void keepRunningInBackground() {}

    // The main loop ends at its next turn.
    void requestExit() { exit_ = true; }
    bool exitRequested() const { return exit_; }

    // Opens the address in the browser with xdg-open. Anything but a web address is refused.
    bool openUrl(std::string_view url);

    // Reaps browser launchers that have ended.
    void poll();

private:
    Launcher launcher_;
    bool awake_ = false;
    bool exit_ = false;
};

}  // namespace fl::device
