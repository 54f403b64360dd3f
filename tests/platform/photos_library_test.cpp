// The stand-in photo library: the access statuses and the dialog that asks, and saving
// pictures without ever replacing one or leaving the photo folder.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Overlay.hpp"
#include "platform/photos/PhotoLibrary.hpp"
#include "platform/store/AtomicFile.hpp"
#include "services_tempdir.hpp"

using fl::overlay::RecordingOverlay;
using fl::photos::Authorization;
using fl::photos::PhotoLibrary;

namespace {

// Exercises the photo library without a stage: each test gets its own temporary folder, and a
// recording overlay holds the dialog's panel so that its texts can be read and its buttons tapped.
// Access requests and saves hand their outcomes to callbacks from poll, so a test acts, polls and
// then looks at what was collected. The access status lives in a file under the data folder, which
// lets several libraries on the same settings see each other's changes.
struct PhotosTest : ::testing::Test {
    TempDir dir;
    // Reads dir, so it must be declared after it: members are initialised in the order of their
    // declaration.
    fl::Settings settings = [this] {
        fl::Settings s;
        s.dataDir = dir / "data";
        s.photoDir = dir / "Pictures/Framelo";
        return s;
    }();
    RecordingOverlay overlay;

    // The eight signature bytes of a PNG with a tag behind them. No picture can be decoded from
    // it, but savePng takes it, and the tag tells which save wrote a file.
    static std::string png(const std::string& tag) { return std::string("\x89PNG\r\n\x1a\n", 8) + tag; }

    // Collects the outcomes of saves. The callbacks hold a pointer to this object, so it has to
    // outlive the poll that calls them.
    struct Result {
        std::vector<std::string> saved, failed;
        PhotoLibrary::Saved onSaved() {
            return [this](const std::string& p) { saved.push_back(p); };
        }
        PhotoLibrary::Failed onFailed() {
            return [this](const std::string& m) { failed.push_back(m); };
        }
    };
};

std::string contents(const std::string& path) {
    std::string out;
    fl::store::readWholeFile(path, out);
    return out;
}

}  // namespace

TEST_F(PhotosTest, StatusIsReadAnewFromItsFile) {
    PhotoLibrary library(settings, nullptr);
    EXPECT_EQ(library.status(), Authorization::NotDetermined);
    for (Authorization s : {Authorization::ShouldExplain, Authorization::Denied, Authorization::Restricted,
                            Authorization::Unknown, Authorization::Authorized, Authorization::NotDetermined}) {
        // Written through a second, short-lived library, so the first one can only report the new
        // value by reading the file again.
        PhotoLibrary(settings, nullptr).setStatus(s);  // another run, or the system settings
        EXPECT_EQ(library.status(), s);
    }
    // A word that is no known status reads as Unknown, unlike a missing file, which read as
    // NotDetermined at the start.
    std::ofstream(settings.dataDir + "/photo-permission") << "maybe";
    EXPECT_EQ(library.status(), Authorization::Unknown);
}

TEST_F(PhotosTest, DialogAsksAndRemembersTheAnswer) {
    PhotoLibrary library(settings, &overlay);
    std::vector<Authorization> answers;
    library.requestAccess([&](Authorization a) { answers.push_back(a); });
    ASSERT_TRUE(library.dialogShown());
    EXPECT_EQ(overlay.texts(PhotoLibrary::kDialogPanel),
              (std::vector<std::string>{"사진 접근 허용", "프라멜로가 만든 그림을 사진첩에 저장하려고 합니다.",
                                        "허용 안 함", "허용"}));
    // Fetched before the answer, since the overlay no longer has the panel once a button has
    // closed the dialog.
    const auto* panel = overlay.find(PhotoLibrary::kDialogPanel);
    EXPECT_TRUE(panel->tapAt(10, 10));  // the shade takes touches meant for the app below

    EXPECT_TRUE(overlay.tap(PhotoLibrary::kDialogPanel, "허용"));
    EXPECT_FALSE(library.dialogShown());
    EXPECT_EQ(overlay.find(PhotoLibrary::kDialogPanel), nullptr);
    // The tap closes the dialog at once, but the callback waits for poll, so it never runs from
    // inside the touch.
    EXPECT_TRUE(answers.empty());
    library.poll();
    EXPECT_EQ(answers, std::vector<Authorization>{Authorization::Authorized});
    // A library with no overlay and no part in the question sees the answer, so it was stored and
    // not just remembered in the object.
    EXPECT_EQ(PhotoLibrary(settings, nullptr).status(), Authorization::Authorized);

    // Once decided, a request answers without asking.
    library.requestAccess([&](Authorization a) { answers.push_back(a); });
    EXPECT_FALSE(library.dialogShown());
    library.poll();
    EXPECT_EQ(answers.back(), Authorization::Authorized);
}

TEST_F(PhotosTest, SecondRefusalDenies) {
    PhotoLibrary library(settings, &overlay);
    std::vector<Authorization> answers;
    auto note = [&](Authorization a) { answers.push_back(a); };
    library.requestAccess(note);
    library.requestAccess(note);  // a second ask while the dialog is up: one dialog, two answers
    overlay.tap(PhotoLibrary::kDialogPanel, "허용 안 함");
    library.poll();
    EXPECT_EQ(answers, (std::vector<Authorization>{Authorization::ShouldExplain, Authorization::ShouldExplain}));

    // After ShouldExplain a request still brings up the dialog; only the second refusal settles
    // it.
    library.requestAccess(note);
    EXPECT_TRUE(library.dialogShown());
    library.answer(false);
    // Already Denied, although the last answer has not been delivered yet: the status changes with
    // the answer, not with poll. This makes the fourth callback, after two from the shared dialog
    // and one from the second.
    library.requestAccess(note);
    EXPECT_FALSE(library.dialogShown());
    library.poll();
    EXPECT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[2], Authorization::Denied);
    EXPECT_EQ(answers[3], Authorization::Denied);
}

TEST_F(PhotosTest, SavesWithoutReplacingAnyPicture) {
    PhotoLibrary library(settings, nullptr);
    library.setStatus(Authorization::Authorized);
    Result r;
    // Three saves under one name before any poll: the first keeps the name, the next two get -1
    // and -2 before the extension.
    for (const char* tag : {"first", "second", "third"}) library.savePng("Image2024.png", png(tag), r.onSaved(), r.onFailed());
    EXPECT_TRUE(r.saved.empty());  // only from poll
    library.poll();
    const std::string folder = settings.photoDir + "/";
    EXPECT_EQ(r.saved, (std::vector<std::string>{folder + "Image2024.png", folder + "Image2024-1.png",
                                                 folder + "Image2024-2.png"}));
    EXPECT_TRUE(r.failed.empty());
    EXPECT_EQ(contents(folder + "Image2024.png"), png("first"));
    EXPECT_EQ(contents(folder + "Image2024-2.png"), png("third"));
    // Nothing but the pictures is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settings.photoDir), {}), 3);
    // A second poll brings nothing more, as each outcome is delivered once.
    library.poll();
    EXPECT_EQ(r.saved.size(), 3u);
}

TEST_F(PhotosTest, RefusesNamesThatAreNotPlainPngNames) {
    // The extension must be lower case and have a name before it, and two dots in a row are
    // refused even without a slash. The name with a zero byte is built with its length, 7, or the
    // string would end after "a".
    const std::vector<std::pair<std::string, bool>> names = {
        {"Image2024011122334.png", true},
        {"사진.png", true},
        {"", false},
        {".png", false},
        {"Image.jpg", false},
        {"Image.PNG", false},
        {"Image.png.txt", false},
        {"../Image.png", false},
        {"a/b.png", false},
        {"a\\b.png", false},
        {"a..png", false},
        {"..png", false},
        {std::string("a\0b.png", 7), false},
        {"/etc/x.png", false},
    };
    PhotoLibrary library(settings, nullptr);
    library.setStatus(Authorization::Authorized);
    for (const auto& [name, ok] : names) {
        EXPECT_EQ(fl::photos::isPlainPngName(name), ok) << name;
        Result r;
        library.savePng(name, png("x"), r.onSaved(), r.onFailed());
        library.poll();
        // Exactly one callback per save, whether the name is taken or refused.
        EXPECT_EQ(r.saved.size() + r.failed.size(), 1u) << name;
        EXPECT_EQ(r.saved.size(), ok ? 1u : 0u) << name;
    }
    // Where "../Image.png" would have landed, one level above the photo folder; "a/b.png" would
    // have needed the folder looked for next.
    EXPECT_FALSE(std::filesystem::exists(dir / "Pictures/Image.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Pictures/Framelo/a"));
}

TEST_F(PhotosTest, SaveFailuresReportOnce) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
    // With surface set, the case goes through saveSurface and its bytes are not used.
    struct Case {
        const char* what;
        Authorization status;
        bool surface;
        std::string bytes;
        bool saves;
    };
    const std::vector<Case> cases = {
        {"a cairo surface", Authorization::Authorized, true, "", true},
        {"without access", Authorization::Denied, false, png("x"), false},
        {"not yet asked", Authorization::NotDetermined, false, png("x"), false},
        {"not a PNG", Authorization::Authorized, false, "GIF89a....", false},
        {"no bytes", Authorization::Authorized, false, "", false},
    };
    for (const Case& c : cases) {
        PhotoLibrary library(settings, nullptr);
        // Set in every round, because the status file carries over from the case before.
        library.setStatus(c.status);
        Result r;
        if (c.surface)
            library.saveSurface("Surface.png", surface, r.onSaved(), r.onFailed());
        else
            library.savePng("Bytes.png", c.bytes, r.onSaved(), r.onFailed());
        library.poll();
        EXPECT_EQ(r.saved.size(), c.saves ? 1u : 0u) << c.what;
        EXPECT_EQ(r.failed.size(), c.saves ? 0u : 1u) << c.what;
    }
    cairo_surface_destroy(surface);
    // Skips the first byte of the signature, 0x89, to find the letters in bytes 1 to 3.
    EXPECT_EQ(contents(settings.photoDir + "/Surface.png").substr(1, 3), "PNG");
    EXPECT_FALSE(std::filesystem::exists(settings.photoDir + "/Bytes.png"));

    // A photo folder that cannot be made.
    settings.photoDir = dir / "blocked/Framelo";
    // A plain file named "blocked" stands where a folder is needed, so "blocked/Framelo" cannot be
    // created. The data folder is elsewhere, so the status can still be set to Authorized and lack
    // of access is not what stops the saves.
    std::ofstream(dir / "blocked") << "a file in the way";
    PhotoLibrary blocked(settings, nullptr);
    blocked.setStatus(Authorization::Authorized);
    Result r;
    // A null surface is reported through the failure callback like the byte save after it, which
    // makes two failures from one poll.
    blocked.saveSurface("x.png", nullptr, r.onSaved(), r.onFailed());
    blocked.savePng("x.png", png("x"), r.onSaved(), r.onFailed());
    blocked.poll();
    EXPECT_EQ(r.failed.size(), 2u);
}
