#pragma once
// The whole root with its real daily reset, start-up chain and rewarded-video check, the
// advert stand-in polled every loop turn, and a server that answers pay and fame on its own:
// pay from a running balance, every fame report "ok" with "success"; scripted replies first.

#include <string>
#include <vector>

#include "app/messageclip.hpp"
#include "tests/app/net_fixture.hpp"

namespace framelo::test {

class ProgressRoot : public TracedRoot {
public:
    using TracedRoot::TracedRoot;
    void currentDateCheck() override { AppRoot::currentDateCheck(); }
    void isInitCheck() override { AppRoot::isInitCheck(); }
    void adVerCheck() override { AppRoot::adVerCheck(); }
};

class ProgressTest : public NetTest {
protected:
    static constexpr const char* kPayPlus = "/Framelo/func_No1";
    static constexpr const char* kPayMinus = "/Framelo/func_No2";
    static constexpr const char* kFame = "/Framelo/func_No12";
    static constexpr const char* kCoupon = "/Framelo/func_No23";

    ProgressTest() {
        settings.adAppId = "app";
        settings.adBannerId = "banner";
        settings.adInterstitialId = "interstitial";
        settings.adRewardedId = "rewarded";
        settings.rewardedFrames = 3;
        auto t = std::make_unique<fl::http::InProcessTransport>(
            [this](const std::string& path, const fl::http::FormMap& form) { return answer(path, form); });
        transport = t.get();
        http = std::make_unique<fl::http::Client>(settings.serverBase, std::move(t));
        makeAds();
        headless.loop().addPump([this] { ads->poll(); });
    }

    // The advert network again, after a test has changed its settings.
    void makeAds() { ads = std::make_unique<fl::ads::AdNetwork>(settings, nullptr); }

    // Makes the root (stages 1 and 2 run at once) with tutorial 1 seen unless told otherwise;
    // `before` runs then, ahead of the account's reply.
    ProgressRoot& begin(bool tutorialSeen = true) {
        AppServices services{settings, stage, *http, *record, *keys, sound, *ads, *photos, device, clock};
        auto made = fl::create<ProgressRoot>(std::move(services));
        root = made;
        p = made.get();
        stage.root().addChild(root);
        if (tutorialSeen) p->tutorialInfoArray[0] = "1";
        return *p;
    }
    ProgressRoot& beginAtMain(bool tutorialSeen = true) {
        begin(tutorialSeen);
        runToMain();
        EXPECT_EQ(p->currentFrameLabel(), "main");
        return *p;
    }

    // Opens a popup and lets its entry effect hand over to the state.
    void arriveAt(const std::string& id) {
        p->messageMCOpen(id);
        settle();
    }
    // Long enough for a popup's entry effect, a reply and an advert callback.
    void settle() { pump(PopupEntryEffectClip::kLastFrame); }
    messageclip& popup() { return *p->messageMC; }
    std::string state() const { return p->isMessageNum == 1 ? p->messageMC->currentFrameLabel() : "(closed)"; }
    std::string popupText(const std::string& name) { return popup().field(name)->text(); }

    // The fame reports sent, as "ep/el".
    std::vector<std::string> fameReports() const {
        std::vector<std::string> out;
        for (const auto& f : sentTo(kFame)) out.push_back(f.at("ep") + "/" + f.at("el"));
        return out;
    }
    // The pay changes asked for, as the `ig` values sent.
    std::vector<std::string> payAsked() const {
        std::vector<std::string> out;
        for (const char* path : {kPayPlus, kPayMinus})
            for (const auto& f : sentTo(path)) out.push_back(f.at("ig"));
        return out;
    }

    ProgressRoot* p = nullptr;
    int cash = 0;  // the server's balance

private:
    fl::http::Reply answer(const std::string& path, const fl::http::FormMap& form) {
        if (auto it = scripted.find(path); it != scripted.end() && !it->second.empty()) {
            fl::http::Reply r = it->second.front();
            it->second.pop_front();
            return r;
        }
        if (path == kPayPlus || path == kPayMinus) {
            cash += std::stoi(form.at("ig"));
            return {200, nlohmann::json{{"result", "ok"}, {"message", "success"}, {"cash", cash}}.dump()};
        }
        if (path == kFame) return {200, R"({"result":"ok","message":"success"})"};
        return server.answer(path, form);
    }
};

}  // namespace framelo::test
