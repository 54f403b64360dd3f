#pragma once
// The gallery screen on a signed-in root at the main menu, with its server replies scripted
// or held by each test, and the pages of an entry as the server sends them.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "screens/menuclip7.hpp"
#include "tests/app/work_fixture.hpp"

namespace framelo::test {

inline constexpr const char* kGalleryList = "/Framelo/func_No15";
inline constexpr const char* kGalleryOwnList = "/Framelo/func_No16";
inline constexpr const char* kGalleryEntry = "/Framelo/func_No17";
inline constexpr const char* kGalleryLike = "/Framelo/func_No19";

// One row of a public list reply.
struct Entry {
    int sn;
    std::string title;
    std::string writer;
    int likes = 0;
    int liked = 0;
};

nlohmann::json ok(nlohmann::json extra = nlohmann::json::object());
nlohmann::json error(const std::string& message);
nlohmann::json publicList(const std::vector<Entry>& rows);
// Own rows: serial, title and likes; every other one promoted.
nlohmann::json ownList(const std::vector<Entry>& rows);
// An entry of n pages, each a dressed page of its own.
nlohmann::json entryPages(int n);

class GalleryTest : public WorkTest {
protected:
    GalleryTest();
    void SetUp() override;

    menuclip7& gallery() { return *w->menuMC7; }
    // Enters the gallery from the main menu; its promoted list answered with `rows` unless
    // the test holds the replies.
    void enter();
    void tapTab(int n) { headless.tap("menuMC7.mc_submenu" + std::to_string(n)); }
    // A tap on row r where it lies on the screen (nothing happens on an empty row).
    void tapRow(int r);
    bool shown(const std::string& path);
    std::string text(const std::string& path);
    int frame(const std::string& path);
    // An entry of the shown list opened: its row tapped and its pages answered.
    void open(int r, int pages = 1);
    // The photo library's answers delivered.
    void photosAnswer() { photos->poll(); pump(); }
    std::string requested(const fl::http::InProcessTransport::Seen& seen, const std::string& var) const;
};

}  // namespace framelo::test
