#pragma once
// The start-up loading animation, placed in the root's art as mc_loading. It rests on frame
// 1, plays frames 2 to 37 once when asked, and on frame 37 stops and moves the root to "main".

#include "platform/display/Clip.hpp"

namespace framelo {

class LoadingClip : public fl::Clip {
public:
    static constexpr const char* kSymbol = "LoadingClip";
    static constexpr int kLastFrame = 37;

    LoadingClip();
};

}  // namespace framelo
