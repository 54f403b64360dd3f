#pragma once
// The one message popup clip: every popup of the app is one of its states. Frame 1 is
// closed; the states stand on fixed frames 2 to 45 (the back key reads them); frames 46 to 68
// are the entry frames "ready" + id, whose opening effect hands over to the state; frame 74
// is the notice of work that could not finish. The clip stops on every frame it reaches.
//
// Arriving at a state makes its controls anew from the art (nothing written on an earlier
// showing remains), wires them and runs the state's arrival work, on every arrival.

#include <array>
#include <functional>
#include <string>

#include "app/ScreenBase.hpp"

namespace framelo {

// A named control of an overlay's art (a button, toggle or field), reported as missing art
// when it is not there: loud in tests, null in the app.
std::shared_ptr<fl::DisplayObject> control(const fl::DisplayObject& holder, const std::string& name);

namespace detail {
// Registers the classes that the popup's art places before the popup's own clip is made.
struct PopupClasses {
    PopupClasses();
};
}  // namespace detail

// The opening effect on every entry frame: seven frames from its first; the seventh stops and
// moves the popup to the state of the id opened last.
class PopupEntryEffectClip : public fl::Clip {
public:
    static constexpr const char* kSymbol = "PopupEntryEffectClip";
    static constexpr int kLastFrame = 7;
    PopupEntryEffectClip();
};

class messageclip : private detail::PopupClasses, public RootClip {
public:
    static constexpr int kStateFrames = 45;      // 2 to 45
    static constexpr int kFailFrame = 74;        // "workfailed"
    static constexpr int kFirstEntryFrame = 46;  // 46 to 73

    explicit messageclip(AppRoot& root);

    // The frames that wait for work to end: no controls, and the back key ignores them.
    static bool isWaitingFrame(int frame);

    // The entry effect's end: the state of the id that the root holds now.
    void entryEffectEnd();

    // ---- the buttons and toggles (press, or release on frames 2 to 4) ----
    void btnYes1();
    void btnYes1_1();
    void btnYes1_2();
    void btnNo1();
    void btnNo1_1();
    void btnNo1_2();
    void btnYes2();
    void btnNo2();
    void btnYes3();
    void btnYes4();
    void btnNo4();
    void mcNameview4();
    void btnYes5();
    void btnYes6();
    void btnNo6();
    void btnYes7();
    void btnNo7();
    void btnYes8();
    void btnYes9();
    void btnNo9();
    void mcNameview9();
    void btnYes10();
    void btnYes11();
    void btnYes12();
    void btnNo12();
    void btnYes13();
    void btnYes14();
    void btnNo14();
    void btnYes15();
    void btnYes16();
    void btnNo16();
    void btnYes17();
    void btnNo17();
    void btnYes18();
    void btnYes19();
    void btnNo19();
    void btnYes20();
    void btnNo20();
    void btnRandomTitle20();
    void mcAdverbtn20();
    void btnYes21();
    void btnYes22();
    void btnYes23();
    void btnNo23();
    void btnYes24();
    void btnYes25();
    void btnYes26();
    void btnYes27();
    void btnYes28();
    void btnYes29();
    void btnNo29();
    void btnYes30();
    void btnYes31();
    void btnLink31();
    void btnYes32();
    void btnNo32();
    void btnYes33();

    // ---- what a No or OK does, without its sound: the buttons and the back key share them ----
    void pageResetNoProc();        // frames 2 to 4
    void frameloSaveNoProc();      // 5
    void frameloSaveEndProc();     // 7
    void makeOutputNoProc();       // 8
    void makeOutputEndProc();      // 10
    void myFrameloMenuProc();      // 11, 13, 15
    void myOutputNoProc();         // 16
    void myOutputEndProc();        // 18
    void writerLevelUpProc();      // 19
    void payShortageProc();        // 26
    void galleryOutputEndProc();   // 29
    void registerNoProc();         // 30, 31
    void registerEndProc();        // 33
    void galleryDeleteDoneProc();  // 37
    void recommenderProc();        // 38
    void recommenderUserProc();    // 39
    void likeUserProc();           // 40
    void permissionYesProc();      // 41
    void versionNoProc();          // 45

    // The seven ready-made titles of the title step, set each time it is shown.
    std::array<std::string, 7> ranTitleArray;
    // A uniform number from 0 up to but not including 1, for the random title.
    std::function<double()> random;

private:
    void arrive(int frame);
    void wire(int frame);
    void work(int frame);
    void on(const char* name, void (messageclip::*handler)(), bool onRelease = false);
    // The first steps of every handler: the focus back to the root and, mostly, sound 4.
    void pressed(bool sound = true);

    // ---- arrival work ----
    void textSet2();
    void frameloSave2_1();
    void textSet3();
    void nameViewSet(const char* name);
    void frameloOutput4_1();
    void frameloMakingCheck6();
    void frameloOutput9_1();
    void writerEffectSet11();
    void itemViewSet(const char* nameField, const char* priceField);
    void frameloOutput17_1();
    void ranTitleSet20();
    void expPlusProc25();
    void expPlusProc26();
    void expPlusProc27();

    // The guarded Yes of an export question: only on its own frame.
    void outputYes(int frame, const char* yes, const char* no, const char* waiting);
    void nameViewToggle(const char* name);
    // A button of a clip of another screen shown unlit.
    static void unlight(const std::shared_ptr<fl::Clip>& button);
    void hide(const char* name);
    void setText(const std::string& name, const std::string& text);
    std::string textOf(const std::string& name) const;
    void close();
};

}  // namespace framelo
