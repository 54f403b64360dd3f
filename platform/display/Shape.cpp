/*
 * Keeps a pointer to picture data that is either owned or borrowed, and works out the bounds and
 * text layouts the first time they are asked for. Replacing the picture drops everything derived
 * from the old one.
 */
#include "platform/display/Shape.hpp"

#include "platform/render/Measure.hpp"
#include "platform/render/TextLayout.hpp"

namespace fl {

namespace {
const art::Graphic& noGraphic() {
    static const art::Graphic g{};
    return g;
}
}  // namespace

Shape::Shape() : DisplayObject(Kind::Shape), graphic_(&noGraphic()) {}

Shape::Shape(art::Graphic graphic)
    : DisplayObject(Kind::Shape), owned_(std::make_unique<art::Graphic>(std::move(graphic))), graphic_(owned_.get()) {}

Shape::Shape(const art::Graphic* borrowed) : DisplayObject(Kind::Shape), graphic_(borrowed ? borrowed : &noGraphic()) {}

Shape::~Shape() = default;

void Shape::setGraphic(art::Graphic graphic) {
    owned_ = std::make_unique<art::Graphic>(std::move(graphic));
    graphic_ = owned_.get();
    bounds_.reset();
    layouts_.clear();
    renderCache_.reset();
    invalidate();
}

const Rect& Shape::localBounds() const {
    if (!bounds_) bounds_ = render::graphicBounds(*graphic_);
    return *bounds_;
}

const render::TextLayout& Shape::textLayout(size_t i) const {
    // A table of the wrong size is refilled with nulls, and each text is then laid out on first
    // request; i must be below the number of texts.
    if (layouts_.size() != graphic_->texts.size()) layouts_.assign(graphic_->texts.size(), nullptr);
    if (!layouts_[i]) layouts_[i] = render::staticTextLayout(graphic_->texts[i]);
    return *layouts_[i];
}

}  // namespace fl
