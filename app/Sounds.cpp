/*
 * Plays effect n when it lies within 1 to kEffectCount, and stays silent for other numbers, with
 * sound off or without a player.
 */
#include "app/AppRoot.hpp"
#include "platform/sound/Sounds.hpp"

namespace framelo {

void AppRoot::gameEffectSound(int n) {
    if (isQlySoundNum != 1 || !effecSound) return;
    if (n < 1 || n > fl::sound::kEffectCount) return;
    effecSound->play(n);
}

}  // namespace framelo
