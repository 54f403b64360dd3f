/*
 * Builds small art symbols and display objects in code, so that display tests can state their art
 * next to their checks. The helpers stack: a box makes a graphic, a graphic or a symbol name makes
 * a placement over a span of frames, placements make a symbol, and add puts it in the shared art
 * library, where clips find it by name. The helpers boxShape and sprite bypass the library and
 * return ready objects. StrictArt sets the library's strict flag around a test but leaves the
 * added symbols in place.
 */
#pragma once
// Symbols made in code for the display tests, and a strict art library.

#include <gtest/gtest.h>

#include <string>

#include "platform/art/Draw.hpp"
#include "platform/art/Library.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"

namespace fltest {

using namespace fl;

inline art::Paint solid(unsigned rgb, double a = 1) { return art::Paint::solid(art::Color::rgb(rgb, a)); }

// Stroke and line width are always overwritten after the fill is set; the defaults give an empty
// paint and zero width.
inline art::Shape shapeOf(art::draw::Path path, art::Paint fill, art::Paint stroke = {}, double lineWidth = 0) {
    art::Shape s = art::draw::filled(std::move(path), fill);
    s.stroke = std::move(stroke);
    s.lineWidth = lineWidth;
    return s;
}

inline art::Graphic box(double x, double y, double w, double h, unsigned rgb = 0x336699, double a = 1) {
    art::Graphic g;
    g.shapes.push_back(shapeOf(art::draw::rect(x, y, w, h), solid(rgb, a)));
    return g;
}

// Frames count from 1 and both ends belong to the span, so 6 to 6 is a single frame. Depth is left
// for symbol() to set.
inline art::Placement placement(art::Placement::Kind kind, int from, int to, std::string name) {
    art::Placement p;
    p.kind = kind;
    p.from = from;
    p.to = to;
    p.name = std::move(name);
    return p;
}

inline art::Placement graphicAt(int from, int to, art::Graphic g, std::string name = {}) {
    art::Placement p = placement(art::Placement::Kind::Graphic, from, to, std::move(name));
    p.graphic = std::move(g);
    return p;
}

inline art::Placement instanceAt(int from, int to, std::string symbol, std::string name, double x = 0, double y = 0) {
    art::Placement p = placement(art::Placement::Kind::Instance, from, to, std::move(name));
    p.symbol = std::move(symbol);
    p.transform.x = x;
    p.transform.y = y;
    return p;
}

// The name is copied out of the definition before the definition is moved, so the placement and
// its field carry the same name.
inline art::Placement fieldAt(int from, int to, art::TextFieldDef def) {
    art::Placement p = placement(art::Placement::Kind::Field, from, to, def.name);
    p.field = std::move(def);
    return p;
}

inline art::Symbol symbol(std::string name, int frames, std::vector<art::Placement> placements = {},
                          std::map<std::string, int> labels = {}) {
    art::Symbol s;
    s.name = std::move(name);
    s.frameCount = frames;
    s.placements = std::move(placements);
    s.labels = std::move(labels);
    // Depth follows list order and replaces any depth set before: the first placement gets 0 and
    // lies at the bottom. The loop must use s.placements, as the parameter has been moved from.
    for (size_t i = 0; i < s.placements.size(); ++i) s.placements[i].depth = static_cast<int>(i);
    return s;
}

inline void add(art::Symbol s) { art::Library::instance().add(std::move(s)); }

// A plain picture object made in code.
inline std::shared_ptr<Shape> boxShape(double x, double y, double w, double h, unsigned rgb = 0x336699,
                                       std::string name = {}) {
    auto s = std::make_shared<Shape>(box(x, y, w, h, rgb));
    s->setName(std::move(name));
    return s;
}

inline std::shared_ptr<DisplayObject> sprite(std::string name, double x = 0, double y = 0) {
    auto o = std::make_shared<DisplayObject>();
    o->setName(std::move(name));
    o->setPosition(x, y);
    return o;
}

// Every test runs with the art library strict, as the app's tests do.
class StrictArt : public ::testing::Test {
protected:
    void SetUp() override { art::Library::instance().setStrict(true); }
    // Tests switch strict off part way through, so it is restored here, or a later test outside
    // this fixture would run lenient.
    void TearDown() override { art::Library::instance().setStrict(true); }
};

}  // namespace fltest
