#pragma once
// The stage without a window, for tests: a virtual frame clock (each tick is one frame),
// touches on objects found by their name path, typing, the back key and screenshots.

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Stage.hpp"
#include "platform/loop/MainLoop.hpp"
#include "platform/render/Bitmap.hpp"

namespace fl {

class Headless : public LoopHost {
public:
    explicit Headless(double width = Stage::kWidth, double height = Stage::kHeight);
    ~Headless() override;

    Stage& stage() { return stage_; }
    MainLoop& loop() { return loop_; }
    DisplayObject& root() { return stage_.root(); }

    // n passes of the main loop, each with one frame of the frame clock.
    void tick(int n = 1);

    // The object at a name path. The first name may be any object on the stage (the first
    // found, top holders first); the others are children in turn: "menuMC2.mc_makestage".
    // Throws std::runtime_error when there is none.
    std::shared_ptr<DisplayObject> find(std::string_view path) const;
    // A stage point where a touch reaches the object (or something it holds) first.
    // Throws std::runtime_error when no drawn part of it can be touched.
    Point pointOn(std::string_view path) const;

    void press(std::string_view path);
    void release(std::string_view path);
    void tap(std::string_view path);  // press and release on the same point
    void pressAt(double x, double y);
    void moveTo(double x, double y);
    void releaseAt(double x, double y);
    void typeText(std::string_view utf8);  // committed text into the focused field
    void compose(std::string_view preedit);  // an input method's composition
    void key(Key k);
    void pressBack();

    // The stage as drawn now.
    Bitmap screenshot();
    bool screenshot(const std::string& pngPath);

    // Whether an unsuppressed back key asked to leave the app.
    bool quitRequested() const { return quit_; }

    // LoopHost: input is delivered as the helpers are called; every pass is a frame; drawing
    // happens only for screenshots.
    void deliverInput() override {}
    bool frameDue() override { return true; }
    void draw() override {}

private:
    Stage stage_;
    MainLoop loop_;
    bool quit_ = false;
};

}  // namespace fl
