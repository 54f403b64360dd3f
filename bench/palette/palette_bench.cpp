// The background palette's two busiest moments: a category tab switch (the tab handler with
// its twelve to seventeen picture tiles) and one pointer move of a strip drag, each alone and
// with the frame drawn after it.

#include <benchmark/benchmark.h>

#include "platform/render/Renderer.hpp"
#include "tests/palette/palette_fixture.hpp"

namespace framelo::test {
namespace {

// Times a category switch and a strip drag in the background palette by driving the test fixture
// without a test runner. BenchEditor runs the fixture's SetUp from its constructor and opens its
// helpers to the free functions here. switchTab and the pointer calls then act on that editor, and
// the frame variants also draw the stage into one reused bitmap. Each benchmark prepares its
// editor before the timed loop.
class BenchEditor : public PaletteTest {
public:
    BenchEditor() { PaletteTest::SetUp(); }
    // GoogleTest leaves TestBody pure virtual, so an empty one is needed before the class can be
    // instantiated.
    void TestBody() override {}
    using PaletteTest::ed;
    using PaletteTest::strip;
    using PaletteTest::centreOf;
    fl::Headless& app() { return headless; }
};

// Calls the two handlers directly, down first and then the other, with the same k, so no pointer
// event is part of the cost.
void switchTab(BenchEditor& e, int k) {
    e.ed().mcSubmenuDownProc2(k);
    e.ed().mcSubmenuProc2(k);
}

void BM_BackgroundTabSwitch(benchmark::State& state) {
    BenchEditor e;
    int k = 1;
    for (auto _ : state) {
        // Alternating makes every pass a real change of tab; the reported time is a mean over both
        // tabs.
        k = k == 1 ? 2 : 1;  // 17 and 16 pictures
        switchTab(e, k);
    }
}
BENCHMARK(BM_BackgroundTabSwitch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BackgroundTabSwitchAndFrame(benchmark::State& state) {
    BenchEditor e;
    fl::Bitmap frame(480, 800, true);
    fl::render::drawStage(e.app().stage(), frame);
    int k = 1;
    for (auto _ : state) {
        k = k == 1 ? 2 : 1;
        switchTab(e, k);
        fl::render::drawStage(e.app().stage(), frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_BackgroundTabSwitchAndFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StripDragMove(benchmark::State& state, bool drawFrame) {
    BenchEditor e;
    fl::Bitmap frame(480, 800, true);
    fl::render::drawStage(e.app().stage(), frame);
    const fl::Point tab = e.centreOf(e.strip(2), "mc_submenu4");
    e.app().pressAt(tab.x, tab.y);
    double dx = 0;
    for (auto _ : state) {
        // Moves 7 pixels left a pass, down to -203, then jumps back to 0, so one pass in thirty is
        // a long move to the right.
        dx = dx <= -200 ? 0 : dx - 7;
        e.app().moveTo(tab.x + dx, tab.y);
        if (drawFrame) fl::render::drawStage(e.app().stage(), frame);
        benchmark::DoNotOptimize(frame.data());
    }
    // Releases at the point of the last move, so the release adds no further travel.
    e.app().releaseAt(tab.x + dx, tab.y);
}
BENCHMARK_CAPTURE(BM_StripDragMove, move, false)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_StripDragMove, move_and_frame, true)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace framelo::test
