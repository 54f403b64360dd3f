// Text fields: wrapping by whole words, typing limits, focus and input-method composition.

#include <pango/pango.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display_fixture.hpp"
#include "platform/loop/MainLoop.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/TextLayout.hpp"

using namespace fl;
using namespace fltest;

namespace {

std::vector<std::string> lines(const TextField& f) {
    std::vector<std::string> out;
    PangoLayout* l = f.layout().pango();
    const char* text = pango_layout_get_text(l);
    for (GSList* it = pango_layout_get_lines_readonly(l); it; it = it->next) {
        auto* line = static_cast<PangoLayoutLine*>(it->data);
        out.emplace_back(text + line->start_index, static_cast<size_t>(line->length));
    }
    return out;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::shared_ptr<TextField> inputField(double width = 200, double height = 40) {
    auto f = std::make_shared<TextField>();
    f->setName("txt_in");
    f->setInput(true);
    f->setBox({0, 0, width, height});
    return f;
}

TEST(TextWrap, KoreanWordsStayWhole) {
    TextField f;
    f.setBox({0, 0, 124, 200});
    f.setWordWrap(true);
    f.setText("안녕하세요 오늘은 정말 날씨가 좋네요 산책하러 갈까요");
    std::vector<std::string> got = lines(f);
    ASSERT_GT(got.size(), 2u);
    const std::vector<std::string> words = {"안녕하세요", "오늘은", "정말", "날씨가", "좋네요", "산책하러", "갈까요"};
    std::string joined;
    for (const std::string& l : got) {
        // Every line is a run of whole words.
        std::string t = trimmed(l);
        size_t at = 0;
        while (at < t.size()) {
            bool matched = false;
            for (const std::string& w : words) {
                if (t.compare(at, w.size(), w) == 0 && (at + w.size() == t.size() || t[at + w.size()] == ' ')) {
                    at += w.size() + 1;
                    matched = true;
                    break;
                }
            }
            ASSERT_TRUE(matched) << "a word is broken in line \"" << l << "\"";
        }
        joined += l;
    }
    EXPECT_EQ(joined, f.text());
    EXPECT_LE(f.textWidth(), 120 + 0.5);
}

TEST(TextWrap, OnlyAWordLongerThanALineBreaks) {
    TextField f;
    f.setBox({0, 0, 124, 200});
    f.setWordWrap(true);
    const std::string longWord = "가나다라마바사아자차카타파하가나다라";
    f.setText(longWord + " 짧은말 둘째");
    std::vector<std::string> got = lines(f);
    ASSERT_GE(got.size(), 3u);
    EXPECT_LE(f.textWidth(), 120 + 0.5);
    EXPECT_EQ(trimmed(got.back()), "짧은말 둘째");
    std::string joined;
    for (const std::string& l : got) joined += l;
    EXPECT_EQ(joined, f.text());

    // Without wrapping the text stays on one line.
    f.setWordWrap(false);
    EXPECT_EQ(f.numLines(), 1);
}

TEST(TextEditing, TypingHonoursMaxCharsLinesAndSelection) {
    auto f = inputField();
    f->setMaxChars(5);
    int changes = 0;
    f->on(EventType::Change, [&](Event&) { ++changes; });
    f->typeText("가나다라마바사");
    EXPECT_EQ(f->text(), "가나다라마");
    EXPECT_EQ(f->caretIndex(), 5);
    f->typeText("x");  // full
    EXPECT_EQ(f->text(), "가나다라마");
    EXPECT_EQ(changes, 1);

    f->editKey(Key::Left);
    f->editKey(Key::Left);
    f->editKey(Key::Backspace);
    EXPECT_EQ(f->text(), "가나라마");
    f->typeText("ab");  // room for one
    EXPECT_EQ(f->text(), "가나a라마");
    f->setSelection(1, 3);
    f->typeText("XYZ");  // replaces two: room for two
    EXPECT_EQ(f->text(), "가XY라마");
    f->editKey(Key::Home);
    f->editKey(Key::Delete);
    EXPECT_EQ(f->text(), "XY라마");
    f->editKey(Key::End);
    EXPECT_EQ(f->caretIndex(), 4);
    EXPECT_EQ(changes, 5);

    // The code's text is not limited and sends no change.
    f->setText("일이삼사오육칠");
    EXPECT_EQ(f->length(), 7);
    EXPECT_EQ(f->caretIndex(), 7);
    EXPECT_EQ(changes, 5);

    // A single-line field drops line breaks and control characters; bad UTF-8 is replaced.
    auto g = inputField();
    g->typeText("a\nb\tc\x01");
    EXPECT_EQ(g->text(), "ab c");
    EXPECT_FALSE(g->editKey(Key::Enter));
    g->setMultiline(true);
    g->typeText("\r\nd");
    EXPECT_EQ(g->text(), "ab c\nd");
    g->setText("ok\xFF\xC0");
    EXPECT_EQ(g->text(), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Texts from files or the server may be malformed: they are drawn, never a failure.
TEST(TextEditing, MalformedTextsAreDrawnSafely) {
    art::Graphic g;
    art::StaticText t;
    t.text = std::string("ok\xFF\xFE", 4) + std::string(1, '\0') + "끝";
    t.style.size = -5;
    t.w = -10;
    g.texts.push_back(t);
    auto holder = std::make_shared<DisplayObject>();
    holder->addChild(std::make_shared<Shape>(g));
    auto f = std::make_shared<TextField>();
    f->setBox({0, 30, -40, 20});
    f->setText(std::string("a\0b", 3));
    holder->addChild(f);
    Bitmap b = render::capture(*holder, {0, 0, 120, 60});
    int ink = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            if ((b.pixel(x, y) & 0xFF) < 0x80) ++ink;
    EXPECT_GT(ink, 10);
}

class Focus : public StrictArt {
protected:
    void SetUp() override {
        StrictArt::SetUp();
        field = inputField();
        field->setPosition(100, 100);
        field->setText("abc");
        stage.root().addChild(field);
        label = std::make_shared<TextField>();
        label->setBox({0, 0, 200, 40});
        label->setPosition(100, 300);
        label->setText("label");
        stage.root().addChild(label);
    }
    void tapAt(double x, double y) {
        stage.pointerDown(x, y);
        stage.pointerUp(x, y);
    }
    Stage stage;
    std::shared_ptr<TextField> field, label;
};

TEST_F(Focus, ATapFocusesAnInputFieldAndTypingGoesThere) {
    field->setSelection(1, 1);
    tapAt(150, 120);
    EXPECT_EQ(stage.focus(), field);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(stage.wantsTextInput());
    EXPECT_EQ(field->caretIndex(), 1);  // the first tap keeps the caret where it was
    stage.textInput("Z");
    EXPECT_EQ(field->text(), "aZbc");

    tapAt(101, 120);  // a tap on the focused field moves the caret
    EXPECT_EQ(field->caretIndex(), 0);
    Rect r = stage.focusRect();
    EXPECT_DOUBLE_EQ(r.x, 100);
    EXPECT_DOUBLE_EQ(r.w, 200);

    // Giving the focus back to the root stops typing into the field.
    stage.focusRoot();
    stage.textInput("Q");
    EXPECT_EQ(field->text(), "aZbc");
    EXPECT_FALSE(stage.wantsTextInput());

    // Display fields and unselectable fields take no focus; typing into a focused display
    // field does nothing.
    tapAt(150, 320);
    EXPECT_EQ(stage.focus(), nullptr);
    field->setSelectable(false);
    tapAt(150, 120);
    EXPECT_EQ(stage.focus(), nullptr);
    stage.setFocus(label);
    stage.textInput("Q");
    EXPECT_EQ(label->text(), "label");
    EXPECT_FALSE(stage.wantsTextInput());
}

TEST_F(Focus, FocusFollowsTheFieldOffTheStageAndNotOnReleaseOutside) {
    stage.pointerDown(150, 120);
    stage.pointerUp(400, 700);  // lifted away from the field
    EXPECT_EQ(stage.focus(), nullptr);

    // A click handler may set the caret after the focus came.
    field->on(EventType::Click, [&](Event&) {
        field->setText("");
        field->setSelection(0, 0);
    });
    tapAt(150, 120);
    EXPECT_EQ(stage.focus(), field);
    EXPECT_EQ(field->text(), "");

    field->removeFromParent();
    EXPECT_EQ(stage.focus(), nullptr);
    stage.textInput("lost");
    EXPECT_EQ(field->text(), "");
}

TEST_F(Focus, CompositionIsShownUntilCommitted) {
    stage.setFocus(field);
    field->setSelection(3, 3);
    int changes = 0;
    field->on(EventType::Change, [&](Event&) { ++changes; });
    Bitmap before = render::drawStage(stage);

    stage.textEditing("ㅎ", 1);
    stage.textEditing("하", 1);
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(field->composition(), "하");
    EXPECT_EQ(field->shownText(), "abc하");
    EXPECT_EQ(changes, 0);
    Bitmap composing = render::drawStage(stage);
    int differ = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 300; ++x)
            if (before.pixel(x, y) != composing.pixel(x, y)) ++differ;
    EXPECT_GT(differ, 30);

    stage.textInput("한");
    EXPECT_EQ(field->text(), "abc한");
    EXPECT_EQ(field->composition(), "");
    EXPECT_EQ(field->caretIndex(), 4);
    EXPECT_EQ(changes, 1);

    // Losing the focus drops an unfinished composition.
    stage.textEditing("ㄱ", 1);
    stage.focusRoot();
    EXPECT_EQ(field->composition(), "");
    EXPECT_EQ(field->text(), "abc한");
}


// An input field of black text at (10, 10) of a holder of the given scale on the stage.
std::shared_ptr<TextField> blackTextAt10(Stage& stage, const char* text, const char* font, double size, art::Align align,
                                         double scale) {
    auto holder = sprite("holder");
    holder->setScale(scale, scale);
    auto field = inputField(200, 40);
    art::TextStyle style;
    style.font = font;
    style.size = size;
    style.align = align;
    style.color = art::Color::rgb(0x000000);
    field->setStyle(style);
    field->setText(text);
    field->setPosition(10, 10);
    holder->addChild(field);
    stage.root().addChild(holder);
    return field;
}

// The caret after a Hangul syllable must not read as its last stroke (놀자 as 놀재): between the
// letters' ink and the caret stand one or two clean columns, and the caret stays thin. Measured
// on the picture: the caret is what focusing the field adds to it.
TEST(TextCaret, StandsAPixelOrTwoClearOfTheLastSyllableAndStaysThin) {
    const struct {
        const char* text;
        const char* font;
        double size;
        art::Align align;
        double scale;
        int caret = -1;  // after the letter of that index (a multiline field's line end); -1 the end
    } cases[] = {
        {"놀자", "NanumGothic", 20, art::Align::Left, 1},
        {"강아", "NanumGothic", 20, art::Align::Left, 1},
        {"놀자", "NanumSquareRound", 24, art::Align::Center, 1},
        {"강아", "NanumBarunGothic", 16, art::Align::Left, 1},
        {"나무", "NanumPen", 28, art::Align::Center, 1},
        {"놀자", "NanumGothic", 20, art::Align::Left, 2},
        {"놀자\n가", "NanumGothic", 20, art::Align::Left, 1, 2},  // the line feed after it is no letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.font + " x" + std::to_string(c.scale));
        Stage stage(240, 100);  // the field's corner, enough to look at
        auto field = blackTextAt10(stage, c.text, c.font, c.size, c.align, c.scale);
        if (c.caret >= 0) {
            field->setMultiline(true);
            field->setText(c.text);
        }

        Bitmap plain = render::drawStage(stage);
        stage.setFocus(field);
        if (c.caret >= 0) field->setSelection(c.caret, c.caret);
        Bitmap focused = render::drawStage(stage);
        if (c.scale == 2)
            render::writePng(focused, std::string(FRAMELO_TEST_OUT_DIR) + "/text_caret.png");

        int inkRight = -1, caretLeft = -1, caretRight = -1;
        bool inkBetween = false;
        for (int x = 0; x < plain.width(); ++x) {
            for (int y = 0; y < plain.height(); ++y) {
                if ((plain.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) inkRight = std::max(inkRight, x);
                if (plain.pixel(x, y) != focused.pixel(x, y)) {
                    if (caretLeft < 0) caretLeft = x;
                    caretRight = x;
                }
            }
        }
        ASSERT_GE(inkRight, 0);
        ASSERT_GE(caretLeft, 0);
        for (int x = inkRight + 1; x < caretLeft; ++x)
            for (int y = 0; y < plain.height(); ++y)
                if ((focused.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) inkBetween = true;
        const int gap = caretLeft - inkRight - 1;
        EXPECT_GE(gap, 1);
        EXPECT_LE(gap, 2 * static_cast<int>(c.scale) + 1);
        EXPECT_FALSE(inkBetween);
        EXPECT_LE(caretRight - caretLeft + 1, 2 * static_cast<int>(c.scale) + 1);  // thin
    }
}

}  // namespace

namespace {

bool samePixels(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// Whether the picture differs from `plain` anywhere in the area.
bool differsIn(const Bitmap& picture, const Bitmap& plain, Rect area) {
    for (int y = std::max(0, int(area.y)); y < std::min(picture.height(), int(area.bottom())); ++y)
        for (int x = std::max(0, int(area.x)); x < std::min(picture.width(), int(area.right())); ++x)
            if (picture.pixel(x, y) != plain.pixel(x, y)) return true;
    return false;
}

// A screen as the desktop shell keeps one: drawn whole, or only the caret's pixels when the
// blink is all that changed.
struct KeptScreen : LoopHost {
    explicit KeptScreen(Stage& s) : stage(s), picture(int(s.width()), int(s.height()), true) {}
    void deliverInput() override {}
    bool frameDue() override { return true; }
    void draw() override {
        if (stage.onlyCaretBlinked()) {
            areas.push_back(render::caretArea(stage));
            render::drawStageArea(stage, picture, 1, areas.back());
        } else {
            render::drawStage(stage, picture);
            ++whole;
        }
    }
    Stage& stage;
    Bitmap picture;
    int whole = 0;
    std::vector<Rect> areas;  // of the caret-only drawings
};

}  // namespace

// The caret blinks on the frame clock (half a second shown, half hidden), shows at once on a key
// and stays steady while the writer types; an unfocused field shows none. A blink draws only the
// caret's pixels again, and the picture is then the same as one drawn whole.
TEST(TextCaret, BlinksWhileFocusedShowsAtOnceOnAKeyAndRedrawsOnlyItsPixels) {
    Stage stage(240, 120);
    MainLoop loop(stage);
    KeptScreen screen(stage);
    loop.setHost(&screen);
    art::TextStyle style;
    style.size = 20;
    style.color = art::Color::rgb(0x000000);
    auto field = inputField(200, 32);
    field->setStyle(style);
    field->setText("좋았어");
    field->setPosition(10, 10);
    auto other = inputField(200, 32);
    other->setStyle(style);
    other->setText("하늘작가");
    other->setPosition(10, 60);
    stage.root().addChild(field);
    stage.root().addChild(other);
    loop.iterate();
    const Bitmap plain = render::drawStage(stage);

    stage.setFocus(field);
    const Rect caret = render::caretArea(stage);
    EXPECT_GT(caret.w, 0);
    EXPECT_LE(caret.w, 6);  // a caret's few columns, not the field
    EXPECT_LE(caret.h, 32);
    stage.setFocus(other);
    const Rect otherCaret = render::caretArea(stage);
    stage.setFocus(field);
    screen.whole = 0;

    // About 1.2 s of frames.
    std::vector<bool> shown;
    for (int i = 0; i < 36; ++i) {
        loop.iterate();
        shown.push_back(differsIn(screen.picture, plain, caret));
        EXPECT_FALSE(differsIn(screen.picture, plain, otherCaret)) << "frame " << i;
        ASSERT_TRUE(samePixels(screen.picture, render::drawStage(stage))) << "frame " << i;
    }
    EXPECT_TRUE(shown.front());
    int changes = 0, longestHidden = 0, hidden = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (i > 0 && shown[i] != shown[i - 1]) ++changes;
        hidden = shown[i] ? 0 : hidden + 1;
        longestHidden = std::max(longestHidden, hidden);
    }
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(longestHidden, Stage::kCaretBlinkFrames);  // half a second at 30 frames a second
    EXPECT_EQ(screen.whole, 1);                          // the focus; the blinks are the caret's alone
    ASSERT_EQ(screen.areas.size(), 2u);
    for (const Rect& a : screen.areas) EXPECT_EQ(a, caret);

    // A key shows it at once, hidden as it was.
    while (differsIn(screen.picture, plain, caret)) loop.iterate();
    stage.keyDown(Key::Other);
    loop.iterate();
    EXPECT_TRUE(differsIn(screen.picture, plain, caret));
    render::writePng(screen.picture, std::string(FRAMELO_TEST_OUT_DIR) + "/text_caret_blink_shown.png");

    // Typing every few frames keeps it steady: the caret's dark columns stand in every frame.
    const auto caretInk = [&] {
        const Rect a = render::caretArea(stage);
        for (int y = int(a.y); y < int(a.bottom()); ++y)
            for (int x = int(a.x); x < int(a.right()); ++x)
                if ((screen.picture.pixel(x, y) & 0xFF) < 0x80) return true;
        return false;
    };
    for (int i = 0; i < 60; ++i) {
        if (i % 8 == 0) stage.textInput("요");
        if (i % 8 == 4) stage.keyDown(Key::Backspace);
        loop.iterate();
        EXPECT_TRUE(caretInk()) << "frame " << i;
    }
    EXPECT_EQ(field->text(), "좋았어요");

    // Without the focus: no caret and nothing to draw, frame after frame.
    const Rect last = render::caretArea(stage);
    stage.focusRoot();
    loop.iterate();
    const Bitmap unfocused = render::drawStage(stage);
    screen.whole = 0;
    screen.areas.clear();
    for (int i = 0; i < 36; ++i) {
        loop.iterate();
        EXPECT_TRUE(samePixels(screen.picture, unfocused)) << "frame " << i;
    }
    for (int y = int(last.y); y < int(last.bottom()); ++y)
        for (int x = int(last.x); x < int(last.right()); ++x)
            ASSERT_GE(screen.picture.pixel(x, y) & 0xFF, 0x80u) << x << "," << y;
    EXPECT_EQ(screen.whole, 0);
    EXPECT_TRUE(screen.areas.empty());
}

// Inside a text the caret stands at the boundary between two syllables, in the clear space
// between their ink: none of its ink falls inside either letter's ink box (a caret 2 px past the
// boundary stood 1.4 to 3 px into the next syllable). Measured on the picture against pango's
// ink boxes of the two letters.
TEST(TextCaret, InsideTheTextStandsBetweenTheSyllablesInk) {
    const struct {
        const char* text;
        const char* font;
        double size;
        double scale;
    } cases[] = {
        {"좋았어", "NanumGothic", 20, 1},
        {"하늘작가", "NanumGothic", 20, 1},
        {"하늘작가", "NanumGothic", 18, 1},
        {"하늘작가", "NanumSquareRound", 24, 1},
        {"좋았어", "NanumGothic", 20, 2},
    };
    for (const auto& c : cases) {
        Stage stage(240 * c.scale, 60 * c.scale);
        auto field = blackTextAt10(stage, c.text, c.font, c.size, art::Align::Left, c.scale);
        const Bitmap plain = render::drawStage(stage);

        // Each letter's ink box, in the picture's pixels.
        std::vector<std::pair<double, double>> ink;
        PangoLayoutIter* it = pango_layout_get_iter(field->layout().pango());
        do {
            PangoRectangle r, logical;
            pango_layout_iter_get_cluster_extents(it, &r, &logical);
            const double x0 = field->textOrigin().x + field->layout().offsetX() + double(r.x) / PANGO_SCALE;
            ink.emplace_back(c.scale * (10 + x0), c.scale * (10 + x0 + double(r.width) / PANGO_SCALE));
        } while (pango_layout_iter_next_cluster(it));
        pango_layout_iter_free(it);

        stage.setFocus(field);
        for (int i = 1; i < field->length(); ++i) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(i) + ", " + c.font + " " +
                         std::to_string(int(c.size)) + " x" + std::to_string(int(c.scale)));
            field->setSelection(i, i);
            const Bitmap focused = render::drawStage(stage);
            if (c.scale == 2 && i == 1)
                render::writePng(focused, std::string(FRAMELO_TEST_OUT_DIR) + "/text_caret_between.png");
            double weight = 0, centre = 0;
            int columns = 0;
            for (int x = 0; x < plain.width(); ++x) {
                double column = 0;
                for (int y = 0; y < plain.height(); ++y)
                    column += std::abs(int(plain.pixel(x, y) & 0xFF) - int(focused.pixel(x, y) & 0xFF)) / 255.0;
                if (column == 0) continue;
                ++columns;
                weight += column;
                centre += column * (x + 0.5);
                // No caret ink in a column wholly inside a letter's ink.
                for (const auto& [left, right] : ink)
                    EXPECT_FALSE(x >= std::ceil(left) && x + 1 <= std::floor(right))
                        << "caret ink in column " << x << " inside the letter at " << left << ".." << right;
            }
            ASSERT_GT(weight, 0);
            centre /= weight;
            const auto& [leftBefore, rightBefore] = ink[static_cast<size_t>(i - 1)];
            const auto& [leftAfter, rightAfter] = ink[static_cast<size_t>(i)];
            EXPECT_GE(centre, rightBefore);
            EXPECT_LE(centre, leftAfter);
            EXPECT_LE(columns, 2 * static_cast<int>(c.scale) + 1);  // thin
        }
    }
}
