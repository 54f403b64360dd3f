/*
 * Builds the JSON replies a scripted server gives the gallery, and drives the gallery by presses
 * at screen positions. The list and page builders wrap their rows in ok(), so a test can hand the
 * result straight to script(). Construction prepares the photo library and SetUp gets the tutorial
 * out of the way; after that enter() opens the gallery, and tapRow() and open() work on the rows
 * it shows.
 */
#include "tests/screens/gallery_fixture.hpp"

#include "page/PageStrings.hpp"
#include "platform/display/TextField.hpp"
#include "platform/photos/PhotoLibrary.hpp"
#include "tests/page/export_fixture.hpp"

namespace framelo::test {

using nlohmann::json;

// Keys in extra replace those of the same name here, so extra must be a JSON object.
json ok(json extra) {
    json r = {{"result", "ok"}, {"message", "success"}};
    r.update(extra);
    return r;
}

json error(const std::string& message) { return {{"result", "error"}, {"message", message}}; }

json publicList(const std::vector<Entry>& rows) {
    json data = json::array();
    for (const Entry& e : rows)
        data.push_back({{"sn", e.sn}, {"title", e.title}, {"wname", e.writer}, {"like_Cnt", e.likes}, {"Mylike", e.liked}});
    return ok({{"data", data}});
}

json ownList(const std::vector<Entry>& rows) {
    json data = json::array();
    for (std::size_t i = 0; i < rows.size(); ++i)
        data.push_back({{"sn", rows[i].sn}, {"title", rows[i].title}, {"isAd", i % 2}, {"like", rows[i].likes}});
    return ok({{"data", data}});
}

json entryPages(int n) {
    json data = json::array();
    for (int p = 1; p <= n; ++p) {
        // Each page number gives its own dressed page. Keys and fields are paired by index, so
        // kPageStringKeys must keep the order of PageStrings::fields.
        const PageStrings s = pageStrings(exporttest::dressedPage(p));
        json page = json::object();
        for (std::size_t k = 0; k < PageStrings::fields.size(); ++k) page[std::string(kPageStringKeys[k])] = s.*PageStrings::fields[k];
        data.push_back(page);
    }
    return ok({{"data", data}});
}

GalleryTest::GalleryTest() {
    settings.photoDir = (dir / "photos").string();
    photos = std::make_unique<fl::photos::PhotoLibrary>(settings, nullptr);
}

void GalleryTest::open(int r, int pages) {
    // Scripted before the tap, since the tap is what sends the request.
    script(kGalleryEntry, entryPages(pages));
    tapRow(r);
    pump(2);
}

void GalleryTest::SetUp() {
    WorkTest::SetUp();
    for (auto& seen : w->tutorialInfoArray) seen = "1";
    if (w->isTutorialModeNum == 1) w->tutoMCClose();
    photos->setStatus(fl::photos::Authorization::Authorized);
}

void GalleryTest::enter() {
    w->menuProc(7);
    pump(2);
}

void GalleryTest::tapRow(int r) {
    const auto row = gallery().row(r);
    const fl::Point at = row->localToGlobal({232, 26});
    headless.pressAt(at.x, at.y);
    headless.releaseAt(at.x, at.y);
}

bool GalleryTest::shown(const std::string& path) { return gallery().object(path)->visible(); }

std::string GalleryTest::text(const std::string& path) { return gallery().field(path)->text(); }

int GalleryTest::frame(const std::string& path) { return gallery().clip(path)->currentFrame(); }

std::string GalleryTest::requested(const fl::http::InProcessTransport::Seen& seen, const std::string& var) const {
    // A variable that was not sent reads as an empty string, the same as one sent empty.
    const auto it = seen.form.find(var);
    return it == seen.form.end() ? std::string() : it->second;
}

}  // namespace framelo::test
