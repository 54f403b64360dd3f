#pragma once
// The five first-visit tutorials on one overlay: frame 1 closed, tutorial n from its label
// "tuto_" + n, one frame a step. A step moves on only by a press of one of its next buttons;
// the overlay's dim takes every other press, so the screen beneath changes only through the
// steps and through replies.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenBase.hpp"
#include "platform/display/Geometry.hpp"

namespace fl {
class Shape;
}

namespace framelo {

namespace detail {
// Registers the dim layer's class before the overlay's art is made.
struct TutoClasses {
    TutoClasses();
};
}  // namespace detail

class tutoclip : private detail::TutoClasses, public RootClip {
public:
    static constexpr int kFrames = 75;

    explicit tutoclip(AppRoot& root);

    // A step: its frame, its tutorial, its next buttons, what it points at on the screen
    // beneath (a path below that screen; empty for none) and what its card must leave in
    // sight besides (the stage object it talks about, when that is not the target).
    struct Step {
        int frame;
        int tutorial;
        std::vector<std::string> buttons;
        int screen;          // the screen the target stands on, 1 to 7
        std::string target;  // e.g. "mc_makemainmenu3"
        std::string subject = {};
    };
    static const std::vector<Step>& steps();
    // The step shown on `frame`, or null for the closed frame and any other.
    static const Step* stepAt(int frame);

    // The press handler of every next button: `name` is the button's own name
    // ("btn_next7", "btn_next7_1"), so the two buttons of a step act alike.
    void btnNextProc(const std::string& name);

    // Places the window again where the step's control now stands (a panel that slid, a
    // menu that finished its entry); the dim layer asks for it twice a second.
    void layOutAgain();

    // The window the dim leaves open over the step's control, in the overlay's coordinates
    // (the screen's); none while the step points at nothing shown.
    const std::optional<fl::Rect>& window() const { return window_; }

private:
    void stepSetUp(const Step& step);
    void stepAction(int frame);
    void tutorialEnd(int n);
    // The dim with a window over the step's target, and the step's pieces placed around it.
    void layOut(const Step& step);
    std::optional<fl::Rect> boundsOn(int screen, const std::string& path) const;

    std::shared_ptr<fl::Shape> dim_;
    std::optional<fl::Rect> window_;
    std::optional<fl::Rect> subject_;
    bool laidOut_ = false;
    int setUpFrame_ = 0;      // the step whose pieces are in place
    double buttonBaseY_ = 0;  // the card button's place in the art, in the bottom band
    fl::Rect cardBase_;       // the card's place in the art
};

}  // namespace framelo
