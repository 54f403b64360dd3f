#pragma once
// The decimal texts that page elements hold, and the one way they are read back.
//
// Writers: a page stores every number as text, in one of three formats. A value that is
// not finite (never passed by the editor) is written as if it were 0, so no page ever holds
// "nan" or "inf".
// Reader: `textToNumber` is the plain text-to-number conversion every reader uses.

#include <string>
#include <string_view>

namespace framelo {

// The largest whole number not above the value: 235.6 -> "235", -0.5 -> "-1", -0.0 -> "0".
std::string floorText(double value);

// Exactly one digit after the point, the nearest tenth of the exact binary value, a tie
// going away from zero: 1 -> "1.0", 0.25 -> "0.3", 0.15 -> "0.1" (0.1499...), -0.05 -> "-0.1".
// A negative value keeps its sign even when it rounds to zero (-0.04 -> "-0.0").
std::string oneDecimalText(double value);

// The shortest decimal text that reads back as the same number, never in exponent form;
// whole numbers have no point: 12.5 -> "12.5", 1000000 -> "1000000", 0.1 + 0.2 ->
// "0.30000000000000004".
std::string numberText(double value);

// Blanks around the number are ignored and the empty text is 0. A decimal number (optional
// sign, digits with an optional point, optional exponent) gives its value. Anything else,
// and a number too large to hold, gives 0, the safe default for junk from other writers.
double textToNumber(std::string_view text);

}  // namespace framelo
