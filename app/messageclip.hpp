#pragma once
// The one message popup clip: every popup of the app is one of its states, reached through
// its entry frame "ready" + id. Frame 1 is closed.

#include "app/ScreenBase.hpp"

namespace framelo {

class messageclip : public RootClip {
public:
    explicit messageclip(AppRoot& root);
};

}  // namespace framelo
