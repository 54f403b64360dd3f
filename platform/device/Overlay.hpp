#pragma once
// The phone's own surfaces over the app (adverts, the permission dialog): plain panels of
// shapes, texts and buttons, shown by an OverlayHost above everything the app draws. A panel
// takes every touch inside its area, so the app below never sees them.

#include <functional>
#include <string>
#include <vector>

#include "platform/art/ArtTypes.hpp"

namespace fl::overlay {

inline constexpr double kScreenWidth = 480;
inline constexpr double kScreenHeight = 800;

struct Area {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct Button {
    std::string label;
    Area area;
    std::function<void()> onTap;
};

struct Panel {
    std::string id;
    Area area;                    // the touches it takes
    art::Graphic graphic;         // what it draws, in screen coordinates
    std::vector<Button> buttons;  // drawn in `graphic` too; the topmost listed last
    std::function<void()> onTap;  // a tap inside the area but on no button

    // Drawing helpers, in screen coordinates.
    Panel& box(Area a, art::Color fill, double radius = 0);
    Panel& text(const std::string& s, Area a, double size, art::Color colour, art::Align align = art::Align::Center,
                bool bold = false);
    Panel& button(const std::string& label, Area a, art::Color fill, art::Color labelColour, std::function<void()> onTap);

    // What a tap at (x, y) does; false when it falls outside the area.
    bool tapAt(double x, double y) const;
};

class OverlayHost {
public:
    virtual ~OverlayHost() = default;
    // Shows the panel on top of everything, replacing a panel of the same id.
    virtual void show(Panel panel) = 0;
    virtual void hide(const std::string& id) = 0;
};

// Keeps the panels without drawing them (headless runs and tests), and taps them by label.
class RecordingOverlay final : public OverlayHost {
public:
    void show(Panel panel) override;
    void hide(const std::string& id) override;

    const Panel* find(const std::string& id) const;
    std::vector<std::string> ids() const;  // bottom first
    // Every text the panel draws, in order.
    std::vector<std::string> texts(const std::string& id) const;
    // Runs the button's action, as a tap on it would; false when there is no such button.
    bool tap(const std::string& id, const std::string& label);

private:
    std::vector<Panel> panels_;
};

}  // namespace fl::overlay
