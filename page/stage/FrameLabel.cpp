#include "page/stage/FrameLabel.hpp"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "page/NumberText.hpp"

namespace framelo {

std::string frameLabel(std::string_view prefix, std::string_view stored) {
    std::string label;
    label.reserve(prefix.size() + stored.size());
    label.append(prefix).append(stored);
    return label;
}

std::string frameLabel(std::string_view prefix, long long number) {
    return frameLabel(prefix, std::to_string(number));
}

std::string backgroundLabel(std::string_view category, std::string_view picture) {
    if (textToNumber(category) == 0) return "b0";
    std::string label = frameLabel(labels::background, category);
    label.append("_").append(picture);
    return label;
}

std::string_view weatherLabel(std::string_view weather) {
    const double w = textToNumber(weather);
    if (w == 1) return labels::rain;
    if (w == 2) return labels::snow;
    return {};
}

namespace {

enum class Place { lower, upper, both, none };

// One row of the garment rules; the first row that matches decides.
struct GarmentRule {
    Garment garment;
    int shoeTyp;                        // shoes only; -1 any type
    std::initializer_list<int> values;  // empty: any value
    Place place;
    std::string_view prefix;            // of the item's label
    bool otherDrawn;                    // a renderer also empties the other layer
};

// Items drawn over the other garments: a top worn over everything, pants over the top,
// boots over the trouser legs, outfits with a hood over the hair. The top worn over
// everything stands on both top layers, on every page stage alike, so the editing stage
// shows what the exported picture will.
const GarmentRule kGarmentRules[] = {
    {Garment::top, -1, {1011}, Place::both, "t", true},
    {Garment::top, -1, {}, Place::lower, "t", false},
    {Garment::pants, -1, {5}, Place::upper, "p", true},
    {Garment::pants, -1, {}, Place::lower, "p", true},
    {Garment::shoes, -1, {0}, Place::none, "s", true},
    {Garment::shoes, 1, {5, 6, 8}, Place::upper, "s", true},
    {Garment::shoes, 1, {}, Place::lower, "s", true},
    {Garment::shoes, 2, {1, 2, 16, 19}, Place::upper, "set", true},
    {Garment::shoes, 2, {}, Place::lower, "set", true},
    {Garment::shoes, 3, {1008}, Place::upper, "s", true},
    {Garment::shoes, 3, {}, Place::lower, "s", true},
    {Garment::shoes, 4, {}, Place::lower, "charset", false},
    {Garment::shoes, -1, {}, Place::none, "s", false},
    {Garment::outfit, -1, {1, 2, 24, 25, 26, 1002, 1011, 1012, 1013, 1014, 1015}, Place::both, "set", true},
    {Garment::outfit, -1, {}, Place::lower, "set", false},
};

std::string_view emptyPrefix(Garment garment) {
    switch (garment) {
        case Garment::top: return "t";
        case Garment::pants: return "p";
        case Garment::shoes: return "s";
        case Garment::outfit: return "set";
    }
    return "";
}

}  // namespace

GarmentLabels garmentLabels(Garment garment, std::string_view stored, std::string_view shoeTyp) {
    const double value = textToNumber(stored);
    const double typ = textToNumber(shoeTyp);
    for (const GarmentRule& rule : kGarmentRules) {
        if (rule.garment != garment) continue;
        if (rule.shoeTyp >= 0 && typ != rule.shoeTyp) continue;
        if (rule.values.size() != 0 &&
            std::none_of(rule.values.begin(), rule.values.end(), [&](int v) { return value == v; }))
            continue;
        const std::string empty = frameLabel(emptyPrefix(garment), 0);
        const std::string item = frameLabel(rule.prefix, stored);
        GarmentLabels out;
        switch (rule.place) {
            case Place::both: out = {item, item, true, true}; break;
            case Place::lower: out = {item, empty, true, rule.otherDrawn}; break;
            case Place::upper: out = {empty, item, rule.otherDrawn, true}; break;
            case Place::none: out = {empty, empty, rule.otherDrawn, rule.otherDrawn}; break;
        }
        return out;
    }
    return {};  // every garment ends with a row for any value
}

std::array<CharLayerLabel, 16> characterLabels(std::span<const std::string, CharLook::size> look) {
    std::array<CharLayerLabel, 16> out;
    std::size_t i = 0;
    for (const CharPartLayers& part : kCharParts) {
        const std::string& v = look[part.entry];
        std::optional<Garment> garment;
        switch (part.part) {
            case 8: garment = Garment::top; break;
            case 9: garment = Garment::pants; break;
            case 10: garment = Garment::shoes; break;
            case 12: garment = Garment::outfit; break;
            default: break;
        }
        if (!garment) {
            out[i++] = {part.lower, frameLabel(part.prefix, v), true};
            continue;
        }
        GarmentLabels g = garmentLabels(*garment, v, look[CharLook::shoeTypNum]);
        out[i++] = {part.lower, std::move(g.lower), g.lowerDrawn};
        out[i++] = {part.upper, std::move(g.upper), g.upperDrawn};
    }
    return out;
}

}  // namespace framelo
