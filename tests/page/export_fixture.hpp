#pragma once
// A whole root with test services for the export clips and the picture export: strict art, a
// server that answers nothing, a photo library saving into a temporary folder, a clock that
// stands still until told.

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.hpp"
#include "app/ArtSetup.hpp"
#include "app/messageclip.hpp"
#include "page/PageData.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/ads/Ads.hpp"
#include "platform/device/Device.hpp"
#include "platform/display/Stage.hpp"
#include "platform/headless/Headless.hpp"
#include "platform/http/Client.hpp"
#include "platform/http/InProcessTransport.hpp"
#include "platform/loop/Clock.hpp"
#include "platform/photos/PhotoLibrary.hpp"
#include "platform/render/Bitmap.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/sound/Sounds.hpp"
#include "platform/store/ProtectedStorage.hpp"
#include "platform/store/Record.hpp"
#include "tests/support/TestPhone.hpp"

namespace framelo::exporttest {

inline bool isWhite(std::uint32_t argb) { return argb == 0xFFFFFFFFu; }

// The rows y0..y1 (exclusive) of the picture, each pixel opaque white.
inline bool rowsWhite(const fl::Bitmap& b, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < b.width(); ++x)
            if (!isWhite(b.pixel(x, y))) return false;
    return true;
}

// How many pixels of the rows differ from white.
inline long inkIn(const fl::Bitmap& b, int y0, int y1) {
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < b.width(); ++x) n += !isWhite(b.pixel(x, y));
    return n;
}

// Where output pictures go for a person to look at.
inline std::string outPath(const std::string& name) {
    std::filesystem::create_directories(std::string(FRAMELO_TEST_OUT_DIR) + "/export");
    return std::string(FRAMELO_TEST_OUT_DIR) + "/export/" + name;
}

// A moment in the machine's own time zone, as the clock's local time reads it back.
inline fl::Clock::TimePoint localMoment(int year, int month0, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month0;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// A page record dressed in every kind of object; `variant` moves things so pages differ.
PageData dressedPage(int variant);

class ExportTest : public ::testing::Test {
protected:
    ExportTest();
    ~ExportTest() override;

    // The root, made once per test on first use; its first two start-up stages have run.
    AppRoot& root();

    ImageSaveStageClip& clip(int mode);
    // Pages 1 to n of the mode's Framelo dressed (dressedPage(p)) and drawn into its export
    // clip as its screen does before an export: the editor's page by page as it is edited,
    // my comics' (slot 1) and the gallery's through the export renderers after a reset.
    void fillPages(int mode, int pages);
    // The popup open on the mode's ask state, then moved to its waiting state as Yes does,
    // but without the state's own work: the test starts the export itself.
    void openWaiting(int mode);
    // Loop passes: photo-library answers and replies delivered, then a frame.
    void pump(int turns = 1) { headless.tick(turns); }
    // The pictures saved so far, by file name.
    std::vector<std::filesystem::path> saved() const;
    // The one picture saved by an export of the mode, or an empty bitmap.
    fl::Bitmap exportPicture(int mode, int pages, bool withName);

private:
    test::TempDir home_{"export-root", ""};
    std::unique_ptr<test::TestPhone> makePhone();

protected:
    std::filesystem::path dir = home_.path();
    std::unique_ptr<test::TestPhone> phone_ = makePhone();
    test::TestPhone& phone = *phone_;
    fl::Settings& settings = phone.settings;
    fl::Headless& headless = phone.headless;
    fl::ManualClock& clock = phone.clock;
    std::unique_ptr<fl::http::Client>& http = phone.http;
    std::unique_ptr<fl::store::Record>& record = phone.record;
    std::unique_ptr<fl::store::ProtectedStorage>& keys = phone.keys;
    fl::sound::RecordingSounds& sound = phone.sound;
    std::unique_ptr<fl::ads::AdNetwork>& ads = phone.ads;
    std::unique_ptr<fl::photos::PhotoLibrary>& photos = phone.photos;
    fl::device::Device& device = phone.device;

private:
    std::shared_ptr<AppRoot> root_;
};

// The popup states of an export mode.
struct ModeStates {
    int mode;
    const char* ask;
    const char* waiting;
    const char* end;
};
inline constexpr ModeStates kModes[] = {
    {1, "framelomakeoutput", "framelomakeoutputing", "framelomakeoutputend"},
    {2, "myframelooutput", "myframelooutputing", "myframelooutputend"},
    {3, "framelogalleryoutput", "framelogalleryoutputing", "framelogalleryoutputend"},
};

}  // namespace framelo::exporttest
