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
#include "bench/page/bench_pages.hpp"
#include "page/PageModel.hpp"
#include "page/export/ExportPicture.hpp"
#include "page/render/PageDraw.hpp"
#include "platform/display/Clip.hpp"
#include "platform/render/Png.hpp"

namespace framelo {
namespace {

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

// The encoding on one thread and on as many as the machine gives (up to four): the same bytes.
void BM_ExportPngEncode(benchmark::State& state) {
    Fixture& f = fixture();
    f.restack();
    const fl::Bitmap picture = exportCapture(*f.clip, PageModel::kPages, &f.nameLine);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<unsigned char> png = fl::render::encodePng(picture, static_cast<int>(state.range(0)));
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_kB"] = static_cast<double>(bytes) / 1024;
    state.SetLabel(state.range(0) == 1 ? "one thread" : "threads of the machine");
}
BENCHMARK(BM_ExportPngEncode)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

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
