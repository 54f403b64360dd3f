#pragma once
// A painter's view of its family's "params".

#include <nlohmann/json.hpp>

#include "platform/art/Library.hpp"

namespace fl::art {

// The params of the request (a family's merged with its group's); an empty object when none.
const nlohmann::json& paramsOf(const PaintRequest& request);

}  // namespace fl::art
