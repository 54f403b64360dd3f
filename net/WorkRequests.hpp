#pragma once
// What the reply handlers of Framelo work read back from their own requests.

#include <charconv>
#include <string>

#include "net/Request.hpp"

namespace framelo::work {

// A whole number the request sent under `name`; 0 when it sent none.
inline int sentNumber(const Request& request, std::string_view name) {
    const std::string& text = request.var(name);
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc() && end == text.data() + text.size() ? n : 0;
}

}  // namespace framelo::work
