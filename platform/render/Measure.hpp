#pragma once
// Extents of what the display list draws.

#include "platform/art/ArtTypes.hpp"
#include "platform/display/Geometry.hpp"

namespace fl {
class DisplayObject;
}

namespace fl::render {

// The extent of one shape (its control points and outline) in its picture's coordinates.
Rect shapeBounds(const art::Shape& shape);
// The extent of a picture in its own coordinates (outlines and texts included).
Rect graphicBounds(const art::Graphic& graphic);
// The extent of what the object draws (itself and all it holds, shown parts only, cut by
// masks), mapped through m, which maps the object's own coordinates into the target space.
Rect contentBounds(const DisplayObject& object, const Matrix& m);

}  // namespace fl::render
