#pragma once
// Reading the server's JSON replies. A reply that is not a JSON object, a missing key or a
// value of the wrong type reads as the empty text, 0 or an empty list, never as an error.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace framelo::reply {

// The reply as a JSON object, or nothing when the body is not one.
std::optional<nlohmann::json> parse(std::string_view body);

// The value under key as a text: texts as they are, whole numbers in decimal, else "".
std::string text(const nlohmann::json& object, std::string_view key);
// The value under key as a whole number: numbers (fractions cut off) and decimal texts that fit
// an int, else 0.
int number(const nlohmann::json& object, std::string_view key);
// The list under key, or an empty list.
const nlohmann::json& list(const nlohmann::json& object, std::string_view key);

// `result` and `message`, the two fields every reply carries.
inline std::string result(const nlohmann::json& r) { return text(r, "result"); }
inline std::string message(const nlohmann::json& r) { return text(r, "message"); }

// A text split at every ",": "" gives one empty entry, as the readers expect.
std::vector<std::string> split(std::string_view text);

}  // namespace framelo::reply
