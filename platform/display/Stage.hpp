#pragma once
// The stage: the root holder of everything shown, with one pointer, the keyboard, the
// keyboard focus, dragging and the frame clock's step.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/art/ArtTypes.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Events.hpp"

namespace fl {

class Clip;
class TextField;

class Stage {
public:
    static constexpr double kWidth = 480, kHeight = 800;

    explicit Stage(double width = kWidth, double height = kHeight);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The root holder: the app adds its root object here.
    DisplayObject& root() { return *root_; }
    const std::shared_ptr<DisplayObject>& rootPtr() const { return root_; }
    double width() const { return width_; }
    double height() const { return height_; }
    const art::Color& background() const { return background_; }
    void setBackground(art::Color c);

    // ---- drawing ----
    bool needsRedraw() const { return dirty_ || caretBlinked_; }
    void markDirty() { dirty_ = true; }
    void markDrawn() { dirty_ = caretBlinked_ = false; }
    // Whether all that changed since the last drawing is the caret's blink, so that drawing the
    // caret's few pixels again is enough (render::caretArea).
    bool onlyCaretBlinked() const { return caretBlinked_ && !dirty_; }

    // ---- the pointer (stage coordinates) ----
    // The press goes to the topmost drawn object under the pointer and bubbles to its holders.
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    // The release goes to the object under the pointer; the pressed object and those of its
    // holders that the pointer left get a release-outside; down and up on one object is a click.
    void pointerUp(double x, double y);
    bool pointerIsDown() const { return down_; }
    Point pointer() const { return pointer_; }
    // The object that a press at p would reach first, or null.
    DisplayObject* hitTarget(Point p) const;

    // ---- keys ----
    // The one key handler of the whole display; it may suppress a key's default action.
    void setKeyHandler(std::function<void(KeyEvent&)> handler) { keyHandler_ = std::move(handler); }
    // What the back key does when the key handler lets it through (the phone leaves the app).
    void setBackDefault(std::function<void()> action) { backDefault_ = std::move(action); }
    // The phone's own surfaces over the app (a full-screen advert, the permission question) see
    // a key before the app's handler; returning true takes it, and it goes no further. One taker
    // per owner: setting it again replaces it, an empty one removes it.
    void setOverlayKeyHandler(const void* owner, std::function<bool(Key)> handler);
    // Returns true when the key's default action ran.
    bool keyDown(Key key, int code = 0);

    // ---- keyboard focus and typing ----
    void setFocus(const std::shared_ptr<TextField>& field);
    void focusRoot();  // no field keeps the focus, and the soft keyboard goes away
    std::shared_ptr<TextField> focus() const;
    // Text committed by the keyboard (or the input method) goes into the focused input field.
    void textInput(std::string_view utf8);
    // The input method's composition, drawn in the focused field until committed.
    void textEditing(std::string_view preedit, int cursor);
    bool wantsTextInput() const;  // an input field has the focus
    Rect focusRect() const;       // its box in stage coordinates

    // ---- the caret ----
    // The focused input field's caret blinks on the frame clock, half a second shown and half a
    // second hidden. Every key, every edit and a new focus show it at once and start the blink
    // again, so it stays steady while the writer types.
    static constexpr int kCaretBlinkFrames = 15;
    bool caretShown() const { return (frames_ - caretFrom_) / kCaretBlinkFrames % 2 == 0; }
    void showCaret();

    // ---- dragging: one object at a time ----
    void startDrag(DisplayObject& object, std::optional<Rect> bounds);
    void stopDrag();
    std::shared_ptr<DisplayObject> dragging() const { return drag_.object.lock(); }

    // ---- the frame clock ----
    // One frame: every clip on the stage that is playing moves on a frame (scripts run).
    void advanceFrame();
    std::uint64_t frameNumber() const { return frames_; }

private:
    struct Drag {
        std::weak_ptr<DisplayObject> object;
        std::optional<Rect> bounds;
        Point offset;
    };
    struct Advance {
        std::shared_ptr<Clip> clip;
        std::uint64_t moves = 0;
    };

    void buildPath(DisplayObject* target, std::vector<std::shared_ptr<DisplayObject>>& path) const;
    void dispatchAlong(Event& event, const std::vector<std::shared_ptr<DisplayObject>>& path,
                       const std::vector<std::shared_ptr<DisplayObject>>* skip);
    void moveDrag();
    void collect(const std::shared_ptr<DisplayObject>& node);

    std::shared_ptr<DisplayObject> root_;
    double width_, height_;
    art::Color background_ = art::Color::rgb(0xFFFFFF);
    bool dirty_ = true;

    bool down_ = false;
    Point pointer_;
    std::weak_ptr<DisplayObject> pressTarget_;
    std::vector<std::weak_ptr<DisplayObject>> pressPath_;
    std::weak_ptr<TextField> focusAtPress_;

    std::vector<std::pair<const void*, std::function<bool(Key)>>> overlayKeyHandlers_;
    std::function<void(KeyEvent&)> keyHandler_;
    std::function<void()> backDefault_;
    std::weak_ptr<TextField> focus_;
    std::uint64_t caretFrom_ = 0;  // the frame the caret's blink started on
    bool caretWasShown_ = true;
    bool caretBlinked_ = false;

    Drag drag_;

    std::uint64_t frames_ = 0;
    bool inFrame_ = false;
    std::vector<Advance> advancing_;  // reused from frame to frame
    std::vector<std::shared_ptr<DisplayObject>> pathA_, pathB_;
};

}  // namespace fl
