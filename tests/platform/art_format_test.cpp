// The art format: every construct of a document, and clear errors for malformed ones.

#include <gtest/gtest.h>

#include <functional>

#include "platform/art/Draw.hpp"
#include "platform/art/Format.hpp"
#include "platform/art/Style.hpp"

namespace fl::art {
namespace {

using Op = PathCmd::Op;

// Keeps just the Symbol of each LoadedSymbol, moved out in document order, and drops whatever else
// the loader returned with it. An ArtFormatError is not caught here, so a bad document fails the
// calling test.
std::vector<Symbol> parse(const std::string& text) {
    std::vector<Symbol> out;
    for (LoadedSymbol& s : parseDocument(text, "test.json")) out.push_back(std::move(s.symbol));
    return out;
}

// Wraps a single symbol object in a whole document. The count is checked with EXPECT because an
// ASSERT can only be used in a function returning void; the test therefore runs on after a wrong
// count, and the empty case returns a default Symbol instead of indexing an empty vector.
Symbol one(const std::string& symbolJson) {
    auto all = parse(R"({"symbols": [)" + symbolJson + "]}");
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? Symbol{} : all[0];
}

// The graphic of a one-placement symbol drawing `items`.
Graphic drawn(const std::string& items) {
    // `items` is pasted in as the raw value of "draw", so callers may pass one object or a list of
    // them; the tests here use both forms.
    Symbol s = one(R"({"name": "g", "placements": [{"draw": )" + items + "}]}");
    // With no placement, an empty Graphic comes back, so callers must check the number of shapes
    // or texts before indexing.
    return s.placements.empty() ? Graphic{} : s.placements[0].graphic;
}

// Turns the loader's exception into its message, so a table of cases can search the text. Only
// ArtFormatError is caught; another exception type would escape and fail the test.
std::string errorOf(const std::string& text) {
    try {
        parseDocument(text, "test.json");
    } catch (const ArtFormatError& e) {
        return e.what();
    }
    // An empty string means the document was accepted, which the malformed cases treat as a
    // failure.
    return "";
}

TEST(ArtFormat, SymbolFramesLabelsAndSpans) {
    Symbol s = one(R"({
        "name": "MainMenuAnimClip",
        "labels": {"init": 2, "menu": 59, "m4": 60},
        "autoPlay": true,
        "_note": "comments are keys starting with an underscore",
        "placements": [
            {"symbol": "Ground"},
            {"symbol": "Pet", "name": "mc_pet", "from": "init", "x": 10, "y": -20, "scale": 0.5,
             "rotation": 45, "alpha": 0.25, "mouseEnabled": false},
            {"symbol": "Item", "name": "mc_menu4", "from": 2, "to": "menu", "scaleX": -1},
            {"symbol": "Exit", "frame": 64}
        ]})");
    EXPECT_EQ(s.name, "MainMenuAnimClip");
    // The symbol gives no "frames", so the length follows from the highest frame in use: 64 from
    // the Exit placement, above the last label at 60.
    EXPECT_EQ(s.frameCount, 64);
    EXPECT_TRUE(s.autoPlay);
    EXPECT_EQ(s.frameOf("menu"), 59);
    // ASSERT, not EXPECT, because the lines below index the list and must not run when it is
    // short.
    ASSERT_EQ(s.placements.size(), 4u);
    const Placement& ground = s.placements[0];
    EXPECT_EQ(ground.kind, Placement::Kind::Instance);
    EXPECT_EQ(ground.from, 1);
    EXPECT_EQ(ground.to, 64);  // an open span runs to the last frame
    const Placement& pet = s.placements[1];
    EXPECT_EQ(pet.name, "mc_pet");
    EXPECT_EQ(pet.symbol, "Pet");
    // "from" was given as the label "init", which resolves to frame 2. The span has no "to", so it
    // ends at 64 like the first one.
    EXPECT_EQ(pet.from, 2);
    EXPECT_EQ(pet.to, 64);
    // The values are x, y, scaleX, scaleY, rotation and alpha. The single "scale" of 0.5 fills
    // both scale fields.
    EXPECT_EQ(pet.transform, (Transform{10, -20, 0.5, 0.5, 45, 0.25}));
    EXPECT_FALSE(pet.mouseEnabled);
    // A label works as the end of a span too: "menu" stands for frame 59, and that frame is
    // included in the span.
    EXPECT_EQ(s.placements[2].to, 59);
    EXPECT_EQ(s.placements[2].transform.scaleX, -1);
    // Setting "scaleX" alone mirrors the item and leaves the other axis at its default of 1.
    EXPECT_EQ(s.placements[2].transform.scaleY, 1);
    // "frame" is the short form of a span one frame long, so both ends are 64.
    EXPECT_EQ(s.placements[3].from, 64);
    EXPECT_EQ(s.placements[3].to, 64);
    // Depth is the position in the list, counted from 0, so reordering placements in a document
    // changes their depths.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.placements[i].depth, i);
}

// The name is the one required field. Without frames, labels or placements the length is still 1,
// never 0.
TEST(ArtFormat, DefaultsOfAMinimalSymbol) {
    Symbol s = one(R"({"name": "Empty"})");
    EXPECT_EQ(s.frameCount, 1);
    EXPECT_FALSE(s.autoPlay);
    EXPECT_TRUE(s.labels.empty());
    EXPECT_TRUE(s.placements.empty());
    // An explicit "frames" stands even when no label or placement reaches that far.
    EXPECT_EQ(one(R"({"name": "Long", "frames": 73})").frameCount, 73);
}

TEST(ArtFormat, TweenKeysInheritThePlacementsTransform) {
    Symbol s = one(R"({"name": "PopupEntryEffectClip", "frames": 7, "placements": [
        {"symbol": "Card", "x": 240, "y": 400, "scale": 0.6, "alpha": 0,
         "tween": [{"frame": 1}, {"frame": 5, "scale": 1.05, "alpha": 1}, {"frame": 7, "scale": 1, "alpha": 1}]}]})");
    const auto& tw = s.placements.at(0).tween;
    ASSERT_EQ(tw.size(), 3u);
    // The first key names only its frame, so all six values come from the placement, including the
    // alpha of 0.
    EXPECT_EQ(tw[0].transform, (Transform{240, 400, 0.6, 0.6, 0, 0}));
    EXPECT_EQ(tw[1].frame, 5);
    // "scale" and "alpha" replace their own values, while x 240 and y 400 carry over from the
    // placement.
    EXPECT_EQ(tw[1].transform, (Transform{240, 400, 1.05, 1.05, 0, 1}));
    EXPECT_EQ(tw[2].frame, 7);
}

// The two axes are inherited separately. The last key sets scaleX to 1 and says nothing of scaleY,
// which has to stay 1 and must not pick up the 0.04 of the other axis.
TEST(ArtFormat, TweenKeysKeepAnUnevenScaleTheyDoNotSet) {
    Symbol s = one(R"({"name": "Bar", "frames": 5, "placements": [
        {"symbol": "Fill", "scaleX": 0.04, "scaleY": 1, "tween": [{"frame": 1}, {"frame": 5, "scaleX": 1}]}]})");
    const auto& tw = s.placements.at(0).tween;
    ASSERT_EQ(tw.size(), 2u);
    EXPECT_DOUBLE_EQ(tw[0].transform.scaleX, 0.04);
    EXPECT_DOUBLE_EQ(tw[0].transform.scaleY, 1);
    EXPECT_DOUBLE_EQ(tw[1].transform.scaleY, 1);
}

// One drawing item as JSON, the exact sequence of path operations it must become, and the box its
// path must fill.
struct ShapeCase {
    const char* item;
    std::vector<Op> ops;
    // Holds two corners, not a corner and a size: the rect at 5, 6 that is 20 wide and 10 high
    // gives {5, 6, 25, 16}.
    draw::Bounds box;
};

TEST(ArtFormat, PrimitivesBecomePaths) {
    // The operation lists pin down the geometry. A rounded rect alternates four sides with four
    // corner curves between Move and Close; an ellipse or circle is four curves. A star with 4
    // points has 8 corners, tips and notches in turn, so one Move and seven Lines come before the
    // Close, and its box reaches the outer radius of 10. A polyline and a line stay open, with no
    // Close, while a polygon from the same kind of point list is closed.
    const ShapeCase cases[] = {
        {R"({"type": "path", "d": "M 0 0 L 10 0 L 10 10 Z"})", {Op::Move, Op::Line, Op::Line, Op::Close}, {0, 0, 10, 10}},
        {R"({"type": "rect", "x": 5, "y": 6, "w": 20, "h": 10})", {Op::Move, Op::Line, Op::Line, Op::Line, Op::Close}, {5, 6, 25, 16}},
        {R"({"type": "rect", "w": 100, "h": 40, "r": 14})",
         {Op::Move, Op::Line, Op::Curve, Op::Line, Op::Curve, Op::Line, Op::Curve, Op::Line, Op::Curve, Op::Close},
         {0, 0, 100, 40}},
        {R"({"type": "ellipse", "cx": 50, "cy": 20, "rx": 30, "ry": 10})",
         {Op::Move, Op::Curve, Op::Curve, Op::Curve, Op::Curve, Op::Close}, {20, 10, 80, 30}},
        {R"({"type": "circle", "cx": 0, "cy": 0, "r": 5})",
         {Op::Move, Op::Curve, Op::Curve, Op::Curve, Op::Curve, Op::Close}, {-5, -5, 5, 5}},
        {R"({"type": "polygon", "points": [[0, 0], [8, 0], [4, 6]]})", {Op::Move, Op::Line, Op::Line, Op::Close}, {0, 0, 8, 6}},
        {R"({"type": "polyline", "points": [[0, 0], [8, 2], [4, 6]]})", {Op::Move, Op::Line, Op::Line}, {0, 0, 8, 6}},
        {R"({"type": "line", "x1": 1, "y1": 2, "x2": 3, "y2": 4})", {Op::Move, Op::Line}, {1, 2, 3, 4}},
        {R"({"type": "star", "points": 4, "r": 10, "inner": 4})",
         {Op::Move, Op::Line, Op::Line, Op::Line, Op::Line, Op::Line, Op::Line, Op::Line, Op::Close}, {-10, -10, 10, 10}},
    };
    for (const ShapeCase& c : cases) {
        // Adds the item's JSON to failures inside this pass of the loop, since all cases share the
        // same check lines.
        SCOPED_TRACE(c.item);
        Graphic g = drawn(c.item);
        ASSERT_EQ(g.shapes.size(), 1u);
        std::vector<Op> ops;
        for (const PathCmd& p : g.shapes[0].path) ops.push_back(p.op);
        EXPECT_EQ(ops, c.ops);
        const draw::Bounds b = draw::bounds(g.shapes[0].path);
        // Compared with a small tolerance because the corners come out of floating-point
        // arithmetic, above all for the curved shapes.
        EXPECT_NEAR(b.x0, c.box.x0, 1e-9);
        EXPECT_NEAR(b.y0, c.box.y0, 1e-9);
        EXPECT_NEAR(b.x1, c.box.x1, 1e-9);
        EXPECT_NEAR(b.y1, c.box.y1, 1e-9);
    }
}

TEST(ArtFormat, FillsAndStrokes) {
    // `paint` is the raw JSON put after "fill", and `check` looks at the Paint it turns into.
    struct Case {
        const char* paint;
        std::function<void(const Paint&)> check;
    };
    // Colours come as hex, as a house name, as a role such as "primary", which is coral here, or
    // as "none". Eight hex digits end in the alpha: 0x33 is 51, and 51 / 255 is 0.2. The suffix
    // after @ is a percentage, so "ink@20" also has an alpha of 0.2.
    const Case cases[] = {
        {R"("#FF6F61")", [](const Paint& p) { EXPECT_EQ(p, Paint::solid(house::coral)); }},
        {R"("#2E2A3533")", [](const Paint& p) { EXPECT_EQ(p, Paint::solid(Color::rgb(0x2E2A35, 0x33 / 255.0))); }},
        {R"("sky")", [](const Paint& p) { EXPECT_EQ(p, Paint::solid(house::sky)); }},
        {R"("primary")", [](const Paint& p) { EXPECT_EQ(p, Paint::solid(house::coral)); }},
        {R"("ink@20")", [](const Paint& p) { EXPECT_NEAR(p.color.a, 0.2, 1e-12); EXPECT_EQ(p.color.r, house::ink.r); }},
        {R"("none")", [](const Paint& p) { EXPECT_FALSE(p.visible()); }},
        {R"({"linear": [0, 0, 0, 480], "stops": [[0, "sky"], [1, "#FFFFFF"]]})",
         [](const Paint& p) {
             // The four numbers of "linear" are x0, y0, x1 and y1, so 480 lands in y1 and the
             // gradient runs downwards.
             EXPECT_EQ(p.kind, Paint::Kind::Linear);
             EXPECT_EQ(p.y1, 480);
             // Inside a lambda a failed ASSERT returns from the lambda alone: it protects
             // stops[1], and the loop still goes on to the stroke checks and the next case.
             ASSERT_EQ(p.stops.size(), 2u);
             EXPECT_EQ(p.stops[1].color, house::white);
         }},
        {R"({"radial": [240, 240, 300], "stops": [[0, "sunflower"], [1, "coral"]]})",
         [](const Paint& p) {
             EXPECT_EQ(p.kind, Paint::Kind::Radial);
             // Three numbers give one centre and an outer radius. The centre is used for both
             // circles and the inner radius becomes 0; the six-number form in the next case sets
             // both circles in full.
             EXPECT_EQ(p.x0, 240);
             EXPECT_EQ(p.x1, 240);
             EXPECT_EQ(p.r0, 0);
             EXPECT_EQ(p.r1, 300);
         }},
        {R"({"radial": [1, 2, 3, 4, 5, 6], "stops": [[0.5, "leaf"]]})",
         [](const Paint& p) { EXPECT_EQ((std::vector<double>{p.x0, p.y0, p.r0, p.x1, p.y1, p.r1}), (std::vector<double>{1, 2, 3, 4, 5, 6})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paint);
        // The paint text brings its own quotes or braces, so it is pasted in without adding any.
        // The stroke is the same for each case, which shows that the fill's form does not disturb
        // it.
        Graphic g = drawn(std::string(R"({"type": "circle", "r": 4, "stroke": "ink", "fill": )") + c.paint + "}");
        ASSERT_EQ(g.shapes.size(), 1u);
        c.check(g.shapes[0].fill);
        EXPECT_EQ(g.shapes[0].stroke, Paint::solid(house::ink));
        EXPECT_EQ(g.shapes[0].lineWidth, 2);  // the outline a stroke gets when no width is given
    }
    Graphic g = drawn(R"({"type": "rect", "w": 1, "h": 1, "fill": "ink", "stroke": "cream", "width": 3.5, "evenOdd": true})");
    EXPECT_EQ(g.shapes[0].lineWidth, 3.5);
    EXPECT_TRUE(g.shapes[0].evenOdd);
    g = drawn(R"({"type": "rect", "w": 1, "h": 1, "fill": "ink"})");
    EXPECT_FALSE(g.shapes[0].stroke.visible());
    // The default width of 2 depends on a stroke being present; without one the width is 0.
    EXPECT_EQ(g.shapes[0].lineWidth, 0);
}

TEST(ArtFormat, StaticTexts) {
    Graphic g = drawn(R"([
        {"type": "text", "text": "저장할까요?", "x": 40, "y": 300, "w": 400, "h": 60},
        {"type": "text", "text": "쾅!", "style": "lettering", "size": 60, "color": "sunflower"},
        {"type": "text", "text": "예", "style": "title", "align": "right", "bold": false, "font": "NanumGothic",
         "lineSpacing": 4, "wrap": false, "outline": "white", "outlineWidth": 2},
        {"type": "text", "text": "가운데", "size": 20, "y": 100, "h": 50, "valign": "middle"}])");
    ASSERT_EQ(g.texts.size(), 4u);
    const StaticText& body = g.texts[0];
    EXPECT_EQ(body.text, "저장할까요?");
    // Compares the whole style, so giving text, position and box alone must leave each style field
    // at its default.
    EXPECT_EQ(body.style, TextStyle{});  // body text is the default style
    EXPECT_EQ(body.style.font, "NanumGothic");
    EXPECT_EQ(body.w, 400);
    EXPECT_TRUE(body.wrap);
    EXPECT_EQ(body.outlineWidth, 0);
    const StaticText& boom = g.texts[1];
    EXPECT_EQ(boom.style.font, "Nanum Brush Script");
    // The item's own "size" and "color" win over those of the named style, while the font above
    // and the ink outline below come from "lettering".
    EXPECT_EQ(boom.style.size, 60);
    EXPECT_EQ(boom.style.color, house::sunflower);
    EXPECT_EQ(boom.outline, house::ink);
    // Only a lower limit is checked, so the lettering's exact outline width may be tuned without
    // touching this test.
    EXPECT_GT(boom.outlineWidth, 3);
    const StaticText& yes = g.texts[2];
    EXPECT_EQ(yes.style.font, "NanumGothic");
    // No size is given here, so 24 comes from the "title" style, although the font, weight,
    // alignment and line spacing are set by the item.
    EXPECT_EQ(yes.style.size, 24);
    EXPECT_FALSE(yes.style.bold);
    EXPECT_EQ(yes.style.align, Align::Right);
    EXPECT_EQ(yes.style.lineSpacing, 4);
    EXPECT_FALSE(yes.wrap);
    EXPECT_EQ(yes.outline, house::white);
    EXPECT_EQ(yes.outlineWidth, 2);
    const StaticText& mid = g.texts[3];
    // The box starts at y 100 and is 50 high, so its middle is 125. Checking y + h / 2 rather than
    // y and h lets the loader move or shrink the box for "middle" as long as the centre stays put.
    EXPECT_DOUBLE_EQ(mid.y + mid.h / 2, 125);
}

TEST(ArtFormat, TextFields) {
    Symbol s = one(R"({"name": "messageclip", "placements": [
        {"name": "txt_coupon", "x": 10, "field": {"input": true, "x": 60, "y": 300, "w": 360, "h": 40,
         "maxChars": 16, "align": "center", "size": 20, "color": "coral", "text": "쿠폰", "selectable": false}},
        {"name": "txt_text2", "field": {"multiline": true, "wrap": true}}]})");
    ASSERT_EQ(s.placements.size(), 2u);
    const Placement& coupon = s.placements[0];
    EXPECT_EQ(coupon.kind, Placement::Kind::Field);
    // The placement's x of 10 and the field's own x of 60 are kept apart, not added together: one
    // belongs to the transform, the other to the field's box.
    EXPECT_EQ(coupon.transform.x, 10);
    const TextFieldDef& f = coupon.field;
    // The name is written on the placement and copied into the field definition.
    EXPECT_EQ(f.name, "txt_coupon");
    EXPECT_TRUE(f.input);
    EXPECT_EQ(f.text, "쿠폰");
    EXPECT_EQ((std::vector<double>{f.x, f.y, f.w, f.h}), (std::vector<double>{60, 300, 360, 40}));
    EXPECT_EQ(f.maxChars, 16);
    EXPECT_EQ(f.style.align, Align::Center);
    EXPECT_EQ(f.style.size, 20);
    EXPECT_EQ(f.style.color, house::coral);
    EXPECT_FALSE(f.selectable);
    const TextFieldDef& d = s.placements[1].field;
    // Built from the C++ defaults plus the three values the JSON determines, so the comparison
    // also catches a default that differs between the loader and the struct.
    TextFieldDef expected;
    expected.name = "txt_text2";
    expected.multiline = expected.wrap = true;
    EXPECT_EQ(d, expected);
}

TEST(ArtFormat, MalformedDocumentsGiveClearErrors) {
    // A document and the pieces of text its error must contain. They are fragments rather than
    // whole messages, so wording around them can change while the place and the cause stay
    // checked.
    struct Case {
        std::string doc;
        std::vector<std::string> mentions;
    };
    // `body` follows the name and a comma, so it must hold at least one member, without outer
    // braces.
    auto sym = [](const std::string& body) { return R"({"symbols": [{"name": "S", )" + body + "}]}"; };
    // Puts one drawing value, an object or a list, into the only placement of symbol S.
    auto item = [&](const std::string& i) { return sym(R"("placements": [{"draw": )" + i + "}]"); };
    // Where a fault has a place, the fragments check the path to it, such as "tween[0] / frame".
    // Characters in path data count from 1: "M 0 0 L 5" has 9, so the missing y is reported at 10,
    // just past the end, and in "M0,1e308" the oversized number starts at 4. Several cases sit
    // just beyond a limit: five hex digits, ink@120 above 100 percent, a star with 1 point, a
    // tween key one frame before its span.
    const Case cases[] = {
        {"", {"test.json", "parse error"}},
        {"{\"symbols\": [\n  {\"name\": \"S\",}\n]}", {"line 2"}},
        {"[]", {"an object"}},
        {R"({"symbol": []})", {"unknown field \"symbol\""}},
        {R"({"symbols": {}})", {"symbols", "a list"}},
        {R"({"symbols": [{"frames": 2}]})", {"symbols[0]", "\"name\" is missing"}},
        {R"({"symbols": [{"name": ""}]})", {"empty name"}},
        {R"({"symbols": [{"name": "A"}, {"name": "A"}]})", {"\"A\" is defined twice"}},
        {sym(R"("colour": "red")"), {"symbols[0] \"S\"", "unknown field \"colour\""}},
        {sym(R"("frames": 0)"), {"frames", "between 1 and"}},
        {sym(R"("frames": 3, "labels": {"end": 5})"), {"frame 5 is used", "has 3"}},
        {sym(R"("labels": {"x": "y"})"), {"labels / \"x\""}},
        {sym(R"("labels": {"a": 2.5})"), {"whole number"}},
        {sym(R"("frames": 2, "placements": [{"symbol": "A", "to": 4}])"), {"frames", "frame 4 is used"}},
        {sym(R"("placements": [{"symbol": "A", "from": "nowhere"}])"), {"placements[0] / from", "no label \"nowhere\""}},
        {sym(R"("placements": [{"symbol": "A", "from": 5, "to": 3}])"), {"ends before it begins"}},
        {sym(R"("placements": [{"symbol": "A", "draw": []}])"), {"exactly one of"}},
        {sym(R"("placements": [{"name": "x"}])"), {"exactly one of"}},
        {sym(R"("placements": [{"symbol": "A", "frame": 2, "to": 3}])"), {"\"frame\" together with"}},
        {sym(R"("placements": [{"symbol": "A", "x": "10"}])"), {"placements[0] / x", "a number was expected"}},
        {sym(R"("placements": [{"symbol": "A", "alpha": 2}])"), {"alpha must lie between 0 and 1"}},
        {sym(R"("placements": [{"symbol": "A", "scale": 2, "scaleX": 1}])"), {"\"scale\" together with"}},
        {sym(R"("placements": [{"symbol": "A", "from": 2, "to": 4, "tween": [{"frame": 1}]}])"), {"tween[0] / frame", "outside"}},
        {sym(R"("placements": [{"symbol": "A", "tween": [{"frame": 3}, {"frame": 2}]}])"), {"tween[1]", "go forward"}},
        {sym(R"("placements": [{"symbol": "A", "tween": [{"x": 3}]}])"), {"\"frame\" is missing"}},
        {sym(R"("placements": [{"field": {"maxChars": -1}}])"), {"field / maxChars"}},
        {sym(R"("placements": [{"field": {"size": 0}}])"), {"above 0"}},
        {item(R"({"type": "blob"})"), {"draw / type", "unknown draw type \"blob\""}},
        {item(R"([{"type": "rect", "w": 1, "h": 1}, {"fill": "ink"}])"), {"draw[1]", "\"type\" is missing"}},
        {item(R"({"type": "rect", "w": 10})"), {"\"h\" is missing"}},
        {item(R"({"type": "rect", "w": 10, "h": 5, "r": -1})"), {"r", "negative"}},
        {item(R"({"type": "circle", "r": 3, "fill": "mauve"})"), {"fill", "unknown colour \"mauve\""}},
        {item(R"({"type": "circle", "r": 3, "fill": "#12345"})"), {"unknown colour"}},
        {item(R"({"type": "circle", "r": 3, "fill": "ink@120"})"), {"unknown colour"}},
        {item(R"({"type": "circle", "r": 3, "fill": 7})"), {"a colour", "or a gradient"}},
        {sym(R"("placements": [{"symbol": "A", "to": 4, "tween": [{"frame": 6}]}])"), {"tween[0] / frame", "outside"}},
        {item(R"({"type": "circle", "r": 3, "fill": {"linear": [0, 0, 1]}})"), {"linear", "[x0, y0, x1, y1]"}},
        {item(R"({"type": "circle", "r": 3, "fill": {"linear": [0, 0, 1, 1]}})"), {"needs \"stops\""}},
        {item(R"({"type": "circle", "r": 3, "fill": {"linear": [0, 0, 1, 1], "stops": [[0.5, "ink"], [0.2, "ink"]]}})"),
         {"stops[1]", "must not go down"}},
        {item(R"({"type": "circle", "r": 3, "fill": {"stops": [[0, "ink"]]}})"), {"\"linear\" or \"radial\""}},
        {item(R"({"type": "path", "d": "M 0 0 L 5"})"), {"draw / d", "a number was expected at character 10"}},
        {item(R"({"type": "polygon", "points": [[0, 0], [1, 1]]})"), {"at least 3 points"}},
        {item(R"({"type": "polygon", "points": [[0, 0], [1], [2, 2]]})"), {"points[1]", "[x, y]"}},
        {item(R"({"type": "star", "r": 5, "points": 1})"), {"points", "between 2 and 100"}},
        {item(R"({"type": "text", "text": "가", "align": "middle"})"), {"align"}},
        {item(R"({"type": "text", "text": "가", "style": "fancy"})"), {"unknown text style \"fancy\""}},
        {item(R"({"type": "text", "text": 5})"), {"draw / text", "a text"}},
        {item(R"({"type": "button", "style": "loud"})"), {"unknown button style \"loud\""}},
        {item(R"({"type": "button", "size": "huge"})"), {"unknown button size \"huge\""}},
        {item(R"({"type": "card", "titel": "x"})"), {"unknown field \"titel\""}},
        // A number too large for a double is the parser's error too, with its place.
        {"{\"symbols\": [\n  {\"name\": \"S\", \"frames\": 1e400}]}", {"line 2, column", "number overflow", "1e400"}},
        {sym(R"("placements": [{"symbol": "A", "x": -1e999}])"), {"line 1", "number overflow"}},
        // Positions and sizes are bounded, so that no slip makes a drawing without end.
        {item(R"({"type": "rect", "w": 1e9, "h": 5})"), {"draw / w", "between -100000 and 100000"}},
        {item(R"({"type": "circle", "cx": 3, "r": 200000})"), {"draw / r", "between -100000 and 100000"}},
        {item(R"({"type": "polygon", "points": [[0, 0], [1, 1], [1e12, 0]]})"), {"points[2]", "between -100000"}},
        {item(R"({"type": "path", "d": "M0,1e308 A1,1 0 0 1 0,0"})"), {"draw / d", "between -100000", "character 4"}},
        {item(R"({"type": "circle", "r": 3, "fill": {"radial": [0, 0, 1e8], "stops": [[0, "ink"]]}})"), {"radial", "between -100000"}},
        {item(R"({"type": "text", "text": "가", "w": 1e10})"), {"draw / w", "between -100000"}},
        {item(R"({"type": "text", "text": "가", "size": 5000})"), {"draw / size", "at most 1000"}},
        {item(R"({"type": "button", "label": "예", "w": 1e9})"), {"draw / w", "between -100000"}},
        {sym(R"("placements": [{"symbol": "A", "scale": 1e300}])"), {"placements[0] / scale", "between -100000"}},
        {sym(R"("placements": [{"field": {"w": 1e7}}])"), {"field / w", "between -100000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        const std::string error = errorOf(c.doc);
        // Stops the test at the first accepted document, because searching an empty message would
        // only add misleading failures.
        ASSERT_FALSE(error.empty()) << "no error";
        // The source name passed to the parser must appear in each message, whichever kind of
        // error it is.
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
        for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace fl::art
