#pragma once
// Drawing one page record onto one page stage: the editor's stage, a page of an export clip,
// the my-comics or the gallery stage. Every page renderer goes through pageDraw with its own
// choices; the editor mirror and the export share the pieces below (the tint rule, the
// restack, an object's placement).
//
// Every element is read as the record stores it: labels join a prefix and the stored text,
// placements and tests read the text as a number (junk reads as 0). Nothing is floored or
// limited on the way, but for a speech text's balloon style, which must name one of the
// balloon's styles. A layer that a rule does not set keeps what the stage showed before,
// so each renderer clears its stage first.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "page/PageData.hpp"
#include "page/stage/StageClips.hpp"

namespace fl {
class DisplayObject;
}

namespace framelo {

// The tint of speech texts and image texts: colour 2 paints the whole object solid white,
// any other value solid black; its transparency stays.
void solidTint(fl::DisplayObject& object, double colour);

// Stage object k of a DrawKind (3 character 1-2, 4 pet 1-3, 5 effect 1-4, 6 speech text 1-2,
// 7 image text 1-15); null for any other kind or number.
std::shared_ptr<fl::Clip> drawKindObject(const MakeStageClip& page, int kind, int k);

// Restacking by a stacking list, first name to last: each of the 26 object names goes to the
// top of the stage (put back on it if it was off). Other names, the empty one included, are
// skipped; unlisted objects keep their order below the listed ones.
void depthRestack(MakeStageClip& page, std::span<const std::string> depthInfo);

// x, y, scaleX, scaleY and rotation from five stored texts, as they read.
void placeObject(fl::DisplayObject& object, std::span<const std::string, 5> placement);

// The five stored placement texts of object k of a DrawKind, numbered as drawKindObject
// numbers them; empty for any other kind or number.
std::optional<std::span<const std::string, 5>> storedPlacement(const PageData& record, int kind, int k);

// Where the renderers differ.
struct PageDrawChoices {
    // Restack by the record's stacking list before drawing (an export clip is restacked
    // only at export, by the export itself).
    bool restack = false;
    // A speech text's balloon style: by the label "t<n>" or by frame n (the art keeps style
    // n on frame n, so both show the same balloon).
    enum class Balloon { byLabel, byFrame } balloon = Balloon::byFrame;
    // A speech text's content: always the stored text (placeholder included), or only a
    // real text, one whose trimmed form is neither "0" nor the placeholder.
    enum class Content { stored, realTextOnly } content = Content::stored;
    // Hide each speech text's input backing (the export clips hide it when masking).
    bool hideInputBg = false;
    // Image texts 1 to this number are drawn; the rest keep what the clear left.
    int imageTexts = PageData::kImageTexts;
    // The tint routines for speech text k and image text k; empty: solidTint on the object.
    std::function<void(int k, double colour)> textTint;
    std::function<void(int k, double colour)> imageTextTint;
};

// Draws the record onto the stage: the restack when chosen, then background and weather,
// characters 1 and 2, pets, effects, speech texts (placement, tint, balloon, content) and
// the chosen image texts.
void pageDraw(MakeStageClip& page, const PageData& record, const PageDrawChoices& choices);

// How many of the 15 image-text records hold a picture (neither "0" nor empty).
int filledImageTextCount(const PageData& record);

}  // namespace framelo
