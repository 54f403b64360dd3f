#pragma once
// The house style in numbers: the named colours, the fonts and the text presets that the art
// format, the widgets and the painters share, so every screen and item looks like one app.

#include <optional>
#include <string_view>

#include "platform/art/ArtTypes.hpp"

namespace fl::art::house {

inline constexpr double screenWidth = 480, screenHeight = 800, pageSize = 480;

inline const Color cream = Color::rgb(0xFFF6E5);      // ground of the screens
inline const Color ink = Color::rgb(0x2E2A35);        // outlines, body text
inline const Color coral = Color::rgb(0xFF6F61);      // primary
inline const Color sky = Color::rgb(0x5AA9E6);        // secondary
inline const Color sunflower = Color::rgb(0xFFC93C);  // accent
inline const Color leaf = Color::rgb(0x5CC48C);       // success
inline const Color stone = Color::rgb(0xB9B4C0);      // muted
inline const Color white = Color::rgb(0xFFFFFF);
inline const Color black = Color::rgb(0x000000);
inline const Color scrim = Color::rgb(0x2E2A35, 0.55);

// Fontconfig family names.
inline constexpr const char* controlFont = "NanumSquareRound";
inline constexpr const char* bodyFont = "NanumGothic";
inline constexpr const char* balloonFont = "NanumGothic";
inline constexpr const char* brushFont = "Nanum Brush Script";
inline constexpr const char* penFont = "Nanum Pen Script";

inline constexpr double uiOutline = 2;    // buttons, panels, cards, tiles
inline constexpr double itemOutline = 3;  // the comic material
inline constexpr double shadowOffset = 3;
inline constexpr double shadowAlpha = 0.2;
inline constexpr double buttonRadius = 14;
inline constexpr double cardRadius = 20;
inline constexpr double cardWidth = 400;
inline constexpr double tileSize = 72;

// A colour by its house name ("coral", "ink", ...) or its role ("primary", "ground", ...);
// "none" and "transparent" are fully transparent.
std::optional<Color> namedColor(std::string_view name);

// Text presets: "title", "button", "body", "field", "balloon", "lettering", "pen".
struct TextPreset {
    TextStyle style;
    Color outline{0, 0, 0, 0};
    double outlineWidth = 0;
};
std::optional<TextPreset> textPreset(std::string_view name);

}  // namespace fl::art::house

namespace fl::art::house {

// "#RRGGBB", "#RRGGBBAA" or a colour name, optionally followed by "@" and an opacity in
// percent that scales the alpha ("ink@20"). Nothing for anything else.
std::optional<Color> parseColor(std::string_view text);

}  // namespace fl::art::house
