/*
 * Reads a JSON document into symbols: some are written out placement by placement, others are
 * families whose items come from a label pattern and ranges of numbers. parseDocument parses the
 * text and readDocument walks the entries, while one Ctx carries the current place so that a
 * failure can name it. Within a symbol the labels come first, because frames may be given by
 * label, and placements wait as Pending until the frame count is known and finish can close their
 * spans. Families check their painters and params while loading, but leave the painting to
 * callbacks kept in the placements.
 */
#include "platform/art/Format.hpp"

#include <algorithm>
#include <cctype>
#include <memory>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/art/Draw.hpp"
#include "platform/art/Params.hpp"
#include "platform/art/Style.hpp"
#include "platform/art/SvgPath.hpp"
#include "platform/art/Widgets.hpp"

namespace fl::art {

namespace {

using json = nlohmann::json;
using Labels = std::map<std::string, int>;

// Bounds that keep a typing slip in a document from becoming a hang or a huge allocation.
constexpr int kMaxFrames = 100000;
// Caps one range, one list or one count of numbers, and also the items of a family in total.
constexpr long long kMaxItems = 10000;
// Positions and sizes of the art, and the numbers painters read from their params: far beyond
// any picture on a 480-wide screen, but small enough that no loop over them runs away.
constexpr double kMaxCoordinate = kMaxPathNumber;
// checkParams applies this limit and its message spells the number out, so the two have to change
// together. The same holds for kMaxCoordinate and kMaxTextSize and their messages.
constexpr double kMaxParam = 10000;
// checkParams calls itself once per level of nesting, so this also bounds the stack it uses.
constexpr int kMaxParamDepth = 32;
constexpr double kMaxTextSize = 1000;

// Where in the document the reader is, for error messages.
class Ctx {
public:
    explicit Ctx(std::string origin) : origin_(std::move(origin)) {}

    // Throws on every call. The readers count on that: after a failed check they go on to use the
    // value without an else or a return.
    [[noreturn]] void fail(const std::string& what) const { throw ArtFormatError(here() + ": " + what); }
    std::string here() const {
        std::string place;
        // Parts are joined with " / ", but an index sticks to the list before it: "draw" and "[2]"
        // read as "draw[2]". A full place looks like: origin: symbols[0] "cat" / placements[2] /
        // draw[1].
        for (const std::string& w : where_) place += (place.empty() || w.starts_with("[") ? "" : " / ") + w;
        return origin_ + (place.empty() ? "" : ": " + place);
    }
    void push(std::string w) { where_.push_back(std::move(w)); }
    void pop() { where_.pop_back(); }

private:
    std::string origin_;
    std::vector<std::string> where_;
};

// Names a place for as long as the object lives. The destructor removes it on a return and on an
// exception alike, and fail has built its message before that happens. It must be a named local: a
// temporary would drop the place at once.
class At {
public:
    At(Ctx& c, std::string w) : c_(c) { c_.push(std::move(w)); }
    // An empty list name leaves just "[i]", which here() attaches to the enclosing place. This is
    // used where the list's own name is already on the stack.
    At(Ctx& c, const std::string& list, std::size_t i) : At(c, list + "[" + std::to_string(i) + "]") {}
    ~At() { c_.pop(); }
    // A copy would pop the same place a second time.
    At(const At&) = delete;
    At& operator=(const At&) = delete;

private:
    Ctx& c_;
};

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

const json& object(Ctx& c, const json& v) {
    if (!v.is_object()) c.fail("an object {...} was expected");
    return v;
}

// Returns its argument, like object above, so that the check can stand inside an expression. The
// loops call it in their condition, which refuses a value that is not a list before the first
// element is read.
const json& array(Ctx& c, const json& v) {
    if (!v.is_array()) c.fail("a list [...] was expected");
    return v;
}

// Unknown keys are typing slips; keys starting with "_" are comments.
void keys(Ctx& c, const json& obj, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, _] : obj.items()) {
        if (key.starts_with("_")) continue;
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) c.fail("unknown field " + inQuotes(key));
    }
}

// Null means that the key is absent. A key whose value is JSON null gives a pointer to that null,
// which the readers then judge by type: paintValue takes it as no paint.
const json* get(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

double numberValue(Ctx& c, const json& v) {
    if (!v.is_number()) c.fail("a number was expected");
    const double d = v.get<double>();
    if (!std::isfinite(d)) c.fail("a finite number was expected");
    return d;
}

long long integerValue(Ctx& c, const json& v) {
    const double d = numberValue(c, v);
    // 3.0 passes as 3 and 2.5 is refused. The bound of an int lets callers narrow the result
    // without overflow.
    if (d != std::floor(d) || std::fabs(d) > std::numeric_limits<int>::max()) c.fail("a whole number was expected");
    return static_cast<long long>(d);
}

double number(Ctx& c, const json& obj, const char* key, double def) {
    const json* v = get(obj, key);
    // The default is returned as it is; only a value from the document is held to the limit.
    if (!v) return def;
    At at(c, key);
    const double d = numberValue(c, *v);
    if (std::fabs(d) > kMaxCoordinate) c.fail("must lie between -100000 and 100000");
    return d;
}

double required(Ctx& c, const json& obj, const char* key) {
    if (!get(obj, key)) c.fail("the field " + inQuotes(key) + " is missing");
    return number(c, obj, key, 0);
}

double positive(Ctx& c, const json& obj, const char* key, double def) {
    const double d = number(c, obj, key, def);
    // Zero is allowed. number has already left its place by now, so the key is pushed again for
    // the message.
    if (d < 0) {
        At at(c, key);
        c.fail("a negative size");
    }
    return d;
}

long long integer(Ctx& c, const json& obj, const char* key, long long def, long long lo, long long hi) {
    const json* v = get(obj, key);
    if (!v) return def;
    At at(c, key);
    const long long n = integerValue(c, *v);
    // Both ends are included. The default has been returned above and is not tested against them.
    if (n < lo || n > hi) c.fail("must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
    return n;
}

bool flag(Ctx& c, const json& obj, const char* key, bool def) {
    const json* v = get(obj, key);
    if (!v) return def;
    At at(c, key);
    if (!v->is_boolean()) c.fail("true or false was expected");
    return v->get<bool>();
}

std::string string(Ctx& c, const json& obj, const char* key, const std::string& def) {
    const json* v = get(obj, key);
    if (!v) return def;
    At at(c, key);
    if (!v->is_string()) c.fail("a text \"...\" was expected");
    return v->get<std::string>();
}

std::string name(Ctx& c, const json& obj, const char* key) {
    // Asking for presence first gives a missing field and an empty one different messages.
    if (!get(obj, key)) c.fail("the field " + inQuotes(key) + " is missing");
    std::string s = string(c, obj, key, "");
    if (s.empty()) {
        At at(c, key);
        c.fail("an empty name");
    }
    return s;
}

Color colorValue(Ctx& c, const json& v) {
    if (!v.is_string()) c.fail("a colour (\"#RRGGBB\", \"#RRGGBBAA\" or a name) was expected");
    const std::string s = v.get<std::string>();
    auto color = house::parseColor(s);
    if (!color) c.fail("unknown colour " + inQuotes(s));
    return *color;
}

Color color(Ctx& c, const json& obj, const char* key, Color def) {
    const json* v = get(obj, key);
    if (!v) return def;
    At at(c, key);
    return colorValue(c, *v);
}

double coordinate(Ctx& c, const json& v) {
    const double d = numberValue(c, v);
    if (std::fabs(d) > kMaxCoordinate) c.fail("must lie between -100000 and 100000");
    return d;
}

std::vector<double> numbers(Ctx& c, const json& v) {
    std::vector<double> out;
    for (std::size_t i = 0; i < array(c, v).size(); ++i) {
        At at(c, "", i);
        out.push_back(coordinate(c, v[i]));
    }
    return out;
}

// Takes three forms: null or "none" for no paint, a string for one flat colour, and an object for
// a gradient.
Paint paintValue(Ctx& c, const json& v) {
    if (v.is_null() || (v.is_string() && v.get<std::string>() == "none")) return Paint::none();
    if (v.is_string()) return Paint::solid(colorValue(c, v));
    if (!v.is_object()) c.fail("a colour (\"#RRGGBB\", \"#RRGGBBAA\" or a name) or a gradient {...} was expected");
    keys(c, v, {"linear", "radial", "stops"});
    Paint p;
    if (const json* lin = get(v, "linear")) {
        At at(c, "linear");
        const auto n = numbers(c, *lin);
        if (n.size() != 4) c.fail("[x0, y0, x1, y1] was expected");
        p.kind = Paint::Kind::Linear;
        p.x0 = n[0], p.y0 = n[1], p.x1 = n[2], p.y1 = n[3];
    } else if (const json* rad = get(v, "radial")) {
        At at(c, "radial");
        const auto n = numbers(c, *rad);
        p.kind = Paint::Kind::Radial;
        if (n.size() == 3) {
            // Three numbers describe a gradient that grows out of its own centre: both circles
            // share (cx, cy), the first with radius 0. Six numbers give the two circles
            // separately.
            p.x0 = p.x1 = n[0], p.y0 = p.y1 = n[1], p.r0 = 0, p.r1 = n[2];
        } else if (n.size() == 6) {
            p.x0 = n[0], p.y0 = n[1], p.r0 = n[2], p.x1 = n[3], p.y1 = n[4], p.r1 = n[5];
        } else {
            c.fail("[cx, cy, r] or [x0, y0, r0, x1, y1, r1] was expected");
        }
        if (p.r0 < 0 || p.r1 < 0) c.fail("a negative radius");
    } else {
        c.fail("a gradient needs \"linear\" or \"radial\"");
    }
    const json* stops = get(v, "stops");
    if (!stops) c.fail("a gradient needs \"stops\"");
    At at(c, "stops");
    if (array(c, *stops).empty()) c.fail("a gradient needs at least one stop");
    for (std::size_t i = 0; i < stops->size(); ++i) {
        At ati(c, "", i);
        const json& s = (*stops)[i];
        if (!s.is_array() || s.size() != 2) c.fail("[offset, colour] was expected");
        GradientStop stop;
        stop.offset = numberValue(c, s[0]);
        if (stop.offset < 0 || stop.offset > 1) c.fail("an offset must lie between 0 and 1");
        // Equal offsets pass, which makes a hard edge between two colours. A lower one is refused,
        // so the stops stay sorted.
        if (!p.stops.empty() && stop.offset < p.stops.back().offset) c.fail("offsets must not go down");
        stop.color = colorValue(c, s[1]);
        p.stops.push_back(stop);
    }
    return p;
}

// ---- text ----

void textStyle(Ctx& c, const json& j, TextStyle& style) {
    // Each field falls back to what style already holds, so the caller's preset shows through
    // wherever the document is silent. The size check below covers a preset's size as well.
    style.font = string(c, j, "font", style.font);
    style.size = number(c, j, "size", style.size);
    if (style.size <= 0 || style.size > kMaxTextSize) {
        At at(c, "size");
        c.fail("a text size must be above 0 and at most 1000");
    }
    style.bold = flag(c, j, "bold", style.bold);
    style.color = color(c, j, "color", style.color);
    if (const json* a = get(j, "align")) {
        At at(c, "align");
        // A value that is not a string becomes "", which matches no alignment and ends in the same
        // message.
        const std::string s = a->is_string() ? a->get<std::string>() : "";
        if (s == "left") style.align = Align::Left;
        else if (s == "center") style.align = Align::Center;
        else if (s == "right") style.align = Align::Right;
        else c.fail("\"left\", \"center\" or \"right\" was expected");
    }
    style.lineSpacing = number(c, j, "lineSpacing", style.lineSpacing);
}

// def is the style taken when the document names none. It goes through the same lookup, so it has
// to be a name that house::textPreset knows.
house::TextPreset preset(Ctx& c, const json& j, const char* def) {
    const std::string s = string(c, j, "style", def);
    auto p = house::textPreset(s);
    if (!p) {
        At at(c, "style");
        c.fail("unknown text style " + inQuotes(s));
    }
    return *p;
}

// Starts from the preset, lays the single fields over it and treats valign last, since centring
// needs the final size and box.
StaticText staticText(Ctx& c, const json& j) {
    keys(c, j, {"type", "text", "style", "font", "size", "bold", "color", "align", "lineSpacing", "x", "y",
                "w", "h", "wrap", "valign", "outline", "outlineWidth"});
    const house::TextPreset p = preset(c, j, "body");
    StaticText t = draw::text(string(c, j, "text", ""), number(c, j, "x", 0), number(c, j, "y", 0),
                              positive(c, j, "w", 0), positive(c, j, "h", 0), p);
    textStyle(c, j, t.style);
    t.wrap = flag(c, j, "wrap", t.wrap);
    if (get(j, "outline")) {
        t.outline = color(c, j, "outline", t.outline);
        // An outline colour alone should show, so a preset without an outline gets a width of 4.
        // An explicit outlineWidth is read next and wins, even if it is 0.
        if (t.outlineWidth <= 0) t.outlineWidth = 4;
    }
    t.outlineWidth = positive(c, j, "outlineWidth", t.outlineWidth);
    const std::string valign = string(c, j, "valign", "top");
    if (valign == "middle") {
        // One line centred in its box.
        const double lh = draw::lineHeight(t.style.size);
        // A box 50 high with text of size 20 moves down by 13 and becomes 24 high. If h is left at
        // 0, y moves up by 12, so the given y is the middle of the line.
        t.y += (t.h - lh) / 2;
        t.h = lh;
    } else if (valign != "top") {
        At at(c, "valign");
        c.fail("\"top\" or \"middle\" was expected");
    }
    return t;
}

TextFieldDef textField(Ctx& c, const json& j) {
    object(c, j);
    keys(c, j, {"input", "text", "style", "font", "size", "bold", "color", "align", "lineSpacing", "x", "y", "w",
                "h", "wrap", "multiline", "maxChars", "selectable", "valign"});
    TextFieldDef f;
    // Only the style part of the preset is used here. Unlike staticText, "middle" leaves the box
    // alone and sets a flag; the field's name is filled in by placement.
    f.style = preset(c, j, "field").style;
    textStyle(c, j, f.style);
    f.input = flag(c, j, "input", f.input);
    f.text = string(c, j, "text", f.text);
    f.x = number(c, j, "x", f.x);
    f.y = number(c, j, "y", f.y);
    f.w = positive(c, j, "w", f.w);
    f.h = positive(c, j, "h", f.h);
    f.wrap = flag(c, j, "wrap", f.wrap);
    f.multiline = flag(c, j, "multiline", f.multiline);
    f.maxChars = static_cast<int>(integer(c, j, "maxChars", f.maxChars, 0, 100000));
    f.selectable = flag(c, j, "selectable", f.selectable);
    const std::string valign = string(c, j, "valign", "top");
    if (valign == "middle") {
        f.middle = true;
    } else if (valign != "top") {
        At at(c, "valign");
        c.fail("\"top\" or \"middle\" was expected");
    }
    return f;
}

// ---- shapes and widgets ----

Shape withPaint(Ctx& c, const json& j, draw::Path path) {
    Shape s;
    s.path = std::move(path);
    if (const json* f = get(j, "fill")) {
        At at(c, "fill");
        s.fill = paintValue(c, *f);
    }
    if (const json* st = get(j, "stroke")) {
        At at(c, "stroke");
        s.stroke = paintValue(c, *st);
    }
    // A visible stroke without a width gets the house's outline width; without a stroke the width
    // falls back to 0. The stroke therefore has to be read first.
    s.lineWidth = positive(c, j, "width", s.stroke.visible() ? house::uiOutline : 0);
    s.evenOdd = flag(c, j, "evenOdd", false);
    return s;
}

// least is the smallest number of points the caller can use: 3 for a polygon, 2 for a polyline.
std::vector<draw::Point> points(Ctx& c, const json& j, std::size_t least) {
    const json* v = get(j, "points");
    if (!v) c.fail("the field \"points\" is missing");
    At at(c, "points");
    std::vector<draw::Point> out;
    for (std::size_t i = 0; i < array(c, *v).size(); ++i) {
        At ati(c, "", i);
        const json& p = (*v)[i];
        if (!p.is_array() || p.size() != 2) c.fail("[x, y] was expected");
        out.emplace_back(coordinate(c, p[0]), coordinate(c, p[1]));
    }
    if (out.size() < least) c.fail("at least " + std::to_string(least) + " points are needed");
    return out;
}

// The fields withPaint reads, plus "type". Each branch that calls shape has to allow them, or keys
// would refuse a fill or a stroke.
#define FL_SHAPE_KEYS "type", "fill", "stroke", "width", "evenOdd"

// Appends what one entry describes to g. Each known type first checks its keys, so a misspelt
// field is reported before any default quietly takes its place. Plain shapes go through the shape
// lambda, texts straight into g.texts, and widgets through widgets::append.
void drawItem(Ctx& c, const json& j, Graphic& g) {
    object(c, j);
    const std::string type = name(c, j, "type");
    auto shape = [&](draw::Path path) { g.shapes.push_back(withPaint(c, j, std::move(path))); };
    if (type == "path") {
        keys(c, j, {FL_SHAPE_KEYS, "d"});
        const std::string d = name(c, j, "d");
        At at(c, "d");
        // parsePath reports errors in its own type and knows nothing of the document. The place
        // "d" is pushed outside the try block, so it is still on the stack when the handler calls
        // fail.
        try {
            shape(parsePath(d));
        } catch (const PathSyntaxError& e) {
            c.fail(e.what());
        }
    } else if (type == "rect") {
        keys(c, j, {FL_SHAPE_KEYS, "x", "y", "w", "h", "r"});
        shape(draw::rect(number(c, j, "x", 0), number(c, j, "y", 0), required(c, j, "w"), required(c, j, "h"),
                         positive(c, j, "r", 0)));
    } else if (type == "ellipse") {
        keys(c, j, {FL_SHAPE_KEYS, "cx", "cy", "rx", "ry"});
        shape(draw::ellipse(number(c, j, "cx", 0), number(c, j, "cy", 0), required(c, j, "rx"), required(c, j, "ry")));
    } else if (type == "circle") {
        keys(c, j, {FL_SHAPE_KEYS, "cx", "cy", "r"});
        shape(draw::circle(number(c, j, "cx", 0), number(c, j, "cy", 0), required(c, j, "r")));
    } else if (type == "polygon") {
        keys(c, j, {FL_SHAPE_KEYS, "points"});
        shape(draw::polygon(points(c, j, 3)));
    } else if (type == "polyline") {
        keys(c, j, {FL_SHAPE_KEYS, "points"});
        shape(draw::polyline(points(c, j, 2)));
    } else if (type == "line") {
        keys(c, j, {FL_SHAPE_KEYS, "x1", "y1", "x2", "y2"});
        shape(draw::line(number(c, j, "x1", 0), number(c, j, "y1", 0), number(c, j, "x2", 0), number(c, j, "y2", 0)));
    } else if (type == "star") {
        keys(c, j, {FL_SHAPE_KEYS, "cx", "cy", "points", "r", "inner", "rotation"});
        // Read ahead of the call because the inner radius defaults to half of it.
        const double r = required(c, j, "r");
        shape(draw::star(number(c, j, "cx", 0), number(c, j, "cy", 0), static_cast<int>(integer(c, j, "points", 5, 2, 100)),
                         r, positive(c, j, "inner", r * 0.5), number(c, j, "rotation", 0)));
    } else if (type == "text") {
        g.texts.push_back(staticText(c, j));
    } else if (type == "button") {
        keys(c, j, {"type", "label", "style", "size", "x", "y", "w", "h", "fontSize"});
        widgets::Button b;
        b.label = string(c, j, "label", "");
        const std::string style = string(c, j, "style", "primary");
        if (auto s = widgets::buttonStyle(style)) b.style = *s;
        else {
            At at(c, "style");
            c.fail("unknown button style " + inQuotes(style));
        }
        const std::string size = string(c, j, "size", "medium");
        if (auto s = widgets::buttonSize(size)) b.size = *s;
        else {
            At at(c, "size");
            c.fail("unknown button size " + inQuotes(size));
        }
        b.x = number(c, j, "x", 0), b.y = number(c, j, "y", 0);
        // The named size gives the defaults, and each of w, h and fontSize can replace its own
        // part of it.
        b.size.w = positive(c, j, "w", b.size.w), b.size.h = positive(c, j, "h", b.size.h);
        b.size.fontSize = positive(c, j, "fontSize", b.size.fontSize);
        widgets::append(g, widgets::button(b));
    } else if (type == "card") {
        keys(c, j, {"type", "x", "y", "w", "h", "title", "body", "fill"});
        widgets::Card k;
        // x and y are assigned only when given, so otherwise the card keeps the values it was
        // created with. The 0 passed here is not used.
        if (get(j, "x")) k.x = number(c, j, "x", 0);
        if (get(j, "y")) k.y = number(c, j, "y", 0);
        k.w = positive(c, j, "w", k.w), k.h = positive(c, j, "h", k.h);
        k.title = string(c, j, "title", ""), k.body = string(c, j, "body", "");
        k.fill = color(c, j, "fill", k.fill);
        widgets::append(g, widgets::card(k));
    } else if (type == "panel" || type == "strip") {
        keys(c, j, {"type", "x", "y", "w", "h", "fill", "r"});
        widgets::Panel p;
        p.x = number(c, j, "x", p.x), p.y = number(c, j, "y", p.y);
        p.w = positive(c, j, "w", p.w), p.h = positive(c, j, "h", p.h);
        p.fill = color(c, j, "fill", p.fill), p.radius = positive(c, j, "r", p.radius);
        widgets::append(g, widgets::panel(p));
    } else if (type == "tile") {
        keys(c, j, {"type", "x", "y", "size", "fill", "lit"});
        widgets::Tile t;
        t.x = number(c, j, "x", t.x), t.y = number(c, j, "y", t.y), t.size = positive(c, j, "size", t.size);
        t.fill = color(c, j, "fill", t.fill), t.lit = flag(c, j, "lit", t.lit);
        widgets::append(g, widgets::tile(t));
    } else if (type == "scrim") {
        keys(c, j, {"type", "w", "h"});
        widgets::append(g, widgets::scrim(positive(c, j, "w", house::screenWidth), positive(c, j, "h", house::screenHeight)));
    } else if (type == "lock") {
        keys(c, j, {"type", "cx", "cy", "size", "fill"});
        widgets::append(g, widgets::lock(number(c, j, "cx", 0), number(c, j, "cy", 0), positive(c, j, "size", 28),
                                         color(c, j, "fill", house::stone)));
    } else {
        At at(c, "type");
        c.fail("unknown draw type " + inQuotes(type));
    }
}

#undef FL_SHAPE_KEYS

// Accepts one entry or a list of them. An empty list gives an empty graphic, and the order of the
// list becomes the order of the shapes.
Graphic graphic(Ctx& c, const json& v) {
    Graphic g;
    if (v.is_object()) {
        drawItem(c, v, g);
        return g;
    }
    for (std::size_t i = 0; i < array(c, v).size(); ++i) {
        At at(c, "", i);
        drawItem(c, v[i], g);
    }
    return g;
}

// ---- placements ----

int frameRef(Ctx& c, const json& v, const Labels& labels) {
    // A string is looked up among the symbol's labels and a number is a frame counted from 1. The
    // labels must therefore be complete before any placement is read.
    if (v.is_string()) {
        auto it = labels.find(v.get<std::string>());
        if (it == labels.end()) c.fail("no label " + inQuotes(v.get<std::string>()) + " in this symbol");
        return it->second;
    }
    const long long n = integerValue(c, v);
    if (n < 1 || n > kMaxFrames) c.fail("a frame from 1 to " + std::to_string(kMaxFrames) + " was expected");
    return static_cast<int>(n);
}

// t holds the values to inherit: the default transform for a placement, the placement's own for a
// keyframe. Fields that are absent keep them.
Transform transform(Ctx& c, const json& j, Transform t) {
    t.x = number(c, j, "x", t.x);
    t.y = number(c, j, "y", t.y);
    // An inherited transform keeps both of its scales unless "scale" sets them together.
    if (get(j, "scale")) {
        // "scale" sets both axes, so a single axis beside it would leave unclear which one counts.
        if (get(j, "scaleX") || get(j, "scaleY")) c.fail("\"scale\" together with \"scaleX\" or \"scaleY\"");
        t.scaleX = t.scaleY = number(c, j, "scale", t.scaleX);
    }
    t.scaleX = number(c, j, "scaleX", t.scaleX);
    t.scaleY = number(c, j, "scaleY", t.scaleY);
    t.rotation = number(c, j, "rotation", t.rotation);
    t.alpha = number(c, j, "alpha", t.alpha);
    if (t.alpha < 0 || t.alpha > 1) {
        At at(c, "alpha");
        c.fail("alpha must lie between 0 and 1");
    }
    return t;
}

// A placement that has been read but not yet fitted to the symbol. where keeps its place in the
// document, because finish runs after the At objects of the placement are gone.
struct Pending {
    Placement p;
    bool toOpen = false;  // runs to the symbol's last frame
    std::string where;
};

Pending placement(Ctx& c, const json& j, const Labels& labels) {
    object(c, j);
    keys(c, j, {"from", "to", "frame", "name", "symbol", "draw", "field", "x", "y", "scale", "scaleX", "scaleY",
                "rotation", "alpha", "tween", "mouseEnabled"});
    Pending out;
    out.where = c.here();
    Placement& p = out.p;
    // The double negation turns each pointer into 0 or 1, so the sum counts how many of the three
    // fields are present.
    const int kinds = !!get(j, "symbol") + !!get(j, "draw") + !!get(j, "field");
    if (kinds != 1) c.fail("a placement needs exactly one of \"symbol\", \"draw\" and \"field\"");
    p.name = string(c, j, "name", "");
    if (const json* f = get(j, "frame")) {
        if (get(j, "from") || get(j, "to")) c.fail("\"frame\" together with \"from\" or \"to\"");
        At at(c, "frame");
        // "frame" is short for a span of a single frame.
        p.from = p.to = frameRef(c, *f, labels);
    } else {
        if (const json* f = get(j, "from")) {
            At at(c, "from");
            p.from = frameRef(c, *f, labels);
        }
        if (const json* t = get(j, "to")) {
            At at(c, "to");
            p.to = frameRef(c, *t, labels);
            if (p.to < p.from) c.fail("the span ends before it begins");
        } else {
            // The end is unknown until all placements have been read. p.to holds the start for the
            // time being, and finish replaces it.
            out.toOpen = true;
            p.to = p.from;
        }
    }
    // Has to come before the tween, whose keyframes inherit from it.
    p.transform = transform(c, j, Transform{});
    p.mouseEnabled = flag(c, j, "mouseEnabled", true);
    if (get(j, "symbol")) {
        p.kind = Placement::Kind::Instance;
        p.symbol = name(c, j, "symbol");
    } else if (const json* d = get(j, "draw")) {
        At at(c, "draw");
        p.kind = Placement::Kind::Graphic;
        p.graphic = graphic(c, *d);
    } else {
        At at(c, "field");
        p.kind = Placement::Kind::Field;
        p.field = textField(c, *get(j, "field"));
        p.field.name = p.name;
    }
    if (const json* tw = get(j, "tween")) {
        At at(c, "tween");
        for (std::size_t i = 0; i < array(c, *tw).size(); ++i) {
            At ati(c, "", i);
            const json& k = object(c, (*tw)[i]);
            keys(c, k, {"frame", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha"});
            Keyframe key;
            const json* f = get(k, "frame");
            if (!f) c.fail("the field \"frame\" is missing");
            {
                At atf(c, "frame");
                key.frame = frameRef(c, *f, labels);
                // Frames must strictly rise, so two keyframes cannot share one.
                if (!p.tween.empty() && key.frame <= p.tween.back().frame) c.fail("keyframes must go forward");
                // An open span has no upper end to test against yet. Its keyframes count in
                // lastFrame instead, and finish compares them with the final frame count.
                if (key.frame < p.from || (!out.toOpen && key.frame > p.to)) c.fail("a keyframe outside the placement's frames");
            }
            // Each keyframe inherits from the placement, not from the keyframe before it. With the
            // placement at (10, 5), the keyframes {x: 50} and {y: 20} stand at (50, 5) and (10,
            // 20).
            key.transform = transform(c, k, p.transform);
            p.tween.push_back(key);
        }
    }
    return out;
}

// Closes open spans at the last frame and checks every frame against the count.
void finish(Ctx& c, std::vector<Pending>& pending, int frames, std::vector<Placement>& out) {
    for (Pending& pd : pending) {
        Placement& p = pd.p;
        // A start beyond the last frame would otherwise give a span that ends before it begins.
        // Keeping p.to at p.from lets the check below report it: an open span from 12 in a symbol
        // of 10 frames reaches frame 12 of 10.
        if (pd.toOpen) p.to = std::max(frames, p.from);
        const int last = std::max(p.to, p.tween.empty() ? 0 : p.tween.back().frame);
        if (last > frames) {
            c.fail("placement at " + pd.where + " reaches frame " + std::to_string(last) + " of " +
                   std::to_string(frames));
        }
        // The depth is the position in the finished list, so the order in which placements are
        // gathered decides how they stack.
        p.depth = static_cast<int>(out.size());
        out.push_back(std::move(p));
    }
}

int lastFrame(const std::vector<Pending>& pending) {
    int last = 1;
    for (const Pending& pd : pending) {
        // An open span counts with its start alone, as its end depends on the result. An open span
        // from 5 beside one from 1 to 8 gives 8; no placements at all give 1.
        last = std::max({last, pd.p.from, pd.toOpen ? 1 : pd.p.to});
        if (!pd.p.tween.empty()) last = std::max(last, pd.p.tween.back().frame);
    }
    return last;
}

std::vector<Pending> placements(Ctx& c, const json& j, const char* key, const Labels& labels) {
    std::vector<Pending> out;
    const json* v = get(j, key);
    if (!v) return out;
    for (std::size_t i = 0; i < array(c, *v).size(); ++i) {
        At at(c, key, i);
        out.push_back(placement(c, (*v)[i], labels));
    }
    return out;
}

// Labels come first, then the placements that may refer to them, then the frame count that both
// together need, and finish last.
Symbol symbol(Ctx& c, const json& j) {
    object(c, j);
    keys(c, j, {"name", "frames", "labels", "autoPlay", "placements"});
    Symbol s;
    s.name = name(c, j, "name");
    s.autoPlay = flag(c, j, "autoPlay", false);
    if (const json* l = get(j, "labels")) {
        At at(c, "labels");
        for (const auto& [label, frame] : object(c, *l).items()) {
            At atl(c, inQuotes(label));
            if (label.empty()) c.fail("an empty label");
            // An empty set of labels is passed, so a label has to name a number and cannot point
            // to another label.
            s.labels[label] = frameRef(c, frame, {});
        }
    }
    std::vector<Pending> pending = placements(c, j, "placements", s.labels);
    int frames = lastFrame(pending);
    // A label beyond the last placement lengthens the symbol too.
    for (const auto& [_, f] : s.labels) frames = std::max(frames, f);
    if (get(j, "frames")) {
        const int explicitFrames = static_cast<int>(integer(c, j, "frames", 1, 1, kMaxFrames));
        // An explicit count may add frames but not cut any off that are in use: if frame 12 is
        // used, 20 is accepted and 10 is refused.
        if (explicitFrames < frames) {
            At at(c, "frames");
            c.fail("frame " + std::to_string(frames) + " is used, but the symbol has " + std::to_string(explicitFrames));
        }
        frames = explicitFrames;
    }
    s.frameCount = frames;
    finish(c, pending, frames, s.placements);
    return s;
}

// ---- families ----

// One number of a label pattern: its values, or a count per value of the number before it.
struct NumberSpec {
    std::vector<long long> values;
    std::vector<long long> counts;  // when not empty: values from..from+count-1
    long long from = 1;
};

// Reads the ways to write numbers: 5 is one value, [1, 3] gives 1, 2, 3, and an object holds a
// list, a from and to, or counts. Counts cannot become values here, because they depend on the
// number before them in the pattern; expand resolves them.
NumberSpec numberSpec(Ctx& c, const json& v) {
    NumberSpec spec;
    auto value = [&](const json& n) {
        const long long x = integerValue(c, n);
        if (x < 0) c.fail("label numbers are never negative");
        return x;
    };
    auto range = [&](long long a, long long b) {
        if (b < a) c.fail("the range ends before it begins");
        // Tested before the loop, so a huge range fails without filling memory first.
        if (b - a + 1 > kMaxItems) c.fail("a range of more than " + std::to_string(kMaxItems) + " numbers");
        for (long long x = a; x <= b; ++x) spec.values.push_back(x);
    };
    if (v.is_number()) {
        spec.values.push_back(value(v));
    } else if (v.is_array()) {
        if (v.size() != 2) c.fail("[first, last] was expected");
        range(value(v[0]), value(v[1]));
    } else if (v.is_object()) {
        keys(c, v, {"list", "from", "to", "counts"});
        if (const json* l = get(v, "list")) {
            At at(c, "list");
            if (array(c, *l).size() > static_cast<std::size_t>(kMaxItems)) c.fail("too many numbers");
            for (std::size_t i = 0; i < l->size(); ++i) {
                At ati(c, "", i);
                spec.values.push_back(value((*l)[i]));
            }
        } else if (const json* k = get(v, "counts")) {
            spec.from = integer(c, v, "from", 1, 0, std::numeric_limits<int>::max());
            At at(c, "counts");
            for (std::size_t i = 0; i < array(c, *k).size(); ++i) {
                At ati(c, "", i);
                const long long n = value((*k)[i]);
                if (n > kMaxItems) c.fail("too many numbers");
                // expand narrows the numbers to int, so the last one of every run has to fit.
                if (spec.from + n - 1 > std::numeric_limits<int>::max()) c.fail("a number beyond the label range");
                spec.counts.push_back(n);
            }
        } else if (get(v, "from") && get(v, "to")) {
            range(integer(c, v, "from", 0, 0, std::numeric_limits<int>::max()),
                  integer(c, v, "to", 0, 0, std::numeric_limits<int>::max()));
        } else {
            c.fail("\"list\", \"counts\" or \"from\" and \"to\" was expected");
        }
    } else {
        c.fail("a number, [first, last] or an object was expected");
    }
    return spec;
}

// A label pattern: literal text with {name} placeholders.
struct Pattern {
    std::vector<std::string> literals;  // one more than names
    std::vector<std::string> names;

    std::string format(const std::vector<int>& numbers) const {
        std::string s = literals[0];
        // Literals and numbers alternate, starting and ending with a literal. "c{n}_{m}" holds the
        // literals "c", "_" and "", and the numbers 3 and 2 give "c3_2". There must be a number
        // for every name.
        for (std::size_t i = 0; i < names.size(); ++i) s += std::to_string(numbers[i]) + literals[i + 1];
        return s;
    }
};

Pattern pattern(Ctx& c, const std::string& text) {
    Pattern p;
    // One literal is there from the start and each placeholder adds another, even an empty one.
    // This keeps literals one longer than names, which format depends on.
    p.literals.emplace_back();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '}') c.fail("a \"}\" without \"{\" in the label pattern");
        if (text[i] != '{') {
            p.literals.back() += text[i];
            continue;
        }
        const std::size_t end = text.find('}', i);
        if (end == std::string::npos) c.fail("a \"{\" without \"}\" in the label pattern");
        const std::string n = text.substr(i + 1, end - i - 1);
        // std::isalnum is undefined for negative values, and a plain char can be negative for
        // bytes beyond ASCII; hence the cast.
        if (n.empty() || !std::all_of(n.begin(), n.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }))
            c.fail("a placeholder name of letters and digits was expected in the label pattern");
        if (std::find(p.names.begin(), p.names.end(), n) != p.names.end()) c.fail("{" + n + "} twice in the label pattern");
        p.names.push_back(n);
        p.literals.emplace_back();
        // Jumps to the closing brace and the loop's increment steps past it; otherwise it would be
        // reported as a stray "}".
        i = end;
    }
    return p;
}

// One picture of a family, collected before frames are given out. Items from a plain list of
// labels have no numbers.
struct Item {
    std::string label;
    std::vector<int> numbers;
    const Painter* painter = nullptr;
    std::string painterName;
    std::shared_ptr<const json> params;  // kept until the item is painted
};

// Painters read their params as positions, sizes and counts: every number in them is bounded
// here, at load, so that no slip in a file makes a painter loop for ever or draw without end.
void checkParams(Ctx& c, const json& v, int depth = 0) {
    if (depth > kMaxParamDepth) c.fail("params nested too deep");
    if (v.is_number()) {
        // Only numbers are limited. Strings, booleans and null pass as they are, and lists and
        // objects are searched to the bottom.
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > kMaxParam) c.fail("a number in params must lie between -10000 and 10000");
    } else if (v.is_object()) {
        for (const auto& [k, x] : v.items()) {
            At at(c, k);
            checkParams(c, x, depth + 1);
        }
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            At at(c, "", i);
            checkParams(c, v[i], depth + 1);
        }
    }
}

// Works as one nested loop per placeholder, with the last one running fastest. numbers is a shared
// stack: each level pushes its value, goes one deeper and pops it, so emit sees a full set. For
// "{a}_{b}" with a from 1 to 2 and b with counts [2, 1] the labels are 1_1, 1_2 and 2_1. A pattern
// without placeholders emits once.
void expand(Ctx& c, const Pattern& pat, const std::vector<NumberSpec>& specs, std::size_t var, long long prevIndex,
            std::vector<int>& numbers, const std::function<void(const std::vector<int>&)>& emit) {
    if (var == specs.size()) {
        emit(numbers);
        return;
    }
    const NumberSpec& spec = specs[var];
    std::vector<long long> values = spec.values;
    // An empty list comes this way too and is refused by one of the two checks below, so it does
    // not silently give no items.
    if (!spec.counts.empty() || spec.values.empty()) {
        if (var == 0) c.fail("{" + pat.names[var] + "} counts need a number before it");
        // prevIndex is the position of the previous number among its values, not the number
        // itself: if a runs from 5 to 6, a = 5 uses the first count.
        if (static_cast<std::size_t>(prevIndex) >= spec.counts.size())
            c.fail("{" + pat.names[var] + "} has " + std::to_string(spec.counts.size()) + " counts, but {" +
                   pat.names[var - 1] + "} has more numbers");
        for (long long k = 0; k < spec.counts[prevIndex]; ++k) values.push_back(spec.from + k);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        numbers.push_back(static_cast<int>(values[i]));
        expand(c, pat, specs, var + 1, static_cast<long long>(i), numbers, emit);
        numbers.pop_back();
    }
}

const Painter* painter(Ctx& c, const json& j, std::string& painterName) {
    // painterName goes in as the family's default and comes out as the name in use, which the
    // items keep for messages.
    painterName = string(c, j, "painter", painterName);
    if (painterName.empty()) c.fail("the field \"painter\" is missing");
    // Looked up while loading, so an unknown name fails here and not when a picture is first
    // shown. Painters have to be registered before a document is read.
    const Painter* p = findPainter(painterName);
    if (!p) {
        At at(c, "painter");
        c.fail("no painter " + inQuotes(painterName) + " is registered");
    }
    return p;
}

// The items of one group of a family, in order.
void groupItems(Ctx& c, const json& g, const std::string& defaultPattern, const std::string& defaultPainter,
                const std::shared_ptr<const json>& familyParams, std::vector<Item>& items,
                std::string* firstPattern) {
    std::string painterName = defaultPainter;
    const Painter* pn = painter(c, g, painterName);
    std::shared_ptr<const json> params = familyParams;
    if (const json* p = get(g, "params")) {
        At at(c, "params");
        object(c, *p);
        checkParams(c, *p);
        // The group works on a copy, so other groups still see the family's params. Merging is by
        // top-level key: a group's {"b": {"x": 9}} replaces the whole of the family's "b",
        // including fields it does not repeat.
        auto merged = std::make_shared<json>(*familyParams);
        for (const auto& [k, v] : p->items()) (*merged)[k] = v;
        params = std::move(merged);
    }
    auto add = [&](std::string label, std::vector<int> numbers) {
        // Checked for each item, because several short ranges can multiply: 200 by 200 numbers
        // stop at the limit instead of building 40000 items.
        if (static_cast<long long>(items.size()) >= kMaxItems) c.fail("more than " + std::to_string(kMaxItems) + " items");
        Item it;
        it.label = std::move(label);
        it.numbers = std::move(numbers);
        it.painter = pn;
        it.painterName = painterName;
        it.params = params;
        items.push_back(std::move(it));
    };
    // Labels written out one by one need no pattern, so the group is finished here and leaves
    // firstPattern untouched.
    if (const json* plain = get(g, "labels")) {
        if (get(g, "label") || get(g, "numbers")) c.fail("\"labels\" together with \"label\" or \"numbers\"");
        At at(c, "labels");
        for (std::size_t i = 0; i < array(c, *plain).size(); ++i) {
            At ati(c, "", i);
            const json& l = (*plain)[i];
            if (!l.is_string() || l.get<std::string>().empty()) c.fail("a label was expected");
            add(l.get<std::string>(), {});
        }
        return;
    }
    const std::string text = string(c, g, "label", defaultPattern);
    if (text.empty()) c.fail("the field \"label\" (the label pattern) is missing");
    At atl(c, "label " + inQuotes(text));
    const Pattern pat = pattern(c, text);
    // Only the first group with a pattern sets this. family uses it to name the empty picture.
    if (firstPattern && firstPattern->empty()) *firstPattern = text;
    std::vector<NumberSpec> specs;
    const json empty = json::object();
    const json* nums = get(g, "numbers");
    // A pattern without placeholders needs no numbers, so a missing field counts as an empty
    // object, and the group gives a single item.
    if (!nums) nums = &empty;
    {
        At at(c, "numbers");
        object(c, *nums);
        for (const auto& [k, _] : nums->items())
            if (std::find(pat.names.begin(), pat.names.end(), k) == pat.names.end())
                c.fail("{" + k + "} is not in the label pattern");
        // The specs follow the order of the pattern and not of the JSON object, since expand and
        // format match them to the names by index.
        for (const std::string& n : pat.names) {
            const json* spec = get(*nums, n.c_str());
            if (!spec) c.fail("no numbers for {" + n + "}");
            At atn(c, n);
            specs.push_back(numberSpec(c, *spec));
        }
    }
    std::vector<int> numbers;
    expand(c, pat, specs, 0, 0, numbers, [&](const std::vector<int>& n) { add(pat.format(n), n); });
}

Symbol family(Ctx& c, const json& j) {
    object(c, j);
    keys(c, j, {"family", "symbol", "painter", "params", "label", "numbers", "labels", "items", "empty", "below", "above"});
    Symbol s;
    s.name = name(c, j, "symbol");
    s.family = get(j, "family") ? name(c, j, "family") : s.name;
    // Starts as an empty object and not as null, because groupItems copies from it whenever a
    // group has params of its own.
    auto familyParams = std::make_shared<const json>(json::object());
    if (const json* p = get(j, "params")) {
        At at(c, "params");
        object(c, *p);
        checkParams(c, *p);
        // The params are copied out of the document, which no longer exists when the pictures are
        // painted.
        familyParams = std::make_shared<const json>(*p);
    }
    const std::string defaultPainter = string(c, j, "painter", "");
    const std::string defaultPattern = string(c, j, "label", "");

    std::vector<Item> items;
    std::string firstPattern;
    if (const json* groups = get(j, "items")) {
        if (get(j, "numbers") || get(j, "labels")) c.fail("\"items\" together with \"numbers\" or \"labels\"");
        At at(c, "items");
        if (array(c, *groups).empty()) c.fail("a family needs at least one group of items");
        for (std::size_t i = 0; i < groups->size(); ++i) {
            At ati(c, "", i);
            const json& g = object(c, (*groups)[i]);
            keys(c, g, {"label", "numbers", "labels", "painter", "params"});
            groupItems(c, g, defaultPattern, defaultPainter, familyParams, items, &firstPattern);
        }
    } else {
        // A family without "items" is treated as one group. Its painter and params are left out of
        // this object and passed as the defaults, so the params are not checked and merged twice.
        json top = json::object();
        for (const char* k : {"label", "numbers", "labels"})
            if (const json* v = get(j, k)) top[k] = *v;
        groupItems(c, top, defaultPattern, defaultPainter, familyParams, items, &firstPattern);
    }

    // Frame 1 is an empty picture unless "empty" is false. A string there names that frame, while
    // true leaves the name to the pattern.
    bool emptyFrame = true;
    std::string emptyLabel;
    if (const json* e = get(j, "empty")) {
        At at(c, "empty");
        if (e->is_boolean()) emptyFrame = e->get<bool>();
        else if (e->is_string() && !e->get<std::string>().empty()) emptyLabel = e->get<std::string>();
        else c.fail("a label, true or false was expected");
    }
    if (emptyFrame && emptyLabel.empty() && !firstPattern.empty()) {
        // A pattern of one number names its empty picture with 0: "c{n}" gives "c0".
        const Pattern p = pattern(c, firstPattern);
        if (p.names.size() == 1) emptyLabel = p.format({0});
    }

    // The frame of the first item. It also makes first - 1 the number of frames ahead of the
    // items.
    const int first = emptyFrame ? 2 : 1;
    if (static_cast<long long>(items.size()) + first - 1 > kMaxFrames) c.fail("too many frames");
    // Entered before the items, so a clash is caught below: "c{n}" with n from 0 would make a
    // second "c0" beside the empty picture, and fails.
    if (!emptyLabel.empty()) s.labels[emptyLabel] = 1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!s.labels.emplace(items[i].label, first + static_cast<int>(i)).second)
            c.fail("the label " + inQuotes(items[i].label) + " comes twice");
    }
    // A family with no items and no empty picture still has one frame.
    s.frameCount = std::max(1, first - 1 + static_cast<int>(items.size()));

    // finish takes depth from the order of this list, so "below" goes in first, then the items,
    // then "above". All labels are set by now and may be used. Unlike in symbol, a placement here
    // cannot add frames: one that reaches past the last item fails.
    std::vector<Pending> pending = placements(c, j, "below", s.labels);
    // Painted when first shown: most items of a family are never shown in a session.
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        auto req = std::make_shared<PaintRequest>();
        req->family = s.family;
        req->label = it.label;
        // Counts items from 1, whether or not an empty picture comes before them.
        req->index = static_cast<int>(i) + 1;
        req->numbers = std::move(it.numbers);
        // A plain pointer that owns nothing. The callback below captures the shared params as
        // well, which keeps them alive as long as the request can be used.
        req->params = it.params.get();
        Pending pd;
        pd.p.kind = Placement::Kind::Graphic;
        pd.p.from = pd.p.to = first + static_cast<int>(i);
        // The callback holds its own copy of the painter and shares the request, as the items and
        // the document are gone when it runs. The text for a failure is put together now, while
        // the place in the document is still known.
        pd.p.painted = PaintedPicture(
            [painter = *it.painter, req, params = it.params] { return painter(*req); },
            c.here() + ": painter " + inQuotes(it.painterName) + " failed on " + inQuotes(it.label));
        pending.push_back(std::move(pd));
    }
    for (Pending& pd : placements(c, j, "above", s.labels)) pending.push_back(std::move(pd));
    finish(c, pending, s.frameCount, s.placements);
    return s;
}

// The library's message without its "[json.exception....]" prefix.
std::string messageOf(const json::exception& e) {
    std::string what = e.what();
    // A message without the prefix, or without its closing bracket, is returned unchanged.
    if (what.starts_with("[json.exception.")) {
        if (auto end = what.find("] "); end != std::string::npos) what = what.substr(end + 2);
    }
    return what;
}

// Records where a parse stops; the rest of the events are let through unbuilt.
struct ErrorPlace {
    std::size_t position = 0;
    bool found = false;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) {
        position = at;
        found = true;
        // False ends the parse at the first error.
        return false;
    }
};

// "line 3, column 7: " of where the parser gave up, or "" when it cannot be found.
std::string placeOfError(const std::string& text) {
    ErrorPlace place;
    // Parses the same text again just to learn the position; the return value is not needed, as
    // place.found tells the outcome.
    json::sax_parse(text, &place);
    if (!place.found) return "";
    // The position may lie beyond the text when the input ends too early, so it is capped before
    // the loop reads that far.
    const std::size_t end = std::min(place.position, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') ++line, column = 1;
        else ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

// Declared ahead so that parseDocument can call it; the definition follows in the same unnamed
// namespace.
std::vector<LoadedSymbol> readDocument(Ctx& c, const json& doc);

}  // namespace

const nlohmann::json& paramsOf(const PaintRequest& request) {
    // Static, so the reference returned for a request without params stays valid after the call.
    // The cast relies on params pointing to a json object, as family sets it.
    static const json none = json::object();
    return request.params ? *static_cast<const json*>(request.params) : none;
}

std::vector<LoadedSymbol> parseDocument(const std::string& text, const std::string& origin) {
    Ctx c(origin);
    json doc;
    // Errors in the JSON itself are turned into ArtFormatError here, so callers meet one kind of
    // error. parse_error has to be caught before its base class, or the general handler would take
    // it.
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // The library's message carries line and column: "parse error at line 3, column 7: ...".
        std::string what = e.what();
        if (auto at = what.find("parse error"); at != std::string::npos) what = what.substr(at);
        c.fail(what);
    } catch (const json::exception& e) {
        // A number that overflows: the library names no place, so find it again.
        c.fail(placeOfError(text) + messageOf(e));
    }
    try {
        return readDocument(c, doc);
    } catch (const json::exception& e) {
        // The stack of places has been unwound before this handler runs, so the message names only
        // the origin.
        c.fail(messageOf(e));
    }
}

namespace {

std::vector<LoadedSymbol> readDocument(Ctx& c, const json& doc) {
    object(c, doc);
    keys(c, doc, {"symbols", "families"});
    std::vector<LoadedSymbol> out;
    std::set<std::string> seen;
    auto take = [&](Symbol s) {
        // Both lists share one set of names, so a family cannot reuse the name of a plain symbol.
        if (!seen.insert(s.name).second) c.fail("the symbol " + inQuotes(s.name) + " is defined twice");
        // The place is stored with the symbol while its entry is still on the stack.
        out.push_back({std::move(s), c.here()});
    };
    // Each entry is named in errors by its index and, once readable, its name.
    auto each = [&](const char* list, const char* nameKey, Symbol (*read)(Ctx&, const json&)) {
        const json* entries = get(doc, list);
        if (!entries) return;
        {
            At at(c, list);
            array(c, *entries);
        }
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const json& e = (*entries)[i];
            // The name is looked at before the entry has been checked, so even one that fails
            // early can be named. A missing name or one that is not a string is left out of the
            // place, and read reports it.
            const json* n = e.is_object() ? get(e, nameKey) : nullptr;
            At at(c, list + ("[" + std::to_string(i) + "]") + (n && n->is_string() ? " " + inQuotes(n->get<std::string>()) : ""));
            take(read(c, e));
        }
    };
    // The order of these two calls is the order of the result: plain symbols first, then families,
    // each in document order.
    each("symbols", "name", symbol);
    each("families", "symbol", family);
    return out;
}

}  // namespace

}  // namespace fl::art
