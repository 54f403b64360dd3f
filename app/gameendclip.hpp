#pragma once
// The quit dialog: frame 1 closed, frame 2 the question with its two buttons.

#include "app/ScreenBase.hpp"

namespace framelo {

class gameendclip : public RootClip {
public:
    explicit gameendclip(AppRoot& root);

    void btnYes();  // ends the app at once
    void btnNo();   // closes the dialog
};

}  // namespace framelo
