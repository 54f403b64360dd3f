#pragma once
// The stage tests draw with the app's whole art, in a strict library.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "page/PageData.hpp"
#include "app/ArtSetup.hpp"
#include "page/stage/FrameLabel.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/art/Draw.hpp"
#include "platform/art/Library.hpp"
#include "platform/art/Style.hpp"
#include "platform/display/Clip.hpp"
#include "platform/render/Bitmap.hpp"

namespace framelo::stagetest {

// Loads the whole art of the app once per test program, strict.
inline void loadStageArt() { loadAppArt(appArtDir(), /*strict=*/true); }

// Puts a stored look on a character clip by the garment rules, as a page renderer does on a
// page that a reset has emptied.
inline void dress(fl::Clip& character, std::span<const std::string, CharLook::size> look) {
    for (const CharLayerLabel& l : characterLabels(look)) {
        if (!l.drawn) continue;
        if (l.layer.empty()) character.gotoAndStop(l.label);
        else character.clip(l.layer)->gotoAndStop(l.label);
    }
}

inline bool isWhite(std::uint32_t argb) { return (argb & 0xFFFFFFu) == 0xFFFFFFu; }

// Whether every pixel of the rectangle is white.
inline bool allWhite(const fl::Bitmap& b, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!isWhite(b.pixel(x, y))) return false;
    return true;
}

}  // namespace framelo::stagetest
