#pragma once
// The road a writer drives: the app on a test phone against the stand-in server running as
// its own program, driven only by presses, drags, keys and typed text at places found from
// the art's own objects. Each step leaves screenshots under the test output's road folder.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Geometry.hpp"
#include "tests/road/ServerProcess.hpp"
#include "tests/support/TestPhone.hpp"

namespace framelo::road {

class RoadFixture : public ::testing::Test {
protected:
    RoadFixture();
    ~RoadFixture() override;

    // A phone of its own data folder (below the run's folder) talking to the server.
    std::unique_ptr<test::TestPhone> newPhone(const std::string& name);
    // The app (re)started on the phone: its root made anew from what the phone keeps.
    void startApp(test::TestPhone& phone, std::shared_ptr<AppRoot>& root);

    // Loop passes until done() holds; a failure names `what`.
    bool waitFor(const std::function<bool()>& done, const std::string& what,
                 std::chrono::milliseconds limit = std::chrono::seconds(15));
    // A few passes for entries and slides to finish.
    void settle(int turns = 20) { phone().headless.tick(turns); }

    // Input on the current phone, at points of the named objects.
    void tap(const std::string& path);
    fl::Rect boundsOf(const std::string& path);
    void drag(const std::string& path, fl::Point to);
    void typeHangul(const std::string& field, const std::string& text);
    void back() { phone().headless.pressBack(); }

    // The screenshot of this moment, numbered in the road's order.
    void shot(const std::string& name);

    // The one button of the popup's state (its OK), found among the state's touchable buttons.
    void tapPopupOk();
    // Waits for the popup's state; a failure names it.
    bool waitForPopup(const std::string& state);

    // The popup state shown, or "(closed)".
    std::string popupState(AppRoot& r);

    test::TestPhone& phone() { return *active_; }
    AppRoot& app() { return active_ == writer.get() ? *root : *root2; }
    void use(test::TestPhone& p) { active_ = &p; }

    test::TempDir run{"road-run", ""};
    ServerProcess server{run / "server"};
    std::unique_ptr<test::TestPhone> writer;
    std::shared_ptr<AppRoot> root;
    std::unique_ptr<test::TestPhone> reader;  // a second writer, who likes the Framelo
    std::shared_ptr<AppRoot> root2;

private:
    test::TestPhone* active_ = nullptr;
    int shots_ = 0;
};

}  // namespace framelo::road
