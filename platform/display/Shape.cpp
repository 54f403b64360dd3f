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
    if (layouts_.size() != graphic_->texts.size()) layouts_.assign(graphic_->texts.size(), nullptr);
    if (!layouts_[i]) layouts_[i] = render::staticTextLayout(graphic_->texts[i]);
    return *layouts_[i];
}

namespace draw {

namespace {
constexpr double kKappa = 0.5522847498;

art::PathCmd cmd(art::PathCmd::Op op, std::initializer_list<double> v) {
    art::PathCmd c;
    c.op = op;
    int i = 0;
    for (double d : v) c.v[i++] = d;
    return c;
}

art::Shape finish(std::vector<art::PathCmd> path, art::Paint fill, art::Paint stroke, double lineWidth) {
    art::Shape s;
    s.path = std::move(path);
    s.fill = std::move(fill);
    s.stroke = std::move(stroke);
    s.lineWidth = lineWidth;
    return s;
}
}  // namespace

art::Shape rect(double x, double y, double w, double h, art::Paint fill, art::Paint stroke, double lineWidth) {
    using Op = art::PathCmd::Op;
    return finish({cmd(Op::Move, {x, y}), cmd(Op::Line, {x + w, y}), cmd(Op::Line, {x + w, y + h}),
                   cmd(Op::Line, {x, y + h}), cmd(Op::Close, {})},
                  std::move(fill), std::move(stroke), lineWidth);
}

art::Shape roundRect(double x, double y, double w, double h, double r, art::Paint fill, art::Paint stroke,
                     double lineWidth) {
    using Op = art::PathCmd::Op;
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    double k = r * (1 - kKappa);
    return finish({cmd(Op::Move, {x + r, y}), cmd(Op::Line, {x + w - r, y}),
                   cmd(Op::Curve, {x + w - k, y, x + w, y + k, x + w, y + r}), cmd(Op::Line, {x + w, y + h - r}),
                   cmd(Op::Curve, {x + w, y + h - k, x + w - k, y + h, x + w - r, y + h}),
                   cmd(Op::Line, {x + r, y + h}), cmd(Op::Curve, {x + k, y + h, x, y + h - k, x, y + h - r}),
                   cmd(Op::Line, {x, y + r}), cmd(Op::Curve, {x, y + k, x + k, y, x + r, y}), cmd(Op::Close, {})},
                  std::move(fill), std::move(stroke), lineWidth);
}

art::Shape ellipse(double cx, double cy, double rx, double ry, art::Paint fill, art::Paint stroke, double lineWidth) {
    using Op = art::PathCmd::Op;
    double kx = rx * kKappa, ky = ry * kKappa;
    return finish({cmd(Op::Move, {cx + rx, cy}), cmd(Op::Curve, {cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry}),
                   cmd(Op::Curve, {cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy}),
                   cmd(Op::Curve, {cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry}),
                   cmd(Op::Curve, {cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy}), cmd(Op::Close, {})},
                  std::move(fill), std::move(stroke), lineWidth);
}

}  // namespace draw
}  // namespace fl
