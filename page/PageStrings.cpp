/*
 * Turns a page into eight comma-joined texts and back. Writing clears each output text and appends
 * to it; reading splits at the commas, overwrites the page in place and fills missing fixed
 * elements from one shared default record. Speech texts are escaped before joining and unescaped
 * after splitting, so a typed comma is not taken for a separator.
 */
#include "page/PageStrings.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace framelo {

namespace {

// Built on first use and then shared, so that reading a page does not construct its defaults anew.
const PageData& defaultPage() {
    static const PageData page;
    return page;
}

// Calls f(piece) for every piece between commas, in order; the empty text is one empty piece.
// The pieces are mostly one to eight characters: commas are found eight bytes at a time.
static_assert(std::endian::native == std::endian::little, "the comma scan reads words low byte first");
// Pieces are views into the text and live no longer than it does. A text with n commas gives n + 1
// calls: "a,,b" yields "a", "" and "b".
template <class F>
void forEachPiece(std::string_view text, F&& f) {
    constexpr std::uint64_t kCommas = 0x2C2C2C2C2C2C2C2CULL, kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t start = 0, i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // Copying the bytes avoids an unaligned read, as the text may start at any address.
        std::memcpy(&word, data + i, 8);
        const std::uint64_t x = word ^ kCommas;                    // a comma becomes a zero byte
        // Adding 0x7F to the low seven bits sets the high bit unless they are all zero, and the
        // sum never carries into the next byte, so exactly the commas are marked.
        std::uint64_t zeros = ~(((x & kLow7) + kLow7) | x | kLow7);  // high bit of each zero byte
        while (zeros) {
            // In "10,25,07" the first mark is bit 23, and 23 / 8 gives byte 2.
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
            f(std::string_view(data + start, at - start));
            start = at + 1;
            // Drops the lowest mark, moving on to the next comma of this word.
            zeros &= zeros - 1;
        }
    }
    // Handles the last 0 to 7 bytes; start carries over, so a piece may begin in an earlier word.
    for (; i < size; ++i) {
        if (data[i] != ',') continue;
        f(std::string_view(data + start, i - start));
        start = i + 1;
    }
    f(std::string_view(data + start, size - start));
}

// True at 0 and 8, the first element of each speech text.
bool isSpeechText(std::size_t index) { return index % TextEntry::size == TextEntry::text; }

}  // namespace

// Surplus pieces still advance i, which then makes the fill loop do nothing.
void readFixedArray(std::string_view text, std::span<std::string> out, std::span<const std::string> defaults) {
    std::size_t i = 0;
    // No writer sends a fixed array as the empty text: that is a missing array.
    if (!text.empty()) forEachPiece(text, [&](std::string_view piece) {
        if (i < out.size()) out[i].assign(piece);
        ++i;
    });
    for (; i < out.size(); ++i) out[i] = defaults[i];
}

void appendJoined(std::span<const std::string> elements, std::string& out) {
    // Without this the comma count, size() - 1, would wrap around for an empty list.
    if (elements.empty()) return;
    // Sized once and copied by hand: the elements are many and short.
    std::size_t size = out.size() + elements.size() - 1;
    for (const std::string& e : elements) size += e.size();
    std::size_t at = out.size();
    out.resize(size);
    char* const buf = out.data();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i) buf[at++] = ',';
        elements[i].copy(buf + at, elements[i].size());
        at += elements[i].size();
    }
}

// The "%" needs escaping too: left plain, a typed "%2C" would be read back as a comma.
void appendEscapedText(std::string_view text, std::string& out) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' && text[i] != ',') continue;
        out.append(text, from, i - from);
        out += text[i] == '%' ? "%25" : "%2C";
        from = i + 1;
    }
    out.append(text, from);
}

// A single pass, so "%252C" becomes "%2C" and is not decoded again to a comma.
std::string unescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && text[i + 1] == '2') {
            const char c = text[i + 2];
            if (c == '5') { out += '%'; i += 2; continue; }
            if (c == 'C' || c == 'c') { out += ','; i += 2; continue; }
        }
        out += text[i];
    }
    return out;
}

void writePageStrings(const PageData& page, PageStrings& out) {
    const auto join = [](std::span<const std::string> elements, std::string& text) {
        text.clear();
        appendJoined(elements, text);
    };
    join(page.DepthInfo, out.DepthInfo);
    join(page.CharFrameData, out.CharFrameData);
    join(page.CharPosData, out.CharPosData);
    join(page.BgNum, out.BgNum);
    join(page.PetData, out.PetData);
    join(page.EffectData, out.EffectData);
    // Joined by hand because only some of its elements are escaped.
    out.TextData.clear();
    for (std::size_t i = 0; i < page.TextData.size(); ++i) {
        if (i) out.TextData += ',';
        if (isSpeechText(i)) appendEscapedText(page.TextData[i], out.TextData);
        else out.TextData += page.TextData[i];
    }
    join(page.ImageTextData, out.ImageTextData);
}

PageStrings pageStrings(const PageData& page) {
    PageStrings out;
    writePageStrings(page, out);
    return out;
}

void readPageStrings(const PageStringsView& texts, PageData& page) {
    const PageData& defaults = defaultPage();

    // The list gets its full length first, one more than the commas, because the callback below
    // writes by index.
    const std::size_t names = static_cast<std::size_t>(std::count(texts.DepthInfo.begin(), texts.DepthInfo.end(), ',')) + 1;
    page.DepthInfo.resize(names);
    std::size_t i = 0;
    forEachPiece(texts.DepthInfo, [&](std::string_view piece) { page.DepthInfo[i++].assign(piece); });

    readFixedArray(texts.CharFrameData, page.CharFrameData, defaults.CharFrameData);
    readFixedArray(texts.CharPosData, page.CharPosData, defaults.CharPosData);
    readFixedArray(texts.BgNum, page.BgNum, defaults.BgNum);
    readFixedArray(texts.PetData, page.PetData, defaults.PetData);
    readFixedArray(texts.EffectData, page.EffectData, defaults.EffectData);
    readFixedArray(texts.TextData, page.TextData, defaults.TextData);
    // Must follow the split: unescaping first would turn "%2C" into a separator.
    for (int k = 1; k <= PageData::kTexts; ++k) {
        std::string& words = page.text(k)[TextEntry::text];
        if (words.find('%') != std::string::npos) words = unescapeText(words);
    }
    readFixedArray(texts.ImageTextData, page.ImageTextData, defaults.ImageTextData);
}

}  // namespace framelo
