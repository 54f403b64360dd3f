/*
 * Shows overlay panels on a live stage, in a layer of their own kept as the root's last child.
 * show() gives each panel a node that draws its graphic and stops pointer events from travelling
 * further up. A press is remembered in the panel's Shown record and the release is compared with
 * it before Panel::tapAt() runs an action. poll() should be called regularly, as it lifts the
 * layer again when the app has added children over it.
 */
#include "platform/device/StageOverlay.hpp"

#include <algorithm>

#include "platform/display/Shape.hpp"
#include "platform/display/Stage.hpp"

namespace fl::overlay {

struct StageOverlay::Shown {
    Panel panel;
    std::shared_ptr<DisplayObject> node;
    double pressX = -1, pressY = -1;
    bool pressed = false;

    // The button (or none, -1) under a point.
    int buttonAt(double x, double y) const {
        // Goes backwards like Panel::tapAt(), so both pick the same button where two overlap.
        for (int i = static_cast<int>(panel.buttons.size()) - 1; i >= 0; --i)
            if (panel.buttons[i].area.contains(x, y)) return i;
        return -1;
    }
};

StageOverlay::StageOverlay(Stage& stage) : stage_(stage), layer_(std::make_shared<DisplayObject>()) {
    layer_->setName(kLayerName);
    stage_.root().addChild(layer_);
}

StageOverlay::~StageOverlay() {
    layer_->removeFromParent();
    stage_.markDirty();
}

void StageOverlay::raise() {
    DisplayObject& root = stage_.root();
    // The layer is added again only when it is not already last, so repeated calls leave the root
    // alone.
    if (layer_->parent() != &root || root.childIndex(layer_.get()) != root.numChildren() - 1) root.addChild(layer_);
}

void StageOverlay::show(Panel panel) {
    hide(panel.id);
    auto shown = std::make_shared<Shown>();
    shown->panel = std::move(panel);
    shown->node = std::make_shared<DisplayObject>();
    shown->node->setName(shown->panel.id);
    shown->node->addChild(std::make_shared<Shape>(shown->panel.graphic));

    // A tap is a press and a release on the same button (or both on no button) of the panel.
    std::weak_ptr<Shown> weak = shown;
    // The record owns the node and the node its handlers, so a strong pointer here would keep all
    // of them alive after hide().
    shown->node->on(EventType::Press, Handler([weak](Event& e) {
        e.stopPropagation();
        if (auto s = weak.lock()) {
            s->pressed = true;
            s->pressX = e.stageX;
            s->pressY = e.stageY;
        }
    }));
    shown->node->on(EventType::Release, Handler([weak](Event& e) {
        e.stopPropagation();
        auto s = weak.lock();
        if (!s || !s->pressed) return;
        s->pressed = false;
        // A press on button 1 released between buttons compares 1 with -1 and does nothing. The
        // local s keeps the record alive even if the action hides this panel.
        if (s->buttonAt(s->pressX, s->pressY) == s->buttonAt(e.stageX, e.stageY)) s->panel.tapAt(e.stageX, e.stageY);
    }));
    for (EventType t : {EventType::ReleaseOutside, EventType::Click})
        shown->node->on(t, Handler([weak](Event& e) {
            e.stopPropagation();
            // Letting go outside cancels the press; a click is merely stopped, since the release
            // has already done the work.
            if (auto s = weak.lock(); s && e.type == EventType::ReleaseOutside) s->pressed = false;
        }));

    layer_->addChild(shown->node);
    shown_.push_back(std::move(shown));
    raise();
    stage_.markDirty();
}

void StageOverlay::hide(const std::string& id) {
    auto it = std::find_if(shown_.begin(), shown_.end(), [&](const auto& s) { return s->panel.id == id; });
    if (it == shown_.end()) return;
    (*it)->node->removeFromParent();
    shown_.erase(it);
    stage_.markDirty();
}

void StageOverlay::poll() {
    if (!shown_.empty()) raise();
}

}  // namespace fl::overlay
