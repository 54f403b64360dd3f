#pragma once
// The editor open on palette 3 over a root at "main", with helpers that tap the dresser's
// controls as a writer would (press, then release without moving the area) and read a
// character's labels on the stage, in the export clip and from its record.

#include <array>
#include <span>
#include <string>

#include "editor/menuclip2.hpp"
#include "page/stage/FrameLabel.hpp"
#include "page/stage/StageClips.hpp"
#include "tests/app/ShellFixture.hpp"

namespace framelo::test {

// The body and the 15 layers of a character, in the order of characterLabels.
using CharLabels = std::array<std::string, 16>;

inline CharLabels labelsOf(const fl::Clip& character) {
    CharLabels out;
    out[0] = character.currentLabel();
    std::size_t i = 1;
    for (const CharPartLayers& part : kCharParts) {
        if (part.lower.empty()) continue;
        out[i++] = character.clip(part.lower)->currentLabel();
        if (!part.upper.empty()) out[i++] = character.clip(part.upper)->currentLabel();
    }
    return out;
}

// What a page renderer draws for a look on a cleared page.
inline CharLabels labelsOf(std::span<const std::string, CharLook::size> look) {
    CharLabels out;
    std::size_t i = 0;
    for (const CharLayerLabel& l : characterLabels(look)) out[i++] = l.label;
    return out;
}

class DresserTest : public ShellTest {
protected:
    void SetUp() override {
        server.accounts = {{"KEY-1", 1}};
        ASSERT_TRUE(keys->write("KEY-1"));
        start();
        root->tutorialInfoArray[0] = "1";
        runToMain();
        ASSERT_EQ(root->gameMenuNum, 1);
        root->menuProc(2);
        ed().mcMakemainmenuProc(3);
        sound.clear();
    }

    menuclip2& ed() { return *root->menuMC2; }
    fl::Clip& area() { return *ed().contentsClip(3); }
    int page() { return ed().currentFrameloPageNum; }
    fl::Clip& stageChar(int c) { return *ed().mc_makestage()->character(c); }
    fl::Clip& drawChar(int c) { return *root->mc_drawclip()->page(page())->character(c); }
    std::span<const std::string, CharLook::size> look(int c) { return root->tempFramelo[page()].charLook(c); }
    std::string entry(int c, CharLook::Element e) { return look(c)[e]; }
    int stateFrame(const char* clip) { return area().clip(clip)->currentFrame(); }

    void tapItem(int b) {
        ed().mcSubAreaDownProc3(b);
        ed().mcMakeSubAreaOldYPos[3] = area().y();
        ed().mcSubAreaProc3(b);
    }
    void tapTool(int t) {
        ed().mcSubAreaDownTProc3(t);
        ed().mcMakeSubAreaOldYPos[3] = area().y();
        ed().mcSubAreaTProc3(t);
    }
    void tapTab(int k) {
        ed().mcSubmenuDownProc3(k);
        ed().mcMakeSubmenuOldYPos[2] = ed().makeSubmenuClip(3)->x();
        ed().mcSubmenuProc3(k);
    }
    bool fullSetShown() { return area().currentFrame() >= 21; }
    // The category view of k, or its full-set view.
    void show(int k, bool fullSet = false) {
        if (fullSetShown() && (!fullSet || k == 12)) tapTool(8);
        if (ed().submenuTab(3, k)->currentFrame() == 1) tapTab(k);
        if (fullSet && !fullSetShown()) tapTool(8);
    }
    void ownAllFullSets() { std::fill(root->fullSetItemInfoArray.begin(), root->fullSetItemInfoArray.end(), "1"); }
};

}  // namespace framelo::test
