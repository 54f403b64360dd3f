#pragma once
// The house style's controls as drawn content: the art format expands its widget items with
// these, and code that builds art can call them too, so every screen looks the same.

#include <optional>
#include <string>
#include <string_view>

#include "platform/art/ArtTypes.hpp"
#include "platform/art/Style.hpp"

namespace fl::art::widgets {

enum class ButtonStyle { Primary, Secondary, Muted, Accent, Success };
std::optional<ButtonStyle> buttonStyle(std::string_view name);  // "primary", "secondary", ...

struct ButtonSize {
    double w, h, fontSize;
};
std::optional<ButtonSize> buttonSize(std::string_view name);  // "small", "medium", "large", "wide"

// Rounded button: radius 14, 2 px ink outline, 3 px drop shadow of ink at 20 %, the label
// centred in NanumSquareRound Bold. (x, y) is the top-left corner of the face.
struct Button {
    std::string label;
    ButtonStyle style = ButtonStyle::Primary;
    double x = 0, y = 0;
    ButtonSize size{160, 56, 22};
};
Graphic button(const Button& b);

// Popup card: 400 wide, radius 20, centred on the screen unless placed, the title on its
// own line over a divider, then the body text, wrapped and centred.
struct Card {
    std::optional<double> x, y;  // default: centred on the 480 × 800 screen
    double w = house::cardWidth, h = 320;
    std::string title, body;
    Color fill = house::white;
};
Graphic card(const Card& c);

// Flat panel or strip with a 2 px ink outline.
struct Panel {
    double x = 0, y = 0, w = 480, h = 100;
    Color fill = house::sky;
    double radius = 0;
};
Graphic panel(const Panel& p);

// Item tile 72 × 72: the item is drawn inside by its own clip, the lock over it.
struct Tile {
    double x = 0, y = 0, size = house::tileSize;
    Color fill = house::white;
    bool lit = false;  // lit tiles take the primary fill
};
Graphic tile(const Tile& t);

// Popup scrim: ink at 55 % over the whole screen.
Graphic scrim(double w = house::screenWidth, double h = house::screenHeight);

// A padlock centred on (cx, cy), size pixels high.
Graphic lock(double cx, double cy, double size = 28, Color fill = house::stone);

void append(Graphic& into, const Graphic& more);

}  // namespace fl::art::widgets
