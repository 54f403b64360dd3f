#pragma once
// A stand-in for the phone's photo library: the access status (kept in a small file in the
// data folder, read anew at every call), a request that asks the writer in a small dialog
// drawn over the app, and saving PNG pictures into the photo folder. Every answer and every
// save result arrives from poll(), once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Overlay.hpp"
#include "platform/settings/Settings.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace fl {
class Stage;
}

namespace fl::photos {

enum class Authorization { NotDetermined, ShouldExplain, Denied, Restricted, Unknown, Authorized };

// A plain file name ending in ".png": no folder separators, no "..", no NUL, not empty.
bool isPlainPngName(std::string_view name);

class PhotoLibrary {
public:
    // host may be null: the dialog is not drawn, and answer() stands for the writer.
    PhotoLibrary(const Settings& settings, overlay::OverlayHost* host);
    ~PhotoLibrary();
    PhotoLibrary(const PhotoLibrary&) = delete;
    PhotoLibrary& operator=(const PhotoLibrary&) = delete;

    Authorization status() const;
    void setStatus(Authorization status);  // what the writer's answer stores

    // Asks for access. Only a status that can still be asked (not determined, should explain)
    // shows the dialog; any other answers at once with the status as it stands. A first "no"
    // leaves the status at should explain, a second one at denied, as a phone does.
    void requestAccess(std::function<void(Authorization)> done = {});
    bool dialogShown() const { return dialogUp_; }
    void answer(bool allow);  // the dialog's buttons
    // While the dialog is up the back key answers it as its "no" does and goes no further, as a
    // phone's permission question takes it.
    void attachTo(Stage& stage);

    using Saved = std::function<void(const std::string& path)>;
    using Failed = std::function<void(const std::string& message)>;
    // Saves the picture under `name` in the photo folder; an existing file is never replaced,
    // a number goes before ".png" instead. Exactly one of the two callbacks follows.
    void savePng(const std::string& name, std::string pngBytes, Saved saved, Failed failed);
    void saveSurface(const std::string& name, cairo_surface_t* surface, Saved saved, Failed failed);

    void poll();

    const std::string& folder() const { return folder_; }
    static constexpr const char* kDialogPanel = "photos.permission";

private:
    struct Job {
        std::string name;
        std::string bytes;
        std::string error;  // set when the job already failed
        Saved saved;
        Failed failed;
    };
    void showDialog();
    void runSave(Job& job);

    std::string statusFile_;
    std::string dataDir_;
    std::string folder_;
    overlay::OverlayHost* host_;
    bool dialogUp_ = false;
    std::vector<std::function<void(Authorization)>> waiting_;  // requests the dialog answers
    std::vector<std::function<void()>> due_;                   // answers for the next poll
    std::vector<Job> jobs_;
    std::shared_ptr<PhotoLibrary*> self_ = std::make_shared<PhotoLibrary*>(this);  // the stage holds it weakly
};

}  // namespace fl::photos
