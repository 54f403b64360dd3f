/*
 * Keeps the display awake and opens web addresses by starting xdg-open as a child process.
 * openUrl() checks the address with isWebAddress() before the launcher gets it. The default
 * launcher adds each child's pid to one list shared by the whole process, and poll() has to be
 * called now and then to collect those that have ended.
 */
#include "platform/device/Device.hpp"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <vector>

extern char** environ;

namespace fl::device {
namespace {

std::vector<pid_t>& children() {
    static std::vector<pid_t> pids;
    return pids;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isWebAddress(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // A host must follow the scheme.
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host[0] != ':';
}

Launcher spawnLauncher() {
    return [](const std::vector<std::string>& argv) {
        if (argv.empty()) return false;
        std::vector<char*> args;
        // The pointers borrow from argv, which outlives the spawn call.
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
        children().push_back(pid);
        return true;
    };
}

Device::Device(Launcher launcher) : launcher_(launcher ? std::move(launcher) : spawnLauncher()) {}

void Device::keepAwake() {
    awake_ = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();
}

bool Device::openUrl(std::string_view url) {
    if (!isWebAddress(url)) return false;
    return launcher_({"xdg-open", std::string(url)});
}

void Device::poll() {
    auto& pids = children();
    for (size_t i = 0; i < pids.size();) {
        int status = 0;
        pid_t r = waitpid(pids[i], &status, WNOHANG);
        // Zero means the child is still running. Its pid, or an error, takes it off the list, and
        // i stays put because the next entry moves into its place.
        if (r == 0) {
            ++i;
            continue;
        }
        pids.erase(pids.begin() + static_cast<long>(i));
    }
}

}  // namespace fl::device
