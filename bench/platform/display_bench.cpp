// Drawing speed: one full 480 x 800 frame of a busy editor-like scene, and the export of ten
// such pages as one 480 x 5020 PNG picture (capture and encoding, and each on its own).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/art/Draw.hpp"
#include "platform/art/Library.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"

#include <cairo.h>

using namespace fl;

namespace {

const art::Color kInk = art::Color::rgb(0x2E2A35);

art::Paint solid(unsigned rgb, double a = 1) { return art::Paint::solid(art::Color::rgb(rgb, a)); }

art::Placement graphic(art::Graphic g, std::string name = {}) {
    art::Placement p;
    p.kind = art::Placement::Kind::Graphic;
    p.graphic = std::move(g);
    p.name = std::move(name);
    return p;
}

// The name is the handle by which makePage later finds the child through clip(), so it has to
// match there letter for letter. The depth is left alone because addSymbol assigns it.
art::Placement instance(const std::string& symbol, const std::string& name, double x, double y) {
    art::Placement p;
    p.kind = art::Placement::Kind::Instance;
    p.symbol = symbol;
    p.name = name;
    p.transform.x = x;
    p.transform.y = y;
    return p;
}

// Each placement gets its index in the list as depth, replacing whatever it held, so the order in
// which callers push placements is the stacking order of the symbol.
void addSymbol(const std::string& name, std::vector<art::Placement> placements) {
    art::Symbol s;
    s.name = name;
    s.frameCount = 1;
    for (size_t i = 0; i < placements.size(); ++i) placements[i].depth = static_cast<int>(i);
    s.placements = std::move(placements);
    art::Library::instance().add(std::move(s));
}

// Built around the origin, so an instance's x and y give the middle of the blob. For 70 by 150 the
// radii are 35 and 75, and the half-transparent highlight sits up and to the left of the middle.
// It is pushed second so that it lies over the body.
art::Graphic blob(double w, double h, unsigned colour) {
    art::Graphic g;
    g.shapes.push_back(art::draw::outlined(art::draw::ellipse(0, 0, w / 2, h / 2), art::Color::rgb(colour), kInk, 3));
    g.shapes.push_back(art::draw::filled(art::draw::ellipse(-w / 6, -h / 6, w / 6, h / 6), solid(0xFFFFFF, 0.5)));
    return g;
}

// The text starts one size to the left of the origin and half a size above it: at size 36 that is
// (-36, -18). Rotation and mirroring in makePage therefore turn it about a point within the
// lettering and not about its corner.
art::StaticText lettering(const std::string& text, double size) {
    art::StaticText t;
    t.text = text;
    t.style.font = "NanumBrush";
    t.style.size = size;
    t.style.color = art::Color::rgb(0xFFFFFF);
    t.outline = kInk;
    t.outlineWidth = 3;
    t.x = -size;
    t.y = -size / 2;
    return t;
}

// The art of one page: background, 2 characters of 15 part layers, 3 pets, 4 effects,
// 2 speech balloons with their fields and 15 image texts.
void defineArt() {
    // Every Scene and ExportClip calls this, and the benchmarks build them again for each run,
    // while the library is shared by the whole process. The flag keeps the symbols from being
    // added twice.
    static bool done = false;
    if (done) return;
    done = true;
    art::Graphic bg;
    art::Paint sky;
    sky.kind = art::Paint::Kind::Linear;
    sky.y1 = 480;
    sky.stops = {{0, art::Color::rgb(0x5AA9E6)}, {1, art::Color::rgb(0xFFF6E5)}};
    bg.shapes.push_back(art::draw::filled(art::draw::rect(0, 0, 480, 480), sky));
    // Reaches past the page on purpose of shape: centred at y 520 with radius 140, its top is at
    // 380 and its sides run from -120 to 600. The 480 square mask trims what lies outside.
    bg.shapes.push_back(art::draw::outlined(art::draw::ellipse(240, 520, 360, 140), art::Color::rgb(0x5CC48C), kInk, 3));
    for (int i = 0; i < 6; ++i)
        bg.shapes.push_back(art::draw::filled(art::draw::ellipse(60 + i * 75, 80 + (i % 2) * 30, 40, 18), solid(0xFFFFFF)));
    addSymbol("bench_bg", {graphic(bg)});

    const unsigned partColours[15] = {0x2E2A35, 0x3B2E2A, 0xFF6F61, 0xFFB3A7, 0x6B4226, 0x6B4226, 0x5AA9E6,
                                      0x5AA9E6, 0x2E2A35, 0x2E2A35, 0xFFC93C, 0xB9B4C0, 0xFF6F61, 0x5CC48C, 0xFFC93C};
    // Each name serves twice: with the prefix it is the symbol, such as bench_mc_eyes, and bare it
    // is the instance name inside the character. The order must stay in step with partColours,
    // which is read by the same index.
    const char* parts[15] = {"mc_eyebrow", "mc_eyes", "mc_mouth", "mc_balltouch", "mc_hairf", "mc_hairb",
                             "mc_top", "mc_toptop", "mc_pants", "mc_toppants", "mc_shoes", "mc_topshoes",
                             "mc_accessories", "mc_set", "mc_topset"};
    std::vector<art::Placement> body;
    body.push_back(graphic(blob(70, 150, 0xFFE0C8)));
    // Sizes cycle by 4 and 3, positions fill a grid of five columns and three rows. For i = 7 the
    // blob is 44 by 20 and sits in column 2 of row 1, at (0, -15). The body was pushed before the
    // loop and so stays beneath the parts.
    for (int i = 0; i < 15; ++i) {
        std::string sym = std::string("bench_") + parts[i];
        addSymbol(sym, {graphic(blob(20 + i % 4 * 8, 14 + i % 3 * 6, partColours[i]))});
        body.push_back(instance(sym, parts[i], -20 + (i % 5) * 10, -60 + (i / 5) * 45));
    }
    addSymbol("bench_char", std::move(body));
    addSymbol("bench_pet", {graphic(blob(60, 50, 0xFFC93C))});
    addSymbol("bench_effect", {graphic(blob(70, 30, 0xFF6F61))});

    art::Graphic balloon;
    balloon.shapes.push_back(art::draw::outlined(art::draw::ellipse(0, 0, 90, 50), art::Color::rgb(0xFFFFFF), kInk, 3));
    art::TextFieldDef say;
    say.name = "txt_input";
    // The field's box runs from (-70, -34) to (70, 36), inside the balloon's radii of 90 and 50.
    // Wrapping and several lines are switched on because the sentence is meant to break within
    // those 140 units.
    say.input = true;
    say.wrap = true;
    say.multiline = true;
    say.x = -70;
    say.y = -34;
    say.w = 140;
    say.h = 70;
    say.style.size = 18;
    say.style.align = art::Align::Center;
    say.text = "오늘은 정말 날씨가 좋네요 산책하러 갈까요?";
    art::Placement field;
    field.kind = art::Placement::Kind::Field;
    field.name = "txt_input";
    field.field = say;
    addSymbol("bench_text", {graphic(balloon), field});

    art::Graphic it;
    it.texts.push_back(lettering("쾅!", 36));
    addSymbol("bench_imagetext", {graphic(it)});

    // Pushed from back to front: background, characters, pets, effects, balloons, image texts. The
    // symbols named here have all been added above.
    std::vector<art::Placement> page;
    page.push_back(instance("bench_bg", "mc_bg", 0, 0));
    for (int k = 1; k <= 2; ++k) page.push_back(instance("bench_char", "mc_char" + std::to_string(k), 120.0 * k, 300));
    for (int k = 1; k <= 3; ++k) page.push_back(instance("bench_pet", "mc_pet" + std::to_string(k), 90.0 * k + 40, 420));
    for (int k = 1; k <= 4; ++k)
        page.push_back(instance("bench_effect", "mc_effect" + std::to_string(k), 100.0 * k, 60.0 + 20 * k));
    // The balloons stand at x 140 and 340, both at y 120.
    for (int k = 1; k <= 2; ++k) page.push_back(instance("bench_text", "mc_text" + std::to_string(k), 140.0 + 200 * (k - 1), 120));
    for (int k = 1; k <= 15; ++k)
        page.push_back(instance("bench_imagetext", "mc_imagetext" + std::to_string(k), 30.0 + (k % 5) * 95, 200.0 + (k / 5) * 70));
    // The mask has exactly the page's 480 by 480 area, with its corner at the origin like the
    // page's, so moving both by the same amount keeps them aligned.
    art::Graphic square;
    square.shapes.push_back(art::draw::filled(art::draw::rect(0, 0, 480, 480), solid(0)));
    addSymbol("bench_page", std::move(page));
    addSymbol("bench_mask", {graphic(square)});
}

// Needs defineArt to have run, since both the page and the names looked up come from its symbols.
// Each call gives a separate page, so the ten pages of ExportClip can be moved and masked one by
// one.
std::shared_ptr<Clip> makePage() {
    auto page = ClipFactory::create("bench_page");
    for (int k = 1; k <= 15; ++k) {
        auto it = page->clip("mc_imagetext" + std::to_string(k));
        // Turns the texts from -78 degrees at k = 1 to 90 at k = 15 in steps of 12. Odd ones are
        // also mirrored and widened by 1.2, and every third is tinted white instead of black, so
        // the drawing meets varied transforms and tints.
        it->setRotation(k * 12 - 90);
        it->setScale(k % 2 ? -1.2 : 1, 1);
        it->setTint(art::Color::rgb(k % 3 ? 0x000000 : 0xFFFFFF));
    }
    for (int k = 1; k <= 2; ++k) page->clip("mc_text" + std::to_string(k))->setTint(art::Color::rgb(0x000000));
    return page;
}

// 60 buttons: rounded, outlined, with a drop shadow and a label.
std::shared_ptr<DisplayObject> makeButtons() {
    auto strip = std::make_shared<DisplayObject>();
    const char* labels[6] = {"저장", "열기", "삭제", "배경", "캐릭", "펫"};
    for (int i = 0; i < 60; ++i) {
        art::Graphic g;
        // The shadow is the button's own outline moved by 3 each way, and goes in first so that
        // the face covers all but its edge.
        g.shapes.push_back(art::draw::filled(art::draw::rect(3, 3, 44, 36, 14), solid(0x2E2A35, 0.2)));
        g.shapes.push_back(art::draw::outlined(art::draw::rect(0, 0, 44, 36, 14), art::Color::rgb(i % 4 ? 0x5AA9E6 : 0xFF6F61), kInk, 2));
        art::StaticText t;
        t.text = labels[i % 6];
        t.style.font = "NanumSquareRound";
        t.style.bold = true;
        t.style.size = 15;
        t.style.color = art::Color::rgb(0xFFFFFF);
        t.style.align = art::Align::Center;
        t.x = 0;
        t.y = 9;
        t.w = 44;
        g.texts.push_back(t);
        auto b = std::make_shared<Shape>(std::move(g));
        int row = i / 10, col = i % 10;
        // Rows 0 and 1 lie above the page at y 70 and 112, rows 2 to 5 below it from 640 to 760.
        // Button 25 is row 2, column 5, and lands at (242, 640). Scene's page fills the space from
        // 160 to 640 between them.
        b->setPosition(2 + col * 48, row < 2 ? 70 + row * 42 : 640 + (row - 2) * 40);
        strip->addChild(b);
    }
    return strip;
}

// The page and its mask are separate children of the root, so both are moved to y 160; shifting
// only one would cut the page in the wrong place. The buttons are added last and are not masked.
struct Scene {
    Stage stage;
    Scene() {
        art::Library::instance().setStrict(true);
        defineArt();
        auto page = makePage();
        page->setY(160);
        auto mask = ClipFactory::create("bench_mask");
        mask->setY(160);
        page->setMask(mask);
        stage.root().addChild(page);
        stage.root().addChild(mask);
        stage.root().addChild(makeButtons());
    }
};

void BM_DrawFullFrame(benchmark::State& state) {
    Scene scene;
    Bitmap frame(480, 800, true);
    render::drawStage(scene.stage, frame);  // layouts made once, as after the first frame
    for (auto _ : state) {
        render::drawStage(scene.stage, frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
// Five repetitions run the function anew, each with its own scene, and only the statistics over
// them are printed.
BENCHMARK(BM_DrawFullFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Pages start every 500 units, which leaves gaps of 20. The last begins at 4500 and ends at 4980,
// so the captured height of 5020 leaves 40 more below it. Each page has its own mask, moved along
// with it.
struct ExportClip {
    std::shared_ptr<DisplayObject> column = std::make_shared<DisplayObject>();
    ExportClip() {
        art::Library::instance().setStrict(true);
        defineArt();
        for (int p = 0; p < 10; ++p) {
            auto page = makePage();
            page->setY(500.0 * p);
            auto mask = ClipFactory::create("bench_mask");
            mask->setY(500.0 * p);
            page->setMask(mask);
            column->addChild(page);
            column->addChild(mask);
        }
    }
};

void BM_ExportTenPages(benchmark::State& state) {
    ExportClip clip;
    size_t bytes = 0;
    for (auto _ : state) {
        // The bitmap and the bytes are made and released inside the loop, so their allocation is
        // part of the measured time, and nothing is captured beforehand to warm it up.
        Bitmap b = render::capture(*clip.column, {0, 0, 480, 5020});
        std::vector<unsigned char> png = render::encodePng(b);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    // Size of the last picture encoded, in units of 1024 bytes.
    state.counters["png_kB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_ExportTenPages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CaptureTenPages(benchmark::State& state) {
    ExportClip clip;
    for (auto _ : state) {
        Bitmap b = render::capture(*clip.column, {0, 0, 480, 5020});
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_CaptureTenPages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EncodeTenPagesPng(benchmark::State& state) {
    ExportClip clip;
    // Captured once before timing starts, so the loop encodes the same pixels each time and
    // measures the encoder alone.
    Bitmap b = render::capture(*clip.column, {0, 0, 480, 5020});
    for (auto _ : state) {
        std::vector<unsigned char> png = render::encodePng(b);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_EncodeTenPagesPng)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

namespace {
// The same frame drawn with nothing kept from earlier frames (a screen shown for the first time).
void BM_DrawFullFrameFirstTime(benchmark::State& state) {
    Scene scene;
    Bitmap frame(480, 800, true);
    for (auto _ : state) {
        // Goes to the renderer directly, with no drawStage beforehand as in BM_DrawFullFrame. The
        // context is made and destroyed in each iteration, so its cost is counted too.
        cairo_t* cr = cairo_create(frame.surface());
        render::draw(cr, *scene.stage.rootPtr(), false);
        cairo_destroy(cr);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_DrawFullFrameFirstTime)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace

namespace {
// The same frame with a focused input field over the page: what a blink of its caret draws
// again (its few pixels), to set beside the whole frame above.
void BM_CaretBlinkFrame(benchmark::State& state) {
    Scene scene;
    auto field = std::make_shared<TextField>();
    field->setInput(true);
    field->setBox({0, 0, 300, 32});
    art::TextStyle style;
    style.size = 20;
    field->setStyle(style);
    field->setText("오늘은 정말 좋았어");
    field->setPosition(60, 300);
    scene.stage.root().addChild(field);
    // The focus must be set, and the field must already be on the stage, before caretArea is asked
    // below, since the area is worked out from the stage.
    scene.stage.setFocus(field);
    Bitmap frame(480, 800, true);
    // Fills the whole bitmap first, so that the timed loop redraws the caret's area within a
    // finished frame. The area is then taken once, as nothing in the loop moves the field or
    // changes its text.
    render::drawStage(scene.stage, frame);
    const Rect area = render::caretArea(scene.stage);
    for (auto _ : state) {
        render::drawStageArea(scene.stage, frame, 1, area);
        benchmark::DoNotOptimize(frame.data());
    }
    // Width times height of the redrawn area: an area of 2 by 24 would show 48, against 384000 for
    // the whole 480 by 800 frame.
    state.counters["pixels"] = area.w * area.h;
}
BENCHMARK(BM_CaretBlinkFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
