#pragma once
// Pointer, text and key events, and handlers with an identity so that registering the
// same handler twice for one event of one object adds nothing.

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace fl {

class DisplayObject;

enum class EventType {
    Press,           // the pointer went down on the object (or a drawn child of it)
    Release,         // the pointer was lifted over the object, wherever it went down
    ReleaseOutside,  // the pointer went down on the object and was lifted away from it
    Click,           // down and up on the same object
    Change,          // the writer changed the text of an input field
};
constexpr int kEventTypeCount = 5;

// Events go first to the target, then bubble to every holder up to the stage's root.
struct Event {
    EventType type = EventType::Press;
    DisplayObject* target = nullptr;         // the topmost object under the pointer (or the field)
    DisplayObject* currentTarget = nullptr;  // the object whose handler runs
    double stageX = 0, stageY = 0;           // the pointer, in stage coordinates

    void stopPropagation() { stopped_ = true; }
    bool propagationStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

enum class Key {
    Back,       // Escape, or the Android back key
    Menu,
    Search,
    Enter,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Other,
};

struct KeyEvent {
    Key key = Key::Other;
    int code = 0;  // the shell's own key code, for keys the platform does not name

    // Keeps the platform's default action (the back key leaving the app, Enter breaking a
    // line in a field, an editing key moving the caret) from happening.
    void preventDefault() { prevented_ = true; }
    bool defaultPrevented() const { return prevented_; }

private:
    bool prevented_ = false;
};

// A callable with an identity. Handlers made from the same object and member function (and
// argument) are the same handler; a handler made from a bare function is unique.
class Handler {
public:
    using Fn = std::function<void(Event&)>;

    Handler() = default;
    Handler(Fn fn);  // NOLINT: a lambda converts to a unique handler
    template <class F, std::enable_if_t<std::is_invocable_v<F&, Event&> &&
                                            !std::is_same_v<std::decay_t<F>, Handler> &&
                                            !std::is_same_v<std::decay_t<F>, Fn>, int> = 0>
    Handler(F&& f) : Handler(Fn(std::forward<F>(f))) {}  // NOLINT
    template <class F, std::enable_if_t<std::is_invocable_v<F&> && !std::is_invocable_v<F&, Event&>, int> = 0>
    Handler(F&& f) : Handler(Fn([g = std::forward<F>(f)](Event&) mutable { g(); })) {}  // NOLINT

    // The identity is (key, tag): for handlers that are not member functions.
    static Handler keyed(const void* key, long tag, Fn fn);

    template <class C>
    Handler(C* obj, void (C::*member)(Event&)) : fn_([obj, member](Event& e) { (obj->*member)(e); }) {
        identify(obj, member, 0);
    }
    template <class C>
    Handler(C* obj, void (C::*member)()) : fn_([obj, member](Event&) { (obj->*member)(); }) {
        identify(obj, member, 0);
    }
    // One procedure serving a family of objects: the number is part of the identity.
    template <class C>
    Handler(C* obj, void (C::*member)(int), int n) : fn_([obj, member, n](Event&) { (obj->*member)(n); }) {
        identify(obj, member, n);
    }
    template <class C>
    Handler(C* obj, void (C::*member)(Event&, int), int n)
        : fn_([obj, member, n](Event& e) { (obj->*member)(e, n); }) {
        identify(obj, member, n);
    }

    void operator()(Event& e) const {
        if (fn_) fn_(e);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool sameAs(const Handler& o) const;

private:
    template <class M>
    void identify(const void* obj, M member, long n) {
        key_ = obj;
        tag_ = n;
        type_ = &typeid(M);
        static_assert(sizeof(M) <= sizeof(bits_));
        std::memcpy(bits_.data(), &member, sizeof(M));
    }

    Fn fn_;
    const void* key_ = nullptr;
    long tag_ = 0;
    const std::type_info* type_ = nullptr;  // null: identity by key_ and tag_ only
    std::array<unsigned char, 16> bits_{};
};

}  // namespace fl
