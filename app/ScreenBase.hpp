#pragma once
// What every screen and overlay class shares: it is a clip made from the art symbol of its
// class's name and reaches the one root directly.

#include "platform/display/Clip.hpp"
#include "platform/display/Events.hpp"

namespace framelo {

class AppRoot;

class RootClip : public fl::Clip {
public:
    RootClip(AppRoot& root, const char* symbol) : fl::Clip(symbol), root(root) {}

    AppRoot& appRoot() const { return root; }

protected:
    AppRoot& root;
};

// A screen of the screen layer: its own view state only; the shared state is the root's.
class ScreenClip : public RootClip {
public:
    ScreenClip(AppRoot& root, const char* symbol);

    // The close button: back to the main menu.
    void btnX(fl::Event& event);

protected:
    // Its frame 1 holds it there and attaches the close button once.
    void screenSetUp();
};

}  // namespace framelo
