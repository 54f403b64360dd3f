// Pets: chubby cartoon animals centred on the origin, so that scale and rotation turn them about
// their middle; the full sets' pets wear their set's props.

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "page/art/SceneParts.hpp"
#include "platform/art/Params.hpp"

namespace framelo::scene {

namespace {

constexpr double kPi = std::numbers::pi;

// A new animal needs a row in animalNamed, a case in dressOf and a case in drawAnimal; a value
// with no case there is drawn as the dog in the dog's colours.
enum class Animal { Dog, Cat, Rabbit, Hamster, Parakeet, Goldfish, Piglet, Duckling, Turtle, Frog, Panda, Robot, Owl, Dragon, Bat };

// The roles shift with the animal: accent is the cat's iris, the parakeet's head and the robot's
// hands, and some animals read coat alone. dressOf fills the three by position, so their order
// matters.
struct Dress {
    Color coat, patch, accent;
};

// Where a head sits, for the props that go on it.
struct Head {
    // y grows downwards, so a hat sits at y minus a share of r. The circle is a fitting guide for
    // props and need not equal the drawn head.
    double x = 0, y = 0, r = 30;
};

// The transform turns about the origin, so the path is first moved there and afterwards moved
// back; without the two moves a shape would swing away from (cx, cy).
Path rotated(Path p, double deg, double cx, double cy) {
    Transform t;
    t.rotation = deg;
    p = draw::translated(p, -cx, -cy);
    p = draw::transformed(p, t);
    return draw::translated(p, cx, cy);
}

// The ellipse turns about its own centre, so changing the tilt leaves its position alone. Callers
// pass s * angle to get mirrored pairs.
Path tiltedEllipse(double cx, double cy, double rx, double ry, double deg) {
    return rotated(draw::ellipse(cx, cy, rx, ry), deg, cx, cy);
}

// spacing is half the distance between the eyes. With spacing 0 both land on one spot, which gives
// the single eye of the goldfish and the turtle, seen from the side. The glint is shifted to the
// right in both eyes, not mirrored, so the light seems to come from one side.
void eyes(Canvas& c, double cx, double cy, double spacing, double r, Color iris = ink()) {
    for (int s = -1; s <= 1; s += 2) {
        const double x = cx + s * spacing;
        c.fill(draw::ellipse(x, cy, r, r * 1.15), iris);
        c.fill(draw::circle(x + r * 0.3, cy - r * 0.4, r * 0.38), white());
    }
}

// The pink is partly transparent and takes its tone from what lies beneath, so call this after the
// head is filled.
void blush(Canvas& c, double cx, double cy, double spacing, double r = 7) {
    for (int s = -1; s <= 1; s += 2) c.fill(draw::ellipse(cx + s * spacing, cy, r, r * 0.6), hex(0xFF8FA8, 0.6));
}

// Two curves meet at (cx, cy), the point just under the nose; the outer ends sit 0.2 w higher. The
// whole mouth is 2 w wide.
void catMouth(Canvas& c, double cx, double cy, double w) {
    draw::PathBuilder p;
    p.moveTo(cx - w, cy - w * 0.2).quadTo(cx - w * 0.5, cy + w * 0.6, cx, cy).quadTo(cx + w * 0.5, cy + w * 0.6, cx + w, cy - w * 0.2);
    c.stroke(p.take(), ink(), 2.5);
}

// The control point lies 0.8 w below the ends, but a quadratic curve reaches half of that: with w
// = 8 the middle dips 3.2.
void smile(Canvas& c, double cx, double cy, double w) {
    draw::PathBuilder p;
    p.moveTo(cx - w, cy).quadTo(cx, cy + w * 0.8, cx + w, cy);
    c.stroke(p.take(), ink(), 2.5);
}

// The pair is centred on x = 0, with no centre of its own, so it suits animals whose body stands
// on the middle line.
void paws(Canvas& c, double y, double spacing, Color coat, double r = 12) {
    for (int s = -1; s <= 1; s += 2) c.shaded(draw::ellipse(s * spacing, y, r, r * 0.65), coat, 0.12);
}

// A tail or limb as a thick inked stroke.
void thick(Canvas& c, Path p, Color fill, double width) {
    // The ink goes down first and wider: for a width of 12 it is 18, which leaves a 3 px edge on
    // both sides of the colour. This call copies the path because the next one moves it away;
    // swapping them would lose both the edge and the path.
    c.stroke(p, ink(), width + 2 * kLine);
    c.stroke(std::move(p), fill, width);
}

// ---- the animals ----

Head dog(Canvas& c, const Dress& d) {
    // Shapes are painted back to front, and later ones cover earlier ones. The tail comes first so
    // that the body hides its root; the head follows the body and overlaps its top, and the face
    // goes on last. The other animals rely on the same layering.
    draw::PathBuilder tail;
    tail.moveTo(30, 44).quadTo(62, 40, 58, 6);
    thick(c, tail.take(), d.coat, 12);
    c.shaded(draw::ellipse(0, 30, 40, 36), d.coat);
    c.fill(draw::ellipse(0, 34, 22, 24), draw::lighten(d.coat, 0.55));
    paws(c, 62, 17, d.coat);
    c.shaded(draw::circle(0, -22, 38), d.coat);
    // The patch surrounds the right eye, centred at (15, -28), so it must be drawn before the
    // eyes.
    c.fill(draw::ellipse(15, -30, 14, 12), d.patch);
    // The ears follow the head because they hang over its sides: their centres are at 36, and the
    // head's edge is at 38.
    for (int s = -1; s <= 1; s += 2) c.shaded(tiltedEllipse(s * 36, -22, 12, 25, s * -18), d.patch, 0.15);
    c.flat(draw::ellipse(0, -6, 18, 13), draw::lighten(d.coat, 0.6), 2.5);
    eyes(c, 0, -28, 15, 5);
    c.fill(draw::ellipse(0, -13, 7, 5), ink());
    catMouth(c, 0, -4, 7);
    // The tongue starts just under the mouth and hangs to y = 14, past the muzzle's lower edge at
    // 7.
    c.flat(draw::ellipse(0, 6, 7, 8), hex(0xFF8FA8), 2);
    blush(c, 0, -12, 26);
    return {0, -22, 38};
}

Head cat(Canvas& c, const Dress& d, bool teacup) {
    // In the teacup pose the tail, body and paws are left out, because the cup that paintPet draws
    // later stands in their place. The cup is 54 wide on either side, and the tail reaches past
    // 60, so it would show beside it.
    if (!teacup) {
        draw::PathBuilder tail;
        tail.moveTo(28, 52).quadTo(70, 50, 60, 0).quadTo(56, -14, 46, -12);
        thick(c, tail.take(), d.coat, 12);
        c.shaded(draw::ellipse(0, 32, 36, 34), d.coat);
        c.fill(draw::ellipse(0, 36, 18, 22), draw::lighten(d.coat, 0.5));
        paws(c, 62, 16, d.coat);
    }
    for (int s = -1; s <= 1; s += 2) {
        // The ".0" matters inside the braces: s is an int variable, and a braced list refuses to
        // narrow s * 38 to a double. The ears precede the head, which covers their bases.
        c.shaded(draw::polygon({{s * 38.0, -30}, {s * 32.0, -74}, {s * 6.0, -50}}), d.coat, 0.12);
        c.fill(draw::polygon({{s * 30.0, -40}, {s * 28.0, -64}, {s * 14.0, -50}}), hex(0xFFB3C4));
    }
    c.shaded(draw::ellipse(0, -22, 42, 35), d.coat);
    // The three stripes run from just under the top of the head at -57 and lean inwards, from 9 to
    // 7 off the middle.
    for (int i = -1; i <= 1; ++i) c.line(i * 9, -56, i * 7, -44, d.patch, 4);
    eyes(c, 0, -24, 17, 6, d.accent);
    c.fill(draw::polygon({{-5, -12}, {5, -12}, {0, -7}}), hex(0xFF8FA8));
    catMouth(c, 0, -6, 6);
    // Three whiskers a side fan out: they start 6 apart and end 9 apart.
    for (int s = -1; s <= 1; s += 2)
        for (int i = -1; i <= 1; ++i) c.line(s * 24, -10 + i * 6, s * 46, -12 + i * 9, ink(), 2);
    blush(c, 0, -12, 28);
    // The head is a wide ellipse, so this circle is a compromise for the props: a crown's line
    // falls at -24 - 34 = -58, right by the top of the head at -57.
    return {0, -24, 40};
}

Head rabbit(Canvas& c, const Dress& d) {
    for (int s = -1; s <= 1; s += 2) {
        // Outer and inner ear share the same tilt, so the pink stays inside the coat colour;
        // change both angles together.
        c.shaded(tiltedEllipse(s * 15, -74, 11, 32, s * 10), d.coat, 0.12);
        c.fill(tiltedEllipse(s * 15, -72, 5, 22, s * 10), hex(0xFFB3C4));
    }
    // The tail is drawn before the body, which leaves just its outer part showing. It stays white
    // whatever the coat.
    c.shaded(draw::circle(36, 52, 11), white(), 0.1);
    c.shaded(draw::ellipse(0, 32, 36, 34), d.coat);
    paws(c, 62, 15, d.coat);
    c.shaded(draw::circle(0, -22, 35), d.coat);
    eyes(c, 0, -26, 14, 5);
    c.fill(draw::ellipse(0, -14, 5, 4), hex(0xFF8FA8));
    catMouth(c, 0, -8, 5);
    // One white plate becomes two teeth through the line drawn down its middle.
    c.flat(draw::rect(-5, -4, 10, 8, 2), white(), 2);
    c.line(0, -4, 0, 4, ink(), 1.5);
    blush(c, 0, -14, 24);
    return {0, -22, 35};
}

Head hamster(Canvas& c, const Dress& d) {
    for (int s = -1; s <= 1; s += 2) {
        c.shaded(draw::circle(s * 30, -28, 12), d.coat, 0.12);
        c.fill(draw::circle(s * 30, -28, 6), hex(0xFFB3C4));
    }
    // Head and body are one ellipse. The circle returned below is therefore notional, chosen so
    // that a crown's lower edge comes near the ellipse's top at -34.
    c.shaded(draw::ellipse(0, 12, 50, 46), d.coat);
    c.fill(draw::ellipse(0, 24, 36, 30), draw::lighten(d.coat, 0.7));
    eyes(c, 0, -4, 18, 5);
    c.fill(draw::ellipse(0, 6, 4, 3), hex(0xFF8FA8));
    catMouth(c, 0, 10, 5);
    c.fill(draw::ellipse(-30, 10, 11, 8), hex(0xFF8FA8, 0.55));
    c.fill(draw::ellipse(30, 10, 11, 8), hex(0xFF8FA8, 0.55));
    // The seed goes on after the belly, its stripe next, and the small paws last, overlapping both
    // of its sides so that it looks held.
    c.flat(rotated(draw::ellipse(0, 34, 7, 11), 20, 0, 34), hex(0x5B5566), 2);
    c.line(-2, 27, 3, 41, white(), 2);
    for (int s = -1; s <= 1; s += 2) c.shaded(draw::ellipse(s * 10, 32, 7, 6), draw::lighten(d.coat, 0.3), 0.1, 2.5);
    paws(c, 56, 20, draw::lighten(d.coat, 0.2), 10);
    return {0, -4, 44};
}

Head parakeet(Canvas& c, const Dress& d) {
    // Tail, perch, body is the order from back to front. The feet come at the end of the function
    // because their toes must lie over the perch, which spans y 48 to 60.
    c.shaded(draw::polygon({{-6, 40}, {6, 40}, {10, 84}, {-10, 84}}), draw::shade(d.coat, 0.2));
    c.flat(draw::rect(-64, 48, 128, 12, 6), hex(0x9A6B4F));
    c.shaded(draw::ellipse(0, 8, 30, 40), d.coat);
    c.fill(draw::ellipse(0, 18, 18, 26), draw::lighten(d.coat, 0.45));
    c.shaded(draw::ellipse(-22, 10, 12, 26), d.patch, 0.15);
    for (int i = 0; i < 3; ++i) c.line(-30, 2 + i * 10, -16, 6 + i * 10, draw::shade(d.patch, 0.4), 2);
    c.shaded(draw::circle(0, -32, 26), d.accent);
    eyes(c, 0, -38, 11, 4.5);
    c.flat(draw::polygon({{-7, -28}, {7, -28}, {2, -14}, {-2, -14}}), hex(0xFFB04A), 2.5);
    blush(c, 0, -26, 18, 6);
    for (int s = -1; s <= 1; s += 2) c.stroke(draw::polyline({{s * 8.0, 44}, {s * 8.0, 52}, {s * 14.0, 54}}), hex(0xFF9F6B), 3);
    return {0, -32, 26};
}

Head goldfish(Canvas& c, const Dress& d) {
    draw::PathBuilder bowl;
    // The long way round a circle of radius 62 joins two points 76 apart. Its centre is sqrt(62² -
    // 38²), about 49, below them at y = 5, so the bowl's bottom is near 67.
    bowl.moveTo(-38, -44).arcTo(62, 62, 0, true, false, 38, -44).close();
    c.fill(bowl.take(), hex(0xCDEBFF, 0.65));
    draw::PathBuilder water;
    water.moveTo(-52, -24).arcTo(62, 62, 0, true, false, 52, -24).close();
    c.fill(water.take(), hex(0x7FC8EE, 0.55));
    c.line(-52, -24, 52, -24, hex(0xFFFFFF, 0.8), 2.5);
    // Seven pebbles alternate between y 58 and 54, and the index picks the colour so that
    // neighbours differ.
    for (int i = 0; i < 7; ++i) c.flat(draw::circle(-32 + i * 11, 58 - (i % 2) * 4, 6), cycle(draw::itemPalette(), i, "pebble"), 2);
    c.stroke(draw::polyline({{28, 60}, {24, 40}, {30, 24}, {26, 10}}), hex(0x4FA85E), 5);
    c.flat(draw::polygon({{40, 12}, {58, -4}, {58, 28}}), d.patch, 2.5);
    c.shaded(draw::ellipse(10, 12, 32, 22), d.coat);
    c.fill(draw::polygon({{0, -8}, {18, -18}, {20, -6}}), d.patch);
    // The fish faces left with its tail on the right, hence one eye near the front and a round
    // mouth at the body's left edge.
    eyes(c, -4, 6, 0, 4);
    c.stroke(draw::circle(-26, 16, 4), ink(), 2);
    // The bubbles rise to the right and grow: radius 4 at y = -10, 5 at -24, 6 at -38.
    for (int i = 0; i < 3; ++i) c.stroke(draw::circle(-34 + i * 6, -10 - i * 14, 4 + i), hex(0xFFFFFF, 0.9), 2);
    draw::PathBuilder glass;
    // This is the same arc as the bowl's fill, left unclosed so that no ink line runs across the
    // opening; keep the two in step. It follows the fish, so the glass is in front.
    glass.moveTo(-38, -44).arcTo(62, 62, 0, true, false, 38, -44);
    c.stroke(glass.take(), ink(), kLine);
    c.flat(draw::ellipse(0, -44, 38, 7), hex(0xEAF6FB, 0.9));
    c.stroke(draw::polyline({{-40, -10}, {-46, 14}}), hex(0xFFFFFF, 0.9), 4);
    // The guide circle is the fish's own, off centre and small, so a hat sits on the fish and not
    // on the bowl.
    return {10, 12, 22};
}

Head piglet(Canvas& c, const Dress& d) {
    // The tail starts inside the body's outline, and the body then hides that end.
    c.stroke(draw::polyline({{34, 40}, {48, 30}, {44, 20}, {36, 28}, {46, 36}}), ink(), 3);
    c.shaded(draw::ellipse(0, 32, 40, 32), d.coat);
    paws(c, 60, 18, draw::shade(d.coat, 0.08));
    c.shaded(draw::circle(0, -16, 38), d.coat);
    for (int s = -1; s <= 1; s += 2) c.shaded(draw::polygon({{s * 16.0, -48}, {s * 40.0, -60}, {s * 36.0, -30}}), draw::shade(d.coat, 0.08), 0.12);
    // Snout, ears and paws take darker tones of the coat, so an entry that changes the coat
    // recolours them too.
    c.flat(draw::ellipse(0, -4, 15, 11), draw::shade(d.coat, 0.15), 2.5);
    c.fill(draw::ellipse(-5, -4, 3, 4), ink());
    c.fill(draw::ellipse(5, -4, 3, 4), ink());
    eyes(c, 0, -24, 16, 5);
    blush(c, 0, -10, 27);
    return {0, -16, 38};
}

Head duckling(Canvas& c, const Dress& d) {
    for (int s = -1; s <= 1; s += 2) c.flat(draw::ellipse(s * 16, 60, 14, 7), hex(0xFF9F3C));
    c.shaded(draw::ellipse(0, 26, 40, 34), d.coat);
    c.shaded(tiltedEllipse(-26, 24, 12, 20, 20), draw::shade(d.coat, 0.06), 0.15);
    c.shaded(draw::circle(0, -24, 31), d.coat);
    for (int i = -1; i <= 1; ++i) {
        draw::PathBuilder tuft;
        // The three hairs start just below the head's top at -55, and the constant 4 in the end
        // point makes them lean right: they end at x -6, 4 and 14.
        tuft.moveTo(i * 4, -54).quadTo(i * 12, -66, i * 10 + 4, -70);
        c.stroke(tuft.take(), ink(), 2.5);
    }
    eyes(c, 0, -30, 13, 4.5);
    c.flat(draw::ellipse(0, -16, 15, 6), hex(0xFF9F3C), 2.5);
    c.line(-12, -16, 12, -16, ink(), 1.5);
    blush(c, 0, -20, 22, 6);
    return {0, -24, 31};
}

Head turtle(Canvas& c, const Dress& d) {
    for (int s = -1; s <= 1; s += 2) {
        c.shaded(draw::ellipse(s * 34, 36, 12, 10), d.patch, 0.12);
    }
    c.flat(draw::polygon({{-56, 24}, {-70, 30}, {-56, 32}}), d.patch, 2.5);
    // The turtle is seen from the side and looks right. The shell comes after the head and covers
    // its inner part, so the neck needs no shape.
    c.shaded(draw::circle(58, -2, 20), d.patch);
    eyes(c, 62, -6, 0, 4);
    smile(c, 64, 4, 6);
    draw::PathBuilder shell;
    // The control points at -36 are not reached: the curve's highest point is (2 * 28 - 6 * 36) /
    // 8 = -20.
    shell.moveTo(-56, 28).curveTo(-56, -36, 56, -36, 56, 28).close();
    c.shaded(shell.take(), d.coat, 0.14);
    c.flat(draw::polygon({{-14, -14}, {14, -14}, {22, 6}, {0, 18}, {-22, 6}}), draw::lighten(d.coat, 0.3), 2.5);
    c.line(-22, 6, -44, 18, ink(), 2.5);
    c.line(22, 6, 44, 18, ink(), 2.5);
    c.line(-14, -14, -26, -24, ink(), 2.5);
    c.line(14, -14, 26, -24, ink(), 2.5);
    c.flat(draw::rect(-58, 22, 116, 10, 5), d.accent);
    // The head lies far right of the middle, so props that follow this circle move there with it.
    return {58, -2, 20};
}

Head frog(Canvas& c, const Dress& d) {
    for (int s = -1; s <= 1; s += 2) {
        c.shaded(draw::ellipse(s * 34, 56, 18, 9), d.coat, 0.12);
    }
    c.shaded(draw::ellipse(0, 32, 42, 30), d.coat);
    c.fill(draw::ellipse(0, 38, 26, 20), draw::lighten(d.coat, 0.5));
    // These bumps precede the head, which hides their lower halves; the whites and pupils go on
    // after it.
    for (int s = -1; s <= 1; s += 2) c.shaded(draw::circle(s * 24, -38, 17), d.coat, 0.1);
    c.shaded(draw::ellipse(0, -12, 50, 30), d.coat);
    for (int s = -1; s <= 1; s += 2) {
        c.flat(draw::circle(s * 24, -40, 11), white(), 2.5);
        // Pupils and glints are shifted right by the same amount in both eyes, so the frog looks
        // one way. The shared eyes helper has no whites, so the parts are drawn here.
        c.fill(draw::circle(s * 24 + 1, -39, 6), ink());
        c.fill(draw::circle(s * 24 + 3, -42, 2), white());
    }
    draw::PathBuilder mouth;
    mouth.moveTo(-28, -8).quadTo(0, 14, 28, -8);
    c.stroke(mouth.take(), ink(), 3);
    blush(c, 0, -6, 36, 8);
    for (int s = -1; s <= 1; s += 2)
        for (int i = -1; i <= 1; ++i) c.fill(draw::circle(s * 34 + i * 7, 62, 4), d.coat);
    // The larger radius allows for the eye bumps: a crown's line falls at -14 - 39 = -53, near
    // their tops at -55, not at the flatter head below.
    return {0, -14, 46};
}

Head panda(Canvas& c, const Dress& d) {
    c.shaded(draw::ellipse(0, 32, 40, 34), d.coat);
    for (int s = -1; s <= 1; s += 2) {
        c.shaded(draw::ellipse(s * 26, 58, 16, 11), d.patch, 0.15);
        c.shaded(tiltedEllipse(s * 30, 26, 12, 20, s * -25), d.patch, 0.15);
    }
    // The green stalk follows the arms, so it passes in front of them.
    c.flat(draw::rect(-40, 10, 80, 8, 3), hex(0x7CC46A), 2.5);
    c.flat(draw::polygon({{30, 10}, {48, -4}, {42, 12}}), hex(0x5CC48C), 2);
    for (int s = -1; s <= 1; s += 2) c.shaded(draw::circle(s * 30, -50, 13), d.patch, 0.15);
    c.shaded(draw::circle(0, -22, 38), d.coat);
    for (int s = -1; s <= 1; s += 2) c.fill(tiltedEllipse(s * 15, -24, 10, 13, s * -30), d.patch);
    // White is passed as the iris to get the whites of the eyes on the dark patches. The two ink
    // dots that follow are the pupils, at -14 and 16, which is 1 right of the eye centres at -15
    // and 15.
    eyes(c, 0, -25, 15, 3.5, hex(0xFFFFFF));
    c.fill(draw::circle(-14, -24, 2.5), ink());
    c.fill(draw::circle(16, -24, 2.5), ink());
    c.fill(draw::ellipse(0, -10, 6, 4), ink());
    catMouth(c, 0, -4, 6);
    blush(c, 0, -8, 28);
    return {0, -22, 38};
}

Head owl(Canvas& c, const Dress& d) {
    for (int s = -1; s <= 1; s += 2) c.flat(draw::ellipse(s * 14, 64, 10, 6), hex(0xFF9F3C));
    for (int s = -1; s <= 1; s += 2) c.shaded(tiltedEllipse(s * 38, 18, 12, 30, s * -12), d.patch, 0.15);
    for (int s = -1; s <= 1; s += 2) c.shaded(draw::polygon({{s * 22.0, -44}, {s * 40.0, -66}, {s * 40.0, -34}}), d.coat);
    // One ellipse serves as head and body, so the returned circle marks just its upper part, where
    // the face is.
    c.shaded(draw::ellipse(0, 8, 42, 56), d.coat);
    c.fill(draw::ellipse(0, 26, 26, 32), draw::lighten(d.coat, 0.5));
    // Three rows of three small V marks, 12 apart both ways, lie on the pale belly and must follow
    // it.
    for (int i = 0; i < 3; ++i)
        for (int k = -1; k <= 1; ++k) c.stroke(draw::polyline({{k * 12 - 4.0, 16 + i * 12.0}, {k * 12.0, 20 + i * 12.0}, {k * 12 + 4.0, 16 + i * 12.0}}), draw::shade(d.coat, 0.3), 2);
    for (int s = -1; s <= 1; s += 2) {
        c.flat(draw::circle(s * 16, -22, 15), white(), 2.5);
        c.fill(draw::circle(s * 16, -22, 7), ink());
        c.fill(draw::circle(s * 16 + 2, -25, 2.5), white());
    }
    c.flat(draw::polygon({{-6, -10}, {6, -10}, {0, 2}}), hex(0xFFB04A), 2.5);
    return {0, -30, 40};
}

Head robot(Canvas& c, const Dress& d) {
    for (int s = -1; s <= 1; s += 2) {
        c.flat(draw::rect(s * 20 - 10, 50, 20, 16, 5), hex(0x5B5566));
        // The arms begin at the body's edge, x = 34, and the body is drawn afterwards to cover the
        // joints.
        thick(c, draw::polyline({{s * 34.0, 10}, {s * 52.0, 24}, {s * 50.0, 40}}), draw::shade(d.coat, 0.1), 8);
        c.flat(draw::circle(s * 50, 44, 7), d.accent, 2.5);
    }
    c.shaded(draw::rect(-34, 0, 68, 54, 12), d.coat);
    c.flat(draw::rect(-18, 12, 36, 24, 5), hex(0x3E3A47), 2.5);
    c.fill(draw::circle(-8, 24, 4), hex(0xFF6F61));
    c.fill(draw::circle(4, 24, 4), hex(0xFFC93C));
    c.fill(draw::circle(14, 24, 3), hex(0x5CC48C));
    // The antenna ends at -50, 2 inside the head's top edge, and the head drawn later hides the
    // joint.
    c.line(0, -66, 0, -50, ink(), 3);
    c.flat(draw::circle(0, -70, 7), d.accent, 2.5);
    c.shaded(draw::rect(-42, -52, 84, 52, 16), d.coat);
    c.flat(draw::rect(-32, -42, 64, 28, 10), hex(0x2E2A35), 2.5);
    c.fill(draw::ellipse(-14, -28, 7, 8), hex(0x7FF0FF));
    c.fill(draw::ellipse(14, -28, 7, 8), hex(0x7FF0FF));
    c.stroke(draw::polyline({{-8, -10}, {-4, -7}, {0, -10}, {4, -7}, {8, -10}}), ink(), 2.5);
    for (int s = -1; s <= 1; s += 2) c.flat(draw::rect(s * 42 - 5, -34, 10, 18, 4), d.accent, 2.5);
    // The head is a box 84 wide, so r is half its width and y is its middle.
    return {0, -26, 42};
}

Head dragon(Canvas& c, const Dress& d) {
    draw::PathBuilder tail;
    tail.moveTo(30, 50).quadTo(70, 56, 66, 20);
    thick(c, tail.take(), d.coat, 12);
    c.shaded(draw::polygon({{66, 4}, {78, 20}, {62, 26}, {54, 16}}), d.accent, 0.12);
    for (int s = -1; s <= 1; s += 2) {
        draw::PathBuilder wing;
        // Multiplying x by s gives both wings from one path. They come before the body, which
        // covers their roots.
        wing.moveTo(s * 26, 4).quadTo(s * 64, -30, s * 70, -6).quadTo(s * 58, -2, s * 60, 10).quadTo(s * 46, 6, s * 30, 22).close();
        c.shaded(wing.take(), d.patch, 0.15);
    }
    c.shaded(draw::ellipse(0, 30, 36, 34), d.coat);
    c.fill(draw::ellipse(0, 36, 20, 24), draw::lighten(d.accent, 0.5));
    for (int i = 0; i < 3; ++i) c.line(-14, 22 + i * 12, 14, 22 + i * 12, draw::shade(d.accent, 0.25), 2);
    paws(c, 62, 16, d.coat);
    // Horns and spikes are drawn ahead of the head so that it hides their bases; the order here is
    // what seats them.
    for (int s = -1; s <= 1; s += 2) c.shaded(draw::polygon({{s * 14.0, -50}, {s * 22.0, -74}, {s * 28.0, -46}}), d.accent, 0.12);
    for (int i = -1; i <= 1; ++i) c.shaded(draw::polygon({{i * 12 - 6.0, -54}, {i * 12.0, -66}, {i * 12 + 6.0, -54}}), d.patch, 0.1, 2.5);
    c.shaded(draw::circle(0, -22, 36), d.coat);
    c.flat(draw::ellipse(0, -6, 22, 14), draw::lighten(d.coat, 0.3), 2.5);
    c.fill(draw::ellipse(-7, -8, 3, 2), ink());
    c.fill(draw::ellipse(7, -8, 3, 2), ink());
    eyes(c, 0, -30, 14, 5);
    smile(c, 0, 0, 8);
    // A single fang hangs from the right half of the smile, so it must follow the smile.
    c.fill(draw::polygon({{4, 1}, {9, 1}, {6, 7}}), white());
    blush(c, 0, -14, 26);
    return {0, -22, 36};
}

Head bat(Canvas& c, const Dress& d) {
    for (int s = -1; s <= 1; s += 2) {
        draw::PathBuilder wing;
        // The builder keeps its current point between statements, so the next line continues this
        // same outline and closes it at the starting point.
        wing.moveTo(s * 20, -10).quadTo(s * 52, -56, s * 80, -34).quadTo(s * 72, -18, s * 76, -2).quadTo(s * 62, -10, s * 56, 8);
        wing.quadTo(s * 44, -2, s * 36, 16).quadTo(s * 28, 6, s * 18, 14).close();
        c.shaded(wing.take(), d.patch, 0.15);
    }
    for (int s = -1; s <= 1; s += 2) {
        c.shaded(draw::polygon({{s * 10.0, -24}, {s * 26.0, -52}, {s * 30.0, -18}}), d.coat, 0.12);
        c.fill(draw::polygon({{s * 16.0, -26}, {s * 25.0, -42}, {s * 26.0, -22}}), hex(0xFFB3C4));
    }
    c.shaded(draw::ellipse(0, 0, 32, 30), d.coat);
    c.fill(draw::ellipse(0, 10, 18, 16), draw::lighten(d.coat, 0.3));
    eyes(c, 0, -6, 12, 5, hex(0x2E2A35));
    // The accent dots lie over the dark eyes and leave a dark ring around them.
    c.fill(draw::circle(-12, -7, 3), d.accent);
    c.fill(draw::circle(12, -7, 3), d.accent);
    smile(c, 0, 6, 7);
    c.fill(draw::polygon({{-5, 8}, {-2, 8}, {-3.5, 14}}), white());
    c.fill(draw::polygon({{2, 8}, {5, 8}, {3.5, 14}}), white());
    blush(c, 0, 4, 20, 5);
    for (int s = -1; s <= 1; s += 2) c.stroke(draw::polyline({{s * 8.0, 28}, {s * 10.0, 36}, {s * 6.0, 38}}), ink(), 3);
    // The bat has no separate head; the guide circle nearly matches the round body, so props sit
    // on top of that.
    return {0, -4, 30};
}

// ---- props ----

void mortarboard(Canvas& c, const Head& h) {
    // The line lies a little under the top of the head, so no gap shows: for the dog it is -22 -
    // 34.2 = -56.2, with the head's top at -60. The other hats use smaller factors and sit lower.
    const double y = h.y - h.r * 0.9;
    c.flat(draw::rect(h.x - h.r * 0.55, y - 4, h.r * 1.1, 16, 4), hex(0x2E2A35));
    c.flat(draw::polygon({{h.x - h.r * 1.1, y - 6}, {h.x, y - 22}, {h.x + h.r * 1.1, y - 6}, {h.x, y + 8}}), hex(0x3E3A47));
    c.line(h.x, y - 8, h.x + h.r * 0.9, y + 4, hex(0xFFC93C), 3);
    // The box is 8 wide and set back by 4, which centres it on the end of the cord.
    c.flat(draw::rect(h.x + h.r * 0.9 - 4, y + 2, 8, 18, 3), hex(0xFFC93C), 2);
}

void crown(Canvas& c, const Head& h) {
    // r sets just the height here. The crown keeps a width of 48, nearly the whole of the
    // parakeet's 52 but about half of the hamster's guide circle.
    const double y = h.y - h.r * 0.85;
    c.shaded(draw::polygon({{h.x - 22, y + 6}, {h.x - 24, y - 20}, {h.x - 11, y - 6}, {h.x, y - 26}, {h.x + 11, y - 6}, {h.x + 24, y - 20}, {h.x + 22, y + 6}}),
             hex(0xFFC93C));
    c.flat(draw::circle(h.x, y - 4, 4), hex(0xFF6F61), 2);
}

void witchHat(Canvas& c, const Head& h) {
    const double y = h.y - h.r * 0.75;
    // The brim scales with the head, while the cone, band and buckle have fixed sizes. The brim
    // comes first so that the cone stands on it.
    c.shaded(draw::ellipse(h.x, y, h.r * 1.15, 10), hex(0x6A3C8C));
    c.shaded(draw::polygon({{h.x - 26, y - 2}, {h.x + 26, y - 2}, {h.x + 14, y - 50}, {h.x + 34, y - 66}, {h.x - 4, y - 56}}), hex(0x6A3C8C));
    c.fill(draw::rect(h.x - 24, y - 16, 48, 10), hex(0xFF9F3C));
    c.flat(draw::rect(h.x - 6, y - 18, 12, 14, 2), hex(0xFFC93C), 2);
}

void teacup(Canvas& c) {
    // All positions are fixed and fit the cat's teacup pose, so no head is passed. The saucer and
    // handle come first because the cup covers parts of them.
    c.flat(draw::ellipse(0, 62, 66, 12), white());
    // The handle is one ellipse stroked twice, ink 9 wide and then pink 4 wide, which leaves 2.5
    // of ink on both sides.
    c.stroke(draw::ellipse(86 - 36, 22, 16, 18), ink(), 9);
    c.stroke(draw::ellipse(86 - 36, 22, 16, 18), hex(0xFFD6E0), 4);
    draw::PathBuilder cup;
    cup.moveTo(-54, -2).lineTo(54, -2).curveTo(54, 40, 30, 58, 0, 58).curveTo(-30, 58, -54, 40, -54, -2).close();
    c.shaded(cup.take(), hex(0xFFD6E0), 0.14);
    c.flat(draw::ellipse(0, -2, 54, 9), hex(0xFFF0F4));
    for (int i = -1; i <= 1; ++i) c.flat(draw::circle(i * 24, 26, 6), hex(0xFF6F61), 2);
    // The paws come last so that they rest over the rim.
    for (int s = -1; s <= 1; s += 2) c.shaded(draw::ellipse(s * 18, -2, 11, 7), hex(0xFFFFFF), 0.1, 2.5);
}

void mic(Canvas& c, double x, double y) {
    // The handle turns about (x, y), and the round head, drawn next, covers its upper end.
    c.flat(rotated(draw::rect(x - 5, y, 10, 34, 4), -20, x, y), hex(0x5B5566));
    c.flat(draw::circle(x, y - 4, 11), hex(0xB9B4C0));
    c.stroke(draw::line(x - 8, y - 4, x + 8, y - 4), ink(), 1.5);
}

void shades(Canvas& c, const Head& h) {
    for (int s = -1; s <= 1; s += 2)
        c.flat(draw::star(h.x + s * 13, h.y - 6, 5, 13, 6), hex(0xFF6FB0), 2.5);
    c.line(h.x - 4, h.y - 6, h.x + 4, h.y - 6, ink(), 3);
}

void pirateHat(Canvas& c, const Head& h) {
    const double y = h.y - h.r * 0.7;
    c.shaded(draw::polygon({{h.x - h.r * 1.2, y}, {h.x - h.r * 0.6, y - h.r * 0.9}, {h.x, y - h.r * 0.6}, {h.x + h.r * 0.6, y - h.r * 0.9}, {h.x + h.r * 1.2, y}, {h.x, y + 8}}),
             hex(0x2E2A35), 0.1);
    c.fill(draw::circle(h.x, y - h.r * 0.4, 6), white());
    // The strap and patch are measured from the head's centre, not from the hat. On the dog the
    // patch lands at about (16, -30) and covers the right eye at (15, -28); the strap passes
    // through the patch.
    c.line(h.x - h.r * 0.8, h.y - h.r * 0.6, h.x + h.r * 0.8, h.y - h.r * 0.05, ink(), 2.5);
    c.fill(draw::ellipse(h.x + h.r * 0.42, h.y - h.r * 0.2, 9, 8), ink());
}

void cowboyHat(Canvas& c, const Head& h) {
    const double y = h.y - h.r * 0.75;
    c.shaded(draw::ellipse(h.x, y, h.r * 1.35, 11), hex(0xA0622D));
    c.shaded(draw::rect(h.x - h.r * 0.6, y - 34, h.r * 1.2, 36, 12), hex(0xA0622D));
    c.fill(draw::rect(h.x - h.r * 0.6, y - 10, h.r * 1.2, 8), hex(0x6B4330));
    // The neckerchief belongs to this prop too. It hangs from near the lower edge of the head: on
    // the dog its point is at 12.2 + 26 = 38.2, over the chest.
    const double ny = h.y + h.r * 0.9;
    c.shaded(draw::polygon({{h.x - h.r * 0.7, ny - 6}, {h.x + h.r * 0.7, ny - 6}, {h.x, ny + 26}}), hex(0xD63C3C));
    c.fill(draw::circle(h.x - 6, ny + 2, 2.5), white());
    c.fill(draw::circle(h.x + 8, ny + 6, 2.5), white());
}

void detective(Canvas& c, const Head& h) {
    const double y = h.y - h.r * 0.7;
    draw::PathBuilder cap;
    cap.moveTo(h.x - h.r * 0.95, y + 6).curveTo(h.x - h.r * 0.9, y - h.r * 0.8, h.x + h.r * 0.9, y - h.r * 0.8, h.x + h.r * 0.95, y + 6).close();
    c.shaded(cap.take(), hex(0xC9A66B));
    c.flat(draw::ellipse(h.x + h.r * 0.9, y + 4, 14, 6), hex(0xA8884E), 2.5);
    c.line(h.x - h.r * 0.5, y - h.r * 0.3, h.x + h.r * 0.5, y - h.r * 0.3, hex(0x8C6446), 2.5);
    // The magnifier floats beside the head, 1.1 r to the right and below. Its handle is drawn
    // first so that the lens covers the upper end, and the glass is partly transparent, so the
    // animal shows through.
    const double mx = h.x + h.r * 1.1, my = h.y + h.r * 1.1;
    c.flat(draw::rect(mx + 8, my + 10, 8, 30, 3), hex(0x6B4330));
    c.fill(draw::circle(mx, my, 17), hex(0xCDEBFF, 0.7));
    // Ink 7 wide under gold 3 wide leaves an ink edge of 2 on both sides of the rim.
    c.stroke(draw::circle(mx, my, 17), ink(), 7);
    c.stroke(draw::circle(mx, my, 17), hex(0xFFC93C), 3);
    c.fill(draw::ellipse(mx - 6, my - 6, 5, 3), hex(0xFFFFFF, 0.9));
}

void football(Canvas& c, double x, double y, double r) {
    c.shaded(draw::circle(x, y, r), white(), 0.1);
    c.fill(draw::polygon({{x, y - r * 0.35}, {x + r * 0.33, y - r * 0.1}, {x + r * 0.2, y + r * 0.3}, {x - r * 0.2, y + r * 0.3}, {x - r * 0.33, y - r * 0.1}}), ink());
    for (int i = 0; i < 5; ++i) {
        // Five seams, 72 degrees apart, start straight up so that they meet the corners of the
        // pentagon. With r = 20 they run from 7 to 20 from the centre.
        const double a = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 5;
        c.line(x + std::cos(a) * r * 0.35, y + std::sin(a) * r * 0.35, x + std::cos(a) * r, y + std::sin(a) * r, ink(), 2);
    }
    // The seams reach the edge, so the outline is drawn again over their ends.
    c.stroke(draw::circle(x, y, r), ink(), 3);
}

// The match is exact and case-sensitive. An entry without an animal arrives as an empty name and
// throws like an unknown one.
Animal animalNamed(const std::string& name) {
    static const std::pair<const char*, Animal> names[] = {
        {"dog", Animal::Dog},         {"cat", Animal::Cat},         {"rabbit", Animal::Rabbit},
        {"hamster", Animal::Hamster}, {"parakeet", Animal::Parakeet}, {"goldfish", Animal::Goldfish},
        {"piglet", Animal::Piglet},   {"duckling", Animal::Duckling}, {"turtle", Animal::Turtle},
        {"frog", Animal::Frog},       {"panda", Animal::Panda},     {"robot", Animal::Robot},
        {"owl", Animal::Owl},         {"dragon", Animal::Dragon},   {"bat", Animal::Bat},
    };
    for (const auto& [n, a] : names)
        if (name == n) return a;
    throw std::invalid_argument("no animal \"" + name + "\"");
}

// These are the defaults; paintPet replaces single colours afterwards, so an entry may change the
// coat and keep the rest.
Dress dressOf(Animal a) {
    switch (a) {
        case Animal::Dog: return {hex(0xE8B878), hex(0x9A6B4F), hex(0xFF6F61)};
        case Animal::Cat: return {hex(0xF6A15A), hex(0xD9783A), hex(0x3E7A5A)};
        case Animal::Rabbit: return {hex(0xFFFFFF), hex(0xFFD6E0), hex(0xF58FB4)};
        case Animal::Hamster: return {hex(0xF2B06A), hex(0xFFFFFF), hex(0xFF6F61)};
        case Animal::Parakeet: return {hex(0x7CD35A), hex(0x4FA85E), hex(0xFFE066)};
        case Animal::Goldfish: return {hex(0xFF8A3C), hex(0xFFB86A), hex(0xFFFFFF)};
        case Animal::Piglet: return {hex(0xFFB8C8), hex(0xFF8FA8), hex(0xFFFFFF)};
        case Animal::Duckling: return {hex(0xFFE066), hex(0xFF9F3C), hex(0xFFFFFF)};
        case Animal::Turtle: return {hex(0x5CC48C), hex(0x9BE07A), hex(0xE0C060)};
        case Animal::Frog: return {hex(0x8BD65A), hex(0x5CA848), hex(0xFF6F61)};
        case Animal::Panda: return {hex(0xFFFFFF), hex(0x3E3A47), hex(0x7CC46A)};
        case Animal::Robot: return {hex(0xC9D3E0), hex(0x8C94A6), hex(0xFFC93C)};
        case Animal::Owl: return {hex(0xB58655), hex(0x8C6446), hex(0xFFC93C)};
        case Animal::Dragon: return {hex(0x7CD35A), hex(0x4FA85E), hex(0xFFE08A)};
        case Animal::Bat: return {hex(0x6A5A8C), hex(0x4A3C6A), hex(0xFFE066)};
    }
    return {hex(0xE8B878), hex(0x9A6B4F), hex(0xFF6F61)};
}

// The teacup pose reaches the cat alone; other animals are drawn whole, and the cup then goes over
// them.
Head drawAnimal(Canvas& c, Animal kind, const Dress& d, bool teacupPose) {
    switch (kind) {
        case Animal::Dog: return dog(c, d);
        case Animal::Cat: return cat(c, d, teacupPose);
        case Animal::Rabbit: return rabbit(c, d);
        case Animal::Hamster: return hamster(c, d);
        case Animal::Parakeet: return parakeet(c, d);
        case Animal::Goldfish: return goldfish(c, d);
        case Animal::Piglet: return piglet(c, d);
        case Animal::Duckling: return duckling(c, d);
        case Animal::Turtle: return turtle(c, d);
        case Animal::Frog: return frog(c, d);
        case Animal::Panda: return panda(c, d);
        case Animal::Robot: return robot(c, d);
        case Animal::Owl: return owl(c, d);
        case Animal::Dragon: return dragon(c, d);
        case Animal::Bat: return bat(c, d);
    }
    return dog(c, d);
}

// The fallback covers an absent key or an entry that is a plain name. A key that is present but
// holds no readable colour throws, so a typing error does not pass as the default.
Color colourParam(const nlohmann::json& entry, const char* key, Color fallback) {
    if (!entry.is_object() || !entry.contains(key)) return fallback;
    const auto parsed = fl::art::house::parseColor(entry.at(key).get<std::string>());
    if (!parsed) throw std::invalid_argument(std::string("a bad colour in \"") + key + "\"");
    return *parsed;
}

}  // namespace

Graphic paintPet(const PaintRequest& request) {
    const nlohmann::json& entry = codedEntry(request, "pets");
    // An entry is either a plain name such as "dog" or an object with an animal and optional prop
    // and colours. The string test comes first because value() throws on anything but an object.
    const std::string name = entry.is_string() ? entry.get<std::string>() : entry.value("animal", "");
    const std::string prop = entry.is_object() ? entry.value("prop", "") : "";
    const Animal kind = animalNamed(name);
    Dress d = dressOf(kind);
    d.coat = colourParam(entry, "coat", d.coat);
    d.patch = colourParam(entry, "patch", d.patch);
    d.accent = colourParam(entry, "accent", d.accent);

    Canvas c;
    // The prop is read before drawing because the cat's pose depends on it. The returned head then
    // places the hats for whichever animal was drawn.
    const Head h = drawAnimal(c, kind, d, prop == "teacup");
    // Props are painted after the animal and so lie over it. One prop is allowed per entry, and an
    // unknown name throws instead of giving a bare pet. The ball ignores the head and sits at y =
    // 34, on the belly of most bodies.
    if (prop == "cap") mortarboard(c, h);
    else if (prop == "pirate") pirateHat(c, h);
    else if (prop == "crown") crown(c, h);
    else if (prop == "witch") witchHat(c, h);
    else if (prop == "cowboy") cowboyHat(c, h);
    else if (prop == "teacup") teacup(c);
    else if (prop == "detective") detective(c, h);
    else if (prop == "ball") football(c, 0, 34, 20);
    else if (prop == "mic") {
        shades(c, h);
        mic(c, h.x + h.r * 0.9, h.y + h.r * 0.9);
    } else if (!prop.empty()) throw std::invalid_argument("no pet prop \"" + prop + "\"");
    // There is no clipping to the page here, unlike the backgrounds: the pet is centred on the
    // origin, and a cut at the page square would remove what lies left of and above it.
    return c.take();
}

}  // namespace framelo::scene
