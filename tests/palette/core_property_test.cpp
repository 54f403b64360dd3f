// Random runs of palette operations: after every step the editing stage, the page in the
// export clip and a fresh drawing of the page record agree.

#include <cmath>
#include <random>
#include <string>

#include "page/render/PageDraw.hpp"
#include "platform/display/Clip.hpp"
#include "platform/render/Renderer.hpp"
#include "tests/page/page_pictures.hpp"
#include "tests/palette/palette_fixture.hpp"

namespace framelo::test {
namespace {

class PalettePropertyTest : public PaletteTest {
protected:
    std::shared_ptr<MakeStageClip> freshDrawing() {
        auto fresh = std::dynamic_pointer_cast<MakeStageClip>(fl::ClipFactory::create("MakeStageClip"));
        PageDrawChoices choices;
        choices.restack = true;
        pageDraw(*fresh, record(), choices);
        return fresh;
    }

    bool present(int kind, int k) {
        switch (kind) {
        case kindPet: return petPresent(record(), k);
        case kindEffect: return effectPresent(record(), k);
        case kindText: return textPresent(record(), k);
        default: return imageTextPresent(record(), k);
        }
    }

    // The export clip's page against the fresh drawing, object by object (it is restacked
    // only at export, so its order is not compared).
    void expectSameObjects(MakeStageClip& exported, MakeStageClip& fresh) {
        EXPECT_EQ(exported.bg()->currentLabel(), fresh.bg()->currentLabel());
        EXPECT_EQ(exported.weather()->currentFrame(), fresh.weather()->currentFrame());
        const std::pair<int, int> kinds[] = {{kindPet, 3}, {kindEffect, 4}, {kindText, 2}, {kindImageText, 15}};
        for (const auto& [kind, count] : kinds)
            for (int k = 1; k <= count; ++k) {
                SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(k));
                const auto e = drawKindObject(exported, kind, k), f = drawKindObject(fresh, kind, k);
                EXPECT_EQ(e->currentFrame(), f->currentFrame());
                // An object never added stands where the default record puts it; both show nothing.
                if (!present(kind, k)) continue;
                EXPECT_EQ(e->x(), f->x());
                EXPECT_EQ(e->y(), f->y());
                EXPECT_NEAR(e->scaleX(), f->scaleX(), 1e-6);
                EXPECT_NEAR(e->scaleY(), f->scaleY(), 1e-6);
                EXPECT_EQ(e->rotation(), f->rotation());
                EXPECT_EQ(e->tint().has_value(), f->tint().has_value());
                if (e->tint() && f->tint()) {
                    EXPECT_EQ(*e->tint(), *f->tint());
                }
            }
    }
};

TEST_F(PalettePropertyTest, RandomPaletteOperationsKeepStageExportClipAndRecordInAgreement) {
    std::mt19937 random(20240617);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int kinds[] = {kindPet, kindEffect, kindText, kindImageText};
    const int groups[] = {depthPet, depthEffect, depthText, depthImageText};
    std::vector<std::string> steps;
    for (int step = 0; step < 48; ++step) {
        const int op = pick(10);
        const int which = pick(4);
        const int kind = kinds[which];
        std::string did;
        if (op <= 5) {
            // Tools, the adds twice as often as the rest so that pages fill up.
            const int tool = op <= 1 ? toolAdd : 1 + pick(7);
            ed().objectToolProc(kind, tool);
            did = "tool " + std::to_string(tool) + " kind " + std::to_string(kind);
        } else if (op == 6 && ed().objectCount(kind) > 0) {
            // A press on a stage object selects it and brings it to the top.
            const int k = 1 + pick(ed().objectCount(kind));
            *ed().objectSelection(kind) = k;
            r->depthInfoArrayProc(page(), groups[which], k);
            stage().addChild(drawKindObject(stage(), kind, k));
            did = "select " + std::to_string(kind) + "/" + std::to_string(k);
        } else if (op == 7) {
            const int tab = 1 + pick(15);
            ed().currentMakeSubmenuBtnNum[1] = tab;
            ed().mcSubmenuProc2(tab);
            tapItem2(1 + pick(17));
            did = "background of tab " + std::to_string(tab);
        } else {
            const int tool = 1 + pick(4);
            tapTool2(tool);
            did = "background tool " + std::to_string(tool);
        }
        steps.push_back(did);
        SCOPED_TRACE("step " + std::to_string(step) + ": " + did);

        const auto fresh = freshDrawing();
        const fl::Bitmap shown = fl::render::capture(stage(), {0, 0, 480, 480});
        const fl::Bitmap drawn = fl::render::capture(*fresh, {0, 0, 480, 480});
        // The stage keeps scale steps unrounded while the record has one decimal.
        ASSERT_LE(differingPixels(shown, drawn, 48), 40);
        expectSameObjects(drawPage(), *fresh);
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace framelo::test
