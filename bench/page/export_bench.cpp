// A ten-page export with the name strip, every page full (two dressed characters, three pets,
// four effects, two balloons, fifteen image texts, a background with weather): the whole run
// from the restack to the PNG bytes, and each of its steps alone; and the whole run for pages
// as writers mostly fill them. The first whole run of the process also reports the peak memory
// it took above what the process held before it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/ArtSetup.hpp"
#include "page/PageModel.hpp"
#include "page/export/ExportPicture.hpp"
#include "page/render/PageDraw.hpp"
#include "platform/display/Clip.hpp"
#include "platform/render/Png.hpp"

namespace framelo {
namespace {

// How much a page holds.
struct Load {
    int pets, effects, imageTexts;
};
constexpr Load kFull{3, 4, 15};
constexpr Load kTypical{2, 2, 3};

// Pages filled through the editor's setters, in the stacking order the editor keeps.
std::unique_ptr<PageModel> pagesOf(Load load) {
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

struct Fixture {
    std::unique_ptr<PageModel> pages;
    std::shared_ptr<ImageSaveStageClip> clip;
    const std::string nameLine = "베스트 작가 : 김작가";

    explicit Fixture(Load load) : pages(pagesOf(load)) {
        loadAppArt(appArtDir(), /*strict=*/false);
        clip = std::dynamic_pointer_cast<ImageSaveStageClip>(fl::ClipFactory::create("ImageSaveStageClip"));
        PageDrawChoices choices;
        for (int p = 1; p <= PageModel::kPages; ++p) pageDraw(*clip->page(p), pages->tempFramelo[p], choices);
        // The app has drawn its screens before any export: fonts and glyphs are loaded.
        benchmark::DoNotOptimize(exportCapture(*clip, 1, &nameLine).data());
    }
    void restack() {
        exportPagesSet(*clip, PageModel::kPages,
                       [this](int p) -> const std::vector<std::string>& { return pages->tempFramelo[p].DepthInfo; });
    }
};

Fixture& fixture() {
    static Fixture f(kFull);
    return f;
}

// kB of the process's resident peak (VmHWM); clear_refs 5 first sets the peak to what is
// resident now, so the peak read after a run is that run's.
long residentPeakKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}
bool resetResidentPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

void exportRun(benchmark::State& state, Fixture& f) {
    // The first export of the process is the one that takes its memory from the system; later
    // ones reuse what the allocator kept, so only that first one tells the peak.
    static long peakAboveKb = -1;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const bool measured = peakAboveKb < 0 && resetResidentPeak();
        const long idle = measured ? residentPeakKb() : 0;
        f.restack();
        fl::Bitmap picture = exportCapture(*f.clip, PageModel::kPages, &f.nameLine);
        const std::vector<unsigned char> png = fl::render::encodePng(picture);
        picture = fl::Bitmap();  // as the export hands on only the bytes
        const std::string handed(png.begin(), png.end());
        bytes = handed.size();
        benchmark::DoNotOptimize(handed.data());
        if (measured) peakAboveKb = residentPeakKb() - idle;
    }
    state.counters["png_kB"] = static_cast<double>(bytes) / 1024;
    state.counters["peak_above_idle_MB"] = static_cast<double>(peakAboveKb) / 1024;
}
void BM_ExportTenPagesWithStrip(benchmark::State& state) { exportRun(state, fixture()); }
BENCHMARK(BM_ExportTenPagesWithStrip)->Unit(benchmark::kMillisecond)->UseRealTime();

// Pages as writers mostly make them: two characters, two pets, two effects, two balloons and
// three image texts on a background.
void BM_ExportTenTypicalPagesWithStrip(benchmark::State& state) {
    static Fixture typical(kTypical);
    exportRun(state, typical);
}
BENCHMARK(BM_ExportTenTypicalPagesWithStrip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportRestackAndMask(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) f.restack();
}
BENCHMARK(BM_ExportRestackAndMask)->Unit(benchmark::kMillisecond);

void BM_ExportCapture(benchmark::State& state) {
    Fixture& f = fixture();
    f.restack();
    for (auto _ : state) {
        fl::Bitmap picture = exportCapture(*f.clip, PageModel::kPages, &f.nameLine);
        benchmark::DoNotOptimize(picture.data());
    }
}
BENCHMARK(BM_ExportCapture)->Unit(benchmark::kMillisecond);

void BM_ExportPngEncode(benchmark::State& state) {
    Fixture& f = fixture();
    f.restack();
    const fl::Bitmap picture = exportCapture(*f.clip, PageModel::kPages, &f.nameLine);
    for (auto _ : state) {
        const std::vector<unsigned char> png = fl::render::encodePng(picture);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_ExportPngEncode)->Unit(benchmark::kMillisecond);

// Drawing the ten pages from their records, as my comics and the gallery do before an export.
void BM_ExportRenderTenPages(benchmark::State& state) {
    Fixture& f = fixture();
    PageDrawChoices choices;
    for (auto _ : state)
        for (int p = 1; p <= PageModel::kPages; ++p) {
            f.clip->resetPage(p);
            pageDraw(*f.clip->page(p), f.pages->tempFramelo[p], choices);
        }
}
BENCHMARK(BM_ExportRenderTenPages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace framelo
