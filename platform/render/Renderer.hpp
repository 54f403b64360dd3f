#pragma once
// Draws the display list with cairo and pango: the window each frame, and captures of clips
// that are never shown into pictures on an opaque white ground.

#include <cstddef>
#include <cstdint>

#include "platform/display/Geometry.hpp"
#include "platform/render/Bitmap.hpp"

typedef struct _cairo cairo_t;

namespace fl {
class DisplayObject;
class Stage;
}

namespace fl::render {

// Draws the object with its own placement; cr's matrix maps the object's holder space to
// the device. Hidden objects, objects in use as masks and scale 0 draw nothing. With reuse,
// costly pictures are kept at device resolution and copied while their look stays the same
// (for drawing the same objects frame after frame).
void draw(cairo_t* cr, const DisplayObject& object, bool reuse = false);
// Draws what the object shows in its own coordinates, its own placement, visibility and
// transparency left out (its tint applies), as a capture does.
void drawContent(cairo_t* cr, const DisplayObject& object);

// The whole stage on its background, scaled (the window may be larger than the stage).
void drawStage(const Stage& stage, Bitmap& target, double scale = 1.0);
Bitmap drawStage(const Stage& stage, double scale = 1.0);
// The pixels of the target (drawn at that scale) that the focused input field's caret covers,
// whole pixels with a margin for the smoothed edges; empty when no input field has the focus.
Rect caretArea(const Stage& stage, double scale = 1.0);
// Only the area (pixels of the target) of the stage drawn again, every other pixel left as it
// is: for a change confined to it, such as the caret's blink.
void drawStageArea(const Stage& stage, Bitmap& target, double scale, Rect area);

// The pictures the screen keeps between frames (every looks of every picture).
struct KeptPictures {
    std::uint64_t made = 0;   // looks drawn into a kept picture since the start
    std::size_t bytes = 0;    // held now
    std::size_t looks = 0;    // held now
    std::size_t budget = 0;   // bytes the kept looks may take (a picture's first may go past it)
};
KeptPictures keptPictures();

// The area (in the object's own coordinates) of what the object shows, on opaque white.
// The object need not be on a stage. Sizes are rounded up to whole pixels. Bands of rows are
// drawn on up to `threads` threads (0: as many as the machine has, up to 4); the pixels are
// the same whatever the count.
Bitmap capture(const DisplayObject& object, Rect area, int threads = 0);

}  // namespace fl::render
