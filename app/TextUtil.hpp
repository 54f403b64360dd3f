#pragma once
// Small text services of the root that every screen uses.

#include <span>
#include <string>
#include <string_view>

namespace framelo {

struct ShellUtil {
    // The text without the blanks and bars (space, tab, CR, LF, FF, "|") that open it, open
    // each of its lines or close a line. A run that opens a line may run over line feeds, so
    // blank lines go too: "ab\n\ncd" gives "abcd", "ab\n \ncd" gives "ab\ncd". Never fails.
    static std::string trim(std::string_view text);

    // The entries joined with "," and nothing else: no spaces, quoting or escaping.
    static std::string arrayToStringProc(std::span<const std::string> list);
};

}  // namespace framelo
