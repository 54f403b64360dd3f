#pragma once
// The five first-visit tutorials: frame 1 closed, tutorial n from its label "tuto_" + n.

#include "app/ScreenBase.hpp"

namespace framelo {

class tutoclip : public RootClip {
public:
    explicit tutoclip(AppRoot& root);
};

}  // namespace framelo
