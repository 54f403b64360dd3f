#pragma once
// The exported picture: pages 1 to n of an export clip, restacked by their stacking lists,
// masked and captured in one pass into one tall picture on white, 480 wide and 500 n - 20
// high, or 500 n + 20 with the name strip under the last page.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "page/stage/StageClips.hpp"
#include "platform/loop/Clock.hpp"
#include "platform/render/Bitmap.hpp"

namespace framelo {

// The page count an export can make: 1 to 10, a larger count cut to the ten pages the clip
// holds; nothing for a count below 1 (such a Framelo has no page to export).
std::optional<int> exportPageCount(int pages);

// "Image" + year, month from 0, day, weekday from 0 (Sunday), hour, minute, second, all
// unpadded, + ".png".
std::string exportFileName(const fl::LocalTime& time);

// The stacking list of page p.
using DepthList = std::function<const std::vector<std::string>&(int page)>;

// Restacks pages 1 to `pages` (at most 10) by their lists, then masks the clip.
void exportPagesSet(ImageSaveStageClip& clip, int pages, const DepthList& depthList);

// Captures pages 1 to `pages` (1 to 10), with the name strip carrying `nameLine` under the
// last page when one is given. The strip goes back to its place at rest afterwards, so a
// later export without the name never shows it.
fl::Bitmap exportCapture(ImageSaveStageClip& clip, int pages, const std::string* nameLine);

}  // namespace framelo
