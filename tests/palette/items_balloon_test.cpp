// A speech balloon's words sit in the middle of the balloon however many lines they take.

#include <gtest/gtest.h>

#include "app/ArtSetup.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/TextField.hpp"

namespace framelo {
namespace {

TEST(ItemsBalloon, WordsAreCentredInTheBalloonOnEveryLineCount) {
    loadAppArt(appArtDir(), /*strict=*/true);
    const auto balloon = fl::create<fl::Clip>("StageText");
    const std::shared_ptr<fl::TextField> input = balloon->field("txt_input");
    const double middle = input->box().y + input->box().h / 2;
    for (const char* words : {"네!", "텍스트를 입력해 주세요!", "오늘은 정말, 정말로 100% 즐거운 하루였어요"}) {
        SCOPED_TRACE(words);
        input->setText(words);
        EXPECT_NEAR(input->textTop() + input->textHeight() / 2, middle, 1.0);
    }
    input->setText("오늘은 정말, 정말로 100% 즐거운 하루였어요");
    EXPECT_GE(input->numLines(), 2);
}

}  // namespace
}  // namespace framelo
