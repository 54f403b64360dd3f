#pragma once
// Form encoding of request bodies (application/x-www-form-urlencoded, UTF-8).

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fl::http {

// The variables of one request, in the order they are sent.
using Form = std::vector<std::pair<std::string, std::string>>;
// What a server reads back: one value per name, the last one winning.
using FormMap = std::map<std::string, std::string>;

// Every byte outside A-Z a-z 0-9 - . _ ~ becomes %XX, so any text survives the trip.
std::string percentEncode(std::string_view text);
std::string encodeForm(const Form& form);

// Reads a body as a server would: '+' is a space, %XX a byte; a broken escape stays as written.
std::string percentDecode(std::string_view text);
FormMap decodeForm(std::string_view body);

}  // namespace fl::http
