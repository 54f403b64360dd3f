// The display list: timelines, placements, child order, transforms and lookups.

#include <cmath>
#include <vector>

#include "display_fixture.hpp"

using namespace fl;
using namespace fltest;

namespace {

// Adds a ten-frame symbol with label "a" on frame 3 and "b" on frame 7 again before each test. The
// frame numbers expected below follow from these.
class Timeline : public StrictArt {
protected:
    void SetUp() override {
        StrictArt::SetUp();
        add(symbol("t_ten", 10, {graphicAt(1, 10, box(0, 0, 10, 10))}, {{"a", 3}, {"b", 7}}));
    }
};

TEST_F(Timeline, FramesLabelsAndGotos) {
    auto c = create<Clip>("t_ten");
    EXPECT_EQ(c->totalFrames(), 10);
    EXPECT_EQ(c->currentFrame(), 1);
    // Frame 1 lies before the first label, so there is no nearest earlier label to report.
    EXPECT_EQ(c->currentLabel(), "");

    c->gotoAndStop("b");
    EXPECT_EQ(c->currentFrame(), 7);
    EXPECT_EQ(c->currentLabel(), "b");
    EXPECT_EQ(c->currentFrameLabel(), "b");
    c->gotoAndStop(8);
    EXPECT_EQ(c->currentLabel(), "b");  // the nearest label before
    EXPECT_EQ(c->currentFrameLabel(), "");

    // Frame numbers out of range are clamped to the ends, 99 to 10 and 0 to 1, and do not throw
    // even in strict mode.
    c->gotoAndStop(99);
    EXPECT_EQ(c->currentFrame(), 10);
    c->gotoAndStop(0);
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_FALSE(c->isPlaying());

    // An unknown label throws in strict mode. In lenient mode the whole call is dropped: the clip
    // stays on frame 4 and does not start playing either.
    EXPECT_THROW(c->gotoAndStop("nope"), art::MissingArt);
    art::Library::instance().setStrict(false);
    c->gotoAndStop(4);
    c->gotoAndPlay("nope");
    EXPECT_EQ(c->currentFrame(), 4);
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(Timeline, PlaysOneFramePerTickAndLoops) {
    Stage stage;
    auto c = create<Clip>("t_ten");
    stage.root().addChild(c);
    // The goto lands on 7 at once and the ticks count from there: three of them reach 10 and the
    // fourth wraps to 1.
    c->gotoAndPlay("b");
    stage.advanceFrame();
    EXPECT_EQ(c->currentFrame(), 8);
    stage.advanceFrame();
    stage.advanceFrame();
    EXPECT_EQ(c->currentFrame(), 10);
    stage.advanceFrame();
    EXPECT_EQ(c->currentFrame(), 1);  // a playing timeline loops
    c->stop();
    stage.advanceFrame();
    EXPECT_EQ(c->currentFrame(), 1);
    c->play();
    stage.advanceFrame();
    EXPECT_EQ(c->currentFrame(), 2);

    // Off the stage a clip does not play.
    c->removeFromParent();
    // The local pointer keeps the clip alive after its removal, so the unchanged frame 2 shows
    // that ticks reach only clips on the stage.
    stage.advanceFrame();
    EXPECT_EQ(c->currentFrame(), 2);
}

TEST_F(Timeline, ScriptsRunOnEveryArrivalByPlayOrGoto) {
    Stage stage;
    auto c = create<Clip>("t_ten");
    stage.root().addChild(c);
    std::vector<int> ran;
    c->addFrameScript(3, [&] { ran.push_back(3); });
    // A label given here stands for its frame, so this script also runs when frame 7 is reached by
    // number or by playing.
    c->addFrameScript("b", [&] { ran.push_back(7); });

    c->gotoAndStop(3);
    c->gotoAndStop(3);  // staying on the frame is no arrival
    c->gotoAndStop(7);
    c->gotoAndPlay(1);
    for (int i = 0; i < 10; ++i) stage.advanceFrame();  // 2..10, then 1
    c->gotoAndStop(3);
    // The two gotos give 3 and 7, the repeated goto to 3 adding nothing. The ten ticks pass 3 and
    // 7 again, and the last goto gives the final 3.
    EXPECT_EQ(ran, (std::vector<int>{3, 7, 3, 7, 3}));

    // A script replaced, then removed.
    c->addFrameScript(3, [&] { ran.push_back(-3); });
    // The clip already stands on 3, so it has to leave and return for the new script to run. The
    // replacement adds the sixth entry; after its removal the same trip adds none.
    c->gotoAndStop(1);
    c->gotoAndStop(3);
    c->addFrameScript(3, nullptr);
    c->gotoAndStop(1);
    c->gotoAndStop(3);
    EXPECT_EQ(ran.back(), -3);
    EXPECT_EQ(ran.size(), 6u);
}

TEST_F(Timeline, AScriptThatMovesThePlayheadDropsTheRestOfTheMove) {
    Stage stage;
    auto c = create<Clip>("t_ten");
    stage.root().addChild(c);
    std::vector<int> ran;
    c->addFrameScript(2, [&] {
        ran.push_back(2);
        c->gotoAndStop(5);
        ran.push_back(-2);  // the script itself goes on
    });
    c->addFrameScript(5, [&] { ran.push_back(5); });
    c->addFrameScript(6, [&] { ran.push_back(6); });

    // The inner goto runs the script of frame 5 before it returns, which puts 5 between 2 and -2.
    // When control comes back to the outer gotoAndPlay, its own play must not be applied, or it
    // would undo the stop.
    c->gotoAndPlay(2);
    EXPECT_EQ(c->currentFrame(), 5);
    EXPECT_FALSE(c->isPlaying());  // the script's stop wins over gotoAndPlay
    EXPECT_EQ(ran, (std::vector<int>{2, 5, -2}));

    // Moved by a script during a tick, a clip does not also step on in that tick.
    c->addFrameScript(2, nullptr);
    auto other = create<Clip>("t_ten");
    stage.root().addChildAt(other, 0);  // ticks before c
    other->gotoAndPlay(1);
    other->addFrameScript(2, [&] { c->gotoAndPlay(5); });
    c->gotoAndPlay(1);
    ran.clear();
    // In this tick the other clip steps to 2 first and its script sends c to 5. Were c then to
    // take its usual step as well, it would end on 6 and both scripts would have run.
    stage.advanceFrame();
    EXPECT_EQ(other->currentFrame(), 2);
    EXPECT_EQ(c->currentFrame(), 5);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(ran, (std::vector<int>{5}));
    stage.advanceFrame();
    EXPECT_EQ(c->currentFrame(), 6);
    EXPECT_EQ(ran, (std::vector<int>{5, 6}));
}

// A timeline child whose script at its last frame moves its holder (which takes the child
// away while its script runs), as a popup's opening effect does.
TEST_F(Timeline, ChildScriptMovingItsHolderAwayFromTheChild) {
    art::Symbol effect = symbol("t_effect", 7, {graphicAt(1, 7, box(0, 0, 5, 5))});
    // The holder never tells the effect to play, so it has to start by itself when the popup
    // reaches frame 3.
    effect.autoPlay = true;
    add(effect);
    // The word "state" names both a label and the graphic on its frame, so the test can check the
    // playhead and the rebuilt children separately. The effect exists on frame 3 only, so going to
    // "state" removes it.
    add(symbol("t_popup", 3, {graphicAt(2, 2, box(0, 0, 50, 50), "state"), instanceAt(3, 3, "t_effect", "fx")},
               {{"state", 2}, {"readystate", 3}}));
    struct Effect : Clip {
        Effect() : Clip("t_effect") {
            addFrameScript(7, [this] {
                stop();
                // This takes the running clip out of its holder, which may have been its last
                // lasting owner. The clip must stay alive until its script has returned.
                parent()->asClip()->gotoAndStop("state");
            });
        }
    };
    // Once registered, the class is used wherever art places this symbol, so the popup's child is
    // an Effect with its script and not a plain Clip.
    ClipFactory::registerClass<Effect>("t_effect");

    Stage stage;
    auto popup = create<Clip>("t_popup");
    stage.root().addChild(popup);
    popup->gotoAndStop("readystate");
    // A weak pointer, because a shared one would itself keep the effect alive and the check for
    // its release could not pass.
    std::weak_ptr<DisplayObject> fx = popup->getChildByName("fx");
    ASSERT_FALSE(fx.expired());
    // The effect starts on frame 1, so five ticks bring it to 6, with the popup still on its own
    // frame 3.
    for (int i = 0; i < 5; ++i) stage.advanceFrame();
    EXPECT_EQ(popup->currentFrame(), 3);
    stage.advanceFrame();  // six frames later the effect is at its frame 7
    EXPECT_EQ(popup->currentFrameLabel(), "state");
    EXPECT_TRUE(fx.expired());
    EXPECT_NE(popup->getChildByName("state"), nullptr);

    // Coming back makes a fresh effect from its frame 1.
    popup->gotoAndStop("readystate");
    auto again = popup->clip("fx");
    EXPECT_EQ(again->currentFrame(), 1);
    EXPECT_TRUE(again->isPlaying());
    // Registrations outlive the test, so the class is taken out again, or later clips of this
    // symbol would still be built as Effect.
    ClipFactory::unregisterClass("t_effect");
}

TEST_F(Timeline, FirstFrameArrivesAtCreationChildrenFirst) {
    add(symbol("t_leaf", 2));
    add(symbol("t_holder", 2, {instanceAt(1, 2, "t_leaf", "leaf")}));
    std::vector<std::string> order;
    struct Leaf : Clip {
        // The script records the instance name, so "leaf:leaf" also proves that the art's name was
        // set before frame 1 arrived.
        explicit Leaf(std::vector<std::string>& o) : Clip("t_leaf") {
            addFrameScript(1, [&o, this] { o.push_back("leaf:" + name()); });
        }
    };
    // The script is added in the constructor but must run only after construction, once the leaf
    // has had its own first frame. That gives "built", then the leaf, then "holder".
    struct Holder : Clip {
        explicit Holder(std::vector<std::string>& o) : Clip("t_holder") {
            // Children exist in the constructor already.
            o.push_back(getChildByName("leaf") ? "built" : "missing");
            addFrameScript(1, [&o, this] { o.push_back(getChildByName("leaf") ? "holder" : "holder alone"); });
        }
    };
    // The leaf is made by the art, which has no argument to pass, so the factory supplies the
    // list. The holder is created directly and receives it as a constructor argument.
    ClipFactory::registerClass("t_leaf", [&order] { return std::make_shared<Leaf>(order); });
    auto h = create<Holder>(order);
    EXPECT_EQ(order, (std::vector<std::string>{"built", "leaf:leaf", "holder"}));

    // By class name, and through the art.
    order.clear();
    ClipFactory::registerClass("t_holder", [&order] { return std::make_shared<Holder>(order); });
    std::shared_ptr<Clip> byName = ClipFactory::create("t_holder");
    EXPECT_NE(dynamic_cast<Holder*>(byName.get()), nullptr);
    EXPECT_NE(dynamic_cast<Leaf*>(byName->clip("leaf").get()), nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"built", "leaf:leaf", "holder"}));

    // A clip made without create() gets its first frame on the next tick.
    order.clear();
    Stage stage;
    auto late = std::make_shared<Holder>(order);
    stage.root().addChild(late);
    // Without create() around the holder, the leaf gets its first frame as soon as it is made,
    // before the body of the Holder constructor runs. The order is therefore the reverse of the
    // one above, and the holder's own script has not run yet.
    EXPECT_EQ(order, (std::vector<std::string>{"leaf:leaf", "built"}));
    stage.advanceFrame();
    EXPECT_EQ(order.back(), "holder");
    EXPECT_EQ(late->currentFrame(), 1);
    // Both factories hold a reference to the local list, so they must be removed before the test
    // returns; a later use would write to a list that no longer exists.
    ClipFactory::unregisterClass("t_leaf");
    ClipFactory::unregisterClass("t_holder");
}

// A character: the body clip changes frames while its 15 part layers keep their instances.
class Placements : public StrictArt {
protected:
    // The body, the 15 parts and the text field span frames 1 to 4, frame 5 is empty, and frame 6
    // holds only "mc_late". Part i is drawn at x = i, which tells the art's position from the 100
    // + i that a test sets later.
    void SetUp() override {
        StrictArt::SetUp();
        add(symbol("t_part", 5, {graphicAt(1, 5, box(0, 0, 4, 4))}, {{"x3", 3}}));
        std::vector<art::Placement> ps;
        ps.push_back(graphicAt(1, 4, box(0, 0, 40, 80), "body"));
        for (int i = 1; i <= 15; ++i) ps.push_back(instanceAt(1, 4, "t_part", "mc_part" + std::to_string(i), i, 0));
        art::TextFieldDef def;
        def.name = "txt_say";
        def.input = true;
        def.text = "drawn";
        ps.push_back(fieldAt(1, 4, def));
        ps.push_back(instanceAt(6, 6, "t_part", "mc_late"));
        add(symbol("t_char", 6, std::move(ps)));
    }
};

TEST_F(Placements, InstancesSurviveFramesOfTheirPlacement) {
    auto ch = create<Clip>("t_char");
    std::vector<std::shared_ptr<Clip>> parts;
    int presses = 0;
    // Each part is changed in several ways, frame, position, rotation, tint and listener, so that
    // a part rebuilt from the art could not pass for the old one.
    for (int i = 1; i <= 15; ++i) {
        auto p = ch->clip("mc_part" + std::to_string(i));
        p->gotoAndStop("x3");
        p->setPosition(100 + i, 7);
        p->setRotation(30);
        p->setTint(art::Color::rgb(0xFF0000));
        p->on(EventType::Press, [&](Event&) { ++presses; });
        parts.push_back(p);
    }
    auto say = ch->field("txt_say");
    say->setText("typed");

    ch->gotoAndStop(2);
    ch->gotoAndStop(4);
    for (int i = 1; i <= 15; ++i) {
        auto p = ch->clip("mc_part" + std::to_string(i));
        // The same object must come back, not an equal one, since callers keep pointers to parts
        // across frames of the holder.
        ASSERT_EQ(p, parts[i - 1]);
        EXPECT_EQ(p->currentFrame(), 3);
        EXPECT_EQ(p->x(), 100 + i);
        EXPECT_EQ(p->rotation(), 30);
        EXPECT_TRUE(p->tint().has_value());
        Event e;
        e.type = EventType::Press;
        // Each part is sent one press by hand, so a total of 15 means that every listener survived
        // and none was added twice.
        p->dispatch(e);
    }
    EXPECT_EQ(presses, 15);
    EXPECT_EQ(ch->field("txt_say"), say);
    EXPECT_EQ(say->text(), "typed");

    // Leaving the span takes them away; coming back makes them anew from the art.
    ch->gotoAndStop(5);
    EXPECT_EQ(ch->find("mc_part1"), nullptr);
    EXPECT_EQ(ch->find("txt_say"), nullptr);
    EXPECT_EQ(ch->numChildren(), 0);
    ch->gotoAndStop(6);
    EXPECT_NE(ch->find("mc_late"), nullptr);
    ch->gotoAndStop(1);
    auto fresh = ch->clip("mc_part1");
    // The list still owns the old parts, so a new part cannot reuse an old address and this
    // comparison is reliable. The x of 1 checked below is the art's value, where the old part had
    // 101.
    EXPECT_NE(fresh, parts[0]);
    EXPECT_EQ(fresh->currentFrame(), 1);
    EXPECT_EQ(fresh->x(), 1);
    EXPECT_FALSE(fresh->tint().has_value());
    EXPECT_EQ(fresh->listenerCount(), 0);
    EXPECT_EQ(ch->field("txt_say")->text(), "drawn");
    EXPECT_EQ(ch->find("mc_late"), nullptr);
}

// The three placements get depths 0, 1 and 2 from their list order. "middle" is absent on frame 1,
// so arriving on frame 2 has to insert it between two children that already exist.
TEST_F(Placements, ArtOrderAndCodeChildrenOnTop) {
    add(symbol("t_layers", 3,
               {graphicAt(1, 3, box(0, 0, 1, 1), "bottom"), graphicAt(2, 3, box(0, 0, 1, 1), "middle"),
                graphicAt(1, 3, box(0, 0, 1, 1), "top")}));
    auto c = create<Clip>("t_layers");
    auto mine = sprite("mine");
    c->addChild(mine);
    c->gotoAndStop(2);  // "middle" appears between its neighbours, under the code's child
    std::vector<std::string> names;
    for (const auto& ch : c->children()) names.push_back(ch->name());
    EXPECT_EQ(names, (std::vector<std::string>{"bottom", "middle", "top", "mine"}));

    // Restacking an art child keeps it on top until the art changes.
    c->addChild(c->getChildByName("bottom"));
    EXPECT_EQ(c->childAt(c->numChildren() - 1)->name(), "bottom");
}

TEST_F(Placements, TweensSetTheTransformOnEachFrame) {
    art::Placement p = graphicAt(1, 5, box(0, 0, 2, 2), "mover");
    // Each key is a frame followed by x, y, x scale, y scale, rotation and alpha. Frame 3 is
    // halfway from 1 to 5, so x is 50, y is 20, the scales are 1.5, rotation is 45 and alpha is
    // 0.75.
    p.tween = {{1, {0, 0, 1, 1, 0, 1}}, {5, {100, 40, 2, 2, 90, 0.5}}};
    add(symbol("t_tween", 6, {p}));
    auto c = create<Clip>("t_tween");
    auto mover = c->object("mover");
    EXPECT_EQ(mover->x(), 0);
    c->gotoAndStop(3);
    // The tween moves the existing child and does not replace it, which keeps the pointer taken on
    // frame 1 good for the later checks.
    EXPECT_EQ(c->object("mover"), mover);
    EXPECT_DOUBLE_EQ(mover->x(), 50);
    EXPECT_DOUBLE_EQ(mover->y(), 20);
    EXPECT_DOUBLE_EQ(mover->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(mover->rotation(), 45);
    EXPECT_DOUBLE_EQ(mover->alpha(), 0.75);
    c->gotoAndStop(5);
    EXPECT_DOUBLE_EQ(mover->x(), 100);
}

TEST_F(Placements, ArtThatHoldsItselfStopsNesting) {
    // Building this symbol needs another copy of itself without end, so creation has to break off:
    // by throwing in strict mode, and by leaving out deeper copies in lenient mode.
    add(symbol("t_loop", 1, {instanceAt(1, 1, "t_loop", "inner")}));
    EXPECT_THROW(create<Clip>("t_loop"), art::MissingArt);
    art::Library::instance().setStrict(false);
    auto c = create<Clip>("t_loop");
    int depth = 0;
    // Follows the only child downwards and counts the levels. The bounds are loose, so the nesting
    // limit can change without breaking the test.
    for (DisplayObject* o = c.get(); o->numChildren() > 0; o = o->childAt(0).get()) ++depth;
    EXPECT_GT(depth, 5);
    EXPECT_LT(depth, 100);
}

class ChildOrder : public StrictArt {};

TEST_F(ChildOrder, AddAgainPutsOnTopAndRemovedChildrenLiveOn) {
    auto holder = sprite("holder");
    auto a = sprite("a"), b = sprite("b"), c = sprite("c");
    holder->addChild(a);
    holder->addChild(b);
    holder->addChild(c);
    // Joins the names from bottom to top, so the last letter is the child drawn over the others.
    auto names = [&] {
        std::string s;
        for (const auto& ch : holder->children()) s += ch->name();
        return s;
    };
    EXPECT_EQ(names(), "abc");
    holder->addChild(a);
    EXPECT_EQ(names(), "bca");
    holder->addChildAt(a, 0);
    EXPECT_EQ(names(), "abc");
    // The index counts after the child has been taken out: "abc" without c is "ab", and inserting
    // at 1 gives "acb".
    holder->addChildAt(c, 1);
    EXPECT_EQ(names(), "acb");

    std::weak_ptr<DisplayObject> weak = b;
    // The returned pointer is dropped here, so the local b is the last owner and resetting it
    // frees the object. Below, the result for c is kept and the child can be added again.
    holder->removeChild(b.get());
    b.reset();
    EXPECT_EQ(names(), "ac");
    EXPECT_TRUE(weak.expired());  // nobody held it

    auto kept = holder->removeChild(c.get());
    EXPECT_EQ(kept, c);
    EXPECT_EQ(c->parent(), nullptr);
    holder->addChild(c);
    EXPECT_EQ(names(), "ac");

    // Moving to another holder takes it off the first; a holder cannot hold its own holder.
    auto other = sprite("other");
    other->addChild(a);
    EXPECT_EQ(names(), "c");
    EXPECT_EQ(a->parent(), other.get());
    // The first holder already contains a, so this would close a ring of parents. The call is
    // refused without throwing, and the would-be child keeps no parent.
    a->addChild(other);
    EXPECT_EQ(other->parent(), nullptr);
}

TEST_F(ChildOrder, LookupsByNameAndPath) {
    auto root = sprite("root");
    auto a = sprite("a");
    auto b = sprite("b");
    auto c = std::make_shared<TextField>();
    c->setName("txt_c");
    root->addChild(a);
    a->addChild(b);
    b->addChild(c);
    EXPECT_EQ(root->getChildByName("a"), a);
    // Lookup by name sees direct children only, and b is one level further down; the dotted paths
    // below walk the levels.
    EXPECT_EQ(root->getChildByName("b"), nullptr);
    EXPECT_EQ(root->find("a.b.txt_c"), c);
    EXPECT_EQ(root->field("a.b.txt_c"), c);
    // find answers null for a broken path even in strict mode, so it suits optional children. The
    // typed lookups that follow throw instead.
    EXPECT_EQ(root->find("a.x.txt_c"), nullptr);

    EXPECT_THROW(root->object("a.x"), art::MissingArt);
    EXPECT_THROW(root->clip("a.b"), art::MissingArt);  // of another kind
    art::Library::instance().setStrict(false);
    // In lenient mode a failed typed lookup returns a detached clip in place of null, so a caller
    // can go on using the result without a check. It is never put into the tree.
    auto standIn = root->clip("a.x");
    ASSERT_NE(standIn, nullptr);
    standIn->gotoAndStop(3);  // harmless
    EXPECT_EQ(standIn->parent(), nullptr);
    EXPECT_NE(root->field("nope"), nullptr);
}

TEST(Transforms, RotationIsHeldWithinPlusMinus180) {
    struct Case {
        double set, held;
    };
    // Whole turns are taken off until the angle fits: 190 becomes -170 and 725 becomes 5. Both
    // ends are allowed and the sign is kept, so 540 gives 180 but -540 gives -180. A value that is
    // not a number is held as 0.
    for (Case k : {Case{0, 0}, Case{180, 180}, Case{-180, -180}, Case{190, -170}, Case{-190, 170}, Case{360, 0},
                   Case{540, 180}, Case{-540, -180}, Case{725, 5}, Case{90.5, 90.5}, Case{NAN, 0}}) {
        DisplayObject o;
        o.setRotation(k.set);
        EXPECT_DOUBLE_EQ(o.rotation(), k.held) << "set " << k.set;
    }
}

TEST(Transforms, LocalAndGlobalCoordinates) {
    auto outer = sprite("outer", 100, 50);
    auto inner = sprite("inner", 10, 0);
    outer->addChild(inner);
    outer->setRotation(90);
    inner->setScale(-2, 1);  // mirrored

    Point g = inner->localToGlobal({5, 0});
    // inner: (5,0) -> mirrored and scaled (-10, 0) -> +10 -> (0, 0) in outer; outer turns
    // a quarter: (0, 0) -> (0, 0), then moves to (100, 50).
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 50, 1e-9);
    // Scaling leaves (0, 3) as it is and the offset makes it (10, 3). The quarter turn gives (-3,
    // 10), and moving by (100, 50) ends at (97, 60).
    Point g2 = inner->localToGlobal({0, 3});
    EXPECT_NEAR(g2.x, 100 - 3, 1e-9);
    EXPECT_NEAR(g2.y, 50 + 10, 1e-9);
    Point back = inner->globalToLocal(g2);
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 3, 1e-9);

    auto shape = boxShape(0, 0, 20, 10);
    inner->addChild(shape);
    // Bounds are taken in outer's own space, so its turn and position do not count. The mirrored
    // scale maps 0..20 to -40..0 and the offset shifts that to -30..10, which gives x -30 and a
    // positive width of 40.
    Rect b = shape->getBounds(outer.get());
    EXPECT_NEAR(b.x, -30, 1e-9);
    EXPECT_NEAR(b.w, 40, 1e-9);
    EXPECT_NEAR(b.h, 10, 1e-9);
}

}  // namespace
