// The editor with a full page (two dressed characters, three pets, four effects, two balloons
// with text, fifteen image texts, a background with rain): one 480 x 800 frame while an object
// is dragged, and the stage renderer drawing the page.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/AppRoot.hpp"
#include "editor/menuclip2.hpp"
#include "platform/headless/Headless.hpp"
#include "platform/http/InProcessTransport.hpp"
#include "platform/render/Bitmap.hpp"
#include "platform/render/Renderer.hpp"
#include "tests/editor/full_page.hpp"
#include "tests/support/TestPhone.hpp"

namespace framelo {
namespace {

using test::fullPage;

// A whole app on the headless stage, in the editor, showing the full page.
struct EditorApp {
    EditorApp() {
        headless.tick(2);
        root->introMCClose();
        root->menuProc(2);
        headless.tick(1);
        root->tempFramelo[1] = fullPage();
        const ObjectCounts c = countObjects(root->tempFramelo[1]);
        root->tempCharViewNum[1] = c.chars;
        root->tempPetViewNum[1] = c.pets;
        root->tempEffectViewNum[1] = c.effects;
        root->tempTextViewNum[1] = c.texts;
        root->tempImageTextViewNum[1] = c.imageTexts;
        root->menuMC2->frameloMakeStageClear();
        root->menuMC2->frameloViewSet(1);
    }
    ~EditorApp() { root->removeFromParent(); }

    test::TempDir dir{"editor-bench", ""};
    // No server: the editor asks nothing of it.
    test::TestPhone phone{dir.path(), dir / "photos", "http://in-process",
                          std::make_unique<fl::http::InProcessTransport>(
                              [](const std::string&, const fl::http::FormMap&) { return fl::http::Reply{404, ""}; })};
    fl::Headless& headless = phone.headless;
    std::shared_ptr<AppRoot> root = phone.makeRoot();
};

// A pet held by the finger moves a pixel each frame, and the screen is drawn.
void BM_EditorFrameWhileDragging(benchmark::State& state) {
    EditorApp app;
    fl::Bitmap frame(480, 800);
    app.headless.press("mc_makestage.mc_pet2");
    const fl::Point start = app.headless.stage().pointer();
    fl::render::drawStage(app.headless.stage(), frame);
    int step = 0;
    for (auto _ : state) {
        app.headless.moveTo(start.x + (step % 40) - 20, start.y - (step % 20));
        ++step;
        fl::render::drawStage(app.headless.stage(), frame);
        benchmark::DoNotOptimize(frame.pixel(240, 240));
    }
    app.headless.releaseAt(app.headless.stage().pointer().x, app.headless.stage().pointer().y);
}
BENCHMARK(BM_EditorFrameWhileDragging)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The stage cleared and the full page drawn on it, as a page switch does.
void BM_FrameloViewSetFullPage(benchmark::State& state) {
    EditorApp app;
    menuclip2& editor = *app.root->menuMC2;
    for (auto _ : state) {
        editor.frameloMakeStageClear();
        editor.frameloViewSet(1);
    }
}
BENCHMARK(BM_FrameloViewSetFullPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace framelo
