#pragma once
// The overlay host of a real stage: one layer above everything the app adds to the stage,
// holding the shown panels. Touches on a panel end there; the app below never sees them.

#include <memory>
#include <string>
#include <vector>

#include "platform/device/Overlay.hpp"

namespace fl {
class DisplayObject;
class Stage;
}  // namespace fl

namespace fl::overlay {

class StageOverlay final : public OverlayHost {
public:
    explicit StageOverlay(Stage& stage);
    ~StageOverlay() override;
    StageOverlay(const StageOverlay&) = delete;
    StageOverlay& operator=(const StageOverlay&) = delete;

    void show(Panel panel) override;
    void hide(const std::string& id) override;

    // Puts the layer back on top when the app has added something above it since.
    void poll();

    DisplayObject& layer() { return *layer_; }
    static constexpr const char* kLayerName = "platformOverlay";

private:
    struct Shown;
    void raise();

    Stage& stage_;
    std::shared_ptr<DisplayObject> layer_;
    std::vector<std::shared_ptr<Shown>> shown_;  // bottom first
};

}  // namespace fl::overlay
