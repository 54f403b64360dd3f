// The desktop app: for now, the platform's start screen in the desktop window.
#include <cstdio>
#include <memory>

#include "platform/art/Draw.hpp"
#include "platform/desktop/DesktopShell.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/TextField.hpp"

namespace {

std::shared_ptr<fl::TextField> line(const std::string& text, const std::string& font, double size, bool bold,
                                    unsigned colour, double y, double h) {
    auto f = std::make_shared<fl::TextField>();
    fl::art::TextStyle style;
    style.font = font;
    style.size = size;
    style.bold = bold;
    style.color = fl::art::Color::rgb(colour);
    style.align = fl::art::Align::Center;
    f->setStyle(style);
    f->setBox({0, 0, fl::Stage::kWidth, h});
    f->setY(y);
    f->setText(text);
    f->setMouseEnabled(false);
    return f;
}

std::shared_ptr<fl::DisplayObject> startScreen() {
    auto screen = std::make_shared<fl::DisplayObject>();
    screen->setName("start");
    fl::art::Graphic badge;
    const fl::art::Color ink = fl::art::Color::rgb(0x2E2A35);
    badge.shapes.push_back(fl::art::draw::outlined(fl::art::draw::rect(140, 250, 200, 200, 40), fl::art::Color::rgb(0xFF6F61), ink, 3));
    badge.shapes.push_back(fl::art::draw::outlined(fl::art::draw::ellipse(240, 350, 54, 54), fl::art::Color::rgb(0xFFC93C), ink, 3));
    screen->addChild(std::make_shared<fl::Shape>(std::move(badge)));
    screen->addChild(line("프라멜로", "NanumSquareRound", 56, true, 0x2E2A35, 480, 80));
    screen->addChild(line("불러오는 중…", "NanumGothic", 20, false, 0x2E2A35, 570, 32));
    return screen;
}

}  // namespace

int main() {
    fl::Stage stage;
    stage.setBackground(fl::art::Color::rgb(0xFFF6E5));
    fl::MainLoop loop(stage);
    fl::DesktopShell shell(stage, loop);
    stage.setBackDefault([&shell] { shell.quit(); });
    stage.root().addChild(startScreen());
    std::string error;
    if (!shell.open(&error)) {
        std::fprintf(stderr, "framelo: cannot open the window: %s\n", error.c_str());
        return 1;
    }
    shell.run();
    return 0;
}
