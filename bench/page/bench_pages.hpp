#pragma once
// Ten pages filled through the editor's setters, in the stacking order the editor keeps: full
// (two dressed characters, three pets, four effects, two balloons, fifteen image texts, a
// background with weather) or as writers mostly fill them.

#include <memory>

#include "page/PageModel.hpp"

namespace framelo {

// How much a page holds.
struct Load {
    int pets, effects, imageTexts;
};
constexpr Load kFull{3, 4, 15};
constexpr Load kTypical{2, 2, 3};

// Pages filled through the editor's setters, in the stacking order the editor keeps.
inline std::unique_ptr<PageModel> pagesOf(Load load) {
    auto m = std::make_unique<PageModel>();
    for (int p = 1; p <= PageModel::kPages; ++p) {
        m->tempFrameloBgDataSave(p, p % 3 + 1, p, 0, 0);
        m->tempFrameloBgDataSave(p, 0, 0, 2, p % 3);
        for (int c = 1; c <= 2; ++c) {
            const int parts[] = {c + 2, 2, 3, 4, 1, 5 + c, 2, 7, c == 1 ? 5 : 3, 6, 3, 0};
            for (int part = 1; part <= 12; ++part) m->tempFrameloCharFrameDataSave(p, c, part, parts[part - 1], 1);
            m->tempFrameloCharPosDataSave(p, c, 140 + 200 * (c - 1), 300);
            m->tempFrameloCharScaleDataSave(p, c, c == 1 ? 1 : -1, 1);
            m->depthInfoArrayProc(p, depthChar, c);
        }
        for (int k = 1; k <= load.pets; ++k) {
            m->tempFrameloPetFrameDataSave(p, k, k, 1);
            m->tempFrameloPetPosDataSave(p, k, 80 + 150 * (k - 1), 420);
            m->depthInfoArrayProc(p, depthPet, k);
        }
        for (int k = 1; k <= load.effects; ++k) {
            m->tempFrameloEffectFrameDataSave(p, k, 1, k + p);
            m->tempFrameloEffectPosDataSave(p, k, 60 + 110 * (k - 1), 160);
            m->depthInfoArrayProc(p, depthEffect, k);
        }
        for (int k = 1; k <= 2; ++k) {
            m->tempFrameloTextDataSave(p, k, k == 1 ? "안녕, 오늘은 정말 좋은 날이야!" : "그래, 다음 쪽에서 만나자");
            m->tempFrameloTextPosDataSave(p, k, 130 + 220 * (k - 1), 80);
            m->tempFrameloTextScaleDataSave(p, k, 1, 1);
            m->tempFrameloTextColorDataSave(p, k, k);
            m->tempFrameloTextTypDataSave(p, k, k);
            m->depthInfoArrayProc(p, depthText, k);
        }
        for (int k = 1; k <= load.imageTexts; ++k) {
            m->tempFrameloImageTextFrameDataSave(p, k, (k + p) % 24 + 1);
            m->tempFrameloImageTextPosDataSave(p, k, 40 + 30 * k, 40 + 25 * k);
            m->tempFrameloImageTextScaleDataSave(p, k, 0.6, 0.6);
            m->tempFrameloImageTextColorDataSave(p, k, k % 2 + 1);
            m->depthInfoArrayProc(p, depthImageText, k);
        }
    }
    return m;
}

}  // namespace framelo
