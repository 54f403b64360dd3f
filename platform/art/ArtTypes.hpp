#pragma once
// The art's data: what a symbol is made of. Loaded once from assets/art/ (or made by
// painters) and shared read-only by every instance the display list creates from it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fl::art {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;  // 0..1
    static Color rgb(unsigned hex, double alpha = 1.0) {
        return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha};
    }
    bool operator==(const Color&) const = default;
};

struct GradientStop {
    double offset = 0;
    Color color;
    bool operator==(const GradientStop&) const = default;
};

struct Paint {
    enum class Kind { None, Solid, Linear, Radial };
    Kind kind = Kind::None;
    Color color;                       // Solid
    double x0 = 0, y0 = 0, r0 = 0;     // Linear: start; Radial: inner circle
    double x1 = 0, y1 = 0, r1 = 0;     // Linear: end;   Radial: outer circle
    std::vector<GradientStop> stops;   // Linear, Radial

    static Paint none() { return {}; }
    static Paint solid(Color c) { Paint p; p.kind = Kind::Solid; p.color = c; return p; }
    bool visible() const { return kind != Kind::None; }
    bool operator==(const Paint&) const = default;
};

// One path command, in the coordinates of the symbol that holds it.
struct PathCmd {
    enum class Op { Move, Line, Curve, Close };
    Op op = Op::Move;
    double v[6] = {0, 0, 0, 0, 0, 0};  // Move/Line: x y; Curve: x1 y1 x2 y2 x y
    bool operator==(const PathCmd&) const = default;
};

struct Shape {
    std::vector<PathCmd> path;
    Paint fill;
    Paint stroke;
    double lineWidth = 0;
    bool evenOdd = false;  // fill rule
    bool operator==(const Shape&) const = default;
};

struct Transform {
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;  // negative mirrors
    double rotation = 0;            // degrees
    double alpha = 1;
    bool operator==(const Transform&) const = default;
};

enum class Align { Left, Center, Right };

struct TextStyle {
    std::string font = "NanumGothic";  // a fontconfig family name
    double size = 18;                  // pixels
    bool bold = false;
    Color color = Color::rgb(0x2E2A35);
    Align align = Align::Left;
    double lineSpacing = 0;  // extra pixels between lines
    bool operator==(const TextStyle&) const = default;
};

// A text drawn in the art: never edited by code.
struct StaticText {
    std::string text;  // plain text, never markup
    TextStyle style;
    double x = 0, y = 0, w = 0, h = 0;  // box; w 0 means no wrapping box
    bool wrap = true;
    Color outline = Color{0, 0, 0, 0};  // comic lettering: a thick ink outline
    double outlineWidth = 0;
    bool operator==(const StaticText&) const = default;
};

// A text field the code reads and writes (display) or the writer types into (input).
struct TextFieldDef {
    std::string name;
    bool input = false;
    std::string text;
    TextStyle style;
    double x = 0, y = 0, w = 100, h = 24;
    bool wrap = false;
    bool multiline = false;
    int maxChars = 0;  // 0: no limit
    bool selectable = true;
    bool middle = false;  // the lines centred in the box's height, however many there are
    bool operator==(const TextFieldDef&) const = default;
};

// Drawn content of a placement that is not an instance of another symbol.
struct Graphic {
    std::vector<Shape> shapes;
    std::vector<StaticText> texts;
    bool empty() const { return shapes.empty() && texts.empty(); }
    bool operator==(const Graphic&) const = default;
};

// A family item's picture, painted by its painter the first time it is asked for and kept
// after, so that a load costs only the labels. Copies share the one picture.
class PaintedPicture {
public:
    PaintedPicture() = default;
    // `what` names the file, the family, the painter and the label in errors.
    PaintedPicture(std::function<Graphic()> paint, std::string what);

    explicit operator bool() const { return state_ != nullptr; }
    bool painted() const;
    // The picture; throws ArtFormatError naming the item when its painter fails (each time).
    const Graphic& get() const;
    // True the first time only, after get() failed: a lenient caller reports a broken item once.
    bool firstFailure() const;
    // The same pictures (both are painted).
    bool operator==(const PaintedPicture& o) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

struct Keyframe {
    int frame = 1;
    Transform transform;
    bool operator==(const Keyframe&) const = default;
};

// A child that the art places over a span of frames. Moving between frames of one
// placement keeps its instance; leaving the span takes it away; coming back makes it anew.
struct Placement {
    enum class Kind { Instance, Graphic, Field };
    Kind kind = Kind::Graphic;
    int from = 1, to = 1;  // inclusive frame span
    std::string name;      // instance name, e.g. "mc_bg" (may be empty for graphics)
    std::string symbol;    // Instance: the placed symbol's name
    Transform transform;
    std::vector<Keyframe> tween;  // optional: transforms interpolated linearly between keys
    Graphic graphic;              // Graphic
    PaintedPicture painted;       // Graphic of a family item: painted when first shown
    TextFieldDef field;           // Field
    bool mouseEnabled = true;
    int depth = 0;  // order among the symbol's placements, bottom first
    // What a Graphic placement draws, painting a family item on first use.
    const Graphic& picture() const { return painted ? painted.get() : graphic; }
    bool operator==(const Placement&) const = default;
};

struct Symbol {
    std::string name;
    int frameCount = 1;
    std::map<std::string, int> labels;  // label -> frame
    std::vector<Placement> placements;  // bottom first
    bool autoPlay = false;              // instances start playing from frame 1
    std::string family;                 // painter family it came from, if any

    std::optional<int> frameOf(const std::string& label) const {
        auto it = labels.find(label);
        if (it == labels.end()) return std::nullopt;
        return it->second;
    }
    bool operator==(const Symbol&) const = default;
};

}  // namespace fl::art
