#pragma once
// SVG path data ("M 10 20 L 30 40 C ... Z") turned into the art's Move/Line/Curve/Close.

#include <stdexcept>
#include <string_view>

#include "platform/art/Draw.hpp"

namespace fl::art {

class PathSyntaxError : public std::runtime_error {
public:
    PathSyntaxError(const std::string& what, std::size_t offset)
        : std::runtime_error(what + " at character " + std::to_string(offset + 1)), offset(offset) {}
    std::size_t offset;
};

// Every number in path data lies within this, as every position of the art does, so that no arc
// or curve made from them overflows.
inline constexpr double kMaxPathNumber = 100000;

// Every command of SVG path data, absolute and relative: M L H V C S Q T A Z.
draw::Path parsePath(std::string_view d);

}  // namespace fl::art
