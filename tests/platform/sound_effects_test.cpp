// The seven effect sounds: the assets themselves, playback through SDL_mixer, and silence
// whenever the device or a file is missing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/sound/Sounds.hpp"
#include "platform/store/AtomicFile.hpp"

using namespace fl::sound;

namespace {
const std::string kSoundDir = FRAMELO_ASSET_DIR "/sounds";

// Sets an environment variable for one scope.
struct ScopedEnv {
    std::string name;
    std::string old;
    bool had;
    ScopedEnv(const char* n, const char* value) : name(n) {
        const char* o = std::getenv(n);
        had = o != nullptr;
        if (had) old = o;
        setenv(n, value, 1);
    }
    ~ScopedEnv() {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};
}  // namespace

TEST(SoundAssets, SevenShortDistinctMonoClips) {
    std::set<std::string> contents;
    for (int n = 1; n <= kEffectCount; ++n) {
        std::string path = effectPath(kSoundDir, n);
        SDL_AudioSpec spec{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buf, &len), nullptr) << path;
        EXPECT_EQ(spec.freq, 22050) << path;
        EXPECT_EQ(spec.channels, 1) << path;
        EXPECT_EQ(spec.format, AUDIO_S16LSB) << path;
        EXPECT_GT(len, 0u);
        EXPECT_LT(len / 2.0 / 22050, 0.5) << path;
        SDL_FreeWAV(buf);
        std::string bytes;
        fl::store::readWholeFile(path, bytes);
        contents.insert(bytes);
    }
    EXPECT_EQ(contents.size(), 7u);
}

TEST(SoundMixer, PlaysOverlappingCopies) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    MixerSounds sounds(kSoundDir);
    ASSERT_TRUE(sounds.deviceOpen());
    EXPECT_EQ(sounds.loadedCount(), 7);
    // The fanfare is the longest sound, so all of these are still playing at the checks.
    sounds.play(6);
    sounds.play(6);
    for (int n : {0, 8, -1}) sounds.play(n);
    EXPECT_EQ(Mix_Playing(-1), 2);  // the second press does not cut the first
    for (int i = 0; i < 20; ++i) sounds.play(6);  // more than the first channels hold
    EXPECT_EQ(Mix_Playing(-1), 22);
}

TEST(SoundMixer, SilentWithoutDeviceOrFiles) {
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        MixerSounds sounds(kSoundDir);
        EXPECT_FALSE(sounds.deviceOpen());
        for (int n = 0; n <= 8; ++n) sounds.play(n);
    }
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    MixerSounds sounds(kSoundDir + "/missing");
    EXPECT_TRUE(sounds.deviceOpen());
    EXPECT_EQ(sounds.loadedCount(), 0);
    for (int n = 0; n <= 8; ++n) sounds.play(n);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(SoundRecording, KeepsEveryPlayInOrder) {
    RecordingSounds sounds;
    for (int n : {2, 2, 0, 7, 8, 1}) sounds.play(n);
    EXPECT_EQ(sounds.played(), (std::vector<int>{2, 2, 7, 1}));
}
