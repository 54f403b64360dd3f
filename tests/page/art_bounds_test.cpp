// The garment painters stay bounded on looks at the very edges of what the art loader lets
// through: sizes near 0, negative and as large as params allow.

#include <gtest/gtest.h>

#include <string>

#include "page/art/ItemPainters.hpp"
#include "platform/art/Library.hpp"

namespace framelo {
namespace {

TEST(GarmentBounds, LooksAtTheEdgesPaintBoundedPictures) {
    // The case table names painters by string, so they are registered before a library is loaded
    // that refers to them.
    registerCharacterPainters();
    const struct {
        const char* painter;
        const char* look;
    } cases[] = {
        {"charPants", R"({"kind": "tutu", "width": 0})"},
        {"charPants", R"({"kind": "tutu", "width": 1e-9})"},
        {"charPants", R"({"kind": "tutu", "width": -40})"},
        {"charPants", R"({"kind": "tutu", "width": 10000, "hem": 10000})"},
        {"charPants", R"({"kind": "pleated", "width": 0, "hem": -10000})"},
        {"charPants", R"({"kind": "long", "hem": 10000, "pattern": "stripes"})"},
        {"charTop", R"({"hem": 10000, "pattern": "dots", "buttons": true, "skirt": {"kind": "tutu", "width": 0}})"},
        {"charTop", R"({"hem": -10000, "flare": 10000})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.painter) + " " + c.look);
        fl::art::Library lib;
        lib.setStrict(true);
        // Each case gets its own library with one family: n is 1 and looks has one entry, so
        // exactly one placement is expected under the symbol G.
        lib.loadText(std::string(R"({"families": [{"symbol": "G", "painter": ")") + c.painter +
                         R"(", "label": "g{n}", "numbers": {"n": 1}, "params": {"looks": [)" + c.look + "]}}]}",
                     "edge.json");
        const fl::art::Symbol& s = lib.get("G");
        // This has to stop the test on failure, because the next step reads placements[0].
        ASSERT_EQ(s.placements.size(), 1u);
        const fl::art::Graphic* g = nullptr;
        // If picture() throws, the failure is recorded and g stays null, so the shape count is
        // skipped rather than read through a null pointer.
        EXPECT_NO_THROW(g = &s.placements[0].picture());
        // A painter whose shape count followed a width or hem of 10000 one for one would go over
        // this limit.
        if (g) { EXPECT_LT(g->shapes.size(), 5000u); }
    }
}

}  // namespace
}  // namespace framelo
