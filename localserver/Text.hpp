#pragma once
// Small text helpers shared by the request handlers and the HTTP front.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace framelo::localserver {

// A decoded form: variable name -> value, as the app sent it.
using Form = std::map<std::string, std::string>;

// True when s is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isUtf8(std::string_view s);

// Number of code points of a well-formed UTF-8 text.
std::size_t codePoints(std::string_view s);

// True when s holds a control character (C0, DEL or C1).
bool hasControl(std::string_view s);

// A decimal whole number: optional leading "-", then 1 to 18 digits. Nothing else, no blanks.
std::optional<std::int64_t> parseDecimal(std::string_view s);

// Decodes an application/x-www-form-urlencoded body ("+" is a blank, %XX a byte).
// A pair with a broken escape is dropped; for a name given twice the first value counts.
Form decodeForm(std::string_view body);

// The text with every byte below 0x20 and 0x7F written as \xNN, for a log line.
std::string escapeControls(std::string_view s);

// The SHA-256 digest of data, as 64 small hexadecimal digits.
std::string sha256Hex(std::string_view data);

// Blanks (space, tab, CR, LF) cut from both ends.
std::string_view trimBlanks(std::string_view s);

}  // namespace framelo::localserver
