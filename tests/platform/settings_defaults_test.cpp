// The compiled-in settings and the folders they take from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/settings/Settings.hpp"
#include "services_tempdir.hpp"

namespace {

// Sets (or, with nullopt, removes) environment variables for one scope.
class Env {
public:
    // The old value is saved before it is overwritten, with nullopt marking a variable that was
    // not set, so the destructor removes that one again instead of leaving it set to nothing.
    explicit Env(const std::map<std::string, std::optional<std::string>>& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    ~Env() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

TEST(Settings, CompiledInDefaults) {
    // Removed so that an address in the shell that runs the tests cannot replace the compiled-in
    // one.
    Env env({{"FRAMELO_SERVER_BASE", std::nullopt}});
    fl::Settings s = fl::Settings::defaults();
    EXPECT_EQ(s.serverBase, FRAMELO_SERVER_BASE);
    EXPECT_EQ(s.adAppId, FRAMELO_AD_APP_ID);
    EXPECT_EQ(s.adRewardedId, FRAMELO_AD_REWARDED_ID);
    EXPECT_EQ(s.linkStore, FRAMELO_LINK_STORE);
    EXPECT_EQ(s.connectTimeout.count(), 10000);
    EXPECT_EQ(s.totalTimeout.count(), 30000);
    EXPECT_EQ(s.soundDir, FRAMELO_ASSET_DIR "/sounds");
}

TEST(Settings, TheServerAddressCanBeGivenAtRunTime) {
    {
        Env env({{"FRAMELO_SERVER_BASE", std::string("http://127.0.0.1:40123")}});
        EXPECT_EQ(fl::Settings::defaults().serverBase, "http://127.0.0.1:40123");
    }
    // A variable that is set but empty counts as not given, so the compiled-in address applies.
    Env env({{"FRAMELO_SERVER_BASE", std::string()}});
    EXPECT_EQ(fl::Settings::defaults().serverBase, FRAMELO_SERVER_BASE);
}

TEST(Settings, FoldersFollowTheEnvironment) {
    TempDir dir;
    const std::string home = dir.str();
    {
        // HOME points at the empty test folder and XDG_CONFIG_HOME is removed, so the real user's
        // folder settings cannot leak into the results.
        Env env({{"HOME", home}, {"XDG_DATA_HOME", "/data/here"}, {"XDG_PICTURES_DIR", "/pics"},
                 {"XDG_CONFIG_HOME", std::nullopt}});
        EXPECT_EQ(fl::defaultDataDir(), "/data/here/framelo");
        EXPECT_EQ(fl::defaultPhotoDir(), "/pics/Framelo");
    }
    {
        // Relative folders are not trusted; the home defaults stand in.
        Env env({{"HOME", home}, {"XDG_DATA_HOME", "relative"}, {"XDG_PICTURES_DIR", std::nullopt},
                 {"XDG_CONFIG_HOME", std::nullopt}});
        EXPECT_EQ(fl::defaultDataDir(), home + "/.local/share/framelo");
        // This holds only while the test folder has no user-dirs.dirs, so the block must stay
        // ahead of the one that writes it.
        EXPECT_EQ(fl::defaultPhotoDir(), home + "/Pictures/Framelo");
    }
    {
        std::filesystem::create_directories(dir.path / ".config");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read. The desktop line checks that the right key is picked, and $HOME in the value
        // is expanded: "$HOME/Bilder" becomes home + "/Bilder", with "/Framelo" added.
        std::ofstream(dir / ".config/user-dirs.dirs") << "# written by xdg-user-dirs\n"
                                                        << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                        << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
        Env env({{"HOME", home}, {"XDG_PICTURES_DIR", std::nullopt}, {"XDG_CONFIG_HOME", std::nullopt}});
        EXPECT_EQ(fl::defaultPhotoDir(), home + "/Bilder/Framelo");
    }
}
