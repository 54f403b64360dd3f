/*
 * Names, prepares and captures the exported picture. exportPagesSet stacks and masks the clip
 * first; exportCapture then renders it.
 */
#include "page/export/ExportPicture.hpp"

#include <algorithm>

#include "page/render/PageDraw.hpp"
#include "platform/render/Renderer.hpp"

namespace framelo {

std::optional<int> exportPageCount(int pages) {
    if (pages < 1) return std::nullopt;
    return std::min(pages, ImageSaveStageClip::kPages);
}

std::string exportFileName(const fl::LocalTime& t) {
    std::string name = "Image";
    for (int field : {t.year, t.month, t.day, t.weekday, t.hour, t.minute, t.second}) name += std::to_string(field);
    return name + ".png";
}

void exportPagesSet(ImageSaveStageClip& clip, int pages, const DepthList& depthList) {
    const int last = std::clamp(pages, 0, ImageSaveStageClip::kPages);
    for (int p = 1; p <= last; ++p)
        if (auto page = clip.page(p)) depthRestack(*page, depthList(p));
    clip.maskSet();
}

fl::Bitmap exportCapture(ImageSaveStageClip& clip, int pages, const std::string* nameLine) {
    // The lower bound is 1 here, so the capture area covers at least one page, while
    // exportPagesSet accepts 0 and then only masks.
    const int n = std::clamp(pages, 1, ImageSaveStageClip::kPages);
    if (nameLine) clip.nameClipOutputSet(n, *nameLine);
    fl::Bitmap picture = fl::render::capture(clip, ImageSaveStageClip::captureArea(n, nameLine != nullptr));
    // Must follow the capture, or the name strip would leave its place before it is rendered.
    clip.nameClipRestSet();
    return picture;
}

}  // namespace framelo
