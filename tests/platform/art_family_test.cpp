// Families of painted pictures, strict and lenient lookups, and the label checks.

#include <gtest/gtest.h>

#include "platform/art/Draw.hpp"
#include "platform/art/Format.hpp"
#include "platform/art/Params.hpp"
#include "platform/art/Verify.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"

namespace fl::art {
namespace {

// Demo painters: a dot coloured by the item number, and one that fails on request.
std::vector<PaintRequest> seen;
// Filled in step with seen, so the same index in both lists means the same call of dot.
std::vector<nlohmann::json> seenParams;

Graphic dot(const PaintRequest& r) {
    seen.push_back(r);
    seenParams.push_back(paramsOf(r));
    Graphic g;
    // Items from plain labels carry no numbers, so their index stands in. With two numbers the
    // last one counts.
    const int n = r.numbers.empty() ? r.index : r.numbers.back();
    const auto& palette = draw::itemPalette();
    draw::addShaded(g, draw::circle(0, 0, paramsOf(r).value("radius", 20.0)),
                    palette[draw::cycleIndex(n, static_cast<int>(palette.size()), r.family)]);
    return g;
}

// Fixture for families written as short JSON fragments. A test parses one, looks at its frames and
// labels, paints its pictures, and then reads from seen and seenParams what the painter was asked
// for.
class ArtFamily : public ::testing::Test {
protected:
    // Runs before each test, so the same names are registered again and again. The two lists are
    // globals and must be emptied, or counts from one test would leak into the next.
    void SetUp() override {
        registerPainter("dot", dot);
        registerPainter("nothing", [](const PaintRequest&) { return Graphic{}; });
        registerPainter("boom", [](const PaintRequest& r) -> Graphic {
            // Fails for the item with index 2 alone, so its neighbours can show that they are
            // unaffected.
            if (r.index == 2) throw std::runtime_error("out of ink");
            return {};
        });
        seen.clear();
        seenParams.clear();
    }

    static Symbol family(const std::string& f) {
        auto loaded = parseDocument(R"({"families": [)" + f + "]}", "fam.json");
        EXPECT_EQ(loaded.size(), 1u);
        // Falls back to an empty symbol when nothing was parsed, so that a failed check does not
        // go on to read past the end of the list.
        return loaded.empty() ? Symbol{} : loaded[0].symbol;
    }

    static std::string errorOf(const std::string& f) {
        try {
            parseDocument(R"({"families": [)" + f + "]}", "fam.json");
        } catch (const ArtFormatError& e) {
            // Hands back the message for the caller to search. An empty string means the parser
            // raised no error; other exception types pass through and fail the test.
            return e.what();
        }
        return "";
    }

    // The frame's painted graphic, or null.
    static const Placement* picture(const Symbol& s, int frame) {
        // A picture stands on exactly one frame, which tells it from the layers below and above
        // that span several. The pointer leads into s and is valid while s lives unchanged.
        for (const Placement& p : s.placements)
            if (p.kind == Placement::Kind::Graphic && p.from == frame && p.to == frame) return &p;
        return nullptr;
    }
    // Items are painted when first shown: paints every frame's picture in frame order.
    static void paintAll(const Symbol& s) {
        // Frames count from 1. The empty picture has no placement of its own, so its frame is
        // passed over and the painter is not called for it.
        for (int f = 1; f <= s.frameCount; ++f)
            if (const Placement* p = picture(s, f)) p->picture();
    }
};

TEST_F(ArtFamily, OneNumberPatternWithItsEmptyPicture) {
    Symbol s = family(R"({"symbol": "BodyClip", "family": "body", "painter": "dot", "label": "c{n}",
                          "numbers": {"n": [1, 20]}, "params": {"radius": 30}})");
    EXPECT_EQ(s.name, "BodyClip");
    EXPECT_EQ(s.family, "body");
    // Twenty items and the empty picture in front of them, so label c5 stands on frame 6.
    EXPECT_EQ(s.frameCount, 21);
    EXPECT_EQ(s.frameOf("c0"), 1);
    EXPECT_EQ(s.frameOf("c1"), 2);
    EXPECT_EQ(s.frameOf("c20"), 21);
    EXPECT_FALSE(s.frameOf("c21"));
    EXPECT_TRUE(seen.empty()) << "a load paints nothing";
    EXPECT_EQ(picture(s, 1), nullptr);  // the empty picture draws nothing
    ASSERT_NE(picture(s, 2), nullptr);
    // The placement exists from the load on, but its picture is made at the first call of
    // picture().
    EXPECT_FALSE(picture(s, 2)->painted.painted());
    paintAll(s);
    EXPECT_TRUE(picture(s, 2)->painted.painted());
    EXPECT_EQ(picture(s, 2)->picture().shapes.size(), 3u);
    EXPECT_NE(picture(s, 2)->picture(), picture(s, 3)->picture());  // neighbours differ
    // One request per item; the empty picture made none.
    ASSERT_EQ(seen.size(), 20u);
    paintAll(s);
    EXPECT_EQ(seen.size(), 20u) << "a picture is painted once";
    // The fifth request belongs to c5: the empty picture holds index 0 but is not painted, so list
    // positions run one behind the index.
    EXPECT_EQ(seen[4].family, "body");
    EXPECT_EQ(seen[4].label, "c5");
    EXPECT_EQ(seen[4].index, 5);
    EXPECT_EQ(seen[4].numbers, std::vector<int>{5});
    EXPECT_EQ(seenParams[4]["radius"], 30);
}

TEST_F(ArtFamily, TwoNumbersWithCountsAndExtraGroups) {
    // "counts" gives each c its own last n: 17 for 1, 16 for 2 and 7 for 3. After the empty frame
    // they fill frames 2 to 18, 19 to 34 and 35 to 41, and the second group takes 42 to 44.
    Symbol s = family(R"({"symbol": "BgClip", "painter": "dot", "label": "b{c}_{n}", "empty": "b0",
        "items": [
            {"numbers": {"c": [1, 3], "n": {"counts": [17, 16, 7]}}},
            {"numbers": {"c": 1000, "n": {"list": [1001, 1002, 1012]}}}
        ]})");
    EXPECT_EQ(s.frameOf("b0"), 1);
    EXPECT_EQ(s.frameOf("b1_1"), 2);
    EXPECT_EQ(s.frameOf("b1_17"), 18);
    EXPECT_FALSE(s.frameOf("b1_18"));
    EXPECT_EQ(s.frameOf("b2_16"), 34);
    EXPECT_FALSE(s.frameOf("b2_17"));
    EXPECT_EQ(s.frameOf("b3_7"), 41);
    EXPECT_EQ(s.frameOf("b1000_1001"), 42);
    EXPECT_EQ(s.frameOf("b1000_1012"), 44);
    EXPECT_EQ(s.frameCount, 44);
    paintAll(s);
    // Position 32 is the 33rd item: 17 of the first c and 16 of the second.
    EXPECT_EQ(seen[32].numbers, (std::vector<int>{2, 16}));
    EXPECT_EQ(seen.back().numbers, (std::vector<int>{1000, 1012}));
}

TEST_F(ArtFamily, GroupsMayChangePatternPainterAndParams) {
    Symbol s = family(R"({"symbol": "ShoesClip", "painter": "dot", "params": {"radius": 10, "kind": "shoe"},
        "items": [
            {"label": "s{n}", "numbers": {"n": {"from": 1, "to": 3}}},
            {"label": "set{n}", "numbers": {"n": [1, 2]}, "params": {"kind": "outfit"}},
            {"label": "charset{n}", "numbers": {"n": 1001}, "painter": "nothing"}
        ]})");
    EXPECT_EQ(s.frameOf("s0"), 1);  // the first pattern names the empty picture
    EXPECT_EQ(s.frameOf("s3"), 4);
    // Groups follow one another in the order written: s1 to s3 on frames 2 to 4, set1 and set2 on
    // 5 and 6, charset1001 on 7.
    EXPECT_EQ(s.frameOf("set2"), 6);
    EXPECT_EQ(s.frameOf("charset1001"), 7);
    paintAll(s);
    EXPECT_TRUE(picture(s, 7)->picture().empty());  // a painter may leave a picture empty
    // Three shoes and two outfits. The item painted by "nothing" leaves no record, as dot alone
    // writes to the lists.
    ASSERT_EQ(seenParams.size(), 5u);
    EXPECT_EQ(seenParams[0]["kind"], "shoe");
    // Position 3 is set1. Its group replaces "kind" and leaves the family's "radius" in force.
    EXPECT_EQ(seenParams[3]["kind"], "outfit");
    EXPECT_EQ(seenParams[3]["radius"], 10);  // merged over the family's
}

TEST_F(ArtFamily, PlainLabelsNoEmptyFrameAndLayers) {
    Symbol weather = family(R"({"symbol": "RainSnowClip", "painter": "dot", "labels": ["rain", "snow"]})");
    EXPECT_EQ(weather.frameCount, 3);
    // The empty frame still comes first but has no label, since plain labels offer no pattern to
    // name it from.
    EXPECT_EQ(weather.labels.size(), 2u);
    EXPECT_EQ(weather.frameOf("rain"), 2);
    EXPECT_EQ(weather.frameOf("snow"), 3);
    paintAll(weather);
    EXPECT_TRUE(seen[1].numbers.empty());

    Symbol balloon = family(R"({"symbol": "SpeechTextClip", "painter": "dot", "label": "t{n}", "empty": false,
        "numbers": {"n": [1, 2]},
        "below": [{"name": "mc_inputbg", "draw": {"type": "rect", "w": 200, "h": 60, "fill": "white@60"}}],
        "above": [{"name": "txt_input", "field": {"input": true, "w": 200, "h": 60}}]})");
    // With "empty" set to false there is no leading frame, so item n stands on frame n itself.
    EXPECT_EQ(balloon.frameCount, 2);
    EXPECT_EQ(balloon.frameOf("t1"), 1);
    EXPECT_EQ(balloon.frameOf("t2"), 2);
    // One layer below, two pictures and one layer above, in that order.
    ASSERT_EQ(balloon.placements.size(), 4u);
    EXPECT_EQ(balloon.placements[0].name, "mc_inputbg");
    EXPECT_EQ(balloon.placements[3].name, "txt_input");
    for (int i : {0, 3}) {
        EXPECT_EQ(balloon.placements[i].from, 1);
        EXPECT_EQ(balloon.placements[i].to, 2);  // layers stand on every frame
    }
    // Depth follows the order of the list, which keeps the background under the pictures and the
    // input field over them.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(balloon.placements[i].depth, i);

    Symbol named = family(R"({"symbol": "X", "painter": "dot", "label": "e{n}", "empty": "none0", "numbers": {"n": 4}})");
    // A name given for the empty picture replaces the one the pattern would make, so "e0" does not
    // exist.
    EXPECT_EQ(named.frameOf("none0"), 1);
    EXPECT_FALSE(named.frameOf("e0"));
}

TEST_F(ArtFamily, MalformedFamilies) {
    // Each family is paired with fragments its message must contain, often the path to the bad
    // field. Some clashes are indirect: numbers from 0 make "c0", which the empty picture already
    // holds, and a layer up to frame 5 overruns a family of one item and its empty frame.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {R"({"painter": "dot", "label": "c{n}", "numbers": {"n": 1}})", {"\"symbol\" is missing"}},
        {R"({"symbol": "A", "label": "c{n}", "numbers": {"n": 1}})", {"\"painter\" is missing"}},
        {R"({"symbol": "A", "painter": "brush", "label": "c{n}", "numbers": {"n": 1}})",
         {"families[0] \"A\"", "painter", "no painter \"brush\""}},
        {R"({"symbol": "A", "painter": "dot", "numbers": {"n": 1}})", {"label pattern"}},
        {R"({"symbol": "A", "painter": "dot", "label": "c{n", "numbers": {"n": 1}})", {"without \"}\""}},
        {R"({"symbol": "A", "painter": "dot", "label": "c{n}{n}", "numbers": {"n": 1}})", {"twice"}},
        {R"({"symbol": "A", "painter": "dot", "label": "c{}", "numbers": {}})", {"placeholder name"}},
        {R"({"symbol": "A", "painter": "dot", "label": "c{n}", "numbers": {}})", {"no numbers for {n}"}},
        {R"({"symbol": "A", "painter": "dot", "label": "c{n}", "numbers": {"n": 1, "m": 2}})", {"{m} is not in"}},
        {R"({"symbol": "A", "painter": "dot", "label": "c{n}", "numbers": {"n": [3, 1]}})", {"ends before"}},
        {R"({"symbol": "A", "painter": "dot", "label": "c{n}", "numbers": {"n": -1}})", {"never negative"}},
        {R"({"symbol": "A", "painter": "dot", "label": "c{n}", "numbers": {"n": [1, 2000000000]}})", {"more than 10000"}},
        {R"({"symbol": "A", "painter": "dot", "label": "c{n}", "numbers": {"n": {"counts": [2]}}})", {"need a number before"}},
        {R"({"symbol": "A", "painter": "dot", "label": "b{c}_{n}", "numbers": {"c": [1, 3], "n": {"counts": [2, 2]}}})",
         {"has 2 counts"}},
        {R"({"symbol": "A", "painter": "dot", "label": "b{c}{n}", "numbers": {"c": [1, 100], "n": [1, 200]}})",
         {"more than 10000 items"}},
        {R"({"symbol": "A", "painter": "dot", "items": [{"label": "c{n}", "numbers": {"n": [1, 3]}},
                                                         {"label": "c{n}", "numbers": {"n": [3, 4]}}]})",
         {"\"c3\" comes twice"}},
        {R"({"symbol": "A", "painter": "dot", "label": "c{n}", "numbers": {"n": [0, 2]}})", {"\"c0\" comes twice"}},
        {R"({"symbol": "A", "painter": "dot", "items": []})", {"at least one group"}},
        {R"({"symbol": "A", "painter": "dot", "items": [{"lable": "x"}]})", {"items[0]", "unknown field \"lable\""}},
        {R"({"symbol": "A", "painter": "dot", "labels": ["rain", ""]})", {"labels[1]"}},
        {R"({"symbol": "A", "painter": "dot", "labels": ["x"], "empty": 3})", {"empty"}},
        // Painters read their params as positions, sizes and counts: a slip there is refused.
        {R"({"symbol": "A", "painter": "dot", "label": "c{n}", "numbers": {"n": 1}, "params": {"looks": [{"hem": 1e9}]}})",
         {"families[0] \"A\" / params / looks[0] / hem", "between -10000 and 10000"}},
        {R"({"symbol": "A", "painter": "dot", "label": "c{n}", "numbers": {"n": 1}, "params": {"radius": -20000}})",
         {"params / radius", "between -10000 and 10000"}},
        {R"({"symbol": "A", "painter": "dot", "items": [{"label": "c{n}", "numbers": {"n": 1}, "params": {"size": {"w": 123456}}}]})",
         {"items[0] / params / size / w", "between -10000 and 10000"}},
        {R"({"symbol": "A", "painter": "dot", "label": "c{n}", "numbers": {"n": 1}, "params": {"a": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}})",
         {"nested too deep"}},
        {R"({"symbol": "A", "painter": "dot", "labels": ["x"], "above": [{"symbol": "B", "to": 5}]})", {"reaches frame 5 of 2"}},
    };
    for (const auto& [f, mentions] : cases) {
        SCOPED_TRACE(f);
        const std::string error = errorOf(f);
        ASSERT_FALSE(error.empty()) << "no error";
        // Whatever the fault, the message must name the file.
        EXPECT_NE(error.find("fam.json"), std::string::npos) << error;
        for (const std::string& m : mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    }
}

// A painter runs when its item is first shown, not at load: its failure still names the file,
// the family, the painter and the label, is loud when strict and shows the empty picture in the app.
TEST_F(ArtFamily, APainterThatFailsOnFirstShowNamesTheItem) {
    // ClipFactory finds its symbols in this shared library, so a local one would not do. The
    // strict setting is therefore saved here and put back at the end.
    Library& lib = Library::instance();
    const bool wasStrict = lib.strict();
    // Loading succeeds even though c2 cannot be painted, because no painter runs yet.
    EXPECT_NO_THROW(lib.loadText(R"({"families": [{"symbol": "BoomFamilyClip", "painter": "boom", "label": "c{n}",
                                                  "numbers": {"n": [1, 3]}}]})", "fam.json"));
    const Symbol& s = lib.get("BoomFamilyClip");
    const std::vector<std::string> mentions = {"fam.json", "families[0] \"BoomFamilyClip\"",
                                               "painter \"boom\" failed on \"c2\": out of ink"};
    for (int round = 0; round < 2; ++round) {  // and again: a failure is not forgotten
        try {
            // Frame 3 holds c2: the empty picture is on 1 and c1 on 2.
            picture(s, 3)->picture();
            ADD_FAILURE() << "no error";
        } catch (const ArtFormatError& e) {
            for (const std::string& m : mentions) EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(picture(s, 2)->picture());

    lib.setStrict(true);
    auto strictClip = fl::ClipFactory::create("BoomFamilyClip");
    EXPECT_NO_THROW(strictClip->gotoAndStop("c1"));
    // In strict mode the painter's failure comes out of the very call that moves the clip to the
    // frame.
    EXPECT_THROW(strictClip->gotoAndStop("c2"), ArtFormatError);

    lib.setStrict(false);
    auto clip = fl::ClipFactory::create("BoomFamilyClip");
    EXPECT_NO_THROW(clip->gotoAndStop("c2"));
    // In lenient mode the frame still gets its child, a shape with nothing in it, so code that
    // expects a child there keeps working.
    ASSERT_EQ(clip->numChildren(), 1);
    ASSERT_NE(clip->childAt(0)->asShape(), nullptr);
    EXPECT_TRUE(clip->childAt(0)->asShape()->graphic().empty());
    lib.setStrict(wasStrict);
}

TEST_F(ArtFamily, StrictAndLenientLookups) {
    // A library of its own, so changing its strictness does not touch the shared one.
    Library lib;
    lib.loadText(R"({"families": [{"symbol": "PetClip", "painter": "dot", "label": "p{code}",
                                   "numbers": {"code": {"list": [101, 10001001]}}}]})", "pets.json");
    const Symbol& pets = lib.get("PetClip");
    // "list" takes the numbers as they are, without filling the gap between them: two items, on
    // frames 2 and 3.
    EXPECT_EQ(lib.labelFrame(pets, "p10001001"), 3);

    lib.setStrict(false);
    EXPECT_EQ(lib.get("NoSuchClip").frameCount, 1);
    EXPECT_TRUE(lib.get("NoSuchClip").placements.empty());
    EXPECT_EQ(lib.labelFrame(pets, "p999"), std::nullopt);
    EXPECT_NO_THROW(lib.missing("child \"mc_pet9\""));

    lib.setStrict(true);
    EXPECT_THROW(lib.get("NoSuchClip"), MissingArt);
    try {
        lib.labelFrame(pets, "p999");
        ADD_FAILURE();
    } catch (const MissingArt& e) {
        // The message names both the label and the symbol it was looked for in.
        EXPECT_NE(std::string(e.what()).find("\"p999\" of \"PetClip\""), std::string::npos) << e.what();
    }
    EXPECT_THROW(lib.missing("child \"mc_pet9\""), MissingArt);
}

TEST_F(ArtFamily, VerifyLabelsThroughChildren) {
    Library lib;
    // The placement of "Gone" is deliberate: a document loads even when it places a symbol that
    // nobody defines, and finding that out is left to the checks below.
    lib.loadText(R"({
        "symbols": [{"name": "MakeStageClip", "placements": [
            {"name": "mc_char1", "symbol": "CharClip"}, {"name": "mc_char2", "symbol": "CharClip"},
            {"name": "mc_ghost", "symbol": "Gone"}]}],
        "families": [{"symbol": "CharClip", "painter": "dot", "label": "c{n}", "numbers": {"n": [1, 10]},
                      "above": [{"name": "mc_eyes", "symbol": "EyesClip"}]},
                     {"symbol": "EyesClip", "painter": "dot", "label": "e{n}", "numbers": {"n": [1, 19]}}]})",
                 "stage.json");
    auto labels = [](std::string prefix, int last) {
        std::vector<std::string> out;
        // Starts at 0 because each family also has its empty picture, named c0 or e0 by its
        // pattern.
        for (int n = 0; n <= last; ++n) out.push_back(prefix + std::to_string(n));
        return out;
    };
    const std::vector<std::string> bodies = labels("c", 10), eyes = labels("e", 19);
    EXPECT_TRUE(missingLabels(lib, "MakeStageClip", "mc_char1", bodies).empty());
    // The path is followed one instance name at a time: mc_char2 leads to CharClip, whose layer
    // mc_eyes leads to EyesClip.
    EXPECT_TRUE(missingLabels(lib, "MakeStageClip", "mc_char2/mc_eyes", eyes).empty());
    // An empty path checks the named symbol itself.
    EXPECT_TRUE(missingLabels(lib, "EyesClip", "", eyes).empty());
    EXPECT_NO_THROW(requireLabels(lib, "CharClip", "mc_eyes", eyes));

    // c1 exists, so c11 alone is reported, under the name of the symbol reached and not of the one
    // the path started from.
    EXPECT_EQ(missingLabels(lib, "MakeStageClip", "mc_char1", {"c1", "c11"}),
              std::vector<std::string>{"\"CharClip\" has no label \"c11\""});
    // A path that cannot be followed is reported as an entry too, whether the instance name is
    // unknown or, as with mc_ghost, its symbol is.
    EXPECT_EQ(missingLabels(lib, "MakeStageClip", "mc_char3", {"c1"}).size(), 1u);
    EXPECT_EQ(missingLabels(lib, "MakeStageClip", "mc_ghost", {"x"}).size(), 1u);
    EXPECT_EQ(missingLabels(lib, "Nothing", "", {"x"}), std::vector<std::string>{"no symbol \"Nothing\""});
    try {
        // The labels end at e19, so both are missing. One exception must name them all, not stop
        // at the first.
        requireLabels(lib, "MakeStageClip", "mc_char1/mc_eyes", {"e20", "e21"});
        ADD_FAILURE();
    } catch (const MissingArt& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("\"e20\""), std::string::npos);
        EXPECT_NE(what.find("\"e21\""), std::string::npos);
    }
    // Needs no path or labels: it goes through the library's placements and reports those whose
    // symbol is not defined.
    EXPECT_EQ(unresolvedInstances(lib),
              std::vector<std::string>{"\"MakeStageClip\" places \"mc_ghost\" of the missing symbol \"Gone\""});
}

}  // namespace
}  // namespace fl::art
