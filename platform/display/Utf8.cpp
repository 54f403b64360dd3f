/*
 * Repairs malformed UTF-8 and converts between character positions and byte offsets. sanitize()
 * does the checking; the counting functions merely count bytes that are not continuation bytes
 * (10xxxxxx), so their results are exact only for text that is already valid.
 */
#include "platform/display/Utf8.hpp"

#include <algorithm>

namespace fl::utf8 {

namespace {
// Length of the valid sequence starting at s[i], or 0 when malformed.
size_t sequence(std::string_view s, size_t i) {
    auto u = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = u(i);
    if (c < 0x80) return 1;
    size_t n;
    unsigned int cp;
    if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; }
    else return 0;
    // Tested before the loop, so a sequence cut off by the end of the text is not read past it.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((u(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (u(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000)) return 0;
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return n;
}
}  // namespace

std::string sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = sequence(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Steps one byte, not a whole sequence, so a valid character after the damage
            // survives: E2 82 41 gives two marks and then "A".
            ++i;
        } else {
            out.append(s.data() + i, n);
            i += n;
        }
    }
    return out;
}

int length(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// For "a", a three-byte character and "b", index 2 gives byte 4, and 3 or more gives the size, 5.
size_t offset(std::string_view s, int index) {
    if (index <= 0) return 0;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == index) return i;
            ++n;
        }
    }
    return s.size();
}

// In that same text byte 1 gives 1, while byte 2, inside the long character, already gives 2.
int indexOf(std::string_view s, size_t byteOffset) {
    byteOffset = std::min(byteOffset, s.size());
    int n = 0;
    for (size_t i = 0; i < byteOffset; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

std::string_view prefix(std::string_view s, int count) { return s.substr(0, offset(s, count)); }

}  // namespace fl::utf8
