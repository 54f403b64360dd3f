/*
 * Turns a reply body into a JSON object and reads its fields without throwing on bad input. The
 * readers share one lookup, at(), and fall back to their own neutral value when it finds nothing
 * or the type does not fit.
 */
#include "net/Reply.hpp"

#include <charconv>
#include <climits>
#include <cmath>

namespace framelo::reply {

using nlohmann::json;

std::optional<json> parse(std::string_view body) {
    json j = json::parse(body.begin(), body.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

namespace {
const json* at(const json& object, std::string_view key) {
    // find() works on objects only as intended here, so any other value counts as a missing key.
    if (!object.is_object()) return nullptr;
    auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

std::string text(const json& object, std::string_view key) {
    const json* v = at(object, key);
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number_integer()) return v->dump();
    return {};
}

int number(const json& object, std::string_view key) {
    const json* v = at(object, key);
    if (!v) return 0;
    if (v->is_number()) {
        const double d = std::trunc(v->get<double>());
        // The range is tested before the cast, since converting an out-of-range double to int is
        // undefined: 2.9 gives 2, 3e9 gives 0.
        return std::isfinite(d) && d >= INT_MIN && d <= INT_MAX ? static_cast<int>(d) : 0;
    }
    if (v->is_string()) {
        const auto& s = v->get_ref<const std::string&>();
        int n = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // The whole text must be consumed: "12" gives 12, while "12a", "+5" and " 5" give 0.
        return ec == std::errc() && end == s.data() + s.size() ? n : 0;
    }
    return 0;
}

const json& list(const json& object, std::string_view key) {
    // Static, so that the returned reference outlives the call; a found list lives only as long as
    // the reply.
    static const json empty = json::array();
    const json* v = at(object, key);
    return v && v->is_array() ? *v : empty;
}

std::vector<std::string> split(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        out.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // The last piece is added before this test, so "1,,0," gives "1", "", "0", "".
        if (comma == std::string_view::npos) return out;
        start = comma + 1;
    }
}

}  // namespace framelo::reply
