#include "platform/settings/Settings.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fl {
namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : fallback;
}

std::string homeDir() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// The pictures folder as xdg-user-dirs records it: XDG_PICTURES_DIR="$HOME/Pictures".
std::string userDirsPictures(const std::string& home) {
    std::string config = envOr("XDG_CONFIG_HOME", home + "/.config");
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        auto end = value.rfind('"');
        if (end == std::string::npos) return {};
        value.resize(end);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // Only absolute folders; anything else falls back to the default.
        return (!value.empty() && value[0] == '/') ? value : std::string();
    }
    return {};
}

}  // namespace

std::string defaultDataDir() {
    std::string base = envOr("XDG_DATA_HOME", "");
    if (base.empty() || base[0] != '/') base = homeDir() + "/.local/share";
    return base + "/framelo";
}

std::string defaultPhotoDir() {
    std::string home = homeDir();
    std::string pictures = envOr("XDG_PICTURES_DIR", "");
    if (pictures.empty() || pictures[0] != '/') pictures = userDirsPictures(home);
    if (pictures.empty()) pictures = home + "/Pictures";
    return pictures + "/Framelo";
}

Settings Settings::defaults() {
    Settings s;
    // The server's address may be given at run time (the run script's stand-in server on a
    // port of its own); it meets the same transport check as the compiled-in one.
    s.serverBase = envOr("FRAMELO_SERVER_BASE", FRAMELO_SERVER_BASE);
    s.adAppId = FRAMELO_AD_APP_ID;
    s.adBannerId = FRAMELO_AD_BANNER_ID;
    s.adInterstitialId = FRAMELO_AD_INTERSTITIAL_ID;
    s.adRewardedId = FRAMELO_AD_REWARDED_ID;
    s.linkChannel = FRAMELO_LINK_CHANNEL;
    s.linkSocial = FRAMELO_LINK_SOCIAL;
    s.linkTutorial = FRAMELO_LINK_TUTORIAL;
    s.linkEvent = FRAMELO_LINK_EVENT;
    s.linkStore = FRAMELO_LINK_STORE;
    s.dataDir = defaultDataDir();
    std::string photo = FRAMELO_PHOTO_DIR;
    s.photoDir = photo.empty() ? defaultPhotoDir() : photo;
    s.soundDir = FRAMELO_ASSET_DIR "/sounds";
    return s;
}

}  // namespace fl
