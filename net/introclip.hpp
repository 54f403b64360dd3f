#pragma once
// The sign-up popup: frame 1 closed, "intro" its opening, and its form where a writer signs
// up or types the code of an existing account.

#include "app/ScreenBase.hpp"

namespace framelo {

class introclip : public RootClip {
public:
    static constexpr int kFormFrame = 3;

    explicit introclip(AppRoot& root);

    // Its buttons act only while this is 0.
    int isMove = 0;

    bool onForm() const { return currentFrame() == kFormFrame && totalFrames() >= kFormFrame; }
    // The key check did not find the typed account: say so under the code field, and let the
    // writer try again.
    void memberNotFoundShow();
};

}  // namespace framelo
