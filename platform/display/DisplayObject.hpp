#pragma once
// The display list: every object that can be drawn, touched and held by another.
// Objects are always owned through std::shared_ptr; a holder owns its children, and an
// object taken off its holder stays alive for whoever still holds it and can be put back.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/ArtTypes.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Geometry.hpp"

namespace fl {

class Clip;
class Shape;
class Stage;
class TextField;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    enum class Kind { Sprite, Clip, Shape, Text };

    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    Kind kind() const { return kind_; }
    Clip* asClip();
    TextField* asTextField();
    Shape* asShape();
    const Clip* asClip() const;
    const TextField* asTextField() const;
    const Shape* asShape() const;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // ---- placement on the holder ----
    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }  // degrees, -180..180
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double sx, double sy);
    // A value past either end of -180..180 wraps by 360, so reading it back gives the held angle.
    void setRotation(double degrees);
    void setAlpha(double v);  // 0..1
    void setVisible(bool v);
    void setTransform(const art::Transform& t);
    art::Transform transform() const;

    // Solid-colour tint: every drawn pixel of this object and all it holds takes the colour,
    // with its own transparency kept. An outer tint wins over inner ones.
    void setTint(std::optional<art::Color> colour);
    const std::optional<art::Color>& tint() const { return tint_; }

    // Only the parts of this object that lie inside the mask's filled shapes are drawn and take
    // touches. The mask itself is not drawn while it masks. It is placed by its own holders (or,
    // when it has none, as if it stood beside this object in this object's holder).
    void setMask(std::shared_ptr<DisplayObject> mask);
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    bool isMasking() const { return masking_ > 0; }

    // An object that is not mouse-enabled never becomes the target of a pointer event (touches
    // go through it); one whose children are not mouse-enabled takes their touches itself.
    bool mouseEnabled() const { return mouseEnabled_; }
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    // ---- holding ----
    DisplayObject* parent() const { return parent_; }
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    std::shared_ptr<DisplayObject> childAt(int index) const;
    int childIndex(const DisplayObject* child) const;  // -1 when not a child
    bool contains(const DisplayObject* descendant) const;  // itself included
    // Adds on top; a child already held (here or elsewhere) moves to the top here.
    void addChild(std::shared_ptr<DisplayObject> child);
    // index 0 is the bottom; an index past the end puts it on top.
    void addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Returns the child (still alive) or null when it was not held here.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeFromParent();
    void setChildIndex(const DisplayObject* child, int index);

    // The first child of that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    // A descendant by its path of names, "mc_menuclip.btn_likeclick"; null when absent.
    std::shared_ptr<DisplayObject> find(std::string_view path) const;
    // The same, but an absent object (or one of another kind) is reported to the art library
    // (loud in tests) and a detached stand-in is returned, so that callers never hold null.
    std::shared_ptr<DisplayObject> object(std::string_view path) const;
    std::shared_ptr<Clip> clip(std::string_view path) const;
    std::shared_ptr<TextField> field(std::string_view path) const;

    // ---- coordinates ----
    // From this object's own coordinates to its top holder's (the stage for shown objects).
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    const Matrix& localMatrix() const;
    Matrix globalMatrix() const;  // up to and including the top holder's own placement
    // The drawn extent, in the coordinates of `space` (null: this object's holder).
    Rect getBounds(const DisplayObject* space = nullptr) const;
    DisplayObject* top();
    const DisplayObject* top() const;

    // ---- events ----
    // Registers a handler; one with the same identity already registered for the event adds
    // nothing. Returns the handler to pass to off().
    Handler on(EventType type, Handler handler);
    bool off(EventType type, const Handler& handler);
    void offAll();
    bool hasListener(EventType type) const;
    int listenerCount(EventType type) const;
    int listenerCount() const;
    // Sends the event to this object and then to every holder, unless a handler stops it.
    void dispatch(Event& event);
    void dispatchHere(Event& event);  // this object's own handlers only

    // ---- stage services ----
    Stage* stage() const;  // null when not on a stage
    // Moves this object with the pointer, keeping its offset from it; its origin stays inside
    // bounds (x, y, width, height in the holder's coordinates) when given.
    void startDrag(std::optional<Rect> bounds = std::nullopt);
    void stopDrag();  // ends the drag under way, whichever object it moves

    // Marks the stage this object is shown on for redrawing.
    void invalidate();

    // Set by Clip for the children its art places, so that new art children stay below the
    // children the code adds.
    const Clip* placementOwner() const { return placementOwner_; }
    std::int64_t placementDepth() const { return placementDepth_; }

protected:
    explicit DisplayObject(Kind kind);

private:
    friend class Clip;
    friend class Stage;
    struct Listeners;

    void detachFromParent();
    void insertChild(std::shared_ptr<DisplayObject> child, int index);
    std::shared_ptr<DisplayObject> findImpl(std::string_view path) const;
    std::shared_ptr<DisplayObject> lookup(std::string_view path, Kind kind, bool anyKind) const;

    Kind kind_ = Kind::Sprite;
    std::string name_;
    DisplayObject* parent_ = nullptr;
    std::vector<std::shared_ptr<DisplayObject>> children_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool mouseChildren_ = true;
    std::optional<art::Color> tint_;
    std::shared_ptr<DisplayObject> mask_;
    int masking_ = 0;  // how many objects use this one as their mask
    mutable Matrix local_;
    mutable bool localDirty_ = false;
    std::unique_ptr<Listeners> listeners_;
    Stage* stage_ = nullptr;  // set on a stage's root only
    const Clip* placementOwner_ = nullptr;
    std::int64_t placementDepth_ = -1;
};

// Normalises an angle in degrees to -180..180, as the display holds it.
double normalizeRotation(double degrees);

}  // namespace fl
