#pragma once
// A headless stage with the platform's overlay layer and an app below it that fills the
// screen and counts the presses that reach it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/device/StageOverlay.hpp"
#include "platform/art/Draw.hpp"
#include "platform/display/Shape.hpp"
#include "platform/headless/Headless.hpp"
#include "platform/settings/Settings.hpp"
#include "services_tempdir.hpp"

struct OverlayStage : ::testing::Test {
    fl::Headless headless;
    fl::overlay::StageOverlay overlay{headless.stage()};
    std::shared_ptr<fl::DisplayObject> app = std::make_shared<fl::DisplayObject>();
    int appPresses = 0;
    TempDir dir;
    fl::Settings settings = [this] {
        fl::Settings s;
        s.dataDir = dir / "data";
        s.photoDir = dir / "photos";
        s.adLoadTurns = 1;
        return s;
    }();

    void SetUp() override {
        fl::art::Graphic ground;
        ground.shapes.push_back(fl::art::draw::filled(fl::art::draw::rect(0, 0, 480, 800), fl::art::Color::rgb(0x88CC88)));
        app->addChild(std::make_shared<fl::Shape>(std::move(ground)));
        app->setName("app");
        app->on(fl::EventType::Press, fl::Handler([this](fl::Event&) { ++appPresses; }));
        headless.loop().addPump([this] { overlay.poll(); });
        // The app's root arrives after the platform's layer, as it does at start-up.
        headless.root().addChild(app);
    }

    void tapAt(double x, double y) {
        headless.pressAt(x, y);
        headless.releaseAt(x, y);
    }
};
