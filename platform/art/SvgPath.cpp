/*
 * Parses path text in one pass from left to right and feeds a PathBuilder as it goes. Reader owns
 * the position and hands out command letters, numbers and arc flags; parsePath keeps the current
 * command and the last control point, and takes the current point from the builder. The first
 * error throws PathSyntaxError with its offset, so no partial path is returned.
 */
#include "platform/art/SvgPath.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace fl::art {

namespace {

// Holds only a view, so the text must outlive the reader. The position moves forward only.
class Reader {
public:
    explicit Reader(std::string_view d) : d_(d) {}

    void skipSeparators() {
        while (pos_ < d_.size() && (std::isspace(static_cast<unsigned char>(d_[pos_])) || d_[pos_] == ','))
            ++pos_;
    }
    bool atEnd() {
        skipSeparators();
        return pos_ >= d_.size();
    }
    bool atCommand() {
        skipSeparators();
        // The letter e belongs to exponents, which number() consumes itself; a stray one is then
        // refused as a missing number, not as an unknown command.
        return pos_ < d_.size() && std::isalpha(static_cast<unsigned char>(d_[pos_])) &&
               d_[pos_] != 'e' && d_[pos_] != 'E';
    }
    // Checks no bounds: call it only after atCommand() has returned true.
    char command() { return d_[pos_++]; }
    std::size_t pos() const { return pos_; }

    // Finds the longest run that forms a number, then converts it. pos_ moves only once the value
    // is accepted, so each error points at the number's start.
    double number() {
        skipSeparators();
        // Numbers may run together: "1.5.5" is 1.5 and .5, "1-2" is 1 and -2.
        std::size_t end = pos_;
        if (end < d_.size() && (d_[end] == '+' || d_[end] == '-')) ++end;
        bool digits = false, dot = false;
        while (end < d_.size()) {
            const char c = d_[end];
            if (std::isdigit(static_cast<unsigned char>(c))) digits = true;
            else if (c == '.' && !dot) dot = true;
            else break;
            ++end;
        }
        if (digits && end < d_.size() && (d_[end] == 'e' || d_[end] == 'E')) {
            std::size_t e = end + 1;
            if (e < d_.size() && (d_[e] == '+' || d_[e] == '-')) ++e;
            // Takes the exponent only when a digit follows: "1e5" is read whole and just meets the
            // limit, while "1e" yields 1 and leaves the e behind.
            if (e < d_.size() && std::isdigit(static_cast<unsigned char>(d_[e]))) {
                while (e < d_.size() && std::isdigit(static_cast<unsigned char>(d_[e]))) ++e;
                end = e;
            }
        }
        if (!digits) throw PathSyntaxError("a number was expected", pos_);
        std::string text(d_.substr(pos_, end - pos_));
        // from_chars accepts a leading minus but no plus.
        if (text[0] == '+') text.erase(0, 1);
        double value = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
            throw PathSyntaxError("bad number \"" + text + "\"", pos_);
        if (std::fabs(value) > kMaxPathNumber) throw PathSyntaxError("a number must lie between -100000 and 100000", pos_);
        pos_ = end;
        return value;
    }

    // Reads exactly one character, since flags may run into the next number: in "a5 5 0 0110 10"
    // the flags are 0 and 1, and the end point is 10, 10.
    bool flag() {
        skipSeparators();
        if (pos_ < d_.size() && (d_[pos_] == '0' || d_[pos_] == '1')) return d_[pos_++] == '1';
        throw PathSyntaxError("an arc flag (0 or 1) was expected", pos_);
    }

private:
    std::string_view d_;
    std::size_t pos_ = 0;
};

}  // namespace

draw::Path parsePath(std::string_view d) {
    Reader in(d);
    draw::PathBuilder b;
    char cmd = 0;
    // The last curve's second control point, for S and T reflections.
    double lastCx = 0, lastCy = 0;
    char lastKind = 0;  // 'C' after C/S, 'Q' after Q/T
    bool open = false;  // a subpath has begun
    while (!in.atEnd()) {
        // atEnd() has already skipped separators, so this is the offset of the token itself.
        const std::size_t at = in.pos();
        // Without a new letter the last command repeats, so "L 1 2 3 4" draws two lines.
        if (in.atCommand()) {
            cmd = in.command();
            if (std::string_view("MmLlHhVvCcSsQqTtAaZz").find(cmd) == std::string_view::npos)
                throw PathSyntaxError(std::string("unknown path command '") + cmd + "'", at);
        } else if (cmd == 0) {
            // Z reads no numbers, so repeating it would never consume this one and the loop would
            // not end.
            throw PathSyntaxError("the path must begin with M", at);
        } else if (cmd == 'Z' || cmd == 'z') {
            throw PathSyntaxError("a number after Z", at);
        }
        // open stays true after Z, so a drawing command may follow a closed subpath without a new
        // M.
        if (!open && cmd != 'M' && cmd != 'm') throw PathSyntaxError("the path must begin with M", at);
        const bool rel = std::islower(static_cast<unsigned char>(cmd));
        // Fixed before the builder moves, so all points of one relative curve are measured from
        // the same start.
        const double ox = rel ? b.x() : 0, oy = rel ? b.y() : 0;
        char kind = 0;
        switch (cmd) {
            case 'M':
            case 'm': {
                // Separate declarations keep the reading order x, then y; as arguments of one
                // call, the two reads could happen in either order.
                const double x = in.number() + ox, y = in.number() + oy;
                b.moveTo(x, y);
                open = true;
                cmd = rel ? 'l' : 'L';  // further pairs are lines
                break;
            }
            case 'L':
            case 'l': {
                const double x = in.number() + ox, y = in.number() + oy;
                b.lineTo(x, y);
                break;
            }
            case 'H':
            case 'h': b.lineTo(in.number() + ox, b.y()); break;
            case 'V':
            case 'v': b.lineTo(b.x(), in.number() + oy); break;
            case 'C':
            case 'c': {
                const double x1 = in.number() + ox, y1 = in.number() + oy;
                const double x2 = in.number() + ox, y2 = in.number() + oy;
                const double x = in.number() + ox, y = in.number() + oy;
                b.curveTo(x1, y1, x2, y2, x, y);
                lastCx = x2, lastCy = y2, kind = 'C';
                break;
            }
            case 'S':
            case 's': {
                // Mirrors the last second control point through the current point: at 10, 10 with
                // a last control of 7, 6, the new one is 13, 14. After anything but C or S it is
                // the current point itself.
                const double x1 = lastKind == 'C' ? 2 * b.x() - lastCx : b.x();
                const double y1 = lastKind == 'C' ? 2 * b.y() - lastCy : b.y();
                const double x2 = in.number() + ox, y2 = in.number() + oy;
                const double x = in.number() + ox, y = in.number() + oy;
                b.curveTo(x1, y1, x2, y2, x, y);
                lastCx = x2, lastCy = y2, kind = 'C';
                break;
            }
            case 'Q':
            case 'q': {
                const double cx = in.number() + ox, cy = in.number() + oy;
                const double x = in.number() + ox, y = in.number() + oy;
                b.quadTo(cx, cy, x, y);
                lastCx = cx, lastCy = cy, kind = 'Q';
                break;
            }
            case 'T':
            case 't': {
                // The mirrored point is stored in turn, so a chain of T keeps alternating: "M0 0
                // Q5 5 10 0 T20 0 T30 0" uses the controls 15, -5 and then 25, 5.
                const double cx = lastKind == 'Q' ? 2 * b.x() - lastCx : b.x();
                const double cy = lastKind == 'Q' ? 2 * b.y() - lastCy : b.y();
                const double x = in.number() + ox, y = in.number() + oy;
                b.quadTo(cx, cy, x, y);
                lastCx = cx, lastCy = cy, kind = 'Q';
                break;
            }
            case 'A':
            case 'a': {
                const double rx = in.number(), ry = in.number(), rot = in.number();
                const bool large = in.flag(), sweep = in.flag();
                const double x = in.number() + ox, y = in.number() + oy;
                b.arcTo(rx, ry, rot, large, sweep, x, y);
                break;
            }
            case 'Z':
            case 'z': b.close(); break;
        }
        // Commands other than curves leave kind at 0, so a line or arc between two curves ends the
        // mirroring.
        lastKind = kind;
    }
    // Text that is empty or holds only separators gets here without an error.
    return b.take();
}

}  // namespace fl::art
