#pragma once
// The editor (screen 2): the stage with its 26 objects, the eleven main tabs, the three
// fly-out panels, the page strip and the six palettes, which are bases of this class.
//
// The screen is made once and never rebuilt: its pages (on the root), shown page, stage,
// selections and palettes last until the app ends. Its operations live by concern:
// menuclip2.cpp the shell and the set-up script, EditorStage.cpp the stage objects and the
// two page renderers, EditorPages.cpp the page operations and the text commit,
// EditorHandOffs.cpp saving, export and registration, EditorEntry.cpp the entry.

#include <array>
#include <memory>
#include <string>

#include "app/ScreenBase.hpp"
#include "editor/palette/PaletteCore.hpp"
#include "editor/palette/PaletteDresser.hpp"
#include "editor/palette/PaletteItems.hpp"
#include "platform/display/Geometry.hpp"

namespace fl {
class TextField;
}

namespace framelo {

class MakeStageClip;

namespace detail {
// Registers the classes that the editor's art places before the screen's clip is made.
struct EditorClasses {
    EditorClasses();
};
}  // namespace detail

// The page-limit notice: rests on frame 1; played from frame 2 it shows the notice, and its
// last frame sends it out of sight and back to rest.
class PageAddGuideClip : public fl::Clip {
public:
    static constexpr const char* kSymbol = "PageAddGuideClip";
    static constexpr int kLastFrame = 25;
    PageAddGuideClip();
};

// The kinds of stage object, in the order the stage listeners take them.
enum class StageKind { Char, Pet, Effect, Text, ImageText };

// The palettes are bases: their operations and view fields are the editor's own.
class menuclip2 : private detail::EditorClasses,
                  public ScreenClip,
                  public PaletteCore, public PaletteDresser, public PaletteItems {
public:
    explicit menuclip2(AppRoot& root);

    // Fly-out panels: open while at the first x, closed at the second.
    static constexpr double kPageAddShownX = 200, kPageAddHiddenX = 600;
    static constexpr double kPageResetShownX = 240, kPageResetHiddenX = 650;
    static constexpr double kSaveShownX = 245, kSaveHiddenX = 700;
    // The page-limit notice plays from here and its last frame sends it away.
    static constexpr double kGuideShownX = 140, kGuideHiddenX = 600;
    static constexpr int kMainTabs = 11;
    static constexpr int kPalettes = 6;
    static constexpr int kStageListeners = 78;  // three on each of the 26 stage objects

    // The drag rectangle of a kind's origin, in stage pixels; both ends included.
    static fl::Rect stageDragBounds(StageKind kind);

    // ---- view state (start values are the set-up script's) ----
    int currentFrameloPageNum = 1;  // the page shown on the stage; every edit goes to it
    int frameloPageNum = 1;         // pages of the Framelo, 1 to 10
    int makeTypNum = 0;             // the open palette 1-6, 0 before the first
    int mainMenuPrevNum = 0;        // the last opened palette, relit when a panel or popup closes
    int makeSubTypNum7 = 1;         // the image-text category; never changes
    // Selections (0 none) and the packed kinds' stack tops (the last filled slot).
    int selectCharNum = 0;
    int selectPetNum = 0, petNum = 0;
    int selectEffectNum = 0, effectNum = 0;
    int selectTextNum = 0, textNum = 0;
    int selectImageTextNum = 0, imageTextNum = 0;

    // ---- art ----
    std::shared_ptr<MakeStageClip> mc_makestage() const;
    std::shared_ptr<fl::Clip> mainTab(int n) const;  // mc_makemainmenu<n>
    std::shared_ptr<fl::Clip> pageAddPanel() const { return clip("mc_framelopageaddbtnclip"); }
    std::shared_ptr<fl::Clip> pageResetPanel() const { return clip("mc_framelopageresetbtnclip"); }
    std::shared_ptr<fl::Clip> savePanel() const { return clip("mc_framelosavebtnclip"); }
    std::shared_ptr<fl::Clip> pageStrip() const { return clip("mc_pageviewclip"); }
    std::shared_ptr<fl::Clip> pageAddGuide() const { return clip("mc_pageaddguide"); }
    bool panelOpen(int tab) const;  // tab 7, 8 or 9

    // ---- the shell: tabs, panels, strip ----
    void btnX(fl::Event& event);          // leaves the editor
    void mcMakemainmenu(int n);           // press on main tab n (1-11)
    void mcMakemainmenuProc(int n);       // opens palette n (1-6)
    void mcMakemainmenuPublic(int n);     // folds panel 7, 8 or 9 out or in
    void frameloMakeMessageMenuBtnSet();  // relights the last opened palette tab
    void menuAreaSet(int n);              // shows palette n alone
    // Palette n's strip tabs and item area turned back to the writer's chosen category, after
    // something turned them by hand; the full-set view is left as it is.
    void paletteChosenCategorySet(int n, int tabCount);
    void menuAreaNumSet(int p);           // the open palette's buttons, stack top and selection from page p
    void frameloPageSet();                // redraws the page strip
    void makeVarInit();
    void frameloSaveBtnUnlockProcSet();   // the save-slot locks from the writer level
    void fullSetItemMenuSet();            // palette 1's owned-set marks
    void charSetItemMenuSet();

    // ---- page operations and the text commit ----
    enum class CommitPath { pageAdd, pageSwitch, save, registration, imageOutput };
    void frameloTextCommit(CommitPath path);
    void frameloPageAddProc(int mode);     // 1 a copy of the shown page, 2 a blank page
    void frameloPageResetPopUp(int k);     // asks: 1 reset the shown page, 2 delete the last, 3 delete all
    void frameloPageResetProc(int k);      // the confirmed reset or deletion
    void frameloPageViewProc(int k);       // shows page k
    // Every kind's stack top and selection from page p (what a shown page must agree with).
    void selectionsFromPage(int p);
    void selectionsClear();

    // ---- save, export and registration ----
    void mcFrameloSavebtnclipProc(int k);  // slot button k
    void frameloMakeSaveProc(int slot);    // commits the typed speech texts and saves into the slot
    void mcMakemainmenuImageOutput();      // asks for the picture export
    void frameloMakeImageOutput();         // commits and starts the export
    void mcMakemainmenuFrameloRegister();  // commits and asks for the registration
    void frameloMakeFrameloGalleryRegisterProc();  // starts the registration

    // ---- stage objects ----
    // The five routines of each stage object, per kind, object n.
    void stageCharClipMoveListerStart(int n);
    void stageCharClipOnStartCollection(int n);
    void stageCharClipOnStopCollection(int n);
    void stageCharClipOnStopCollection_2(int n);
    void stageCharClipRemoveLister(int n);
    void stagePetClipMoveListerStart(int n);
    void stagePetClipOnStartCollection(int n);
    void stagePetClipOnStopCollection(int n);
    void stagePetClipOnStopCollection_2(int n);
    void stagePetClipRemoveLister(int n);
    void stageEffectClipMoveListerStart(int n);
    void stageEffectClipOnStartCollection(int n);
    void stageEffectClipOnStopCollection(int n);
    void stageEffectClipOnStopCollection_2(int n);
    void stageEffectClipRemoveLister(int n);
    void stageTextClipMoveListerStart(int n);
    void stageTextClipOnStartCollection(int n);
    void stageTextClipOnStopCollection(int n);
    void stageTextClipOnStopCollection_2(int n);
    void stageTextClipRemoveLister(int n);
    void stageImageTextClipMoveListerStart(int n);
    void stageImageTextClipOnStartCollection(int n);
    void stageImageTextClipOnStopCollection(int n);
    void stageImageTextClipOnStopCollection_2(int n);
    void stageImageTextClipRemoveLister(int n);

    void frameloMakeStageClear();   // parks every object, empties the texts; the stage only
    void addEventListenerAll();     // the 78 stage listeners
    void removeEventListenerAll();  // and away again
    void stageMaskSet();            // the stage drawn and touched only inside its mask
    // Listeners on the stage objects now (78 after an entry, 0 after leaving).
    int stageListenerCount() const;

    // ---- the two renderers of the editing pages ----
    void frameloViewSet(int p);     // editing page p onto the stage, then the palettes' state
    void frameloPageAddSet(int p);  // editing page p into page p of the editor's export clip

    // ---- entry ----
    void makeInitSet();

private:
    void setUpScript();
    void bindControls();
    void panelsClose();                    // every open panel folded, its tab unlit
    void addRemoveStateSet(int palette, int p);  // add/remove clips of palette 3-6 from page p
    void weatherButtonSet(int p);          // palette 2's rain and snow buttons, while it shows
    void paletteCategoryRestore(int n);
    std::shared_ptr<fl::Clip> paletteTabs(int n) const;
    std::shared_ptr<fl::Clip> paletteArea(int n) const;
    bool paletteShown(int n) const;

    void stageObjectPress(StageKind kind, int n);
    void stageObjectDrop(StageKind kind, int n, bool released);
    void stageObjectListen(StageKind kind, int n, bool on);
    std::shared_ptr<fl::Clip> stageObject(StageKind kind, int n) const;

    std::shared_ptr<MakeStageClip> stage_;  // mc_makestage, held from the set-up on
    bool setUpDone_ = false;
};

}  // namespace framelo
