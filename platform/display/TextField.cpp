/*
 * Holds a field's text, selection and composition, and derives from them the layout, the caret's
 * place and the scrolling. Edits change the state first and then pass through changed(), which
 * only marks the layout stale; layout() rebuilds it when a measurement or a drawing next asks.
 * Selection positions count code points while the layout counts bytes, so the utf8 helpers convert
 * at each crossing. The composition stays apart from text_ until typeText() commits text. Typing
 * and deleting end in edited(), which sends Change; setText() sends none.
 */
#include "platform/display/TextField.hpp"

#include <algorithm>

#include "platform/display/Stage.hpp"
#include "platform/display/Utf8.hpp"
#include "platform/render/TextLayout.hpp"

namespace fl {

namespace {

// Typed text keeps only printable characters; line feeds only where lines may break.
std::string cleanTyped(std::string_view utf8, bool keepNewlines) {
    std::string s = utf8::sanitize(utf8);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Unsigned, so the bytes of multi-byte characters (0x80 and up) pass the control test
        // below; as negative chars they would be dropped.
        unsigned char c = static_cast<unsigned char>(s[i]);
        // CR LF counts as one break and a lone CR as a line feed: "a\r\nb" becomes "a\nb", or "ab"
        // when breaks are not kept.
        if (c == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n') continue;
            c = '\n';
        }
        if (c == '\n') {
            if (keepNewlines) out += '\n';
            continue;
        }
        if (c == '\t') {
            out += ' ';
            continue;
        }
        if (c < 0x20 || c == 0x7F) continue;
        out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

TextField::TextField() : DisplayObject(Kind::Text) {}

TextField::TextField(const art::TextFieldDef& def) : DisplayObject(Kind::Text) {
    setName(def.name);
    input_ = def.input;
    style_ = def.style;
    box_ = Rect{def.x, def.y, def.w, def.h}.normalized();
    wrap_ = def.wrap;
    multiline_ = def.multiline;
    maxChars_ = std::max(0, def.maxChars);
    selectable_ = def.selectable;
    middle_ = def.middle;
    text_ = utf8::sanitize(def.text);
    selBegin_ = selEnd_ = length();
}

TextField::~TextField() = default;

void TextField::changed() {
    layoutDirty_ = true;
    caretMoved();
}

// Enough by itself when only the caret moves, since the layout is kept. The blink restarts only
// for the stage's focused field, and a field that is on no stage skips it.
void TextField::caretMoved() {
    invalidate();
    if (Stage* s = stage(); s && s->focus().get() == this) s->showCaret();
}

void TextField::setText(std::string_view utf8) {
    std::string s = utf8::sanitize(utf8);
    // Equal text still sends the caret to the end. With a composition pending, the full path must
    // run, because the shown text differs from text_ and the layout has to lose the composition.
    if (s == text_ && composition_.empty()) {
        setSelection(length(), length());
        return;
    }
    text_ = std::move(s);
    composition_.clear();
    compositionCursor_ = 0;
    selBegin_ = selEnd_ = length();
    changed();
}

void TextField::appendText(std::string_view utf8) { setText(text_ + std::string(utf8)); }

int TextField::length() const { return utf8::length(text_); }

void TextField::setInput(bool input) {
    if (input_ == input) return;
    input_ = input;
    changed();
}

void TextField::setStyle(const art::TextStyle& style) {
    style_ = style;
    changed();
}

void TextField::setFont(const std::string& family) {
    if (style_.font == family) return;
    style_.font = family;
    changed();
}

void TextField::setFontSize(double px) {
    if (style_.size == px) return;
    style_.size = px;
    changed();
}

void TextField::setBold(bool bold) {
    if (style_.bold == bold) return;
    style_.bold = bold;
    changed();
}

void TextField::setTextColor(art::Color colour) {
    if (style_.color == colour) return;
    style_.color = colour;
    // A new colour moves no glyph, so the layout and the caret's blink are left alone.
    invalidate();
}

void TextField::setAlign(art::Align align) {
    if (style_.align == align) return;
    style_.align = align;
    changed();
}

void TextField::setBox(Rect box) {
    box = box.normalized();
    if (box == box_) return;
    box_ = box;
    changed();
}

void TextField::setWordWrap(bool wrap) {
    if (wrap_ == wrap) return;
    wrap_ = wrap;
    changed();
}

// begin may exceed end: the caret is always end, and selectionBegin() and selectionEnd() put the
// two in order.
void TextField::setSelection(int begin, int end) {
    int n = length();
    selBegin_ = std::clamp(begin, 0, n);
    selEnd_ = std::clamp(end, 0, n);
    caretMoved();
}

bool TextField::hasFocus() const {
    Stage* s = stage();
    return s && s->focus().get() == this;
}

const render::TextLayout& TextField::layout() const {
    if (!layout_) layout_ = std::make_unique<render::TextLayout>();
    if (layoutDirty_) {
        double inner = std::max(0.0, box_.w - 2 * kGutter);
        int ulBegin = -1, ulEnd = -1;
        if (!composition_.empty()) {
            // Underline range in bytes of shownText(). The text before the selection is the same
            // in both strings, so the offset in text_ holds: "ab" with the caret at 1 and a
            // three-byte syllable gives 1 to 4. It stays -1, -1 without a composition.
            ulBegin = static_cast<int>(utf8::offset(text_, selectionBegin()));
            ulEnd = ulBegin + static_cast<int>(composition_.size());
        }
        layout_->build(shownText(), style_, wrap_ ? inner : 0, inner, ulBegin, ulEnd);
        layoutDirty_ = false;
    }
    return *layout_;
}

std::string TextField::shownText() const {
    if (composition_.empty()) return text_;
    // The composition stands in for the selected text on screen only; text_ keeps the selection
    // until something is committed.
    size_t b = utf8::offset(text_, selectionBegin());
    size_t e = utf8::offset(text_, selectionEnd());
    return text_.substr(0, b) + composition_ + text_.substr(e);
}

int TextField::shownCaretByte() const {
    if (composition_.empty()) return static_cast<int>(utf8::offset(text_, selEnd_));
    size_t b = utf8::offset(text_, selectionBegin());
    return static_cast<int>(b + utf8::offset(composition_, compositionCursor_));
}

// Starts from the last scroll and moves just far enough to show the caret. With a box 100 wide,
// inner is 96: a caret ending at 120 scrolls to 24, and one moved back to x = 10 then scrolls to
// 10.
double TextField::scrollX() const {
    const render::TextLayout& l = layout();
    double inner = std::max(0.0, box_.w - 2 * kGutter);
    if (!input_ || wrap_ || l.logical().w <= inner) {
        scrollX_ = 0;
        return 0;
    }
    const Rect caret = caretBox();
    if (caret.right() - scrollX_ > inner) scrollX_ = caret.right() - inner;
    if (caret.x - scrollX_ < 0) scrollX_ = caret.x;
    // Pulls the view back after the text gets shorter, yet leaves room for a caret standing beyond
    // the last letter.
    scrollX_ = std::clamp(scrollX_, 0.0, std::max(0.0, std::max(l.logical().right() + 1, caret.right()) - inner));
    return scrollX_;
}

Rect TextField::caretBox(double pixel) const {
    constexpr double kGap = 2, kWidth = 1.5;  // screen pixels
    const render::TextLayout& l = layout();
    const int byte = shownCaretByte();
    Rect c = l.cursor(byte);
    if (!(c.h > 0)) c.h = style_.size * 1.2;
    c.w = std::max(1.0, kWidth * pixel);
    // A side without ink reports -kNoInk or kNoInk, which picks the branch below.
    const double before = l.inkRightBefore(byte), after = l.inkLeftAfter(byte);
    const bool letterBefore = before > -render::TextLayout::kNoInk;
    const bool letterAfter = after < render::TextLayout::kNoInk;
    if (letterBefore && letterAfter) {
        // Between two letters: in the middle of the clear space between their ink, no wider
        // than that space (down to a screen pixel), so it touches neither syllable.
        c.w = std::min(c.w, std::max(pixel, after - before));
        // Ink ending at 10 and starting again at 13, with pixel 1, gives width 1.5 and x = 10.75.
        c.x = (before + after - c.w) / 2;
    } else if (letterBefore) {
        // After the last letter (or before a space) a little clear space keeps it from reading
        // as that syllable's last stroke (놀자 as 놀재).
        c.x = std::max(c.x, before + kGap * pixel);
    } else if (letterAfter) {
        c.x = std::min(c.x, after - c.w);
    }
    return c;
}

Point TextField::textOrigin() const { return {box_.x + kGutter - scrollX(), textTop()}; }

bool TextField::showsCaret() const {
    const Stage* s = stage();
    return input_ && s && s->focus().get() == this && s->caretShown();
}

double TextField::textWidth() const { return layout().logical().w; }
double TextField::textHeight() const { return layout().logical().h; }
int TextField::numLines() const { return layout().lines(); }

void TextField::setVerticalCentre(bool middle) {
    middle_ = middle;
    changed();
}

double TextField::textTop() const {
    const double top = box_.y + kGutter;
    if (!middle_) return top;
    // An empty field centres its caret as a line would stand.
    const double lines = layout().empty() ? style_.size * 1.2 : layout().logical().h;
    // Text taller than the box stays at the top. A 24 high box with 12 of text starts 4 below the
    // gutter.
    return top + std::max(0.0, (box_.h - 2 * kGutter - lines) / 2);
}

int TextField::indexAt(Point local) const {
    const render::TextLayout& l = layout();
    int byte = l.byteAt(local.x - box_.x - kGutter + scrollX(), local.y - textTop());
    std::string shown = shownText();
    int index = utf8::indexOf(shown, static_cast<size_t>(byte));
    return std::clamp(index, 0, length());
}

void TextField::edited() {
    // Runs before the dispatch, so Change listeners measure the new text.
    changed();
    Event e;
    e.type = EventType::Change;
    e.target = this;
    dispatch(e);
}

// Leaves redrawing and the Change event to the caller, which follows with edited(). Replacing 1 to
// 4 of "hello" with "a" gives "hao" and the caret at 2.
void TextField::replaceSelection(std::string_view clean) {
    size_t b = utf8::offset(text_, selectionBegin());
    size_t e = utf8::offset(text_, selectionEnd());
    int begin = selectionBegin();
    text_.replace(b, e - b, clean);
    selBegin_ = selEnd_ = begin + utf8::length(clean);
}

void TextField::typeText(std::string_view utf8) {
    bool hadComposition = !composition_.empty();
    // Committed text takes the composition's place, so that is dropped first, even if nothing
    // typed survives the cleaning.
    composition_.clear();
    compositionCursor_ = 0;
    std::string clean = cleanTyped(utf8, multiline_);
    if (maxChars_ > 0) {
        // Selected characters are about to go, so they count as room: a limit of 5, 5 characters
        // and 2 selected leave 2. Text set by code may exceed the limit, hence the floor of 0.
        int room = maxChars_ - (length() - (selectionEnd() - selectionBegin()));
        clean = std::string(utf8::prefix(clean, std::max(0, room)));
    }
    if (clean.empty()) {
        // Nothing is inserted: the selection stays and no Change is sent, but a dropped
        // composition still needs a new layout.
        if (hadComposition) changed();
        return;
    }
    replaceSelection(clean);
    edited();
}

void TextField::setComposition(std::string_view preedit, int cursor) {
    std::string clean = cleanTyped(preedit, false);
    if (clean == composition_ && cursor == compositionCursor_) return;
    composition_ = std::move(clean);
    // A negative cursor means the composition's end.
    compositionCursor_ = std::clamp(cursor < 0 ? utf8::length(composition_) : cursor, 0, utf8::length(composition_));
    changed();
}

bool TextField::editKey(Key key) {
    int n = length();
    switch (key) {
        case Key::Backspace:
        case Key::Delete: {
            if (selectionBegin() == selectionEnd()) {
                if (key == Key::Backspace) {
                    // At the text's edge the key still counts as used, without a Change.
                    if (selEnd_ == 0) return true;
                    // With nothing selected, the neighbouring character is selected so that
                    // replaceSelection() removes it.
                    selBegin_ = selEnd_ - 1;
                } else {
                    if (selEnd_ >= n) return true;
                    selBegin_ = selEnd_ + 1;
                }
            }
            replaceSelection("");
            edited();
            return true;
        }
        case Key::Left:
            // A selection collapses to its near edge instead of moving one further: with 2 to 5
            // selected, Left goes to 2 and Right to 5.
            selBegin_ = selEnd_ = std::max(0, (selBegin_ != selEnd_ ? selectionBegin() : selEnd_ - 1));
            caretMoved();
            return true;
        case Key::Right:
            selBegin_ = selEnd_ = std::min(n, (selBegin_ != selEnd_ ? selectionEnd() : selEnd_ + 1));
            caretMoved();
            return true;
        case Key::Home:
            selBegin_ = selEnd_ = 0;
            caretMoved();
            return true;
        case Key::End:
            selBegin_ = selEnd_ = n;
            caretMoved();
            return true;
        case Key::Enter:
            // Single-line fields leave Enter unused, so the caller can act on it; otherwise it is
            // typed like any text and obeys maxChars.
            if (!multiline_) return false;
            typeText("\n");
            return true;
        default:
            return false;
    }
}

}  // namespace fl
