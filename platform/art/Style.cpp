/*
 * Turns short texts into colours and text presets. parseColor first cuts off an opacity suffix,
 * then reads hex digits itself or passes the rest to namedColor, and scales the alpha last. Names
 * match exactly, case included, and an unknown one gives nullopt instead of a default, so the
 * caller decides what to do.
 */
#include "platform/art/Style.hpp"

#include <charconv>
#include <utility>

namespace fl::art::house {

std::optional<Color> namedColor(std::string_view name) {
    static const std::pair<std::string_view, Color> table[] = {
        {"cream", cream},         {"ground", cream},   {"ink", ink},
        {"coral", coral},         {"primary", coral},  {"sky", sky},
        {"secondary", sky},       {"sunflower", sunflower}, {"accent", sunflower},
        {"leaf", leaf},           {"success", leaf},   {"stone", stone},
        {"muted", stone},         {"white", white},    {"black", black},
        {"scrim", scrim},         {"none", Color{0, 0, 0, 0}}, {"transparent", Color{0, 0, 0, 0}},
    };
    for (const auto& [key, color] : table)
        if (key == name) return color;
    return std::nullopt;
}

std::optional<TextPreset> textPreset(std::string_view name) {
    // Leaves the outline at its default, transparent and of zero width; only "lettering" and "pen"
    // set one.
    auto make = [](const char* font, double size, bool bold, Color color, Align align) {
        TextPreset p;
        p.style.font = font;
        p.style.size = size;
        p.style.bold = bold;
        p.style.color = color;
        p.style.align = align;
        return p;
    };
    if (name == "title") return make(controlFont, 24, true, ink, Align::Center);
    if (name == "button") return make(controlFont, 22, true, ink, Align::Center);
    if (name == "body") return make(bodyFont, 18, false, ink, Align::Left);
    if (name == "field") return make(bodyFont, 18, false, ink, Align::Left);
    if (name == "balloon") return make(balloonFont, 18, false, ink, Align::Center);
    if (name == "lettering" || name == "pen") {
        TextPreset p = name == "pen" ? make(penFont, 36, false, white, Align::Center)
                                     : make(brushFont, 44, false, white, Align::Center);
        p.outline = ink;
        p.outlineWidth = name == "pen" ? 5 : 6;
        return p;
    }
    return std::nullopt;
}

std::optional<Color> parseColor(std::string_view text) {
    double opacity = 1;
    if (auto at = text.find('@'); at != std::string_view::npos) {
        std::string_view pct = text.substr(at + 1);
        int value = -1;
        auto [ptr, ec] = std::from_chars(pct.data(), pct.data() + pct.size(), value);
        // The whole suffix must be a plain number from 0 to 100: "ink@", "ink@20%" and "ink@20@5"
        // all give nothing.
        if (pct.empty() || ec != std::errc() || ptr != pct.data() + pct.size() || value < 0 || value > 100)
            return std::nullopt;
        opacity = value / 100.0;
        text = text.substr(0, at);
    }
    std::optional<Color> color;
    if (!text.empty() && text[0] == '#' && (text.size() == 7 || text.size() == 9)) {
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
        if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
        // With nine characters the low byte is the alpha: "#FF000080" gives the colour 0xFF0000
        // and an alpha of 128/255, about 0.5.
        color = text.size() == 7 ? Color::rgb(value) : Color::rgb(value >> 8, (value & 0xFF) / 255.0);
    } else {
        // A "#" text of another length also lands here and finds no name.
        color = namedColor(text);
    }
    // Multiplies instead of replacing, so "scrim@50" has 0.55 * 0.5 = 0.275 and "none@80" stays
    // transparent.
    if (color) color->a *= opacity;
    return color;
}

}  // namespace fl::art::house
