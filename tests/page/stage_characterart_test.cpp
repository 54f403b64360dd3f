// The character art holds every label the catalogue and the set rules can send to each layer,
// and contact sheets of every family for a person to look at (FRAMELO_TEST_OUT_DIR).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Catalogue.hpp"
#include "page/stage/FrameLabel.hpp"
#include "platform/art/Draw.hpp"
#include "platform/art/Style.hpp"
#include "platform/art/Verify.hpp"
#include "platform/display/Shape.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "stage_fixture.hpp"

namespace framelo {
namespace {

using namespace stagetest;
using Labels = std::map<std::string, std::set<std::string>>;  // layer ("" the body) -> labels

// Both ends are included, so numbers(0, 3) gives 0, 1, 2, 3. When `to` is below `from` the list is
// empty and the loops over it do nothing.
std::vector<int> numbers(int from, int to) {
    std::vector<int> out;
    for (int n = from; n <= to; ++n) out.push_back(n);
    return out;
}

// Every label that the dresser, the sets palette, the full-set apply, the mirror, the resets
// and the renderers can put on each layer of a character.
Labels producibleLabels() {
    Catalogue cat;
    // Runs before any count or list is read from the catalogue, here and in the test of the empty
    // pictures.
    cat.catalogueTableSet();
    // Set items are stored as 1000 plus their number, so set 5 is the value 1005 and never meets
    // the plain item 5 of the same part.
    const std::vector<int> fullSets = numbers(1001, 1000 + cat.fullSetItemMaxNum);
    const std::vector<int> charSets = numbers(1001, 1000 + cat.charSetItemMaxNum);
    Labels out;
    // Records the labels of both layers and ignores whether a renderer would draw them. Top 5
    // gives t5 below and t0 above, and t0 is asked of the upper layer although the renderer skips
    // it.
    auto put = [&](const CharPartLayers& part, const GarmentLabels& g) {
        out[std::string(part.lower)].insert(g.lower);
        out[std::string(part.upper)].insert(g.upper);
    };
    for (const CharPartLayers& part : kCharParts) {
        // Starts at 0, the value of a part with nothing on, so each layer must also hold its empty
        // label.
        std::vector<int> values = numbers(0, cat.objectMaxNum(3, part.part));
        if (part.part == 10) {
            // Shoes come with a type: the shoes tab, an outfit, a full set or a character set.
            for (int typ = 0; typ <= 4; ++typ) put(part, garmentLabels(Garment::shoes, "0", std::to_string(typ)));
            // The type decides what the number means: 7 of type 1 is the label s7, 3 of type 2 is
            // set3, and 1005 of type 4 is charset1005. Each type therefore runs over its own
            // range, and type 2 borrows the range of part 12, the outfits. It can start at 1
            // because the loop above has tried 0 with each type.
            for (int v : values) put(part, garmentLabels(Garment::shoes, std::to_string(v), "1"));
            for (int v : numbers(1, cat.objectMaxNum(3, 12))) put(part, garmentLabels(Garment::shoes, std::to_string(v), "2"));
            for (int v : fullSets) put(part, garmentLabels(Garment::shoes, std::to_string(v), "3"));
            for (int v : charSets) put(part, garmentLabels(Garment::shoes, std::to_string(v), "4"));
            continue;
        }
        // Part 12 takes its set values from the character sets and the other parts from the full
        // sets. The two counts are separate, so swapping the lists would ask for labels nobody
        // sends and miss some that are sent.
        const std::vector<int>& sets = part.part == 12 ? charSets : fullSets;
        values.insert(values.end(), sets.begin(), sets.end());
        for (int v : values) {
            const std::string stored = std::to_string(v);
            switch (part.part) {
                case 8: put(part, garmentLabels(Garment::top, stored)); break;
                case 9: put(part, garmentLabels(Garment::pants, stored)); break;
                case 12: put(part, garmentLabels(Garment::outfit, stored)); break;
                // Parts without a garment rule put one label on their lower layer. For the body
                // that layer is the empty string, which becomes the key "" in the result.
                default: out[std::string(part.lower)].insert(frameLabel(part.prefix, stored));
            }
        }
    }
    return out;
}

class CharacterArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadStageArt(); }
};

TEST_F(CharacterArtTest, EveryProducibleLabelExistsOnEveryLayerOfBothCharacters) {
    const Labels labels = producibleLabels();
    // Sixteen is the body plus fifteen child layers. Stopping here matters because at() below
    // throws when a layer is not in the map.
    ASSERT_EQ(labels.size(), 16u);
    // Three samples show that the set values really reached the list: shoes 1015 of type 4, shoes
    // 19 of type 2 on the upper layer, and outfit 1013, which fills both of its layers.
    EXPECT_TRUE(labels.at("mc_shoes").count("charset1015"));
    EXPECT_TRUE(labels.at("mc_topshoes").count("set19"));
    EXPECT_TRUE(labels.at("mc_topset").count("set1013"));
    fl::art::Library& lib = fl::art::Library::instance();
    for (const char* character : {"mc_char1", "mc_char2"}) {
        for (const auto& [layer, set] : labels) {
            // The body's labels sit on the character itself, so its path is just mc_char1; a
            // layer's path is like mc_char1/mc_shoes.
            const std::string path = layer.empty() ? character : std::string(character) + "/" + layer;
            // Comparing with an empty list, instead of asking whether the result is empty, makes a
            // failure print the labels that are missing.
            EXPECT_EQ(fl::art::missingLabels(lib, "MakeStageClip", path, {set.begin(), set.end()}),
                      std::vector<std::string>{})
                << path;
        }
    }
    EXPECT_EQ(fl::art::unresolvedInstances(lib), std::vector<std::string>{});
}

// Whether frame `label` of a symbol draws anything of its own.
bool draws(const fl::art::Symbol& s, const std::string& label) {
    // An unknown label becomes frame 0 instead of failing here. That a label exists is checked by
    // the test above.
    const int frame = s.frameOf(label).value_or(0);
    for (const fl::art::Placement& p : s.placements)
        if (p.kind == fl::art::Placement::Kind::Graphic && p.from <= frame && frame <= p.to && !p.picture().empty())
            return true;
    return false;
}

// Labels ending in 0 are empty pictures, and so are the back hair and pants of the full sets
// that have none; every other label is a picture.
TEST_F(CharacterArtTest, EmptyPicturesAreExactlyTheNoneLabelsAndTheMissingFullSetParts) {
    Catalogue cat;
    cat.catalogueTableSet();
    std::set<std::string> without;
    for (int set = 1; set <= cat.fullSetItemMaxNum; ++set) {
        const std::string n = std::to_string(set);
        // The lists hold plain set numbers as text, while the labels carry 1000 more: set 5 is
        // looked up as "5", and if it is not listed for back hair the label hb1005 is expected to
        // be empty.
        auto listed = [&](const std::vector<std::string>& list) { return std::find(list.begin(), list.end(), n) != list.end(); };
        if (!listed(cat.fullSetItemHairbArray)) without.insert("hb" + std::to_string(1000 + set));
        if (!listed(cat.fullSetItemPantsArray)) without.insert("p" + std::to_string(1000 + set));
    }
    // Fixes the number of exceptions. The loop below follows whatever the lists say, so without
    // this a list that lost entries would just excuse more empty pictures. The prefixes differ, so
    // a set lacking both parts counts twice.
    EXPECT_EQ(without.size(), 4u + 2u);
    const fl::art::Library& lib = fl::art::Library::instance();
    // The lower and upper layer of a garment share one symbol, so a label means the same picture
    // on either. A layer that is not in this table makes at() throw below.
    const std::map<std::string, std::string> symbolOf = {
        {"", "StageChar"},          {"mc_eyebrow", "CharEyebrow"}, {"mc_eyes", "CharEyes"},
        {"mc_mouth", "CharMouth"},  {"mc_balltouch", "CharBlush"}, {"mc_hairf", "CharHairFront"},
        {"mc_hairb", "CharHairBack"}, {"mc_top", "CharTop"},       {"mc_toptop", "CharTop"},
        {"mc_pants", "CharPants"},  {"mc_toppants", "CharPants"},  {"mc_shoes", "CharShoes"},
        {"mc_topshoes", "CharShoes"}, {"mc_accessories", "CharAccessory"}, {"mc_set", "CharOutfit"},
        {"mc_topset", "CharOutfit"}};
    for (const auto& [layer, set] : producibleLabels()) {
        const fl::art::Symbol& s = lib.get(symbolOf.at(layer));
        for (const std::string& label : set) {
            // A zero after a letter is the none label, as in c0 or set0; a zero after a digit
            // belongs to a number, as in c10 or t1010. Reading the last but one character needs
            // labels of two characters or more, which the prefixes give.
            const bool none = label.ends_with("0") && !std::isdigit(static_cast<unsigned char>(label[label.size() - 2]));
            EXPECT_EQ(draws(s, label), !none && !without.count(label)) << s.name << " " << label;
        }
    }
}

// ---- contact sheets ----

std::shared_ptr<fl::Shape> text(const std::string& s, double x, double y, double size = 13) {
    fl::art::Graphic g;
    fl::art::TextStyle style;
    style.font = fl::art::house::bodyFont;
    style.size = size;
    style.bold = true;
    fl::art::StaticText t;
    t.text = s;
    t.style = style;
    t.x = x, t.y = y;
    t.wrap = false;
    g.texts.push_back(t);
    return std::make_shared<fl::Shape>(g);
}

// A grid of cells, each a character cut to its cell, with its label.
class Sheet {
public:
    Sheet(int columns, double w, double h) : columns_(columns), w_(w), h_(h) { root_ = std::make_shared<fl::DisplayObject>(); }

    // A character dressed with `layers` (layer -> label, "" the body), at `scale`, the point
    // (ox, oy) of the character at the cell's centre.
    void add(const std::string& caption, const std::map<std::string, std::string>& layers, double scale, double ox,
             double oy) {
        // Cells fill from left to right, then down. With 16 columns of 130 by 170, the cell with
        // count 18 is in column 2 of row 1, at x 260 and y 170.
        const double x = (count_ % columns_) * w_, y = (count_ / columns_) * h_;
        ++count_;
        auto cell = std::make_shared<fl::DisplayObject>();
        cell->setPosition(x, y);
        fl::art::Graphic tile;
        tile.shapes.push_back(fl::art::draw::outlined(fl::art::draw::rect(2, 2, w_ - 4, h_ - 4, 8), fl::art::house::white,
                                                       fl::art::house::stone, 1.5));
        cell->addChild(std::make_shared<fl::Shape>(tile));
        auto c = fl::ClipFactory::create("StageChar");
        // Layers that are not in the map stay as the new clip has them.
        for (const auto& [layer, label] : layers) {
            if (layer.empty()) c->gotoAndStop(label);
            else c->clip(layer)->gotoAndStop(label);
        }
        c->setScale(scale, scale);
        // The clip scales about its own origin, so the offset is scaled too. In a cell of 130 by
        // 170 with scale 0.42 and oy -8, y is 85 + 8 + 3.36 = 96.36. The extra 8 moves the figure
        // down, away from the caption at the top.
        c->setPosition(w_ / 2 - ox * scale, h_ / 2 + 8 - oy * scale);
        cell->addChild(c);
        fl::art::Graphic tag;
        // Added after the character, so the caption stays readable over tall hair. The width
        // allows 9 for each character of the caption: hf16 gets 44.
        tag.shapes.push_back(fl::art::draw::filled(fl::art::draw::rect(4, 4, 9.0 * caption.size() + 8, 19, 5),
                                                    fl::art::draw::withAlpha(fl::art::house::white, 0.85)));
        cell->addChild(std::make_shared<fl::Shape>(tag));
        cell->addChild(text(caption, 8, 5));
        fl::art::Graphic box;
        // The mask is a child of the root, not of the cell, so it is drawn with the cell's x and y
        // added. With the cell's own coordinates each mask would lie over the first cell.
        box.shapes.push_back(fl::art::draw::filled(fl::art::draw::rect(x + 2, y + 2, w_ - 4, h_ - 4), fl::art::house::ink));
        auto mask = std::make_shared<fl::Shape>(box);
        root_->addChild(mask);
        cell->setMask(mask);
        root_->addChild(cell);
    }
    void newRow() {
        // Counts the rest of the row as used: 18 cells of 16 columns become 32. A row that is just
        // full adds nothing, so no blank row appears.
        if (count_ % columns_) count_ += columns_ - count_ % columns_;
    }
    void write(const std::string& file) const {
        // Rounds up, so a row begun counts whole: 33 cells in 16 columns make (33 + 15) / 16 = 3
        // rows.
        const int rows = (count_ + columns_ - 1) / columns_;
        const fl::Bitmap b = fl::render::capture(*root_, {0, 0, columns_ * w_, rows * h_});
        std::string error;
        EXPECT_TRUE(fl::render::writePng(b, std::string(FRAMELO_TEST_OUT_DIR) + "/" + file, &error)) << error;
    }

private:
    std::shared_ptr<fl::DisplayObject> root_;
    int columns_, count_ = 0;
    double w_, h_;
};

// The labels of a symbol in frame order, the empty picture first.
std::vector<std::string> labelsOf(const std::string& symbol) {
    const fl::art::Symbol& s = fl::art::Library::instance().get(symbol);
    std::vector<std::pair<int, std::string>> byFrame;
    for (const auto& [label, frame] : s.labels) byFrame.emplace_back(frame, label);
    // The frame is first in each pair, so the order is that of the timeline and not of the
    // spelling, which would put c10 before c2.
    std::sort(byFrame.begin(), byFrame.end());
    std::vector<std::string> out;
    for (const auto& [frame, label] : byFrame) out.push_back(label);
    return out;
}

TEST_F(CharacterArtTest, ContactSheetsOfEveryFamily) {
    using Layers = std::map<std::string, std::string>;
    // The bases fill in what the item under view needs around it. The item's label is written over
    // the base afterwards, so a base may already name the same layer.
    const Layers face = {{"", "c1"}, {"mc_eyes", "e1"}, {"mc_eyebrow", "eb1"}, {"mc_mouth", "m1"}};
    Layers person = face;
    person["mc_hairf"] = "hf1";
    struct Family {
        const char* symbol;
        std::vector<std::string> layers;  // the item goes on each
        Layers base;
    };
    const Family figures[] = {
        {"StageChar", {""}, face},
        {"CharHairBack", {"mc_hairb"}, person},
        {"CharHairFront", {"mc_hairf"}, face},
        {"CharTop", {"mc_top", "mc_toptop"}, person},
        {"CharPants", {"mc_pants", "mc_toppants"}, person},
        {"CharOutfit", {"mc_set", "mc_topset"}, person},
        {"CharAccessory", {"mc_accessories"}, person},
    };
    Sheet all(16, 130, 170);
    for (const Family& f : figures) {
        for (const std::string& label : labelsOf(f.symbol)) {
            Layers l = f.base;
            // Gives lower and upper layer the same label and goes round the garment rules on
            // purpose: the sheet shows the pictures, not how a page would place them.
            for (const std::string& layer : f.layers) l[layer] = label;
            all.add(label, l, 0.42, 0, -8);
        }
        all.newRow();
    }
    all.write("contact_characters.png");

    Sheet feet(14, 120, 90);
    for (const std::string& label : labelsOf("CharShoes")) {
        Layers l = person;
        l["mc_pants"] = "p1";
        l["mc_shoes"] = label;  // both layers show it here, to see every picture whole
        l["mc_topshoes"] = label;
        // The point 128 below the character's origin goes to the middle of the cell, which brings
        // the feet into view at scale 1.3; the mask cuts off the rest of the figure.
        feet.add(label, l, 1.3, 0, 128);
    }
    feet.write("contact_shoes.png");

    const Family faces[] = {
        {"CharEyebrow", {"mc_eyebrow"}, {{"", "c1"}, {"mc_eyes", "e1"}, {"mc_mouth", "m1"}}},
        {"CharEyes", {"mc_eyes"}, {{"", "c1"}, {"mc_eyebrow", "eb1"}, {"mc_mouth", "m1"}}},
        {"CharMouth", {"mc_mouth"}, {{"", "c1"}, {"mc_eyes", "e1"}, {"mc_eyebrow", "eb1"}}},
        {"CharBlush", {"mc_balltouch"}, face},
    };
    Sheet heads(14, 130, 130);
    for (const Family& f : faces) {
        for (const std::string& label : labelsOf(f.symbol)) {
            Layers l = f.base;
            // Each of these families names a single layer, so the first is enough.
            l[f.layers.front()] = label;
            heads.add(label, l, 1.0, 0, -76);
        }
        heads.newRow();
    }
    heads.write("contact_faces.png");
}

// Pages of dressed characters, drawn the way the renderers do: a reset page, then each
// stored look through the garment rules.
TEST_F(CharacterArtTest, DressedCharactersOnPages) {
    // A row holds, in order, body, eyebrows, eyes, mouth, blush, front hair, back hair, top,
    // pants, shoes, accessory, outfit and shoe type. The last row wears character set 12 as 1012
    // in both shoes and outfit, with type 4, and leaves top and pants at 0.
    const std::vector<std::vector<std::string>> looks = {
        {"2", "1", "2", "1", "1", "4", "4", "3", "1", "1", "0", "0", "1"},
        {"4", "2", "19", "2", "0", "18", "0", "15", "5", "6", "2", "0", "1"},
        {"1", "5", "14", "5", "5", "5", "5", "0", "0", "25", "0", "25", "2"},
        {"1005", "1005", "1005", "1005", "1005", "1005", "1005", "1005", "1005", "1005", "1005", "0", "3"},
        {"1011", "1011", "1011", "1011", "1011", "1011", "1011", "1011", "1011", "1011", "1011", "0", "3"},
        {"1008", "1008", "1008", "1008", "1008", "1008", "1008", "1008", "1008", "1008", "1008", "0", "3"},
        {"7", "3", "10", "15", "0", "19", "0", "0", "0", "13", "11", "13", "2"},
        {"10", "7", "12", "3", "0", "3", "0", "0", "0", "1012", "0", "1012", "4"},
    };
    auto clip = std::dynamic_pointer_cast<ImageSaveStageClip>(fl::ClipFactory::create("ImageSaveStageClip"));
    ASSERT_TRUE(clip);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        // Two looks share a page and both numbers count from 1: i = 5 is character 2 of page 3.
        auto c = clip->page(static_cast<int>(i / 2) + 1)->character(static_cast<int>(i % 2) + 1);
        std::array<std::string, CharLook::size> look;
        // A row must not be longer than CharLook::size, because copy does not check the end of the
        // array.
        std::copy(looks[i].begin(), looks[i].end(), look.begin());
        // Skips the labels that are not to be drawn, so it relies on the clip being new and its
        // layers still empty.
        dress(*c, look);
        c->setPosition(i % 2 ? 350 : 130, 250);
        if (looks[i][0] == "1008") c->setScale(-1, 1);  // mirrored, as the flip tool does
    }
    // Comes before the capture, so that objects still parked above one page are not drawn over the
    // page before it.
    clip->maskSet();
    const fl::Bitmap b = fl::render::capture(*clip, ImageSaveStageClip::captureArea(4, false));
    // Looks only around the first character, placed at 130, 250, to show that something was drawn.
    // The rest of the picture is for the eye.
    EXPECT_FALSE(allWhite(b, 100, 150, 160, 350));
    std::string error;
    EXPECT_TRUE(fl::render::writePng(b, std::string(FRAMELO_TEST_OUT_DIR) + "/contact_dressed.png", &error)) << error;
}

}  // namespace
}  // namespace framelo
