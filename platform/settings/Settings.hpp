#pragma once
// The app's settings: where the server is, the advert units, the links, the folders it writes.
// Defaults are compiled in from the build's cache variables; tests build their own values.

#include <chrono>
#include <string>

namespace fl {

struct Settings {
    std::string serverBase;       // scheme, host and port; request paths are appended
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};

    std::string adAppId;
    std::string adBannerId;
    std::string adInterstitialId;
    std::string adRewardedId;
    bool adsSupported = true;     // whether the advert network offers interstitials and videos
    bool adLoadsFail = false;     // every advert load ends in an error
    int adLoadTurns = 1;          // loop turns an advert load takes
    int rewardedFrames = 150;     // frames of the stand-in video before its reward

    std::string linkChannel;
    std::string linkSocial;
    std::string linkTutorial;
    std::string linkEvent;
    std::string linkStore;

    std::string dataDir;          // the local record, the account key, the photo permission
    std::string photoDir;         // where exported pictures go
    std::string soundDir;         // efs_1.wav ... efs_7.wav

    // The compiled-in values, with the folders resolved from the environment and the server's
    // address taken from $FRAMELO_SERVER_BASE when that is set.
    static Settings defaults();
};

// $XDG_DATA_HOME/framelo, or ~/.local/share/framelo.
std::string defaultDataDir();
// $XDG_PICTURES_DIR/Framelo (from the environment or ~/.config/user-dirs.dirs), or ~/Pictures/Framelo.
std::string defaultPhotoDir();

}  // namespace fl
