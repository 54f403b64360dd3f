#pragma once
// The seven effect sounds efs_1 ... efs_7. Each play is a new playback from the start, heard
// together with any still running; nothing is held, stopped or limited. A missing audio device
// or sound file makes the sound silent, never an error.

#include <array>
#include <string>
#include <vector>

namespace fl::sound {

inline constexpr int kEffectCount = 7;

// The file of effect n (1 to 7) in `dir`.
std::string effectPath(const std::string& dir, int n);

class SoundBank {
public:
    virtual ~SoundBank() = default;
    // Plays effect n once; numbers outside 1 to 7 play nothing.
    virtual void play(int n) = 0;
};

// Through SDL_mixer on the default audio device.
class MixerSounds final : public SoundBank {
public:
    explicit MixerSounds(const std::string& dir);
    ~MixerSounds() override;
    MixerSounds(const MixerSounds&) = delete;
    MixerSounds& operator=(const MixerSounds&) = delete;

    void play(int n) override;
    bool deviceOpen() const { return open_; }
    int loadedCount() const;

private:
    bool sdlAudio_ = false;
    bool open_ = false;
    std::array<void*, kEffectCount> chunks_{};  // Mix_Chunk*
    int channels_ = 0;
};

// Headless: keeps what was asked for, so tests can read it back.
class RecordingSounds final : public SoundBank {
public:
    void play(int n) override {
        if (n >= 1 && n <= kEffectCount) played_.push_back(n);
    }
    const std::vector<int>& played() const { return played_; }
    void clear() { played_.clear(); }

private:
    std::vector<int> played_;
};

}  // namespace fl::sound
