// The registration popup's two notices stay in full sight long enough to be read, and the
// notice clip comes back to rest on its frame 1 after each, as the popup needs before it takes
// the next press on the promotion toggle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Shape.hpp"
#include "tests/app/PopupFixture.hpp"

namespace framelo::test {
namespace {

// What the notice clip shows on one frame: its words, and whether they are in full sight
// (opaque, at the place they rest on).
struct Shown {
    std::string words;
    bool full = false;
};

void shownBelow(const fl::DisplayObject& from, const fl::DisplayObject& guide, double alpha, std::vector<Shown>& out) {
    if (!from.visible()) return;
    alpha *= from.alpha();
    if (const fl::Shape* shape = from.asShape())
        for (const auto& t : shape->graphic().texts) {
            const fl::Point at = guide.globalToLocal(from.localToGlobal({0, 0}));
            out.push_back({t.text, alpha > 0.999 && std::abs(at.x) < 0.01 && std::abs(at.y) < 0.01});
        }
    for (const auto& child : from.children()) shownBelow(*child, guide, alpha, out);
}

class Notices : public PopupTest {
protected:
    void SetUp() override {
        begin();
        arriveAt("myframeloregister");
        popup().nextFrame();  // the content check found something to register: the title step
        ASSERT_EQ(popup().currentFrame(), 31);
        guide = popup().clip("mc_guide20");
        ASSERT_NE(guide, nullptr);
    }
    Shown shownNow() {
        std::vector<Shown> all;
        for (const auto& child : guide->children()) shownBelow(*child, *guide, guide->alpha(), all);
        if (all.empty()) return {};
        EXPECT_EQ(all.size(), 1u);
        return all.front();
    }
    // Frames, one a tick, until the clip rests on frame 1 with nothing shown (at most `limit`):
    // the words of each frame in full sight, "" for the others.
    std::vector<std::string> untilRest(int limit) {
        std::vector<std::string> frames;
        for (int i = 0; i < limit; ++i) {
            const Shown s = shownNow();
            if (guide->currentFrame() == 1 && s.words.empty()) return frames;
            frames.push_back(s.full ? s.words : "");
            if (frames.size() == 15 && !shot.empty()) {
                EXPECT_TRUE(headless.screenshot(shot));
            }
            pump();
        }
        ADD_FAILURE() << "the notice clip never came back to rest";
        return frames;
    }
    std::shared_ptr<fl::Clip> guide;
    std::string shot;  // where the frame half a second in goes, for a look
};

// A notice may come in and go out over a few frames; in between it stands in full sight for
// its whole span, which, by the display rate of 30 frames a second, is its time on screen.
TEST_F(Notices, EachNoticeStaysInFullSightForItsTimeAndEndsAtRest) {
    const struct {
        const char* what;
        const char* picture;
        std::function<void()> trigger;
        std::string words;
        int fullFrames;  // at least
        int outerFrames;  // at most, coming in and going out together
    } cases[] = {
        // Frames 2 to 30: the clip's script takes it back to rest on reaching frame 30.
        {"too little pay", "register_notice_pay.png", [&] { r->qlyGameCashNum = 4; headless.tap("messageMC.mc_adverbtn20"); }, "추천 등록에는 5페이가 필요해요!",
         28, 0},
        // From frame 31 to the clip's end, about two seconds.
        {"title needed", "register_notice_title.png", [&] { popup().field("txt_title20")->setText(""); headless.tap("messageMC.btn_yes20"); }, "제목을 입력해 주세요!",
         57, 8},
    };
    const std::string out = std::string(FRAMELO_TEST_OUT_DIR) + "/popups/";
    std::filesystem::create_directories(out);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(guide->currentFrame(), 1);
        shot = out + c.picture;
        c.trigger();
        const std::vector<std::string> frames = untilRest(200);
        int full = 0;
        for (const std::string& words : frames)
            if (!words.empty()) {
                EXPECT_EQ(words, c.words);
                ++full;
            }
        EXPECT_GE(full, c.fullFrames);
        EXPECT_LE(static_cast<int>(frames.size()) - full, c.outerFrames);
        // In full sight in one unbroken run.
        const auto first = std::find_if(frames.begin(), frames.end(), [](const std::string& w) { return !w.empty(); });
        const auto last = std::find_if(frames.rbegin(), frames.rend(), [](const std::string& w) { return !w.empty(); });
        EXPECT_EQ(std::count(first, last.base(), std::string()), 0);
        EXPECT_EQ(guide->currentFrame(), 1);
    }
}

}  // namespace
}  // namespace framelo::test
