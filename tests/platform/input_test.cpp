// Pointer routing, handler identity, keys and dragging on the stage.

#include <string>
#include <vector>

#include "display_fixture.hpp"

using namespace fl;
using namespace fltest;

namespace {

const char* typeName(EventType t) {
    switch (t) {
        case EventType::Press: return "Press";
        case EventType::Release: return "Release";
        case EventType::ReleaseOutside: return "ReleaseOutside";
        case EventType::Click: return "Click";
        case EventType::Change: return "Change";
    }
    return "?";
}

// A stage with a holder H of two buttons A (0..100) and B (200..300) and a button C over
// the right half of A (50..150); every pointer event is logged as "Type current<-target".
class Routing : public StrictArt {
protected:
    void SetUp() override {
        StrictArt::SetUp();
        holder = sprite("H");
        a = sprite("A");
        a->addChild(boxShape(0, 0, 100, 100));
        b = sprite("B", 200, 0);
        b->addChild(boxShape(0, 0, 100, 100));
        c = sprite("C", 50, 0);
        c->addChild(boxShape(0, 0, 100, 100));
        holder->addChild(a);
        holder->addChild(b);
        holder->addChild(c);
        stage.root().addChild(holder);
        for (auto* o : {holder.get(), a.get(), b.get(), c.get(), &stage.root()}) listen(*o);
    }

    void listen(DisplayObject& o) {
        for (EventType t : {EventType::Press, EventType::Release, EventType::ReleaseOutside, EventType::Click}) {
            o.on(t, [this](Event& e) {
                log.push_back(std::string(typeName(e.type)) + " " + e.currentTarget->name() + "<-" + e.target->name());
            });
        }
    }

    void tapAt(double x1, double y1, double x2, double y2) {
        stage.pointerDown(x1, y1);
        stage.pointerUp(x2, y2);
    }

    Stage stage;
    std::shared_ptr<DisplayObject> holder, a, b, c;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(Routing, TopmostTakesThePressAndItBubblesToEveryHolder) {
    stage.pointerDown(75, 50);  // A and C overlap here; C is on top
    EXPECT_EQ(log, (Log{"Press C<-C", "Press H<-C", "Press stage<-C"}));
    log.clear();
    stage.pointerUp(75, 50);
    EXPECT_EQ(log, (Log{"Release C<-C", "Release H<-C", "Release stage<-C", "Click C<-C", "Click H<-C",
                        "Click stage<-C"}));

    // A handler can stop the bubbling.
    log.clear();
    c->on(EventType::Press, [](Event& e) { e.stopPropagation(); });
    stage.pointerDown(120, 50);
    EXPECT_EQ(log, (Log{"Press C<-C"}));
}

TEST_F(Routing, ReleaseGoesUnderThePointerReleaseOutsideToThePressed) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        Log want;
    };
    const Case cases[] = {
        {"down and up on A", 20, 50, 30, 60,
         {"Press A<-A", "Press H<-A", "Press stage<-A", "Release A<-A", "Release H<-A", "Release stage<-A",
          "Click A<-A", "Click H<-A", "Click stage<-A"}},
        // Lifted over B: B gets the release, A the release-outside; H still holds the pointer.
        {"down on A, up on B", 20, 50, 250, 50,
         {"Press A<-A", "Press H<-A", "Press stage<-A", "Release B<-B", "Release H<-B", "Release stage<-B",
          "ReleaseOutside A<-A"}},
        {"down on A, up on nothing", 20, 50, 400, 400,
         {"Press A<-A", "Press H<-A", "Press stage<-A", "ReleaseOutside A<-A", "ReleaseOutside H<-A",
          "ReleaseOutside stage<-A"}},
        {"down on nothing, up on A", 400, 400, 20, 50, {"Release A<-A", "Release H<-A", "Release stage<-A"}},
    };
    for (const Case& k : cases) {
        log.clear();
        tapAt(k.x1, k.y1, k.x2, k.y2);
        EXPECT_EQ(log, k.want) << k.what;
    }
}

TEST_F(Routing, HiddenEmptyMaskedAndUndrawnPartsTakeNoTouch) {
    add(symbol("t_blink", 2, {graphicAt(1, 1, box(0, 0, 100, 100))}));
    auto floor = sprite("floor");
    floor->addChild(boxShape(0, 300, 480, 200));
    stage.root().addChildAt(floor, 0);

    auto hidden = sprite("hidden", 0, 300);
    hidden->addChild(boxShape(0, 0, 100, 100));
    hidden->setVisible(false);
    auto empty = create<Clip>("t_blink");
    empty->setName("empty");
    empty->setPosition(100, 300);
    empty->gotoAndStop(2);
    auto masked = sprite("masked", 200, 300);
    masked->addChild(boxShape(0, 0, 100, 100));
    auto window = boxShape(0, 0, 50, 100);
    masked->addChild(window);
    masked->setMask(window);
    auto flat = sprite("flat", 300, 300);
    flat->addChild(boxShape(0, 0, 100, 100));
    flat->setScale(0, 0);
    auto ring = sprite("ring", 400, 300);
    art::Graphic circle;
    circle.shapes.push_back(shapeOf(art::draw::ellipse(40, 40, 40, 40), solid(0xFF0000)));
    ring->addChild(std::make_shared<Shape>(circle));
    for (auto& o : std::vector<std::shared_ptr<DisplayObject>>{hidden, empty, masked, flat, ring}) stage.root().addChild(o);

    auto at = [&](double x, double y) {
        DisplayObject* t = stage.hitTarget({x, y});
        return t ? t->name() : std::string("none");
    };
    EXPECT_EQ(at(50, 350), "floor");    // hidden
    EXPECT_EQ(at(150, 350), "floor");   // on an empty frame
    EXPECT_EQ(at(220, 350), "masked");  // inside the mask
    EXPECT_EQ(at(280, 350), "floor");   // masked off
    EXPECT_EQ(at(350, 350), "floor");   // scale 0
    EXPECT_EQ(at(440, 340), "ring");
    EXPECT_EQ(at(404, 304), "floor");   // inside the circle's box, outside the circle
    empty->gotoAndStop(1);
    EXPECT_EQ(at(150, 350), "empty");
    // The mask itself is not touched where it masks.
    EXPECT_EQ(stage.hitTarget({210, 310}), masked.get());
}

TEST_F(Routing, MouseFlagsPassTouchesToHoldersOrThrough) {
    auto button = sprite("button", 0, 400);
    button->addChild(boxShape(0, 0, 100, 50));
    auto label = std::make_shared<TextField>();
    label->setName("label");
    label->setBox({10, 10, 80, 30});
    label->setText("확인");
    label->setMouseEnabled(false);
    button->addChild(label);
    stage.root().addChild(button);
    EXPECT_EQ(stage.hitTarget({50, 425}), button.get());

    auto part = sprite("part");
    part->addChild(boxShape(0, 0, 20, 20));
    button->addChild(part);
    EXPECT_EQ(stage.hitTarget({5, 405}), part.get());
    button->setMouseChildren(false);
    EXPECT_EQ(stage.hitTarget({5, 405}), button.get());

    // Art placed as taking no touch lets the touch through to what lies beneath.
    add(symbol("t_glare", 1, {graphicAt(1, 1, box(0, 0, 100, 50))}));
    art::Placement p = instanceAt(1, 1, "t_glare", "glare", 0, 0);
    p.mouseEnabled = false;
    add(symbol("t_overlay", 1, {p}));
    auto overlay = create<Clip>("t_overlay");
    overlay->setPosition(0, 400);
    stage.root().addChild(overlay);
    EXPECT_EQ(stage.hitTarget({50, 425}), button.get());
}

struct Receiver {
    int presses = 0;
    std::vector<int> numbers;
    void onPress(Event&) { ++presses; }
    void onNumbered(int n) { numbers.push_back(n); }
};

TEST_F(Routing, TheSameHandlerRegisteredTwiceAddsNothing) {
    Receiver r;
    a->offAll();
    a->on(EventType::Press, Handler(&r, &Receiver::onPress));
    a->on(EventType::Press, Handler(&r, &Receiver::onPress));
    EXPECT_EQ(a->listenerCount(EventType::Press), 1);
    a->on(EventType::Release, Handler(&r, &Receiver::onPress));  // another event: another listener
    EXPECT_EQ(a->listenerCount(), 2);

    for (int n : {1, 2, 1}) a->on(EventType::Press, Handler(&r, &Receiver::onNumbered, n));
    EXPECT_EQ(a->listenerCount(EventType::Press), 3);
    Receiver other;
    a->on(EventType::Press, Handler(&other, &Receiver::onPress));  // another object
    EXPECT_EQ(a->listenerCount(EventType::Press), 4);

    auto lambda = [](Event&) {};
    a->on(EventType::Click, lambda);
    a->on(EventType::Click, lambda);  // bare functions have no identity to share
    EXPECT_EQ(a->listenerCount(EventType::Click), 2);
    int key = 0;
    a->on(EventType::Click, Handler::keyed(&key, 7, lambda));
    a->on(EventType::Click, Handler::keyed(&key, 7, lambda));
    EXPECT_EQ(a->listenerCount(EventType::Click), 3);

    tapAt(20, 50, 20, 50);
    EXPECT_EQ(r.presses, 2);  // once on press, once on release
    EXPECT_EQ(r.numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(other.presses, 1);

    EXPECT_TRUE(a->off(EventType::Press, Handler(&r, &Receiver::onPress)));
    EXPECT_FALSE(a->off(EventType::Press, Handler(&r, &Receiver::onPress)));
    EXPECT_TRUE(a->off(EventType::Click, Handler::keyed(&key, 7, nullptr)));
    EXPECT_EQ(a->listenerCount(EventType::Press), 3);
}

TEST_F(Routing, AHandlerRemovedDuringDispatchDoesNotRun) {
    Receiver r;
    a->offAll();
    a->on(EventType::Press, [&](Event&) { a->off(EventType::Press, Handler(&r, &Receiver::onPress)); });
    a->on(EventType::Press, Handler(&r, &Receiver::onPress));
    // A handler that takes its object off the stage while the event bubbles.
    b->on(EventType::Press, [&](Event&) { holder->removeFromParent(); });
    stage.pointerDown(20, 50);
    stage.pointerUp(20, 50);
    EXPECT_EQ(r.presses, 0);
    stage.pointerDown(250, 50);
    stage.pointerUp(250, 50);
    EXPECT_EQ(holder->parent(), nullptr);
    EXPECT_EQ(stage.hitTarget({250, 50}), nullptr);
}

TEST(Keys, TheKeyHandlerCanSuppressTheBackKey) {
    Stage stage;
    int left = 0;
    std::vector<Key> seen;
    bool suppress = true;
    stage.setBackDefault([&] { ++left; });
    stage.setKeyHandler([&](KeyEvent& e) {
        seen.push_back(e.key);
        if (suppress && (e.key == Key::Back || e.key == Key::Menu || e.key == Key::Enter)) e.preventDefault();
    });
    EXPECT_FALSE(stage.keyDown(Key::Back));
    EXPECT_FALSE(stage.keyDown(Key::Menu));
    EXPECT_EQ(left, 0);
    suppress = false;
    EXPECT_TRUE(stage.keyDown(Key::Back));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(seen, (std::vector<Key>{Key::Back, Key::Menu, Key::Back}));

    // Enter breaks a line in a focused multi-line field unless the handler suppresses it.
    auto f = std::make_shared<TextField>();
    f->setInput(true);
    f->setMultiline(true);
    stage.root().addChild(f);
    stage.setFocus(f);
    stage.textInput("a");
    stage.keyDown(Key::Enter);
    suppress = true;
    stage.keyDown(Key::Enter);
    EXPECT_EQ(f->text(), "a\n");
}

// A drag keeps the grab offset, holds the origin inside its rectangle (in the holder's
// coordinates), moves one object at a time and ends from any object's handler.
TEST_F(Routing, DragKeepsTheOffsetInsideItsRectangle) {
    auto page = sprite("page", 100, 200);
    page->setScale(2, 2);  // the holder's coordinates are not the stage's
    auto piece = sprite("piece", 40, 30);
    piece->addChild(boxShape(-10, -10, 20, 20));
    page->addChild(piece);
    stage.root().addChild(page);
    piece->on(EventType::Press, [&](Event&) { piece->startDrag(Rect{20, 20, 60, 40}); });
    b->on(EventType::Release, [&](Event&) { b->stopDrag(); });

    // Grab 4 stage pixels (2 page pixels) right of the piece's origin.
    stage.pointerDown(100 + 2 * 40 + 4, 200 + 2 * 30);
    EXPECT_EQ(stage.dragging(), piece);
    stage.pointerMove(100 + 2 * 50 + 4, 200 + 2 * 35);
    EXPECT_DOUBLE_EQ(piece->x(), 50);
    EXPECT_DOUBLE_EQ(piece->y(), 35);
    stage.pointerMove(0, 2000);  // far out: held at the rectangle's corner, both ends included
    EXPECT_DOUBLE_EQ(piece->x(), 20);
    EXPECT_DOUBLE_EQ(piece->y(), 60);
    stage.pointerMove(1000, 0);
    EXPECT_DOUBLE_EQ(piece->x(), 80);
    EXPECT_DOUBLE_EQ(piece->y(), 20);

    // Lifted over B (the piece follows to the lifting point), whose release ends the drag.
    stage.pointerUp(250, 50);
    EXPECT_EQ(stage.dragging(), nullptr);
    EXPECT_DOUBLE_EQ(piece->x(), 73);
    EXPECT_DOUBLE_EQ(piece->y(), 20);
    stage.pointerMove(300, 300);
    EXPECT_DOUBLE_EQ(piece->x(), 73);

    // One drag at a time: a new drag replaces the old one.
    stage.pointerDown(100 + 2 * 73, 200 + 2 * 20);
    EXPECT_EQ(stage.dragging(), piece);
    a->startDrag();
    stage.pointerMove(100 + 2 * 73 + 10, 200 + 2 * 20 + 10);
    EXPECT_DOUBLE_EQ(piece->x(), 73);
    EXPECT_DOUBLE_EQ(a->x(), 10);
    stage.pointerUp(0, 0);
    stage.stopDrag();
}

}  // namespace
