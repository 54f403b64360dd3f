#pragma once
// The page stage `MakeStageClip` and the export clip `ImageSaveStageClip`.
//
// A page stage is one 480 x 480 page: `mc_bg` and `mc_rainsnowclip` below the 26 objects
// (`mc_char1`, `mc_char2`, `mc_pet1`-`mc_pet3`, `mc_effect1`-`mc_effect4`, `mc_text1`,
// `mc_text2`, `mc_imagetext1`-`mc_imagetext15`). An export clip holds ten page stages in a
// column at a pitch of 500, a mask over each page and the name strip `mc_nameclip`; it is
// never shown, only captured.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Clip.hpp"
#include "platform/display/Geometry.hpp"
#include "platform/display/TextField.hpp"

namespace framelo {

// Makes the art's placements of "MakeStageClip" and "ImageSaveStageClip" these classes.
// Call once before any of them is made.
void registerStageClasses();

class MakeStageClip : public fl::Clip {
public:
    static constexpr double kSize = 480;
    // Where an absent object waits: above the page, out of sight.
    static constexpr double kParkX = 0, kParkY = -200;

    MakeStageClip();

    // The page's children, held from construction: an object taken off the stage is still
    // the same object, and is found (and can be put back) whether or not it is on it.
    std::shared_ptr<fl::Clip> bg() const { return bg_; }
    std::shared_ptr<fl::Clip> weather() const { return weather_; }
    // Object k of its kind (characters 1-2, pets 1-3, effects 1-4, speech texts 1-2, image
    // texts 1-15); null outside its range.
    std::shared_ptr<fl::Clip> character(int k) const { return held(chars_, k); }
    std::shared_ptr<fl::Clip> pet(int k) const { return held(pets_, k); }
    std::shared_ptr<fl::Clip> effect(int k) const { return held(effects_, k); }
    std::shared_ptr<fl::Clip> text(int k) const { return held(texts_, k); }
    std::shared_ptr<fl::Clip> imageText(int k) const { return held(imageTexts_, k); }
    std::shared_ptr<fl::TextField> textInput(int k) const { return held(textInputs_, k); }
    // The object a stacking-list name stands for ("char1" is `mc_char1`), or null for any
    // other text, the empty name included.
    std::shared_ptr<fl::Clip> depthObject(std::string_view depthName) const;

    // The page emptied: background "b0", no weather, every object on its empty picture and
    // parked with scale 1 and rotation 0, every character layer empty and both speech texts
    // without text. Balloon styles, tints, the stacking order and `mc_inputbg` stay.
    void pageReset();

    // An object on its empty picture back at the parking place, scale 1, rotation 0.
    static void park(fl::DisplayObject& object);

private:
    template <class T, std::size_t N>
    static std::shared_ptr<T> held(const std::array<std::shared_ptr<T>, N>& family, int k) {
        return k >= 1 && static_cast<std::size_t>(k) <= N ? family[static_cast<std::size_t>(k - 1)] : nullptr;
    }

    std::shared_ptr<fl::Clip> bg_, weather_;
    std::array<std::shared_ptr<fl::Clip>, 2> chars_;
    std::array<std::shared_ptr<fl::Clip>, 3> pets_;
    std::array<std::shared_ptr<fl::Clip>, 4> effects_;
    std::array<std::shared_ptr<fl::Clip>, 2> texts_;
    std::array<std::shared_ptr<fl::Clip>, 15> imageTexts_;
    std::array<std::shared_ptr<fl::TextField>, 2> textInputs_;
};

class ImageSaveStageClip : public fl::Clip {
public:
    static constexpr int kPages = 10;
    static constexpr double kPitch = 500;           // page p's top edge at 500 (p - 1)
    static constexpr double kNameStripHeight = 40;
    // Between exports the name strip waits here, far outside any captured area.
    static constexpr double kNameRestX = 0, kNameRestY = -1000;

    ImageSaveStageClip();

    // Page p (1 to 10) and its mask; null outside 1..10.
    std::shared_ptr<MakeStageClip> page(int p) const;
    std::shared_ptr<fl::DisplayObject> pageMask(int p) const;
    std::shared_ptr<fl::Clip> nameClip() const { return clip("mc_nameclip"); }

    // Before a capture: hides each speech text's input backing and masks every page with its
    // square, so nothing of a page shows outside it. A second call changes nothing.
    void maskSet();
    // Page p emptied (MakeStageClip::pageReset); nothing else of the clip changes.
    void resetPage(int p);

    // The captured area of an export of `pages` pages: 480 wide, 500 per page less the last
    // band, and the name strip's 40 when it is shown.
    static fl::Rect captureArea(int pages, bool withName);
    // For an export with the name: the strip under the last of `pages` pages, with its line.
    void nameClipOutputSet(int pages, const std::string& nameLine);
    // The strip back at its place at rest. Every export calls it after its capture, so an
    // export without the name never captures a strip left from an earlier one.
    void nameClipRestSet();
};

// The three page resets of the export clips, one per clip. The root object derives from
// this and makes the clips; a reset of a clip not made yet does nothing.
class StageResets {
public:
    std::shared_ptr<ImageSaveStageClip> mc_drawclip;                // the editor's
    std::shared_ptr<ImageSaveStageClip> mc_myframelodrawclip;       // my comics'
    std::shared_ptr<ImageSaveStageClip> mc_framelogallerydrawclip;  // the gallery's

    void frameloMakePageDrawClipReset(int p);
    void myFrameloImageSaveClipReset(int p);
    void frameloGalleryImageSaveClipReset(int p);
};

}  // namespace framelo
