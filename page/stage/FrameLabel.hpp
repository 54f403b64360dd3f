#pragma once
// Frame labels: how a stored page element chooses a picture of the art, and the garment
// rules that say on which of a garment's two layers an item is drawn. The art, the mirror
// and every page renderer follow these, so the text of a label is made here only.
//
// A label is a prefix followed by the element's text exactly as stored ("c3", "t1011");
// the number 0 gives the clip's empty picture ("c0", "set0"). Rules that test a value read
// the stored text as a number (an empty text is 0).

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "page/PageData.hpp"

namespace framelo {

// Prefix + stored text.
std::string frameLabel(std::string_view prefix, std::string_view stored);
// Prefix + the decimal text of a whole number.
std::string frameLabel(std::string_view prefix, long long number);

// Picture labels of the page stage's children.
namespace labels {
inline constexpr std::string_view background = "b";  // "b<c>_<n>", "b0"
inline constexpr std::string_view pet = "p";         // "p<code>"
inline constexpr std::string_view effect = "e";      // "e<code>"
inline constexpr std::string_view balloon = "t";     // "t<n>" on frame n
inline constexpr std::string_view imageText = "it";  // "it<n>", "it0" on frame 1
inline constexpr std::string_view rain = "rain";     // frame 2 of the weather layer
inline constexpr std::string_view snow = "snow";     // frame 3; frame 1 is no weather
}  // namespace labels

// "b<category>_<picture>" from the two stored texts, or "b0" when the category reads as 0.
std::string backgroundLabel(std::string_view category, std::string_view picture);
// The weather layer's label for a stored weather number: "rain" for 1, "snow" for 2, and
// the empty text for any other value (the layer is left as it stands).
std::string_view weatherLabel(std::string_view weather);

// The layers of a character clip, each a child named here; the body is the clip itself.
// Garments have a lower and an upper layer showing the same part symbol at two depths.
struct CharPartLayers {
    int part;                     // CharPartNum 1..12
    CharLook::Element entry;      // its CharLook entry
    std::string_view prefix;      // the label prefix of its pictures
    std::string_view lower;       // "" for the body
    std::string_view upper;       // "" when the part has one layer
};
inline constexpr std::array<CharPartLayers, 12> kCharParts{{
    {1, CharLook::bodyNum, "c", "", ""},
    {2, CharLook::eyebrowNum, "eb", "mc_eyebrow", ""},
    {3, CharLook::eyesNum, "e", "mc_eyes", ""},
    {4, CharLook::mouthNum, "m", "mc_mouth", ""},
    {5, CharLook::balltouchNum, "bt", "mc_balltouch", ""},
    {6, CharLook::hairfNum, "hf", "mc_hairf", ""},
    {7, CharLook::hairbNum, "hb", "mc_hairb", ""},
    {8, CharLook::topNum, "t", "mc_top", "mc_toptop"},
    {9, CharLook::pantsNum, "p", "mc_pants", "mc_toppants"},
    {10, CharLook::shoesNum, "s", "mc_shoes", "mc_topshoes"},
    {11, CharLook::accessoriesNum, "a", "mc_accessories", ""},
    {12, CharLook::setNum, "set", "mc_set", "mc_topset"},
}};
// The 15 part layers of a character, in the order of kCharParts.
inline constexpr std::array<std::string_view, 15> kCharLayers{
    "mc_eyebrow", "mc_eyes",  "mc_mouth",   "mc_balltouch", "mc_hairf",
    "mc_hairb",   "mc_top",   "mc_toptop",  "mc_pants",     "mc_toppants",
    "mc_shoes",   "mc_topshoes", "mc_accessories", "mc_set", "mc_topset"};

enum class Garment { top, pants, shoes, outfit };

// What the garment rules put on a garment's two layers. Every label is always given; a
// `...Drawn` flag that is false marks a layer that a page renderer leaves as it stands (it
// draws over a cleared page, where that layer already shows the empty picture given here),
// while the mirror and the page reset set both layers.
struct GarmentLabels {
    std::string lower, upper;
    bool lowerDrawn = true, upperDrawn = true;
    bool operator==(const GarmentLabels&) const = default;
};

// The garment rules. `shoeTyp` is read for the shoes only: 1 shoes tab, 2 an outfit's shoes,
// 3 a full set's, 4 a character set's; shoes 0 show nothing whatever the type.
GarmentLabels garmentLabels(Garment garment, std::string_view stored, std::string_view shoeTyp = "0");

// One layer of a character and what a look puts on it.
struct CharLayerLabel {
    std::string_view layer;  // "" for the body, the character clip itself
    std::string label;
    bool drawn = true;       // false: page renderers leave the layer as it stands
};
// The body and the 15 part layers for a stored look (13 entries, shoeTypNum last), body
// first and then the layers of kCharParts, lower before upper.
std::array<CharLayerLabel, 16> characterLabels(std::span<const std::string, CharLook::size> look);

}  // namespace framelo
