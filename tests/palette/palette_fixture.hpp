#pragma once
// The editor open on a root with test services, for the palettes: the palette's clips, the
// shown page on the stage, in the export clip and in the record, and pointer gestures at the
// palette's controls.

#include <string>

#include "app/AppRoot.hpp"
#include "editor/menuclip2.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/display/Clip.hpp"
#include "tests/app/PopupFixture.hpp"

namespace framelo::test {

class PaletteTest : public PopupTest {
protected:
    void SetUp() override {
        begin();
        r->menuProc(2);
        pump();
        openPalette(2);
        sound.clear();
    }

    menuclip2& ed() { return *r->menuMC2; }
    void openPalette(int n) { ed().mcMakemainmenuProc(n); }
    int page() { return ed().currentFrameloPageNum; }
    MakeStageClip& stage() { return *ed().mc_makestage(); }
    MakeStageClip& drawPage() { return *r->mc_drawclip()->page(page()); }
    PageData& record() { return r->tempFramelo[page()]; }
    fl::Clip& area(int n) { return *ed().contentsClip(n); }
    fl::Clip& strip(int n) { return *ed().makeSubmenuClip(n); }

    // The middle of a control of palette n's item area ("btn_blank3") or strip ("mc_submenu5"),
    // in stage coordinates.
    fl::Point centreOf(fl::DisplayObject& holder, const std::string& name) {
        const auto object = holder.getChildByName(name);
        const fl::Rect b = object->getBounds(&stage_root());
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    fl::DisplayObject& stage_root() { return headless.stage().root(); }

    // A tap the way the palettes' handlers see it, without the pointer: the press procedure,
    // the area's record of its place, then the release procedure.
    void tapItem2(int k) {
        ed().mcSubAreaDownProc2(k);
        ed().mcMakeSubAreaOldYPos[2] = area(2).y();
        ed().mcSubAreaProc2(k);
    }
    void tapTool2(int k) {
        ed().mcSubAreaDownTProc2(k);
        ed().mcMakeSubAreaOldYPos[2] = area(2).y();
        ed().mcSubAreaTProc2(k);
    }
};

}  // namespace framelo::test
