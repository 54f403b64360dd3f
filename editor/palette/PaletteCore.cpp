/*
 * Does the work the palettes share: finding their clips, filling item tiles, telling a tap from a
 * drag, and adding, removing, scaling, rotating and tinting stage objects. On a press the button
 * notes its number, then the area or strip stores its position and starts to drag; on release the
 * tap test compares both. Object edits go to the stage object, to the shown page in the draw clip
 * and to that page's record, which must stay in step. The object counts belong to the page, while
 * selections and stack tops are fields of the editor, reached here through pointers.
 */
#include "editor/palette/PaletteCore.hpp"

#include <cmath>
#include <string_view>

#include "app/AppRoot.hpp"
#include "editor/menuclip2.hpp"
#include "page/render/PageDraw.hpp"
#include "page/stage/FrameLabel.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Geometry.hpp"
#include "platform/display/TextField.hpp"

namespace framelo {

namespace {

// Adding and removing a balloon both write this text to the stage, the draw clip and the record,
// so that the three hold the same words.
constexpr std::string_view kPlaceholder = "텍스트를 입력해 주세요!";
// The names of the pictures an item tile keeps: this stem and the picture's label.
constexpr std::string_view kTilePicture = "mc_item_";

std::string numbered(std::string_view stem, int n) { return std::string(stem) + std::to_string(n); }

bool startsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Whether a press that reached `holder` began on a descendant whose name starts with `prefix`.
bool pressedOn(const fl::Event& event, const fl::DisplayObject* holder, std::string_view prefix) {
    // The walk climbs from the pressed object and stops before the holder, so the holder's own
    // name never counts. An event without a target gives false.
    for (const fl::DisplayObject* o = event.target; o && o != holder; o = o->parent())
        if (startsWith(o->name(), prefix)) return true;
    return false;
}

// Which palette shows a kind's tools, and the stems of its state clips.
int paletteOf(int kind) {
    // Both text kinds share palette 6. 0 means no palette, and stateClip turns it into a null
    // result.
    switch (kind) {
    case kindChar: return 3;
    case kindPet: return 4;
    case kindEffect: return 5;
    case kindText: case kindImageText: return 6;
    default: return 0;
    }
}

// Both text kinds also end on the same stem, so they look up the same clip names in palette 6.
std::string_view stateStem(int kind) {
    switch (kind) {
    case kindChar: return "char";
    case kindPet: return "pet";
    case kindEffect: return "effect";
    default: return "text";
    }
}

// The stacking list's group of a kind (DepthGroup).
int depthGroupOf(int kind) { return kind - 2; }

// A range test, so the four packed kinds must keep consecutive values in the enumeration.
// Characters are left out: they sit in slots that may be empty in between, and objectStackTop has
// no field for them.
bool stacked(int kind) { return kind >= kindPet && kind <= kindImageText; }

// Where a new object of a kind stands.
fl::Point newPlace(int kind) {
    // The add routine writes this point to the stage, the draw clip and the record alike.
    switch (kind) {
    case kindChar: return {240, 225};
    case kindPet: return {235, 235};
    case kindEffect: return {235, 330};
    default: return {245, 260};
    }
}

}  // namespace

// Each palette starts on category 1, and the saved category matches, so a return from the full-set
// view has a valid target from the start.
PaletteCore::PaletteCore() {
    makeSubTypNum.fill(1);
    makeSubTypOldNum.fill(1);
}

// The downcast holds only because this object is a base of menuclip2. It must not be used from the
// constructor above, when the editor's own fields do not exist yet.
menuclip2& PaletteCore::editor() { return static_cast<menuclip2&>(*this); }
const menuclip2& PaletteCore::editor() const { return static_cast<const menuclip2&>(*this); }
AppRoot& PaletteCore::appRootOf() { return editor().appRoot(); }
const AppRoot& PaletteCore::appRootOf() const { return editor().appRoot(); }

// ---------------------------------------------------------------- palette clips

std::shared_ptr<fl::Clip> PaletteCore::makeSubmenuClip(int n) const { return editor().clip(numbered("mc_make_submenu", n)); }
// Looked up by name at each call; nothing is cached, so the number must have a matching clip.
std::shared_ptr<fl::Clip> PaletteCore::contentsClip(int n) const { return editor().clip(numbered("mc_contentsclip", n)); }

std::shared_ptr<fl::Clip> PaletteCore::submenuTab(int n, int k) const {
    return makeSubmenuClip(n)->clip(numbered("mc_submenu", k));
}

// Unlights the whole strip before lighting one tab, so two are never lit. A k outside 1 to
// tabCount, such as 0, leaves every tab unlit.
void PaletteCore::submenuTabsSet(int n, int k, int tabCount) {
    for (int i = 1; i <= tabCount; ++i) submenuTab(n, i)->gotoAndStop(1);
    if (k >= 1 && k <= tabCount) submenuTab(n, k)->gotoAndStop(2);
}

// Shows one picture on a tile, or hides the tile for an empty label. In that case its kept
// pictures are left as they were, for the next label to sort out.
void PaletteCore::itemTileSet(int n, int k, const std::string& label) {
    const std::shared_ptr<fl::Clip> tile = contentsClip(n)->clip(numbered("btn_blank", k));
    tile->setVisible(!label.empty());
    if (label.empty()) return;
    // Each picture a tile has shown stays as a child of its own, hidden while another shows:
    // a category shown again is copied from the screen's kept pictures, not drawn anew.
    const std::shared_ptr<fl::Clip> pattern = tile->clip("mc_item");
    // The art's own child serves only as a pattern for symbol, position and scale, and is never
    // shown.
    pattern->setVisible(false);
    const std::string name = std::string(kTilePicture) + label;
    std::shared_ptr<fl::Clip> picture;
    for (const std::shared_ptr<fl::DisplayObject>& child : tile->children()) {
        // The pattern is named "mc_item", without the trailing underscore, so this test skips it
        // along with the tile's other art.
        if (!startsWith(child->name(), kTilePicture)) continue;
        child->setVisible(child->name() == name);
        // The cast relies on the stem being used only for the clips created below.
        if (child->name() == name) picture = std::static_pointer_cast<fl::Clip>(child);
    }
    if (picture) return;
    picture = fl::ClipFactory::create(pattern->symbolName());
    // The name carries the label; it is what the loop above finds when the same picture is wanted
    // again.
    picture->setName(name);
    picture->setPosition(pattern->x(), pattern->y());
    picture->setScale(pattern->scaleX(), pattern->scaleY());
    tile->addChild(picture);
    picture->gotoAndStop(label);
    // A balloon's typing backdrop means nothing on a tile.
    if (const auto backdrop = picture->getChildByName("mc_inputbg")) backdrop->setVisible(false);
}

// Returns the picture now showing, or null for a hidden tile. The visibility test is needed
// because earlier pictures stay on the tile as hidden children.
std::shared_ptr<fl::Clip> PaletteCore::itemTilePicture(int n, int k) const {
    const std::shared_ptr<fl::Clip> tile = contentsClip(n)->clip(numbered("btn_blank", k));
    if (!tile->visible()) return nullptr;
    for (const std::shared_ptr<fl::DisplayObject>& child : tile->children())
        if (startsWith(child->name(), kTilePicture) && child->visible()) return std::static_pointer_cast<fl::Clip>(child);
    return nullptr;
}

// ---------------------------------------------------------------- drag-scrolling

void PaletteCore::mcMakeSubAreaClipMoveListerStart(int n) {
    // The three listeners are undone one by one in mcMakeSubAreaClipRemoveLister, with the same
    // routine and n; a listener added here needs its counterpart there. ReleaseOutside is needed
    // so that a drag also ends when the pointer has left the area.
    if (n < 1 || n > 6) return;
    const std::shared_ptr<fl::Clip> area = contentsClip(n);
    area->on(fl::EventType::Press, fl::Handler(this, &PaletteCore::mcMakeSubAreaClipOnStartCollection, n));
    area->on(fl::EventType::Release, fl::Handler(this, &PaletteCore::mcMakeSubAreaClipOnStopCollection, n));
    area->on(fl::EventType::ReleaseOutside, fl::Handler(this, &PaletteCore::mcMakeSubAreaClipOnStopCollection, n));
}

void PaletteCore::mcMakeSubAreaClipRemoveLister(int n) {
    if (n < 1 || n > 6) return;
    const std::shared_ptr<fl::Clip> area = contentsClip(n);
    area->off(fl::EventType::Press, fl::Handler(this, &PaletteCore::mcMakeSubAreaClipOnStartCollection, n));
    area->off(fl::EventType::Release, fl::Handler(this, &PaletteCore::mcMakeSubAreaClipOnStopCollection, n));
    area->off(fl::EventType::ReleaseOutside, fl::Handler(this, &PaletteCore::mcMakeSubAreaClipOnStopCollection, n));
}

void PaletteCore::mcMakeSubmenuClipMoveListerStart(int n) {
    // Only the category strips of palettes 2 and 3 scroll, and the position and button arrays
    // behind them are used for these two alone.
    if (n != 2 && n != 3) return;
    const std::shared_ptr<fl::Clip> strip = makeSubmenuClip(n);
    strip->on(fl::EventType::Press, fl::Handler(this, &PaletteCore::mcMakeSubmenuClipOnStartCollection, n));
    strip->on(fl::EventType::Release, fl::Handler(this, &PaletteCore::mcMakeSubmenuClipOnStopCollection, n));
    strip->on(fl::EventType::ReleaseOutside, fl::Handler(this, &PaletteCore::mcMakeSubmenuClipOnStopCollection, n));
}

void PaletteCore::mcMakeSubmenuClipRemoveLister(int n) {
    if (n != 2 && n != 3) return;
    const std::shared_ptr<fl::Clip> strip = makeSubmenuClip(n);
    strip->off(fl::EventType::Press, fl::Handler(this, &PaletteCore::mcMakeSubmenuClipOnStartCollection, n));
    strip->off(fl::EventType::Release, fl::Handler(this, &PaletteCore::mcMakeSubmenuClipOnStopCollection, n));
    strip->off(fl::EventType::ReleaseOutside, fl::Handler(this, &PaletteCore::mcMakeSubmenuClipOnStopCollection, n));
}

// Runs after the pressed button's handler. The stem "btn_blank" also matches the tools, named
// "btn_blankt" and a number, so both kinds of button keep their note.
void PaletteCore::mcMakeSubAreaClipOnStartCollection(fl::Event& event, int n) {
    const std::shared_ptr<fl::Clip> area = contentsClip(n);
    // The button's own press ran first; a press on empty space leaves no control to act on.
    if (!pressedOn(event, area.get(), "btn_blank")) {
        // Clears the note of an earlier press; without this, a release could match a button from
        // that press.
        subAreaPressed_[n] = Pressed::none;
        currentMakeSubAreaBtnNum[n] = 0;
    }
    // The position must be taken before the drag begins, as the tap test measures from it.
    mcMakeSubAreaOldYPos[n] = area->y();
    // Zero width allows vertical movement only; the last value is a height, hence the difference
    // of the two limits.
    area->startDrag(fl::Rect{0, subAreaTopY, 0, subAreaBottomY - subAreaTopY});
}

void PaletteCore::mcMakeSubAreaClipOnStopCollection(int n) { contentsClip(n)->stopDrag(); }

void PaletteCore::mcMakeSubmenuClipOnStartCollection(fl::Event& event, int n) {
    const std::shared_ptr<fl::Clip> strip = makeSubmenuClip(n);
    // Strip arrays count from palette 1 at index 0, so palette 2 uses slot 1 and palette 3 slot 2.
    // The item-area arrays are indexed by n itself.
    const int i = n - 1;
    if (!pressedOn(event, strip.get(), "mc_submenu")) currentMakeSubmenuBtnNum[i] = 0;
    mcMakeSubmenuOldYPos[i] = strip->x();
    const double left = n == 2 ? submenu2LeftX : submenu3LeftX;
    // Zero height keeps the strip on its line. The width of -left lets x run from left to 0: a
    // left of -300, say, would allow -300 to 0. The left limits must therefore not be positive.
    strip->startDrag(fl::Rect{left, submenuY, -left, 0});
}

void PaletteCore::mcMakeSubmenuClipOnStopCollection(int n) { makeSubmenuClip(n)->stopDrag(); }

// ---------------------------------------------------------------- the tap test

void PaletteCore::subAreaItemPressed(int n, int k) {
    if (n < 1 || n > 6) return;
    currentMakeSubAreaBtnNum[n] = k;
    subAreaPressed_[n] = Pressed::item;
}

void PaletteCore::subAreaToolPressed(int n, int k) {
    if (n < 1 || n > 6) return;
    currentMakeSubAreaBtnNum[n] = k;
    subAreaPressed_[n] = Pressed::tool;
}

bool PaletteCore::subAreaMovedLittle(int n) const {
    // Measures the net shift between press and release, in either direction. A drag that comes
    // back close to its start still counts as a tap; a shift equal to the limit does not.
    return std::abs(mcMakeSubAreaOldYPos[n] - contentsClip(n)->y()) < tapMoveLimitNum;
}

// True when the press began on this same item and the area has hardly moved since. The range test
// comes first because n indexes the arrays.
bool PaletteCore::subAreaTapOk(int n, int k) const {
    return n >= 1 && n <= 6 && subAreaPressed_[n] == Pressed::item && currentMakeSubAreaBtnNum[n] == k && subAreaMovedLittle(n);
}

bool PaletteCore::subAreaToolTapOk(int n, int k) const {
    return n >= 1 && n <= 6 && subAreaPressed_[n] == Pressed::tool && currentMakeSubAreaBtnNum[n] == k && subAreaMovedLittle(n);
}

bool PaletteCore::submenuTapOk(int n, int k) const {
    if (n != 2 && n != 3) return false;
    const int i = n - 1;
    // 0 is the mark for a press beside the tabs, so it must never match, even if a caller asks for
    // tab 0.
    return currentMakeSubmenuBtnNum[i] == k && k != 0 &&
           std::abs(mcMakeSubmenuOldYPos[i] - makeSubmenuClip(n)->x()) < tapMoveLimitNum;
}

// ---------------------------------------------------------------- object kinds

int PaletteCore::objectCount(int kind) const {
    const AppRoot& root = appRootOf();
    const int p = editor().currentFrameloPageNum;
    if (p < 1 || p > PageModel::kPages) return 0;
    switch (kind) {
    case kindChar: return root.tempCharViewNum[p];
    case kindPet: return root.tempPetViewNum[p];
    case kindEffect: return root.tempEffectViewNum[p];
    case kindText: return root.tempTextViewNum[p];
    case kindImageText: return root.tempImageTextViewNum[p];
    default: return 0;
    }
}

// The upper limit of objects per page for a kind. An unknown kind gives 0, which makes the add
// tests fail.
int PaletteCore::objectMaxNum(int kind) const {
    const AppRoot& root = appRootOf();
    switch (kind) {
    case kindChar: return root.frameloMakeCharMaxNum;
    case kindPet: return root.frameloMakePetMaxNum;
    case kindEffect: return root.frameloMakeEffectMaxNum;
    case kindText: return root.frameloMakeTextMaxNum;
    case kindImageText: return root.frameloMakeImageTextMaxNum;
    default: return 0;
    }
}

// Gives the address of the editor's field, so callers can both read and write the selection. The
// result is null for an unknown kind and must be checked, unless the kind has been tested before.
int* PaletteCore::objectSelection(int kind) {
    menuclip2& e = editor();
    switch (kind) {
    case kindChar: return &e.selectCharNum;
    case kindPet: return &e.selectPetNum;
    case kindEffect: return &e.selectEffectNum;
    case kindText: return &e.selectTextNum;
    case kindImageText: return &e.selectImageTextNum;
    default: return nullptr;
    }
}

// Null for characters as well as for unknown kinds; the add and remove routines dereference it
// only after stacked() has passed.
int* PaletteCore::objectStackTop(int kind) {
    menuclip2& e = editor();
    switch (kind) {
    case kindPet: return &e.petNum;
    case kindEffect: return &e.effectNum;
    case kindText: return &e.textNum;
    case kindImageText: return &e.imageTextNum;
    default: return nullptr;
    }
}

std::shared_ptr<fl::Clip> PaletteCore::stageObject(int kind, int k) const {
    const std::shared_ptr<MakeStageClip> stage = editor().mc_makestage();
    return stage ? drawKindObject(*stage, kind, k) : nullptr;
}

// Null when the palette has no such clip on its present frame or the child found is not a clip;
// the callers treat that as a normal case.
std::shared_ptr<fl::Clip> PaletteCore::stateClip(int kind, bool add) const {
    const int n = paletteOf(kind);
    if (n == 0) return nullptr;
    const std::string name = "mc_" + std::string(stateStem(kind)) + (add ? "addclip" : "removeclip");
    const std::shared_ptr<fl::DisplayObject> found = contentsClip(n)->getChildByName(name);
    return found && found->asClip() ? std::static_pointer_cast<fl::Clip>(found) : nullptr;
}

bool PaletteCore::stateClipOn(int kind, bool add) const {
    // Frame 1 is the enabled state and frame 2 the disabled one, as addRemoveStateClipSet writes
    // them.
    if (const std::shared_ptr<fl::Clip> c = stateClip(kind, add)) return c->currentFrame() == 1;
    // A palette whose art has no state clip follows the count, by the same rule.
    const int count = objectCount(kind);
    return add ? count < objectMaxNum(kind) : count > 0;
}

// With a maximum of 5, a count of 5 disables add and leaves remove enabled; a count of 0 does the
// reverse; from 1 to 4 both are enabled.
void PaletteCore::addRemoveStateClipSet(int kind, int count) {
    const int max = objectMaxNum(kind);
    if (const auto add = stateClip(kind, true)) add->gotoAndStop(count >= max ? 2 : 1);
    if (const auto remove = stateClip(kind, false)) remove->gotoAndStop(count <= 0 ? 2 : 1);
}

// ---------------------------------------------------------------- add and remove

bool PaletteCore::stackedAddProc(int kind, int style) {
    // The button's state is tested first, and the count again below, because the clip may still
    // show an earlier page's state.
    if (!stacked(kind) || !stateClipOn(kind, true)) return false;
    const int count = objectCount(kind);
    // The slot comes from the shown page's count, so the top can never point past the
    // present objects, whatever page was shown under another palette.
    if (count >= objectMaxNum(kind)) return false;
    AppRoot& root = appRootOf();
    const int p = editor().currentFrameloPageNum;
    // Packed kinds fill slots 1 to count without gaps, so the next free slot is count + 1: with
    // two pets on the page, the new one is pet 3, and it becomes the selection.
    const int top = count + 1;
    *objectStackTop(kind) = top;
    *objectSelection(kind) = top;
    // The stacking list takes the object in the same step as the stage, so that the saved order
    // matches the order on the stage.
    root.depthInfoArrayProc(p, depthGroupOf(kind), top);
    const std::shared_ptr<fl::Clip> object = stageObject(kind, top);
    editor().mc_makestage()->addChild(object);

    const auto [x, y] = newPlace(kind);
    // Pets and effects start on a fixed picture and ignore style; only the two text kinds use it.
    switch (kind) {
    case kindPet: object->gotoAndStop(frameLabel(labels::pet, 101)); break;
    case kindEffect: object->gotoAndStop(frameLabel(labels::effect, 101)); break;
    case kindText:
        editor().mc_makestage()->textInput(top)->setText(std::string(kPlaceholder));
        textColorSet(top, 1);
        object->gotoAndStop(frameLabel(labels::balloon, style));
        break;
    default:
        object->gotoAndStop(frameLabel(labels::imageText, style));
        imageTextColorSet(top, 1);
        break;
    }
    object->setPosition(x, y);
    // Needed because a slot that was removed earlier still carries the scale and rotation it had
    // then.
    object->setScale(1, 1);
    object->setRotation(0);

    // The draw clip gets the same object. The balloon also stores the category chosen in palette
    // 6, while the image text uses the editor's separate category field.
    switch (kind) {
    case kindPet: case kindEffect: root.drawClipFrameProc(p, top, kind, 1, 1); break;
    case kindText:
        root.drawClipTextProc(p, top, std::string(kPlaceholder));
        root.drawClipFrameProc(p, top, kind, makeSubTypNum[6], style);
        root.drawClipColorProc(p, top, 1, 1);
        break;
    default:
        root.drawClipFrameProc(p, top, kind, editor().makeSubTypNum7, style);
        root.drawClipColorProc(p, top, 2, 1);
        break;
    }
    root.drawClipPositionProc(p, top, kind, x, y);
    root.drawClipScaleProc(p, top, kind, 1, 1);
    root.drawClipRotationProc(p, top, kind, 0);

    // Last comes the page's record, with the same values. The count goes up only here, so
    // objectCount still gives the old number until this point.
    switch (kind) {
    case kindPet:
        root.tempFrameloPetFrameDataSave(p, top, 1, 1);
        root.tempFrameloPetPosDataSave(p, top, x, y);
        root.tempFrameloPetScaleDataSave(p, top, 1, 1);
        root.tempFrameloPetRotateDataSave(p, top, 0);
        root.tempPetViewNum[p] += 1;
        break;
    case kindEffect:
        root.tempFrameloEffectFrameDataSave(p, top, 1, 1);
        root.tempFrameloEffectPosDataSave(p, top, x, y);
        root.tempFrameloEffectScaleDataSave(p, top, 1, 1);
        root.tempFrameloEffectRotateDataSave(p, top, 0);
        root.tempEffectViewNum[p] += 1;
        break;
    case kindText:
        // The record holds what the balloon shows, so a redraw or a save never brings back
        // words the balloon no longer shows.
        root.tempFrameloTextDataSave(p, top, kPlaceholder);
        root.tempFrameloTextPosDataSave(p, top, x, y);
        root.tempFrameloTextScaleDataSave(p, top, 1, 1);
        root.tempFrameloTextRotateDataSave(p, top, 0);
        root.tempFrameloTextColorDataSave(p, top, 1);
        root.tempFrameloTextTypDataSave(p, top, style);
        root.tempTextViewNum[p] += 1;
        break;
    default:
        root.tempFrameloImageTextFrameDataSave(p, top, style);
        root.tempFrameloImageTextPosDataSave(p, top, x, y);
        root.tempFrameloImageTextScaleDataSave(p, top, 1, 1);
        root.tempFrameloImageTextRotateDataSave(p, top, 0);
        root.tempFrameloImageTextColorDataSave(p, top, 1);
        root.tempImageTextViewNum[p] += 1;
        break;
    }
    // Sets the buttons for the new count; when the last free slot has been filled, add becomes
    // disabled.
    addRemoveStateClipSet(kind, count + 1);
    return true;
}

// Takes away the highest slot, whatever is selected, because a gap would break the packed order.
// With three balloons and the first selected, balloon 3 goes and the selection moves to 2.
bool PaletteCore::stackedRemoveProc(int kind) {
    if (!stacked(kind) || !stateClipOn(kind, false)) return false;
    const int count = objectCount(kind);
    if (count < 1) return false;
    AppRoot& root = appRootOf();
    const int p = editor().currentFrameloPageNum;
    const int top = count;
    const double px = MakeStageClip::kParkX, py = MakeStageClip::kParkY;

    // The stage object keeps its scale and rotation until it is added again.
    const std::shared_ptr<fl::Clip> object = stageObject(kind, top);
    // The object is moved to the parking place and reset first, so a later add does not start from
    // an old picture or text.
    object->setPosition(px, py);
    switch (kind) {
    case kindPet: object->gotoAndStop(frameLabel(labels::pet, 0)); break;
    case kindEffect: object->gotoAndStop(frameLabel(labels::effect, 0)); break;
    case kindText:
        editor().mc_makestage()->textInput(top)->setText(std::string(kPlaceholder));
        textColorSet(top, 0);
        break;
    default: object->gotoAndStop(1); break;
    }

    // A balloon is cleared by its words and tint, and keeps its style frame; the other kinds are
    // cleared by their frame.
    if (kind == kindText) {
        root.drawClipTextProc(p, top, std::string(kPlaceholder));
        root.drawClipColorProc(p, top, 1, 0);
    } else {
        root.drawClipFrameProc(p, top, kind, 0, 0);
    }
    root.drawClipPositionProc(p, top, kind, px, py);
    root.drawClipScaleProc(p, top, kind, 1, 1);
    root.drawClipRotationProc(p, top, kind, 0);

    // The record gets the same parked values as the draw clip, so a redraw of the page puts the
    // empty slot out of view.
    switch (kind) {
    case kindPet:
        root.tempFrameloPetFrameDataSave(p, top, 0, 0);
        root.tempFrameloPetPosDataSave(p, top, px, py);
        root.tempFrameloPetScaleDataSave(p, top, 1, 1);
        root.tempFrameloPetRotateDataSave(p, top, 0);
        break;
    case kindEffect:
        root.tempFrameloEffectFrameDataSave(p, top, 0, 0);
        root.tempFrameloEffectPosDataSave(p, top, px, py);
        root.tempFrameloEffectScaleDataSave(p, top, 1, 1);
        root.tempFrameloEffectRotateDataSave(p, top, 0);
        break;
    case kindText:
        root.tempFrameloTextDataSave(p, top, kPlaceholder);
        root.tempFrameloTextPosDataSave(p, top, px, py);
        root.tempFrameloTextScaleDataSave(p, top, 1, 1);
        root.tempFrameloTextRotateDataSave(p, top, 0);
        root.tempFrameloTextColorDataSave(p, top, 0);
        break;
    default:
        root.tempFrameloImageTextFrameDataSave(p, top, 0);
        root.tempFrameloImageTextPosDataSave(p, top, px, py);
        root.tempFrameloImageTextScaleDataSave(p, top, 1, 1);
        root.tempFrameloImageTextRotateDataSave(p, top, 0);
        break;
    }
    // The object leaves the stacking list and the stage together, as it entered them together.
    root.depthInfoArrayDeleteProc(p, depthGroupOf(kind), top);
    editor().mc_makestage()->removeChild(object.get());

    // With the last object gone, count, stack top and selection all become 0, which means nothing
    // is selected and the tools find no object to act on.
    const int left = count - 1;
    switch (kind) {
    case kindPet: root.tempPetViewNum[p] = left; break;
    case kindEffect: root.tempEffectViewNum[p] = left; break;
    case kindText: root.tempTextViewNum[p] = left; break;
    default: root.tempImageTextViewNum[p] = left; break;
    }
    *objectStackTop(kind) = left;
    *objectSelection(kind) = left;
    addRemoveStateClipSet(kind, left);
    return true;
}

// ---------------------------------------------------------------- mirror, scale, rotate

bool PaletteCore::objectToolProc(int kind, int tool) {
    switch (tool) {
    case toolRemove: return stackedRemoveProc(kind);
    case toolAdd: return stackedAddProc(kind);
    case toolMirror: case toolEnlarge: case toolShrink: return scaleToolProc(kind, tool);
    case toolRotatePlus: return rotateToolProc(kind, 10);
    case toolRotateMinus: return rotateToolProc(kind, -10);
    default: return false;
    }
}

// Writes to the shown page's record only; the stage and the draw clip are the caller's job.
void PaletteCore::recordScale(int kind, int k, double scaleX, double scaleY) {
    AppRoot& root = appRootOf();
    const int p = editor().currentFrameloPageNum;
    switch (kind) {
    case kindChar: root.tempFrameloCharScaleDataSave(p, k, scaleX, scaleY); break;
    case kindPet: root.tempFrameloPetScaleDataSave(p, k, scaleX, scaleY); break;
    case kindEffect: root.tempFrameloEffectScaleDataSave(p, k, scaleX, scaleY); break;
    case kindText: root.tempFrameloTextScaleDataSave(p, k, scaleX, scaleY); break;
    case kindImageText: root.tempFrameloImageTextScaleDataSave(p, k, scaleX, scaleY); break;
    default: break;
    }
}

void PaletteCore::recordRotation(int kind, int k, double rotation) {
    AppRoot& root = appRootOf();
    const int p = editor().currentFrameloPageNum;
    switch (kind) {
    case kindChar: root.tempFrameloCharRotateDataSave(p, k, rotation); break;
    case kindPet: root.tempFrameloPetRotateDataSave(p, k, rotation); break;
    case kindEffect: root.tempFrameloEffectRotateDataSave(p, k, rotation); break;
    case kindText: root.tempFrameloTextRotateDataSave(p, k, rotation); break;
    case kindImageText: root.tempFrameloImageTextRotateDataSave(p, k, rotation); break;
    default: break;
    }
}

// Gives the selected slot if it holds an object on the shown page, otherwise 0. A packed slot is
// valid up to the count, so selection 4 with three objects gives 0; character slots can have gaps
// and are asked one by one.
int PaletteCore::actingSelection(int kind) {
    const int* selection = objectSelection(kind);
    if (!selection || *selection < 1) return 0;
    if (kind == kindChar) return editor().charSlotHeld(*selection) ? *selection : 0;
    return *selection <= objectCount(kind) ? *selection : 0;
}

// The sign of the horizontal scale is the mirror state and the vertical scale stays positive. Both
// have the same size, kept between 1 and 2 by the clamps below.
bool PaletteCore::scaleToolProc(int kind, int tool) {
    const int s = actingSelection(kind);
    if (s == 0) return false;
    const std::shared_ptr<fl::Clip> object = stageObject(kind, s);
    if (!object) return false;
    double sx = object->scaleX(), sy = object->scaleY();
    switch (tool) {
    case toolMirror: sx = -sx; break;
    case toolEnlarge:
        if (sx >= 2) return false;
        // A mirrored object grows away from zero: -1.5 and 1.5 become -1.6 and 1.6.
        if (sx < 0) {
            sx -= 0.1;
            sy += 0.1;
            // Setting both values at the limit also removes the rounding left by repeated steps of
            // 0.1.
            if (sx <= -2) sx = -2, sy = 2;
        } else {
            sx += 0.1;
            sy += 0.1;
            if (sx >= 2) sx = 2, sy = 2;
        }
        break;
    default:  // shrink
        // Counts on the range above: a scale of 1 or more is upright, and anything else is taken
        // as mirrored. At 1 the step gives 0.9 and is put back to 1, so the object never gets
        // smaller than its normal size.
        if (sx >= 1) {
            sx -= 0.1;
            sy -= 0.1;
            if (sx <= 1) sx = 1, sy = 1;
        } else {
            sx += 0.1;
            sy -= 0.1;
            if (sx >= -1) sx = -1, sy = 1;
        }
        break;
    }
    object->setScale(sx, sy);
    const int p = editor().currentFrameloPageNum;
    // The values are read back from the object, so the draw clip and the record get what the stage
    // really holds.
    appRootOf().drawClipScaleProc(p, s, kind, object->scaleX(), object->scaleY());
    recordScale(kind, s, object->scaleX(), object->scaleY());
    return true;
}

bool PaletteCore::rotateToolProc(int kind, int degrees) {
    const int s = actingSelection(kind);
    if (s == 0) return false;
    const std::shared_ptr<fl::Clip> object = stageObject(kind, s);
    if (!object) return false;
    // The display wraps the angle into -180..180; what it holds is what is written.
    object->setRotation(object->rotation() + degrees);
    // At 175 degrees, a step of 10 gives 185, which the display holds as -175; that is the number
    // stored.
    appRootOf().drawClipRotationProc(editor().currentFrameloPageNum, s, kind, object->rotation());
    recordRotation(kind, s, object->rotation());
    return true;
}

// ---------------------------------------------------------------- tints

void PaletteCore::textColorSet(int k, double colour) {
    if (const auto object = stageObject(kindText, k)) solidTint(*object, colour);
}

void PaletteCore::imageTextColorSet(int k, double colour) {
    if (const auto object = stageObject(kindImageText, k)) solidTint(*object, colour);
}

// The counterpart for page p of the draw clip, using the same tint routine so that both look
// alike. The clip, the page or the object may be absent, in which case nothing happens.
void PaletteCore::textColorSet2(int p, int k, double colour) {
    const auto clip = appRootOf().mc_drawclip();
    const auto page = clip ? clip->page(p) : nullptr;
    if (const auto object = page ? drawKindObject(*page, kindText, k) : nullptr) solidTint(*object, colour);
}

void PaletteCore::imageTextColorSet2(int p, int k, double colour) {
    const auto clip = appRootOf().mc_drawclip();
    const auto page = clip ? clip->page(p) : nullptr;
    if (const auto object = page ? drawKindObject(*page, kindImageText, k) : nullptr) solidTint(*object, colour);
}

}  // namespace framelo
