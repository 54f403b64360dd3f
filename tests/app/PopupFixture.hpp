#pragma once
// A root waiting on its second frame (no account yet) with the sign-up popup closed, tutorial 1
// already seen, the operations of later work traced, and the controls of the other screens
// that the popups and the back key set, where those screens' art does not hold them yet.

#include <string>
#include <vector>

#include "app/messageclip.hpp"
#include "tests/app/ShellFixture.hpp"

namespace framelo::test {

class PopupRoot : public TracedRoot {
public:
    using TracedRoot::TracedRoot;

    std::vector<std::string> calls;

    void initPlusExpProc(int n) override { note("initPlusExpProc", n); }
    void bannerShow() override { note("bannerShow"); }
    void rewardedVideo_show() override { note("rewardedVideo_show"); }
    void loadInterstitial() override { note("loadInterstitial"); }
    void gameExpProc(int n) override { note("gameExpProc", n); }
    void payPlusProc(int n) override { note("payPlusProc", n); }
    void isInitCheck() override { note("isInitCheck"); }
    void nvQuilloryCouponCheck(int uid, const std::string& code, const std::string& use) override {
        calls.push_back("nvQuilloryCouponCheck " + std::to_string(uid) + " [" + code + "] " + use);
    }
    void frameloGalleryRegisterDataCheck(int typ, int no, int maxPage) override {
        calls.push_back("frameloGalleryRegisterDataCheck " + std::to_string(typ) + " " + std::to_string(no) + " " +
                        std::to_string(maxPage));
    }

private:
    void note(const std::string& op) { calls.push_back(op); }
    void note(const std::string& op, int n) { calls.push_back(op + " " + std::to_string(n)); }
};

class PopupTest : public ShellTest {
protected:
    PopupTest();

    PopupRoot& begin();
    // Opens the popup and lets its entry effect hand over to the state.
    void arriveAt(const std::string& id);
    messageclip& popup() { return *r->messageMC; }
    std::shared_ptr<fl::DisplayObject> control(const std::string& name) { return popup().find(name); }
    std::string text(const std::string& name);
    std::shared_ptr<fl::Clip> screenClip(int screen, const std::string& name);

    PopupRoot* r = nullptr;
    std::vector<std::string> opened;  // addresses handed to the browser
};

}  // namespace framelo::test
