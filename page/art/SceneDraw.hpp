#pragma once
// The scene painters' shared kit: a canvas that keeps the item look (flat fills, 3 px ink
// outlines, one soft shade), times of day, and props that several scenes put up.

#include <string>
#include <vector>

#include "platform/art/ArtTypes.hpp"
#include "platform/art/Draw.hpp"
#include "platform/art/Style.hpp"

namespace framelo::scene {

namespace draw = fl::art::draw;
using fl::art::Color;
using fl::art::Graphic;
using fl::art::Paint;
using fl::art::Transform;
using draw::Path;
using draw::Point;

inline constexpr double kPage = 480;
inline constexpr double kLine = 3;  // the item outline

Color hex(unsigned rgb, double alpha = 1.0);
inline const Color& ink() { return fl::art::house::ink; }
inline Color white() { return hex(0xFFFFFF); }

class Canvas {
public:
    // Flat fill with no outline.
    void fill(Path path, Color c);
    void fill(Path path, const Paint& paint);
    // Flat fill with the ink outline.
    void flat(Path path, Color c, double width = kLine);
    // Flat fill, one soft shade towards the lower right, the ink outline.
    void shaded(Path path, Color c, double shade = 0.16, double width = kLine);
    void stroke(Path path, Color c, double width = kLine);
    void line(double x1, double y1, double x2, double y2, Color c, double width = kLine);
    void inkLine(double x1, double y1, double x2, double y2, double width = kLine) {
        line(x1, y1, x2, y2, ink(), width);
    }
    // A rectangle filled with a vertical gradient: skies, grounds, mood backdrops.
    void vgradient(double x, double y, double w, double h, Color top, Color bottom);
    void radial(double cx, double cy, double r, Color inner, Color outer, Path area);
    void text(fl::art::StaticText t) { g_.texts.push_back(std::move(t)); }
    // One line centred in the box, in a house text style at that size and colour, with an ink
    // outline of that width (0 for none).
    void write(const std::string& words, double x, double y, double w, double h, const char* style, double size,
               Color colour, double outline = 0);
    void append(const Graphic& more);

    Graphic& graphic() { return g_; }
    Graphic take() { return std::move(g_); }

private:
    Graphic g_;
};

// ---- times of day ----

enum class Time { Morning, Day, Evening, Night };
Time timeOf(int index);  // cycles Day, Evening, Night, Morning
bool isDark(Time t);
// A colour as it looks at that time: evening warms, night cools and darkens.
Color lit(Color c, Time t);

struct SkyLook {
    Color top, bottom;
};
SkyLook skyOf(Time t);
// A sky over the rectangle, with its sun or moon (and stars at night) when `body` is set.
void sky(Canvas& c, double x, double y, double w, double h, Time t, bool body, double bodyX = 0.75,
         double bodyY = 0.3);
void cloud(Canvas& c, double cx, double cy, double size, Color fill, std::uint32_t seed);
void starGlint(Canvas& c, double cx, double cy, double r, Color fill);

// ---- props (x, y is where the prop stands: its bottom centre unless said) ----

// A window at top-left (x, y) showing the sky of that time.
void window(Canvas& c, double x, double y, double w, double h, Time t, Color frame, bool curtains,
            Color curtain);
void door(Canvas& c, double x, double y, double w, double h, Color fill);  // top-left
void picture(Canvas& c, double x, double y, double w, double h, Color frame, Color art, int kind);
void clock(Canvas& c, double cx, double cy, double r, Color rim);
void plant(Canvas& c, double x, double y, double size, Color pot, int kind);
void bookshelf(Canvas& c, double x, double y, double w, double h, Color wood, std::uint32_t seed);
void books(Canvas& c, double x, double y, double w, double h, std::uint32_t seed);  // a row, on y
void lamp(Canvas& c, double x, double y, double h, Color shade, bool on);
void table(Canvas& c, double x, double y, double w, double h, Color wood);
void chair(Canvas& c, double x, double y, double size, Color seat, bool facingLeft);
void sofa(Canvas& c, double x, double y, double w, Color fill);
void bed(Canvas& c, double x, double y, double w, Color frame, Color sheet, Color blanket);
void rug(Canvas& c, double x, double y, double w, double h, Color fill, Color pattern);
void monitor(Canvas& c, double x, double y, double w, Color screen);
void cup(Canvas& c, double x, double y, double size, Color fill);  // a mug, handle right
void tree(Canvas& c, double x, double y, double h, Color leaves, int kind, std::uint32_t seed);
void bush(Canvas& c, double x, double y, double w, Color leaves, std::uint32_t seed);
void streetLamp(Canvas& c, double x, double y, double h, bool on);
void bench(Canvas& c, double x, double y, double w, Color wood);
void fence(Canvas& c, double x0, double x1, double y, double h, Color fill);
// A house or building front standing on y with its left edge at x.
void building(Canvas& c, double x, double y, double w, double h, Color wall, Color roof, Time t,
              int kind, std::uint32_t seed);
void mountains(Canvas& c, double y, double h, Color fill, std::uint32_t seed, int peaks);
void floorBoards(Canvas& c, double y, Color wood, bool tiles);
void wallStripes(Canvas& c, double y0, double y1, Color wall, int kind);
// A warm pool of light at night around (cx, cy).
void glow(Canvas& c, double cx, double cy, double r, Color light, double alpha = 0.35);

// Cuts every shape to the page square (widened by margin), so that a page picture never draws
// past its page, whatever holds it: fills lose what lies outside, outlines are cut open there.
void clipToPage(Graphic& g, double margin = 2);

// Pick among choices from a number so that neighbours differ.
template <class T>
const T& cycle(const std::vector<T>& choices, int number, const char* salt) {
    return choices.at(static_cast<std::size_t>(draw::cycleIndex(number, static_cast<int>(choices.size()), salt)));
}

}  // namespace framelo::scene
