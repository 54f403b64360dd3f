#pragma once
// The whole root with a scripted server: each path answers from a queue of replies written by
// the test, then from the shell's start-up server; what was sent is read back in order.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/introclip.hpp"
#include "platform/display/TextField.hpp"
#include "tests/app/ShellFixture.hpp"

namespace framelo::test {

class NetTest : public ShellTest {
protected:
    NetTest() {
        auto t = std::make_unique<fl::http::InProcessTransport>(
            [this](const std::string& path, const fl::http::FormMap& form) { return answer(path, form); });
        transport = t.get();
        http = std::make_unique<fl::http::Client>(settings.serverBase, std::move(t));
        // A phone that has signed in before, with the account that its stored key names.
        server.accounts = {{"KEY-7", 7}};
        EXPECT_TRUE(keys->write("KEY-7"));
    }

    // The next reply to a path (a family's path such as "/Framelo/Chk_Key").
    void script(const std::string& path, nlohmann::json body) { scripted[path].push_back({200, body.dump()}); }
    void scriptRaw(const std::string& path, int status, std::string body) {
        scripted[path].push_back({status, std::move(body)});
    }

    // The requests sent to a path, in order.
    std::vector<fl::http::FormMap> sentTo(const std::string& path) const {
        std::vector<fl::http::FormMap> out;
        for (const auto& s : sent())
            if (s.path == path) out.push_back(s.form);
        return out;
    }

    // Starts the root with no stored key: the sign-up popup waits at "intro".
    void startSignedOut() {
        ASSERT_TRUE(keys->clear());
        start();
        pump();
    }
    // From the welcome page to the form.
    void toForm() {
        headless.tap("introMC.btn_next");
        pump();
    }
    void typeInto(const std::string& path, const std::string& text) {
        headless.tap(path);
        headless.typeText(text);
    }
    std::string fieldText(const std::string& name) const { return root->introMC->field(name)->text(); }
    bool noticeShown() const {
        return root->isIntroMcNum == 1 && root->introMC->currentFrameLabel() == introclip::kRetryLabel;
    }
    bool introShown() const { return root->isIntroMcNum == 1 && root->introMC->currentFrameLabel() == "intro"; }

    std::map<std::string, std::deque<fl::http::Reply>> scripted;

private:
    fl::http::Reply answer(const std::string& path, const fl::http::FormMap& form) {
        auto it = scripted.find(path);
        if (it != scripted.end() && !it->second.empty()) {
            fl::http::Reply r = it->second.front();
            it->second.pop_front();
            return r;
        }
        return server.answer(path, form);
    }
};

}  // namespace framelo::test
