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
        editorArt();
        openPalette(2);
        sound.clear();
    }

    // The pieces of the editor screen the palettes stand on, where its art does not hold them.
    void editorArt() {
        menuclip2& e = ed();
        if (e.getChildByName("mc_makestage")) return;
        auto place = [&](const std::string& name, const std::string& symbol, double x, double y) {
            auto c = fl::ClipFactory::create(symbol);
            c->setName(name);
            c->setPosition(x, y);
            e.addChild(c);
        };
        place("mc_makestage", "MakeStageClip", 0, 0);
        for (int n = 1; n <= 6; ++n) {
            place("mc_contentsclip" + std::to_string(n), "MakeContents" + std::to_string(n), 0, 580);
            place("mc_make_submenu" + std::to_string(n), "MakeSubmenu" + std::to_string(n), 0, 530);
            ed().getChildByName("mc_contentsclip" + std::to_string(n))->setVisible(n == 2);
            ed().getChildByName("mc_make_submenu" + std::to_string(n))->setVisible(n == 2);
        }
        e.paletteCoreBind();
    }

    menuclip2& ed() { return *r->menuMC2; }
    void openPalette(int n) {
        ed().mcMakeSubAreaClipMoveListerStart(n);
        if (n == 2 || n == 3) ed().mcMakeSubmenuClipMoveListerStart(n);
        ed().submenuTabsSet(n, ed().makeSubTypNum[n], n == 2 ? 15 : 12);
    }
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
