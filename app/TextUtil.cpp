#include "app/TextUtil.hpp"

namespace framelo {

namespace {

bool isTrimChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '|';
}

}  // namespace

std::string ShellUtil::trim(std::string_view text) {
    const std::size_t n = text.size();
    auto isLineStart = [&](std::size_t i) { return i == 0 || text[i - 1] == '\n'; };

    std::string out;
    out.reserve(n);
    std::size_t pos = 0;
    while (pos < n) {
        // Up to the next line start, unchanged.
        while (pos < n && !isLineStart(pos)) out += text[pos++];
        if (pos >= n) break;

        // The opening run of blanks, which may swallow whole blank lines.
        while (pos < n && isTrimChar(text[pos])) ++pos;
        if (pos >= n) break;

        // The rest of that line, up to its last character that is kept.
        std::size_t lineEnd = text.find('\n', pos);
        if (lineEnd == std::string_view::npos) lineEnd = n;
        std::size_t last = lineEnd;
        while (last > pos && isTrimChar(text[last - 1])) --last;
        out.append(text.substr(pos, last - pos));
        pos = last;

        // The closing run: dropped up to the farthest point where a line feed or the end follows.
        std::size_t runEnd = pos;
        while (runEnd < n && isTrimChar(text[runEnd])) ++runEnd;
        if (runEnd > pos) {
            for (std::size_t cut = runEnd; cut > pos; --cut) {
                if (cut == n || text[cut] == '\n') {
                    pos = cut;
                    break;
                }
            }
        }
    }
    return out;
}

std::string ShellUtil::arrayToStringProc(std::span<const std::string> list) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        out += list[i];
    }
    return out;
}

}  // namespace framelo
