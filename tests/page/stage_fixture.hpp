#pragma once
// The character and stage art for the stage tests, in a strict library. The scene items (the
// background, weather, pets, effects, balloons and image texts) are other families; where
// the library does not hold them yet, small stand-ins with the labels these tests use take
// their place.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>

#include "page/PageData.hpp"
#include "page/art/ItemPainters.hpp"
#include "page/stage/FrameLabel.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/art/Draw.hpp"
#include "platform/art/Library.hpp"
#include "platform/art/Style.hpp"
#include "platform/display/Clip.hpp"
#include "platform/render/Bitmap.hpp"

namespace framelo::stagetest {

inline std::string readArt(const std::string& file) {
    std::ifstream in(std::string(FRAMELO_ASSET_DIR) + "/art/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline fl::art::Symbol standIn(const std::string& name, std::map<std::string, int> labels, int frames = 1) {
    fl::art::Symbol s;
    s.name = name;
    s.frameCount = frames;
    s.labels = std::move(labels);
    return s;
}

// A balloon stand-in: an ink box on every frame, the text field and its input backing.
inline fl::art::Symbol balloonStandIn() {
    fl::art::Symbol s = standIn("StageText", {{"t1", 1}, {"t2", 2}}, 2);
    fl::art::Placement box;
    box.kind = fl::art::Placement::Kind::Graphic;
    box.from = 1, box.to = 2;
    box.graphic.shapes.push_back(fl::art::draw::filled(fl::art::draw::rect(-60, -40, 120, 80), fl::art::house::ink));
    fl::art::Placement back = box;
    back.name = "mc_inputbg";
    back.graphic.shapes[0] = fl::art::draw::filled(fl::art::draw::rect(-50, -30, 100, 60), fl::art::house::sky);
    fl::art::Placement field;
    field.kind = fl::art::Placement::Kind::Field;
    field.from = 1, field.to = 2;
    field.name = field.field.name = "txt_input";
    s.placements = {box, back, field};
    for (std::size_t i = 0; i < s.placements.size(); ++i) s.placements[i].depth = static_cast<int>(i);
    return s;
}

// Loads the stage and character art once per test program, strict.
inline void loadStageArt() {
    fl::art::Library& lib = fl::art::Library::instance();
    lib.setStrict(true);
    registerStageClasses();
    if (!lib.find("StageChar")) {
        registerCharacterPainters();
        lib.loadText(readArt("items_char.json"), "items_char.json");
    }
    if (!lib.find("MakeStageClip")) lib.loadText(readArt("stage.json"), "stage.json");
    const fl::art::Symbol standIns[] = {
        standIn("StageBg", {{"b0", 1}, {"b1_1", 2}}, 2),
        standIn("StageWeather", {{"rain", 2}, {"snow", 3}}, 3),
        standIn("StagePet", {{"p0", 1}, {"p101", 2}}, 2),
        standIn("StageEffect", {{"e0", 1}, {"e101", 2}}, 2),
        standIn("StageImageText", {{"it0", 1}, {"it1", 2}}, 2),
        balloonStandIn(),
    };
    for (const fl::art::Symbol& s : standIns)
        if (!lib.find(s.name)) lib.add(s);
}

// Puts a stored look on a character clip by the garment rules, as a page renderer does on a
// page that a reset has emptied.
inline void dress(fl::Clip& character, std::span<const std::string, CharLook::size> look) {
    for (const CharLayerLabel& l : characterLabels(look)) {
        if (!l.drawn) continue;
        if (l.layer.empty()) character.gotoAndStop(l.label);
        else character.clip(l.layer)->gotoAndStop(l.label);
    }
}

inline bool isWhite(std::uint32_t argb) { return (argb & 0xFFFFFFu) == 0xFFFFFFu; }

// Whether every pixel of the rectangle is white.
inline bool allWhite(const fl::Bitmap& b, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!isWhite(b.pixel(x, y))) return false;
    return true;
}

}  // namespace framelo::stagetest
