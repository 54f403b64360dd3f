/*
 * Shows the app's stage in an SDL window and feeds that window's input back to it. open() starts
 * SDL, settles on the window surface or an SDL renderer, and registers the shell with the loop,
 * which then drives it through deliverInput, frameDue and draw. Input goes from SDL's queue
 * through handle() to the stage or the band. Pictures go through drawFrame() into frame_, and from
 * there to the screen by one of two paths. Both directions take their geometry from fit(), so
 * clicks land on what is drawn.
 */
#include "platform/desktop/DesktopShell.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/render/Renderer.hpp"

namespace fl {

namespace {

// Integer division: at 30 frames a second this is 33333 microseconds.
constexpr auto kFrame = std::chrono::microseconds(1000000 / MainLoop::kFramesPerSecond);

// A key without a case of its own becomes Key::Other; handle() passes the raw SDL keycode along as
// well, so such keys can still be told apart.
Key keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_MENU:
        case SDLK_APPLICATION: return Key::Menu;
        case SDLK_AC_SEARCH: return Key::Search;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::Other;
    }
}

// Index -1 lets SDL take the first driver that offers acceleration. Null when there is none, which
// open() handles.
SDL_Renderer* createRenderer(SDL_Window* window) { return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED); }

// Whole pixels of the frame.
SDL_Rect pixels(const Rect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

// Red, green, blue. The band's background uses it too, so an empty band looks like part of the
// border.
constexpr Uint8 kBorder[3] = {0x2E, 0x2A, 0x35};  // around the stage when the window's aspect differs

}  // namespace

// The match is exact: an unset variable, "Hardware" or any other text gives Software.
DesktopShell::Renderer DesktopShell::rendererFromEnvironment() {
    const char* v = std::getenv("FRAMELO_RENDERER");
    return v && std::string_view(v) == "hardware" ? Renderer::Hardware : Renderer::Software;
}

// Tells which path open() really took, which may differ from options_.renderer after a fallback. A
// window without a renderer_ means the surface path.
std::string DesktopShell::rendererName() const {
    if (!window_) return {};
    if (!renderer_) return "software";
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return {};
    return info.name;
}

DesktopShell::DesktopShell(Stage& stage, MainLoop& loop, Options options)
    : stage_(stage), loop_(loop), options_(std::move(options)) {
    // Without a positive height band_ stays null, and the rest of the class tests that pointer to
    // know whether there is a band.
    if (options_.band > 0) {
        band_ = std::make_unique<Stage>(stage_.width(), options_.band);
        band_->setBackground(art::Color::rgb((unsigned{kBorder[0]} << 16) | (unsigned{kBorder[1]} << 8) | kBorder[2]));
    }
}

DesktopShell::DesktopShell(Stage& stage, MainLoop& loop) : DesktopShell(stage, loop, Options{}) {}

DesktopShell::~DesktopShell() {
    // The loop outlives the shell, so it is detached before anything it could call into goes away.
    loop_.setHost(nullptr);
    if (textInput_) SDL_StopTextInput();
    // The views point into frame_, and frame_ may point into the window's surface, so all three
    // are let go before the window. The texture goes before its renderer, and the renderer before
    // its window.
    bandView_ = Bitmap();
    stageView_ = Bitmap();
    frame_ = Bitmap();  // may be the window's own pixels
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopShell::open(std::string* error) {
    if (window_) return true;
#ifdef SDL_HINT_IME_SHOW_UI
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // No GL framebuffer behind the window surface the software renderer draws to.
    if (options_.renderer == Renderer::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height + std::max(0, options_.band), flags);
    if (!window_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 120, 200);
    // Software: the stage is drawn straight into the window's own surface. Either way the other
    // is the fallback.
    const bool wantSurface = options_.renderer == Renderer::Software;
    // SDL does not allow a window surface and a renderer on the same window, so just one is set
    // up. Software tries the surface, then a renderer; Hardware tries a renderer, then the
    // surface. From here on a null renderer_ stands for the surface path.
    bool onSurface = wantSurface && SDL_GetWindowSurface(window_);
    if (!onSurface) renderer_ = createRenderer(window_);
    if (!onSurface && !renderer_ && !wantSurface) onSurface = SDL_GetWindowSurface(window_) != nullptr;
    if (!onSurface && !renderer_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // Typing goes nowhere until an input field takes the focus.
    SDL_StopTextInput();
    // Matches the state SDL was just put in; syncTextInput() calls SDL only when this flag and the
    // stage's wish differ.
    textInput_ = false;
    loop_.setHost(this);
    // Due at once, and with the stage marked dirty, so the first picture does not wait for a
    // change in the app.
    nextFrame_ = std::chrono::steady_clock::now();
    stage_.markDirty();
    return true;
}

// The largest scale at which band and stage fit together, centred. For a 480 x 800 stage with a
// band of 100 in a 480 x 800 output, the scale is min(1, 800/900) = 0.889, giving w = 427, band =
// 89, h = 89 + 711 = 800 and x = 26.
DesktopShell::Fit DesktopShell::fit(int outW, int outH) const {
    const double bandH = band_ ? band_->height() : 0;
    Fit f;
    f.scale = std::min(outW / stage_.width(), outH / (stage_.height() + bandH));
    // Written as a negation so that NaN is caught along with zero; toStage() and pointer() divide
    // by the scale.
    if (!(f.scale > 0)) f.scale = 1;
    f.w = std::max(1, static_cast<int>(std::lround(stage_.width() * f.scale)));
    f.band = band_ ? static_cast<int>(std::lround(bandH * f.scale)) : 0;
    f.h = f.band + std::max(1, static_cast<int>(std::lround(stage_.height() * f.scale)));
    f.x = (outW - f.w) / 2;
    f.y = (outH - f.h) / 2;
    return f;
}

// Works in window coordinates, as mouse events do. The draw paths call fit() with the surface's or
// renderer's pixel size instead, which can be larger on a high-density display. Before open() the
// size comes from the options.
DesktopShell::Fit DesktopShell::windowFit() const {
    int ww = options_.width, wh = options_.height + std::max(0, options_.band);
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    return fit(ww, wh);
}

int DesktopShell::bandPixels() const { return windowFit().band; }

// Inverse of the placement in fit(). With a band of 100 at scale 1 and no border, window y 150 is
// stage y 50, and y 40, over the band, comes out as -60.
Point DesktopShell::toStage(double wx, double wy) const {
    const Fit f = windowFit();
    return {(wx - f.x) / f.scale, (wy - f.y - f.band) / f.scale};
}

void DesktopShell::run() {
    while (!quit_ && window_) {
        // The cast cuts to whole milliseconds, so the sleep does not run past the frame: 20.7 ms
        // left waits 20. A frame already late gives a negative count, clamped to no wait.
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextFrame_ - std::chrono::steady_clock::now());
        pass(static_cast<int>(std::clamp<long long>(wait.count(), 0, 1000)));
    }
}

void DesktopShell::pass(int waitMs) {
    // With a null event SDL leaves what arrived in the queue, so deliverInput() still finds it.
    // Input ends the wait early.
    if (waitMs > 0) SDL_WaitEventTimeout(nullptr, waitMs);
    loop_.iterate();
}

void DesktopShell::deliverInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // Once, after the queue is drained: if the focus leaves one field and enters another in the
    // same batch, text input is not stopped and restarted.
    syncTextInput();
}

void DesktopShell::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            // The stage itself has not changed in these cases, so without this mark the loop would
            // see nothing to draw.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
                stage_.markDirty();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: pointer(e); break;
        case SDL_KEYDOWN: {
            Key k = keyOf(e.key.keysym.sym);
            // Held keys repeat only for editing.
            if (e.key.repeat && (k == Key::Back || k == Key::Menu || k == Key::Search || k == Key::Other)) break;
            // Keys and text go to the app's stage alone; the band is reached by the pointer only.
            stage_.keyDown(k, static_cast<int>(e.key.keysym.sym));
            break;
        }
        case SDL_TEXTINPUT: stage_.textInput(e.text.text); break;
        case SDL_TEXTEDITING: stage_.textEditing(e.edit.text, e.edit.start); break;
        default: break;
    }
}

// The band and the app's screen each see the pointer in their own coordinates; a touch stays
// with the one it went down on until it is lifted.
void DesktopShell::pointer(const SDL_Event& e) {
    const bool motion = e.type == SDL_MOUSEMOTION;
    if (!motion && e.button.button != SDL_BUTTON_LEFT) return;
    const double wx = motion ? e.motion.x : e.button.x;
    const double wy = motion ? e.motion.y : e.button.y;
    const Fit f = windowFit();
    Stage* on = pressed_;
    // With a band, the border above it counts as band too. Everything else, side and bottom
    // borders included, goes to the stage, with coordinates that may lie outside it.
    if (!on) on = band_ && wy < f.y + f.band ? band_.get() : &stage_;
    const double x = (wx - f.x) / f.scale;
    // Only the stage is shifted down by the band. With a band of 100 at scale 1 and no border, y
    // 40 is 40 on the band, but -60 for a drag that began on the stage.
    const double y = (wy - f.y - (on == &stage_ ? f.band : 0)) / f.scale;
    if (motion) {
        on->pointerMove(x, y);
    } else if (e.type == SDL_MOUSEBUTTONDOWN) {
        pressed_ = on;
        on->pointerDown(x, y);
    } else {
        pressed_ = nullptr;
        on->pointerUp(x, y);
    }
}

void DesktopShell::syncTextInput() {
    bool want = stage_.wantsTextInput();
    if (want != textInput_) {
        textInput_ = want;
        if (want) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    if (want) {
        Rect r = stage_.focusRect();
        // Tells SDL where the field is, in window coordinates, so the input method can place its
        // candidate list beside it. At scale 1.5 without band or border, a field at (40, 200) is
        // reported at (60, 300).
        if (!(r == textRect_)) {
            textRect_ = r;
            const Fit f = windowFit();
            SDL_Rect sr{static_cast<int>(f.x + r.x * f.scale), static_cast<int>(f.y + f.band + r.y * f.scale),
                        static_cast<int>(r.w * f.scale), static_cast<int>(r.h * f.scale)};
            SDL_SetTextInputRect(&sr);
        }
    }
}

bool DesktopShell::frameDue() {
    auto now = std::chrono::steady_clock::now();
    if (now < nextFrame_) return false;
    // Stepping from the planned time, not from now, keeps the average rate: a frame 10 ms late
    // leaves about 23 ms to the next. A frame 50 ms late is followed at once by another to catch
    // up; one a full second late exceeds the limit of three frames, about 100 ms, and the schedule
    // restarts.
    nextFrame_ += kFrame;
    // After a stall, go on from now instead of running the missed frames in a burst.
    if (now - nextFrame_ > 3 * kFrame) nextFrame_ = now + kFrame;
    // The loop draws when the app's stage changed; a change in the band draws too.
    if (band_ && band_->needsRedraw()) stage_.markDirty();
    return true;
}

void DesktopShell::draw() {
    if (renderer_) drawThroughRenderer();
    else if (window_) drawIntoWindow();
}

// The band and the stage are each drawn into their own rows of the frame.
void DesktopShell::setViews(int bandRows) {
    // Called whenever frame_ is set up anew. The views share its memory, and drawBand_ forces the
    // band to be painted into the new pixels even if its content is unchanged.
    bandView_ = Bitmap();
    stageView_ = Bitmap();
    drawBand_ = true;
    if (frame_.empty()) return;
    // Leaves the stage at least one row, however low the frame.
    const int band = std::clamp(bandRows, 0, frame_.height() - 1);
    if (band > 0) bandView_ = Bitmap::over(frame_.data(), frame_.width(), band, frame_.stride());
    stageView_ = Bitmap::over(frame_.data() + static_cast<std::ptrdiff_t>(band) * frame_.stride(), frame_.width(),
                              frame_.height() - band, frame_.stride());
}

std::optional<Rect> DesktopShell::drawFrame(double scale, bool whole) {
    // frame_ keeps its pixels between draws, so an unchanged band is skipped and its rows stay as
    // they were.
    const bool bandChanged = band_ && !bandView_.empty() && (drawBand_ || band_->needsRedraw());
    if (!whole && !bandChanged && stage_.onlyCaretBlinked() && !stageView_.empty()) {
        // A blinking caret is a few pixels: the rest of the frame stays as it is.
        const Rect area = render::caretArea(stage_, scale)
                              .intersected({0, 0, double(stageView_.width()), double(stageView_.height())});
        render::drawStageArea(stage_, stageView_, scale, area);
        // The caret area is relative to stageView_, the result to frame_. With 800 rows in the
        // frame and 711 in the view, it moves down by 89.
        return Rect{area.x, area.y + (frame_.height() - stageView_.height()), area.w, area.h};
    }
    if (bandChanged) {
        render::drawStage(*band_, bandView_, scale);
        // frameDue() dirties the stage whenever the band needs a redraw, so the band is marked
        // here, once its rows are up to date.
        band_->markDrawn();
        drawBand_ = false;
    }
    if (!stageView_.empty()) render::drawStage(stage_, stageView_, scale);
    return std::nullopt;
}

// The stage drawn in place in the window's surface (the X server's shared image under a virtual
// display), so no picture of the frame is kept beside it; a surface of another pixel layout, or
// one that must be locked, gets a copy.
void DesktopShell::drawIntoWindow() {
    // Asked for on each draw, because SDL replaces the surface when the window is resized and the
    // old pointer is then invalid.
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out) return;
    const Fit f = fit(out->w, out->h);
    // Pixels and size are compared as well as the pointer, since a new surface may get the old
    // one's address.
    const bool fresh = out != surface_ || out->pixels != surfacePixels_ || out->w != surfaceW_ || out->h != surfaceH_ ||
        frame_.width() != f.w || frame_.height() != f.h;
    if (fresh) {
        bandView_ = Bitmap();
        stageView_ = Bitmap();
        frame_ = Bitmap();
        // The border is painted only on a new setup; later draws stay inside the frame's
        // rectangle.
        SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, kBorder[0], kBorder[1], kBorder[2]));
        if (out->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(out) && out->pixels)
            frame_ = Bitmap::over(static_cast<unsigned char*>(out->pixels) + static_cast<std::ptrdiff_t>(f.y) * out->pitch +
                                      static_cast<std::ptrdiff_t>(f.x) * 4,
                                  f.w, f.h, out->pitch);
        // An empty frame_ here means the surface could not be drawn on directly.
        copied_ = frame_.empty();
        if (copied_) frame_ = Bitmap(f.w, f.h, true);
        setViews(f.band);
        surface_ = out;
        surfacePixels_ = out->pixels;
        surfaceW_ = out->w;
        surfaceH_ = out->h;
    }
    if (frame_.empty()) return;
    const std::optional<Rect> part = drawFrame(f.scale, fresh);
    const SDL_Rect drawn = part ? pixels(*part) : SDL_Rect{0, 0, f.w, f.h};
    if (drawn.w <= 0 || drawn.h <= 0) return;
    if (copied_) {
        // Wraps frame_'s pixels without copying them, and freeing the wrapper leaves them alone.
        // The blit converts to the surface's own format.
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(frame_.data(), f.w, f.h, 32, frame_.stride(),
                                                               SDL_PIXELFORMAT_RGB888);
        if (from) {
            SDL_Rect src = drawn;
            SDL_Rect dst{f.x + drawn.x, f.y + drawn.y, drawn.w, drawn.h};
            SDL_BlitSurface(from, &src, out, &dst);
            SDL_FreeSurface(from);
        }
    }
    if (part) {
        const SDL_Rect shown{f.x + drawn.x, f.y + drawn.y, drawn.w, drawn.h};
        SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
    } else {
        // The whole window, because a new setup has repainted the border too.
        SDL_UpdateWindowSurface(window_);
    }
}

void DesktopShell::drawThroughRenderer() {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Fit f = fit(outW, outH);
    const bool fresh = frame_.width() != f.w || frame_.height() != f.h;
    if (fresh) {
        frame_ = Bitmap(f.w, f.h, true);
        setViews(f.band);
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, f.w, f.h);
        // The frame is an opaque picture, so its alpha byte must not blend it with the border
        // colour.
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    if (frame_.empty() || !texture_) return;
    if (const std::optional<Rect> part = drawFrame(f.scale, fresh)) {
        const SDL_Rect drawn = pixels(*part);
        if (drawn.w <= 0 || drawn.h <= 0) return;
        // Start of the changed part at 4 bytes a pixel. The stride passed along is the full
        // frame's, so SDL steps over the rest of each row.
        const unsigned char* from = frame_.data() + static_cast<std::ptrdiff_t>(drawn.y) * frame_.stride() +
                                    static_cast<std::ptrdiff_t>(drawn.x) * 4;
        SDL_UpdateTexture(texture_, &drawn, from, frame_.stride());
    } else {
        SDL_UpdateTexture(texture_, nullptr, frame_.data(), frame_.stride());
    }
    // Clear and copy are repeated in full even for a caret blink: after a present, SDL does not
    // promise that the back buffer still holds the last picture.
    SDL_SetRenderDrawColor(renderer_, kBorder[0], kBorder[1], kBorder[2], 0xFF);
    SDL_RenderClear(renderer_);
    SDL_Rect dst{f.x, f.y, f.w, f.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

}  // namespace fl
