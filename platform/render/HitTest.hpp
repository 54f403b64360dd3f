#pragma once
// Hit testing on the drawn shapes (not bounding boxes), honouring visibility and masks.

#include "platform/art/ArtTypes.hpp"
#include "platform/display/Geometry.hpp"

typedef struct _cairo cairo_t;

namespace fl {
class DisplayObject;
}

namespace fl::render {

// The object a press at p (in the root's holder coordinates, the stage for a stage's root)
// goes to first: the topmost drawn object under p that takes touches, or null.
DisplayObject* pick(const DisplayObject& root, Point p);
// Whether p (in the picture's coordinates) lies on a drawn part of the picture.
bool hitsGraphic(const art::Graphic& graphic, Point p);
// Whether p (in the mask's holder space, as used for `masked`) lies inside the mask's shapes.
bool insideMask(const DisplayObject& masked, Point pointInParent, Point pointInTop);

// Appends a picture shape's outline to cr's current path.
void appendPath(cairo_t* cr, const art::Shape& shape);

}  // namespace fl::render
