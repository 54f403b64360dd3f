// Encoding and reading back the page strings of a ten-page Framelo with every object placed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "page/PageModel.hpp"
#include "page/PageStrings.hpp"

namespace framelo {
namespace {

// Fills a ten-page model through its setters, then times turning the pages into strings, reading
// those strings back, and both together. writePageStrings goes from tempFramelo[p] to
// saveStrings[p], and readPageStrings goes from a view of saveStrings[p] into myFrameloData[1][p],
// so a page must be written before it is read. Each benchmark builds its own model ahead of the
// timed loop, which keeps the filling out of the result. Pages and the objects on them count from
// 1.
std::unique_ptr<PageModel> fullFramelo() {
    auto m = std::make_unique<PageModel>();
    for (int p = 1; p <= PageModel::kPages; ++p) {
        m->tempFrameloBgDataSave(p, 12, 7, 0, 0);
        m->tempFrameloBgDataSave(p, 0, 0, 2, 2);
        for (int c = 1; c <= 2; ++c) {
            // Parts 1 to 12 get 1001 to 1012, the same for both characters and on every page.
            for (int part = 1; part <= 12; ++part) m->tempFrameloCharFrameDataSave(p, c, part, 1000 + part, 3);
            // Fractional and negative values are used here on purpose of variety: character 2
            // lands at x 246.8, with a negative x scale.
            m->tempFrameloCharPosDataSave(p, c, 123.4 * c, 321.9);
            m->tempFrameloCharScaleDataSave(p, c, -1.3, 1.3);
            m->tempFrameloCharRotateDataSave(p, c, -45.5);
            // Each object is entered after its own data is set, in the order characters, pets,
            // effects, texts, image texts: 2 + 3 + 4 + 2 + 15 = 26 entries a page.
            m->depthInfoArrayProc(p, depthChar, c);
        }
        for (int k = 1; k <= 3; ++k) {
            m->tempFrameloPetFrameDataSave(p, k, 1000, 1000 + k);
            m->tempFrameloPetPosDataSave(p, k, 100 + k, 200 + k);
            m->tempFrameloPetScaleDataSave(p, k, 0.8, 0.8);
            m->depthInfoArrayProc(p, depthPet, k);
        }
        for (int k = 1; k <= 4; ++k) {
            m->tempFrameloEffectFrameDataSave(p, k, 2, k);
            m->tempFrameloEffectPosDataSave(p, k, 300, 40 * k);
            m->depthInfoArrayProc(p, depthEffect, k);
        }
        // Korean letters, digits, a comma and a percent sign together, so the text handling meets
        // more than plain ASCII.
        m->tempFrameloTextDataSave(p, 1, "안녕, 오늘은 100% 좋은 날이야!");
        m->tempFrameloTextDataSave(p, 2, "그래, 정말 그렇네. 다음 페이지에서 만나자");
        for (int k = 1; k <= 2; ++k) {
            m->tempFrameloTextPosDataSave(p, k, 60, 100 * k);
            m->tempFrameloTextColorDataSave(p, k, 2);
            m->tempFrameloTextTypDataSave(p, k, k);
            m->depthInfoArrayProc(p, depthText, k);
        }
        for (int k = 1; k <= 15; ++k) {
            m->tempFrameloImageTextFrameDataSave(p, k, k + 9);
            m->tempFrameloImageTextPosDataSave(p, k, 30 * k, 400);
            // The angle grows with k, from -12.25 to -183.75 at k = 15.
            m->tempFrameloImageTextRotateDataSave(p, k, -12.25 * k);
            m->depthInfoArrayProc(p, depthImageText, k);
        }
    }
    return m;
}

// One save-and-load of a Framelo: ten pages written, then read back into the stored copy.
void BM_TenPagesWriteAndRead(benchmark::State& state) {
    auto m = fullFramelo();
    for (auto _ : state) {
        for (int p = 1; p <= PageModel::kPages; ++p) {
            writePageStrings(m->tempFramelo[p], m->saveStrings[p]);
            readPageStrings(m->saveStrings[p].view(), m->myFrameloData[1][p]);
        }
        benchmark::DoNotOptimize(m->myFrameloData[1][10].TextData[8].data());
    }
}
BENCHMARK(BM_TenPagesWriteAndRead)->Unit(benchmark::kMicrosecond);

void BM_TenPagesWrite(benchmark::State& state) {
    auto m = fullFramelo();
    for (auto _ : state) {
        // The same ten targets are written on every pass, so only the first pass meets them as the
        // model was built.
        for (int p = 1; p <= PageModel::kPages; ++p) writePageStrings(m->tempFramelo[p], m->saveStrings[p]);
        benchmark::DoNotOptimize(m->saveStrings[10].TextData.data());
    }
}
BENCHMARK(BM_TenPagesWrite)->Unit(benchmark::kMicrosecond);

void BM_TenPagesRead(benchmark::State& state) {
    auto m = fullFramelo();
    // Written once before timing: the loop below measures reading alone, from the same input on
    // every pass.
    for (int p = 1; p <= PageModel::kPages; ++p) writePageStrings(m->tempFramelo[p], m->saveStrings[p]);
    for (auto _ : state) {
        for (int p = 1; p <= PageModel::kPages; ++p) readPageStrings(m->saveStrings[p].view(), m->myFrameloData[1][p]);
        benchmark::DoNotOptimize(m->myFrameloData[1][10].TextData[8].data());
    }
}
BENCHMARK(BM_TenPagesRead)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace framelo
