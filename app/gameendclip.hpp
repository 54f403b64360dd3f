#pragma once
// The quit dialog: frame 1 closed, frame 2 the question.

#include "app/ScreenBase.hpp"

namespace framelo {

class gameendclip : public RootClip {
public:
    explicit gameendclip(AppRoot& root);
};

}  // namespace framelo
