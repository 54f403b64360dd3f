#pragma once
// A small drawing toolkit for painters and widgets: paths, primitive shapes, the flat cartoon
// look of the house style and variation that depends only on an item's numbers.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/art/ArtTypes.hpp"
#include "platform/art/Style.hpp"

namespace fl::art::draw {

using Path = std::vector<PathCmd>;
using Point = std::pair<double, double>;

class PathBuilder {
public:
    PathBuilder& moveTo(double x, double y);
    PathBuilder& lineTo(double x, double y);
    PathBuilder& curveTo(double x1, double y1, double x2, double y2, double x, double y);
    PathBuilder& quadTo(double cx, double cy, double x, double y);
    // An elliptical arc to (x, y) as SVG's "A" draws it, made of cubic curves.
    PathBuilder& arcTo(double rx, double ry, double rotationDeg, bool largeArc, bool sweep, double x,
                       double y);
    PathBuilder& close();
    PathBuilder& append(const Path& path);

    double x() const { return x_; }  // the current point
    double y() const { return y_; }
    bool empty() const { return path_.empty(); }
    const Path& path() const { return path_; }
    Path take() { return std::move(path_); }

private:
    Path path_;
    double x_ = 0, y_ = 0, startX_ = 0, startY_ = 0;
};

// Primitives; every closed one ends with Close.
Path rect(double x, double y, double w, double h, double radius = 0);
Path ellipse(double cx, double cy, double rx, double ry);
Path circle(double cx, double cy, double r);
Path polygon(const std::vector<Point>& points);
Path polyline(const std::vector<Point>& points);  // open
Path line(double x1, double y1, double x2, double y2);
// points tips, the first straight up unless rotated (degrees, clockwise).
Path star(double cx, double cy, int points, double outer, double inner, double rotationDeg = 0);
// A smooth closed lump around (cx, cy) whose wobble comes from seed: clouds, bushes, puffs.
Path blob(double cx, double cy, double rx, double ry, std::uint32_t seed, int lobes = 7,
          double wobble = 0.18);

struct Bounds {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    double centerX() const { return (x0 + x1) / 2; }
    double centerY() const { return (y0 + y1) / 2; }
};
Bounds bounds(const Path& path);  // of every point, control points included
// Scale, rotate (degrees) about the origin, then move by (x, y); alpha is ignored.
Path transformed(const Path& path, const Transform& t);
Path translated(const Path& path, double dx, double dy);
Path scaledAbout(const Path& path, double cx, double cy, double sx, double sy);

Shape filled(Path path, const Paint& fill);
Shape filled(Path path, Color fill);
Shape stroked(Path path, Color stroke, double width);
Shape outlined(Path path, Color fill, Color stroke, double width);

// The item look: a flat fill, one soft shade towards the lower right, then the ink outline.
void addShaded(Graphic& g, const Path& body, Color fill, double shade = 0.2,
               Color outline = house::ink, double width = house::itemOutline);

Color mix(Color a, Color b, double t);  // t 0 gives a, 1 gives b; alpha mixed too
Color shade(Color c, double amount = 0.2);    // towards ink, alpha kept
Color lighten(Color c, double amount = 0.3);  // towards white, alpha kept
Color withAlpha(Color c, double alpha);

// Line height the layout assumes for one line of text of this size.
double lineHeight(double size);
StaticText text(std::string s, double x, double y, double w, double h, const house::TextPreset& p);
// One line centred vertically in the box (x, y, w, h), whatever the renderer's top alignment.
StaticText centredText(std::string s, double x, double y, double w, double h,
                       const house::TextPreset& p);

// Variation: the same numbers always give the same choices, and nothing global is touched.
std::uint32_t hashNumbers(const std::vector<int>& numbers, std::string_view salt = {});
// Index into count choices; neighbouring numbers always get different indices (count > 1).
int cycleIndex(int number, int count, std::string_view salt = {});

class Variation {
public:
    explicit Variation(const std::vector<int>& numbers, std::string_view salt = {});
    explicit Variation(int number, std::string_view salt = {});
    std::uint32_t next();
    int pick(int count);  // 0 .. count-1; 0 when count < 1
    double unit();        // [0, 1)
    double range(double lo, double hi);
    bool chance(double p);
    template <class T>
    const T& from(const std::vector<T>& choices) {
        return choices.at(static_cast<std::size_t>(pick(static_cast<int>(choices.size()))));
    }

private:
    std::uint64_t state_;
};

// The house's bright colours for items, in an order where neighbours differ well.
const std::vector<Color>& itemPalette();

}  // namespace fl::art::draw
