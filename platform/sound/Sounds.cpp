/*
 * Opens the SDL audio device, loads the effects into memory and plays each request on a free mixer
 * channel. Set-up stops at the first failed step, and its flags tell teardown how much to undo. An
 * effect that did not load stays null and is skipped.
 */
#include "platform/sound/Sounds.hpp"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

namespace fl::sound {
namespace {
constexpr int kMaxChannels = 64;  // far more than one writer's taps can keep busy
}

std::string effectPath(const std::string& dir, int n) {
    return dir + "/efs_" + std::to_string(n) + ".wav";
}

MixerSounds::MixerSounds(const std::string& dir) {
    sdlAudio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!sdlAudio_) return;
    open_ = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (!open_) return;
    channels_ = Mix_AllocateChannels(16);
    for (int n = 1; n <= kEffectCount; ++n) chunks_[n - 1] = Mix_LoadWAV(effectPath(dir, n).c_str());
}

MixerSounds::~MixerSounds() {
    // Halting comes first because a channel may still be reading a chunk that is about to be
    // freed.
    if (open_) {
        Mix_HaltChannel(-1);
        for (void* c : chunks_)
            if (c) Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
        Mix_CloseAudio();
    }
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerSounds::loadedCount() const {
    int count = 0;
    for (void* c : chunks_) count += c != nullptr;
    return count;
}

void MixerSounds::play(int n) {
    if (!open_ || n < 1 || n > kEffectCount || !chunks_[n - 1]) return;
    auto* chunk = static_cast<Mix_Chunk*>(chunks_[n - 1]);
    if (Mix_PlayChannel(-1, chunk, 0) >= 0) return;
    // Every channel busy: add channels rather than drop or cut a sound.
    if (channels_ >= kMaxChannels) return;
    // Grows 16 to 32 to 64; with 64 busy a further sound is dropped.
    channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMaxChannels));
    Mix_PlayChannel(-1, chunk, 0);
}

}  // namespace fl::sound
