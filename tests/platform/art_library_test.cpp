// Loading the art: a folder of documents, in a fixed order, all or nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/art/Draw.hpp"
#include "platform/art/Library.hpp"

namespace fl::art {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own for documents, and a painter named "ring" for the families
// in them.
class ArtLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name makes the folder unique within the fixture, so tests do not see
        // each other's files.
        dir_ = fs::path(FRAMELO_TEST_OUT_DIR) / ("art_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, since a stray document would be loaded
        // along with the test's own. Removing a folder that does not exist is no error.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        registerPainter("ring", [](const PaintRequest& r) {
            Graphic g;
            // The radius, between 10 and 30, is drawn from the request's numbers and family.
            draw::Variation v(r.numbers, r.family);
            g.shapes.push_back(draw::stroked(draw::circle(0, 0, v.range(10, 30)), house::ink, 3));
            return g;
        });
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::string& name, const std::string& text) {
        // An ofstream does not create folders, so nested names such as "b/c.json" need theirs made
        // first.
        fs::create_directories((dir_ / name).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a load reads it.
        std::ofstream(dir_ / name) << text;
    }

    // The message of the folder's load, which must fail.
    std::string loadError(Library& lib) {
        try {
            lib.loadDirectory(dir_.string());
        } catch (const ArtFormatError& e) {
            return e.what();
        }
        // Marks the test as failed but lets it continue with an empty message.
        ADD_FAILURE() << "no error";
        return "";
    }

    fs::path dir_;
};

TEST_F(ArtLibrary, LoadsEveryJsonBelowTheFolder) {
    write("screens/menu.json", R"({"symbols": [{"name": "menuclip1", "placements": [{"symbol": "MainMenuAnimClip"}]}]})");
    write("anim.json", R"({"symbols": [{"name": "MainMenuAnimClip", "frames": 79}]})");
    write("items/pets.json", R"({"families": [{"symbol": "PetClip", "painter": "ring", "label": "p{n}", "numbers": {"n": [101, 103]}}]})");
    write("notes.txt", "not art");
    write("README.md", "# not art either");
    Library lib;
    lib.loadDirectory(dir_.string());
    // Not the order of writing: the menu file was written first, yet its symbol comes last.
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"MainMenuAnimClip", "PetClip", "menuclip1"}));
    EXPECT_EQ(lib.get("MainMenuAnimClip").frameCount, 79);
    // 101 to 103 makes three numbers, so p103 on frame 4 means one frame stands before them.
    EXPECT_EQ(lib.get("PetClip").frameOf("p103"), 4);
}

TEST_F(ArtLibrary, ASymbolDefinedTwiceIsAnErrorAndNothingLoads) {
    write("a.json", R"({"symbols": [{"name": "Button"}, {"name": "Other"}]})");
    write("b/c.json", R"({"symbols": [{"name": "Fine"}, {"name": "Button", "frames": 2}]})");
    Library lib;
    const std::string what = loadError(lib);
    // The later file is blamed, the earlier one named.
    EXPECT_NE(what.find("c.json: symbols[1] \"Button\""), std::string::npos) << what;
    EXPECT_NE(what.find("already defined at"), std::string::npos) << what;
    EXPECT_NE(what.find("a.json"), std::string::npos) << what;
    // "Other" and "Fine" are valid, but the clash discards them as well.
    EXPECT_TRUE(lib.names().empty());

    // Nor may a later load replace what an earlier one brought, or what code added.
    lib.loadText(R"({"symbols": [{"name": "Button"}]})", "first.json");
    // Identical content is refused too; the name alone decides.
    EXPECT_THROW(lib.loadText(R"({"symbols": [{"name": "Button"}]})", "second.json"), ArtFormatError);
    Symbol made;
    made.name = "Made";
    lib.add(made);
    EXPECT_THROW(lib.loadText(R"({"symbols": [{"name": "Made"}]})", "third.json"), ArtFormatError);
    // Clearing also frees the names, so "Button" can be loaded again.
    lib.clear();
    EXPECT_NO_THROW(lib.loadText(R"({"symbols": [{"name": "Button"}]})", "again.json"));
}

TEST_F(ArtLibrary, AMalformedFileIsNamed) {
    write("good.json", R"({"symbols": [{"name": "Good"}]})");
    write("deep/bad.json", "{\"symbols\": [\n  {\"name\": \"Bad\", \"frames\": \"many\"}\n]}");
    Library lib;
    const std::string what = loadError(lib);
    // The message gives the file's full path, then the place within the document.
    EXPECT_NE(what.find((dir_ / "deep/bad.json").string() + ": symbols[0] \"Bad\" / frames"), std::string::npos) << what;
    EXPECT_EQ(lib.find("Good"), nullptr);

    // A missing folder is an error, not an empty library.
    EXPECT_THROW(lib.loadDirectory((dir_ / "missing").string()), ArtFormatError);
    write("empty.json", "");
    // With the other bad file gone, the empty one is the only possible cause of the next error.
    fs::remove(dir_ / "deep/bad.json");
    EXPECT_NE(loadError(lib).find("empty.json: parse error"), std::string::npos);
}

TEST_F(ArtLibrary, LoadingIsDeterministic) {
    write("x.json", R"({
        "symbols": [{"name": "Screen", "labels": {"b": 3, "a": 2},
                     "placements": [{"draw": [{"type": "button", "label": "확인"}, {"type": "star", "r": 9}]},
                                    {"symbol": "RingClip", "frame": 2, "tween": [{"frame": 2, "x": 4}]}]}],
        "families": [{"symbol": "RingClip", "painter": "ring", "label": "r{c}_{n}", "empty": "r0",
                      "numbers": {"c": [1, 4], "n": {"counts": [3, 1, 4, 1]}}}]})");
    Library first, second;
    first.loadDirectory(dir_.string());
    second.loadDirectory(dir_.string());
    // Must hold before the loop, which dereferences what both libraries find under the first one's
    // names.
    ASSERT_EQ(first.names(), second.names());
    for (const std::string& name : first.names()) EXPECT_EQ(*first.find(name), *second.find(name)) << name;
}

// The examples of the format's own documentation are whole documents that load.
TEST(ArtReadme, ExamplesLoad) {
    std::ifstream in(std::string(FRAMELO_ASSET_DIR) + "/art/README.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    // Registered so that examples naming these painters can load; what they draw does not matter
    // here.
    for (const char* name : {"body", "background", "shoes", "weather"})
        registerPainter(name, [](const PaintRequest&) { return Graphic{}; });
    int documents = 0;
    for (std::size_t at = readme.find("```json\n"); at != std::string::npos; at = readme.find("```json\n", at)) {
        // Skips the 8 characters of the opening fence, so the next search starts inside this block
        // and moves on.
        at += 8;
        const std::string block = readme.substr(at, readme.find("```", at) - at);
        // Other JSON blocks are fragments, not whole documents. The match is exact, so a space
        // after the brace leaves an example out.
        if (!block.starts_with("{\"symbols\"") && !block.starts_with("{\"families\"")) continue;
        // A fresh library for each example, so two of them may define the same symbol.
        Library lib;
        EXPECT_NO_THROW(lib.loadText(block, "README.md")) << block;
        ++documents;
    }
    // An unreadable README gives an empty text and no examples, which would otherwise pass.
    EXPECT_GE(documents, 2);
}

}  // namespace
}  // namespace fl::art
