#pragma once
// A signed-in root with the editor open, for palettes 1, 4, 5 and 6: their controls driven by
// their press and release procedures, as a tap with the item area at rest sends them.

#include <string>
#include <vector>

#include "editor/menuclip2.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/display/Clip.hpp"
#include "tests/app/work_fixture.hpp"

namespace framelo::test {

class ItemsTest : public WorkTest {
protected:
    void SetUp() override {
        WorkTest::SetUp();
        w->tutorialInfoArray.fill("1");  // no first-visit tutorial over the editor
        if (w->isTutorialModeNum == 1) w->tutoMCClose();
        w->menuProc(2);
        pump();
        ed = w->menuMC2.get();
    }

    int page() const { return ed->currentFrameloPageNum; }
    PageData& record() { return w->tempFramelo[page()]; }
    MakeStageClip& stage() { return *ed->mc_makestage(); }
    MakeStageClip& exported() { return *w->mc_drawclip()->page(page()); }
    std::shared_ptr<fl::Clip> area(int n) { return ed->contentsClip(n); }
    int frameOf(int n, const std::string& child) { return area(n)->clip(child)->currentFrame(); }

    void open(int n) { ed->mcMakemainmenuProc(n); }
    // A tap on tool k or item k of palette n: the area at rest records its place, as its own
    // press handler does.
    void rest(int n) { ed->mcMakeSubAreaOldYPos[n] = area(n)->y(); }
    void tool(int n, int k) {
        rest(n);
        switch (n) {
        case 4: ed->mcSubAreaDownTProc4(k); ed->mcSubAreaTProc4(k); break;
        case 5: ed->mcSubAreaDownTProc5(k); ed->mcSubAreaTProc5(k); break;
        default: ed->mcSubAreaDownTProc6(k); ed->mcSubAreaTProc6(k); break;
        }
    }
    void item(int n, int k) {
        rest(n);
        switch (n) {
        case 1: ed->mcSubAreaDownProc1(1000 + k); ed->mcSubAreaProc1(1000 + k); break;
        case 4: ed->mcSubAreaDownProc4(k); ed->mcSubAreaProc4(k); break;
        case 5: ed->mcSubAreaDownProc5(k); ed->mcSubAreaProc5(k); break;
        default: ed->mcSubAreaDownProc6(k); ed->mcSubAreaProc6(k); break;
        }
    }
    std::vector<int> played() {
        std::vector<int> p = sound.played();
        sound.clear();
        return p;
    }

    menuclip2* ed = nullptr;
};

}  // namespace framelo::test
