#pragma once
// Comparing pictures of pages: what the editing stage shows against what an export of the
// same page captures.

#include <cstdint>
#include <cstdlib>

#include "app/AppRoot.hpp"
#include "page/render/PageDraw.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/render/Bitmap.hpp"
#include "platform/display/Geometry.hpp"
#include "platform/render/Renderer.hpp"

namespace framelo::test {

// Where two pictures are compared: picture b stands at `at` in picture a (a pixel outside a
// reads as 0), and pixels of b inside `skip` are not compared.
struct Overlay {
    fl::Point at{0, 0};
    fl::Rect skip{};
};

// Pixels of picture b where a channel differs by more than `tolerance` from picture a's.
inline int differingPixels(const fl::Bitmap& a, const fl::Bitmap& b, int tolerance = 2, const Overlay& o = {}) {
    const int ox = static_cast<int>(o.at.x), oy = static_cast<int>(o.at.y);
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            if (!o.skip.empty() && o.skip.contains({static_cast<double>(x), static_cast<double>(y)})) continue;
            const std::uint32_t p = a.pixel(x + ox, y + oy), q = b.pixel(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > tolerance) {
                    ++n;
                    break;
                }
        }
    return n;
}

// A 480 x 480 page stage as drawn, on white.
inline fl::Bitmap pagePicture(const MakeStageClip& page) {
    return fl::render::capture(page, {0, 0, MakeStageClip::kSize, MakeStageClip::kSize});
}

// Page p of the editor's export clip, restacked by its record as the export restacks it.
inline fl::Bitmap exportedPagePicture(AppRoot& root, int p) {
    MakeStageClip& page = *root.mc_drawclip()->page(p);
    depthRestack(page, root.tempFramelo[p].DepthInfo);
    return pagePicture(page);
}

}  // namespace framelo::test
