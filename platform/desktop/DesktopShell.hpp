#pragma once
// The SDL2 desktop shell standing in for the phone: a 480 x 800 window scaled to fit with its
// aspect kept (resizable), the mouse as the finger, Escape and the Android back key as the
// back key, SDL text input (with the input method's composition) for focused input fields,
// and the main loop at 30 frames a second. A phone's banner view stands over the app; here it
// may get a band of its own above the app's screen, so it covers none of it.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Stage.hpp"
#include "platform/loop/MainLoop.hpp"
#include "platform/render/Bitmap.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace fl {

class DesktopShell : public LoopHost {
public:
    // The window only ever shows one finished bitmap: drawn straight into the window's surface
    // (software) it needs no GL driver's memory and threads, nor a copy of the frame. SDL's
    // hardware renderer is the fallback, or the choice.
    enum class Renderer { Software, Hardware };
    // FRAMELO_RENDERER=hardware (or "software", the default) chooses at start.
    static Renderer rendererFromEnvironment();

    struct Options {
        std::string title = "프라멜로";
        int width = 480, height = 800;  // the window's first size, without the band
        // The band's height above the stage, in stage units (0: none). It stays whether or
        // not a banner is up, so the app's screen never moves under the pointer.
        int band = 0;
        bool hidden = false;            // for tests
        Renderer renderer = rendererFromEnvironment();
    };

    DesktopShell(Stage& stage, MainLoop& loop, Options options);
    DesktopShell(Stage& stage, MainLoop& loop);
    ~DesktopShell() override;
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // Opens the window; false (with the reason in *error) when SDL cannot.
    bool open(std::string* error = nullptr);
    bool isOpen() const { return window_ != nullptr; }
    // Runs the loop until the window is closed or quit() is called.
    void run();
    // One pass of the loop, first waiting up to waitMs for input (0: no wait).
    void pass(int waitMs = 0);
    void quit() { quit_ = true; }
    bool quitting() const { return quit_; }

    // The last frame drawn, the band above the stage, at the window's scale (until the next
    // draw: it may be the window's own pixels).
    const Bitmap& frame() const { return frame_; }
    // The band's own stage, as wide as the app's and as tall as the band, drawn and touched
    // like it; null without a band.
    Stage* band() const { return band_.get(); }
    // The band's height in the frame's pixels.
    int bandPixels() const;
    // Window coordinates to stage coordinates.
    Point toStage(double windowX, double windowY) const;
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // "software" when drawing into the window's surface, else SDL's name of its renderer
    // ("opengl", ...); "" before open().
    std::string rendererName() const;

    // LoopHost
    void deliverInput() override;
    bool frameDue() override;
    void draw() override;

private:
    void handle(const SDL_Event& e);
    void syncTextInput();
    void drawIntoWindow();
    void drawThroughRenderer();
    // Where the band and the stage below it stand in a window's pixels.
    struct Fit {
        int x = 0, y = 0, w = 1, h = 1;  // band and stage together
        int band = 0;                    // the band's height
        double scale = 1;
    };
    Fit fit(int outW, int outH) const;
    Fit windowFit() const;
    void setViews(int bandRows);
    // Draws what changed into frame_ (all of it when `whole`): the part drawn again, or none
    // when that is the whole frame.
    std::optional<Rect> drawFrame(double scale, bool whole);
    void pointer(const SDL_Event& e);

    Stage& stage_;
    MainLoop& loop_;
    Options options_;
    std::unique_ptr<Stage> band_;
    Stage* pressed_ = nullptr;  // where the pointer went down, which takes it until it is lifted
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Bitmap frame_;
    Bitmap bandView_, stageView_;  // frame_'s two parts
    bool drawBand_ = true;
    // The window surface frame_ was set up on, and whether frame_ is a copy to blit into it.
    const SDL_Surface* surface_ = nullptr;
    const void* surfacePixels_ = nullptr;
    int surfaceW_ = 0, surfaceH_ = 0;
    bool copied_ = false;
    bool quit_ = false;
    bool textInput_ = false;
    Rect textRect_;
    bool sdlStarted_ = false;
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace fl
