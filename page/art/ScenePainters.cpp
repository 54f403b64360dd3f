// The painters of the page's scene items: backgrounds, weather, pets, effects, speech balloons
// and image texts. Their families are described in assets/art/items_scene.json.

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "page/art/ItemPainters.hpp"
#include "page/art/SceneParts.hpp"
#include "platform/art/Params.hpp"

namespace framelo {

namespace scene {

namespace {

// Callers index numbers right after this check, so a short label ends in an exception that names
// it; extra numbers are accepted.
void requireNumbers(const PaintRequest& r, std::size_t count) {
    if (r.numbers.size() < count) throw std::invalid_argument("the label \"" + r.label + "\" lacks its numbers");
}

// Gradient end points are reflected like the shapes they fill, or a light side would stay put
// while its shape moved. Other kinds of paint pass through unchanged.
Paint mirroredPaint(Paint p) {
    if (p.kind == Paint::Kind::Linear || p.kind == Paint::Kind::Radial) {
        p.x0 = kPage - p.x0;
        p.x1 = kPage - p.x1;
    }
    return p;
}

}  // namespace

// Maps x to 480 - x, so a point at 100 lands at 380 and y stays.
void mirrorPage(Graphic& g) {
    fl::art::Transform t;
    t.scaleX = -1;
    t.x = kPage;
    for (fl::art::Shape& s : g.shapes) {
        s.path = draw::transformed(s.path, t);
        s.fill = mirroredPaint(s.fill);
        s.stroke = mirroredPaint(s.stroke);
    }
    // A text is moved, not flipped, so it stays readable. Its x is the left edge, hence the extra
    // width: a box at 40, 100 wide, goes to 340.
    for (fl::art::StaticText& text : g.texts) text.x = kPage - text.x - text.w;
}

int fullSetNumber(int id) {
    if (id >= 10001001 && id <= 10001012) return id - 10001000;
    if (id >= 1001 && id <= 1012) return id - 1000;
    return 0;
}

// Code 203 gives item 3, which is list index 2; 10001004 is set 4, index 3. A code such as 200
// gives item 0 and throws, as does an item past the list's end.
const nlohmann::json& codedEntry(const PaintRequest& request, const char* key) {
    if (request.numbers.empty()) throw std::invalid_argument("the label \"" + request.label + "\" lacks its code");
    const int code = request.numbers[0];
    const int k = fullSetNumber(code);
    const int item = k ? k : code % 100;
    const nlohmann::json& list = fl::art::paramsOf(request).at(key);
    if (item < 1 || item > static_cast<int>(list.size())) throw std::invalid_argument("nothing listed for " + request.label);
    return list.at(static_cast<std::size_t>(item - 1));
}

Graphic paintBackground(const PaintRequest& request) {
    requireNumbers(request, 2);
    const std::string theme = fl::art::paramsOf(request).value("theme", "");
    const int n = request.numbers[1];
    static const std::pair<const char*, Scene> scenes[] = {
        {"home", homeScene},         {"school", schoolScene},       {"street", streetScene},
        {"park", parkScene},         {"beach", beachScene},         {"sky", skyScene},
        {"nightcity", nightCityScene}, {"shop", shopScene},         {"kitchen", kitchenScene},
        {"office", officeScene},     {"forest", forestScene},       {"station", stationScene},
        {"hospital", hospitalScene}, {"playground", playgroundScene}, {"comic", comicScene},
    };
    Canvas c;
    // Here the picture number is a full set's id, not a count from 1: 1004 draws set 4.
    if (theme == "fullset") {
        const int k = fullSetNumber(n);
        if (k == 0) throw std::invalid_argument("no full set " + std::to_string(n));
        fullSetScene(c, k);
        clipToPage(c.graphic());
        return c.take();
    }
    for (const auto& [name, scene] : scenes) {
        if (theme == name) {
            scene(c, n);
            // Clipping comes after the scene has drawn, since it cuts the shapes already in the
            // graphic.
            clipToPage(c.graphic());
            return c.take();
        }
    }
    throw std::invalid_argument("no background theme \"" + theme + "\"");
}

}  // namespace scene

void registerScenePainters() {
    // These names must match the ones in the family descriptions, so rename both together.
    fl::art::registerPainter("scene.background", scene::paintBackground);
    fl::art::registerPainter("scene.weather", scene::paintWeather);
    fl::art::registerPainter("scene.pet", scene::paintPet);
    fl::art::registerPainter("scene.effect", scene::paintEffect);
    fl::art::registerPainter("scene.balloon", scene::paintBalloon);
    fl::art::registerPainter("scene.lettering", scene::paintLettering);
}

}  // namespace framelo
