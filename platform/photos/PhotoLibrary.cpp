/*
 * Keeps the photo permission in a file, asks for it in a dialog and saves PNG pictures. Requests
 * and saves only queue work: requestAccess() puts callbacks in waiting_ while the dialog is up,
 * answer() moves them to due_, and the save methods fill jobs_. poll() empties both due_ and jobs_
 * and is the one place where callbacks run, so the loop must keep calling it. Errors found early
 * travel inside the job and are reported the same way.
 */
#include "platform/photos/PhotoLibrary.hpp"

#include <cairo.h>

#include <cerrno>
#include <cstring>

#include "platform/display/Stage.hpp"
#include "platform/store/AtomicFile.hpp"

namespace fl::photos {
namespace {

constexpr int kMostCopies = 9999;

struct StatusName {
    Authorization status;
    const char* word;
};
constexpr StatusName kStatusNames[] = {
    {Authorization::NotDetermined, "not-determined"}, {Authorization::ShouldExplain, "should-explain"},
    {Authorization::Denied, "denied"},                {Authorization::Restricted, "restricted"},
    {Authorization::Unknown, "unknown"},              {Authorization::Authorized, "authorized"},
};

// More than eight bytes are required, so a bare signature with nothing after it is turned down.
// The rest of the picture is not examined.
bool hasPngSignature(std::string_view bytes) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    return bytes.size() > 8 && bytes.compare(0, 8, std::string_view(signature, 8)) == 0;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// "Image.png", then "Image-1.png", "Image-2.png", ...
std::string numbered(const std::string& name, int n) {
    // Cutting four characters relies on the name ending in ".png", which runSave() checks first:
    // "Image.png" with 2 gives "Image-2.png".
    if (n == 0) return name;
    return name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".png";
}

}  // namespace

bool isPlainPngName(std::string_view name) {
    constexpr std::string_view ext = ".png";
    if (name.size() <= ext.size() || name.substr(name.size() - ext.size()) != ext) return false;
    // The length is given because the set contains a NUL, which would otherwise end the literal
    // early.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

PhotoLibrary::PhotoLibrary(const Settings& settings, overlay::OverlayHost* host)
    : statusFile_(settings.dataDir + "/photo-permission"),
      dataDir_(settings.dataDir),
      folder_(settings.photoDir),
      host_(host) {}

PhotoLibrary::~PhotoLibrary() {
    // The dialog's buttons call back through this object, so the panel must not outlast it.
    if (dialogUp_ && host_) host_->hide(kDialogPanel);
}

Authorization PhotoLibrary::status() const {
    std::string text;
    if (!store::readWholeFile(statusFile_, text)) {
        // A missing file means the writer was never asked. Any other read error gives Unknown,
        // which requestAccess() does not ask about. errno must be read before another call can
        // change it.
        return errno == ENOENT ? Authorization::NotDetermined : Authorization::Unknown;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // The words must match exactly once trailing newlines and spaces are gone; setStatus() writes
    // from the same table, so the two stay in step.
    for (const StatusName& s : kStatusNames)
        if (text == s.word) return s.status;
    return Authorization::Unknown;
}

void PhotoLibrary::setStatus(Authorization status) {
    for (const StatusName& s : kStatusNames) {
        if (s.status != status) continue;
        // A status that cannot be stored reads back as before; the answer still goes out.
        if (store::makeFolders(dataDir_, 0700)) store::writeFileAtomic(statusFile_, std::string(s.word) + "\n", 0644);
    }
}

void PhotoLibrary::requestAccess(std::function<void(Authorization)> done) {
    Authorization now = status();
    if (now != Authorization::NotDetermined && now != Authorization::ShouldExplain) {
        // The answer is settled now but still delivered from poll(), so the callback never runs
        // inside the caller's own call.
        if (done) due_.push_back([done, now] { done(now); });
        return;
    }
    // Requests made while the dialog is up join the list and share its one answer.
    if (done) waiting_.push_back(std::move(done));
    if (!dialogUp_) showDialog();
}

void PhotoLibrary::showDialog() {
    // Set even without a host, so that answer() accepts a reply to a question that was not drawn.
    dialogUp_ = true;
    if (!host_) return;
    using art::Color;
    overlay::Panel p;
    p.id = kDialogPanel;
    p.area = {0, 0, overlay::kScreenWidth, overlay::kScreenHeight};
    p.box(p.area, Color::rgb(0x000000, 0.5));
    p.box({40, 290, 400, 220}, Color::rgb(0xFFFFFF), 14);
    p.text("사진 접근 허용", {60, 312, 360, 34}, 24, Color::rgb(0x2E2A35), art::Align::Center, true);
    p.text("프라멜로가 만든 그림을 사진첩에 저장하려고 합니다.", {60, 352, 360, 56}, 17, Color::rgb(0x55505E));
    // The two buttons span 60 to 230 and 250 to 420, leaving 20 between them and 20 to each side
    // of the white box.
    p.button("허용 안 함", {60, 436, 170, 52}, Color::rgb(0xE4E2EA), Color::rgb(0x2E2A35), [this] { answer(false); });
    p.button("허용", {250, 436, 170, 52}, Color::rgb(0x3D7BF7), Color::rgb(0xFFFFFF), [this] { answer(true); });
    host_->show(std::move(p));
}

void PhotoLibrary::attachTo(Stage& stage) {
    // The handler may stay with the stage after this library is gone; the weak pointer then fails
    // to lock and the key passes on.
    stage.setOverlayKeyHandler(self_.get(), [w = std::weak_ptr<PhotoLibrary*>(self_)](Key key) {
        auto self = w.lock();
        // Only a drawn question takes it; without a host the caller answers for the writer.
        if (!self || key != Key::Back || !(*self)->dialogUp_ || !(*self)->host_) return false;
        (*self)->answer(false);
        return true;
    });
}

void PhotoLibrary::answer(bool allow) {
    if (!dialogUp_) return;
    // Cleared first, so a second press finds no question open and changes nothing.
    dialogUp_ = false;
    if (host_) host_->hide(kDialogPanel);
    Authorization now = status();
    // From NotDetermined, a "no" stores ShouldExplain and the next request asks again; a "no" then
    // stores Denied, after which no dialog appears.
    Authorization next = allow ? Authorization::Authorized
                         : now == Authorization::ShouldExplain ? Authorization::Denied
                                                                : Authorization::ShouldExplain;
    setStatus(next);
    for (auto& done : waiting_) due_.push_back([done = std::move(done), next] { done(next); });
    waiting_.clear();
}

void PhotoLibrary::savePng(const std::string& name, std::string pngBytes, Saved saved, Failed failed) {
    Job job{name, std::move(pngBytes), {}, std::move(saved), std::move(failed)};
    // The job is queued even when it is already bad, so the failure reaches the caller from poll()
    // like any other.
    if (!hasPngSignature(job.bytes)) job.error = "not a PNG picture";
    jobs_.push_back(std::move(job));
}

void PhotoLibrary::saveSurface(const std::string& name, cairo_surface_t* surface, Saved saved, Failed failed) {
    Job job{name, {}, {}, std::move(saved), std::move(failed)};
    // Encoding happens now, not in poll(), so the surface may be changed or destroyed once this
    // returns. A null surface is caught before cairo is asked about it.
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        job.error = "no picture to save";
    else if (cairo_surface_write_to_png_stream(surface, appendBytes, &job.bytes) != CAIRO_STATUS_SUCCESS)
        job.error = "the picture could not be encoded";
    jobs_.push_back(std::move(job));
}

void PhotoLibrary::runSave(Job& job) {
    auto fail = [&](std::string why) {
        if (job.failed) job.failed(why);
    };
    if (!job.error.empty()) return fail(job.error);
    if (!isPlainPngName(job.name)) return fail("not a plain PNG file name");
    // The status at the time of the save counts, not the one when the picture was handed in.
    if (status() != Authorization::Authorized) return fail("no access to the photo library");
    if (!store::makeFolders(folder_, 0755)) return fail(std::string("photo folder: ") + std::strerror(errno));

    store::TempFile tmp(folder_, "framelo-photo", 0644);
    // The bytes are written and synced once, before any final name is tried, so each attempt below
    // only has to commit the same temporary file.
    if (!tmp.write(job.bytes) || !tmp.sync()) return fail(std::string("photo: ") + std::strerror(tmp.error()));
    for (int n = 0; n <= kMostCopies; ++n) {
        std::string path = folder_ + "/" + numbered(job.name, n);
        int rc = tmp.commit(path, /*replace=*/false);
        if (rc == 0) {
            if (job.saved) job.saved(path);
            return;
        }
        // Only a taken name moves on to the next number; any other error would not be cured by a
        // new name. With "Image.png" present, the second attempt is "Image-1.png".
        if (rc != EEXIST) return fail(std::string("photo: ") + std::strerror(rc));
    }
    fail("too many pictures of that name");
}

void PhotoLibrary::poll() {
    // Only what was asked before this turn; callbacks that ask again wait for the next one.
    std::vector<std::function<void()>> answers;
    // Both queues are emptied before the first callback, since adding to a vector while walking it
    // could invalidate the loop.
    answers.swap(due_);
    std::vector<Job> jobs;
    jobs.swap(jobs_);
    for (auto& a : answers) a();
    for (Job& job : jobs) runSave(job);
}

}  // namespace fl::photos
