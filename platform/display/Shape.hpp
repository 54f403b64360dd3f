#pragma once
// A drawn picture: vector shapes and static texts. Pictures placed by the art borrow the
// art's data; pictures made in code own theirs.

#include <memory>
#include <optional>
#include <vector>

#include "platform/art/ArtTypes.hpp"
#include "platform/display/DisplayObject.hpp"

namespace fl {

namespace render {
class TextLayout;
struct ShapeCache;
}

class Shape : public DisplayObject {
public:
    Shape();
    explicit Shape(art::Graphic graphic);
    explicit Shape(const art::Graphic* borrowed);  // must outlive the shape
    ~Shape() override;

    const art::Graphic& graphic() const { return *graphic_; }
    void setGraphic(art::Graphic graphic);

    // The extent of the shapes' outlines (control points and strokes), cached.
    const Rect& localBounds() const;
    // The laid-out static text i of the picture (shared by all pictures showing that text).
    const render::TextLayout& textLayout(size_t i) const;
    // Kept by the renderer: the picture as last drawn on screen, reused while its scale,
    // angle, sub-pixel offset and tint stay the same.
    std::shared_ptr<render::ShapeCache>& renderCache() const { return renderCache_; }

private:
    std::unique_ptr<art::Graphic> owned_;
    const art::Graphic* graphic_;
    mutable std::optional<Rect> bounds_;
    mutable std::vector<std::shared_ptr<const render::TextLayout>> layouts_;
    mutable std::shared_ptr<render::ShapeCache> renderCache_;
};

}  // namespace fl
