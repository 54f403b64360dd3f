#include "page/NumberText.hpp"

#include <charconv>
#include <cmath>

namespace framelo {

namespace {

// Room for any double in fixed notation: 309 digits before the point, sign, point, two decimals.
constexpr std::size_t kBuffer = 330;

double finiteOrZero(double value) {
    if (!std::isfinite(value) || value == 0) return 0.0;  // also turns -0 into 0
    return value;
}

std::string fixed(double value) {
    char buf[kBuffer];
    auto res = std::to_chars(buf, buf + kBuffer, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

std::string fixed(double value, int precision) {
    char buf[kBuffer];
    auto res = std::to_chars(buf, buf + kBuffer, value, std::chars_format::fixed, precision);
    return std::string(buf, res.ptr);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string floorText(double value) {
    return fixed(finiteOrZero(std::floor(finiteOrZero(value))));
}

std::string oneDecimalText(double value) {
    value = finiteOrZero(value);
    // The only doubles exactly halfway between two tenths are n.25 and n.75: four times the
    // value is then an odd whole number. The standard conversion breaks such ties to even,
    // so they are written with two decimals (exact) and taken away from zero by hand.
    const double quarters = value * 4;
    if (std::isfinite(quarters) && quarters == std::floor(quarters) && std::fmod(quarters, 2.0) != 0) {
        std::string text = fixed(value, 2);  // "...2 5" or "...7 5"
        text.pop_back();
        text.back() = text.back() == '2' ? '3' : '8';
        return text;
    }
    return fixed(value, 1);
}

std::string numberText(double value) { return fixed(finiteOrZero(value)); }

double textToNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0.0;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only plain decimals: no second sign, no "inf" or "nan", no hexadecimal.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return 0.0;
    double value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

}  // namespace framelo
