#pragma once
// A signed-in root at the main menu with a server that accepts every save, slot delete,
// registration and gallery delete, unless a test scripts another reply or holds the replies
// to deliver them in its own order. The controls of other screens that Framelo work sets stand
// in where those screens' art does not hold them yet.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/messageclip.hpp"
#include "tests/app/ShellFixture.hpp"

namespace framelo::test {

inline constexpr const char* kPayMinus = "/Framelo/func_No2";
inline constexpr const char* kDataSave = "/Framelo/func_No4";
inline constexpr const char* kRegister = "/Framelo/func_No5";
inline constexpr const char* kPageRegister = "/Framelo/func_No6";
inline constexpr const char* kSlotAndItem = "/Framelo/func_No13";
inline constexpr const char* kGalleryDelete = "/Framelo/func_No18";
inline constexpr const char* kSlotDelete = "/Framelo/func_No21";
inline constexpr const char* kRanking = "/Framelo/func_No22";

class WorkTest : public ShellTest {
protected:
    WorkTest();
    void SetUp() override;

    // The next reply to a path.
    void script(const std::string& path, const nlohmann::json& body) { scripted[path].push_back({200, body.dump()}); }
    void scriptRaw(const std::string& path, int status, std::string body) {
        scripted[path].push_back({status, std::move(body)});
    }
    // Every reply waits until the test releases it.
    void holdAll() { transport->setHold(true); }
    // The requests sent so far, oldest first, with their transport ids.
    std::vector<fl::http::InProcessTransport::Seen> sentTo(const std::string& path) const;
    // Delivers the reply of one request, or makes it a lost connection.
    void deliver(const fl::http::InProcessTransport::Seen& request);
    void lose(const fl::http::InProcessTransport::Seen& request);

    void arriveAt(const std::string& id);
    void tap(const std::string& control) { headless.tap("messageMC." + control); }
    messageclip& popup() { return *w->messageMC; }
    std::string state() { return w->isMessageNum == 1 ? popup().currentFrameLabel() : "(closed)"; }
    std::shared_ptr<fl::Clip> screenClip(int screen, const std::string& name) { return w->menuMC(screen)->clip(name); }

    TracedRoot* w = nullptr;
    std::map<std::string, std::deque<fl::http::Reply>> scripted;
    int nextGalleryNumber = 500;

private:
    fl::http::Reply answer(const std::string& path, const fl::http::FormMap& form);
};

// A page holding something on every layer the presence rules look at.
PageData filledPage(int seed);

}  // namespace framelo::test
