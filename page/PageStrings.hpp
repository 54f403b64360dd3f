#pragma once
// PageStrings: the wire form of one page, eight texts, each one array's elements joined
// with "," (no quotes, no blanks; an array with no elements gives the empty text), read
// back by splitting at every ",".
//
// Speech texts are the only elements that hold typed text, so they alone are escaped:
// "%" is written "%25" and "," is written "%2C" (reading also takes "%2c"); any other "%"
// reads as itself. A page without those two characters in its speech texts gives exactly
// the plain joined texts, and the server keeps the texts as they are.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "page/PageData.hpp"

namespace framelo {

// The eight texts, in the order every request carries them.
template <class Text>
struct BasicPageStrings {
    Text DepthInfo;
    Text CharFrameData;
    Text CharPosData;
    Text BgNum;
    Text PetData;
    Text EffectData;
    Text TextData;
    Text ImageTextData;

    bool operator==(const BasicPageStrings&) const = default;

    // The same texts as views, for the reader.
    BasicPageStrings<std::string_view> view() const {
        return {DepthInfo, CharFrameData, CharPosData, BgNum, PetData, EffectData, TextData, ImageTextData};
    }

    // The texts by their place in the wire order (0 to 7).
    static constexpr std::array<Text BasicPageStrings::*, 8> fields = {
        &BasicPageStrings::DepthInfo, &BasicPageStrings::CharFrameData, &BasicPageStrings::CharPosData,
        &BasicPageStrings::BgNum, &BasicPageStrings::PetData, &BasicPageStrings::EffectData,
        &BasicPageStrings::TextData, &BasicPageStrings::ImageTextData};
};
using PageStrings = BasicPageStrings<std::string>;
using PageStringsView = BasicPageStrings<std::string_view>;

// In wire order: the keys of a page in the account and gallery replies, and the request
// variables of the page-save and page-register requests.
inline constexpr std::array<std::string_view, 8> kPageStringKeys = {
    "DepthInfo", "CharFrameData", "CharPosData", "BgNum", "PetData", "EffectData", "TextData", "ImageTextData"};
inline constexpr std::array<std::string_view, 8> kPageStringVars = {"di", "cf", "cd", "bn", "pd", "ed", "td", "it"};

// Writes the page's eight texts into `out`, reusing its buffers.
void writePageStrings(const PageData& page, PageStrings& out);
PageStrings pageStrings(const PageData& page);

// Replaces the page's arrays by the texts. Never reads out of range: a fixed array takes
// its first pieces, missing elements take the default record's values and surplus pieces
// are dropped (the empty text, which no writer sends for a fixed array, is all defaults);
// the stacking list takes every piece (the empty text gives one empty name).
// Elements stay texts, untrimmed; readers convert them with textToNumber.
void readPageStrings(const PageStringsView& texts, PageData& page);

// Reads a joined text into a list of fixed length: piece i into out[i], missing elements
// from defaults[i] (as long as out), surplus pieces dropped; the empty text is all defaults.
void readFixedArray(std::string_view text, std::span<std::string> out, std::span<const std::string> defaults);

// The plain join (the rule of arrayToStringProc), appended to out's buffer.
void appendJoined(std::span<const std::string> elements, std::string& out);

// The speech-text escape on its own.
void appendEscapedText(std::string_view text, std::string& out);
std::string unescapeText(std::string_view text);

}  // namespace framelo
