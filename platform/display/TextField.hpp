#pragma once
// A text field: a display field the code writes, or an input field the writer types into.
// Plain text only (never markup). Word wrap keeps words whole, Korean words included.

#include <memory>
#include <string>
#include <string_view>

#include "platform/art/ArtTypes.hpp"
#include "platform/display/DisplayObject.hpp"

namespace fl {

namespace render {
class TextLayout;
}

class TextField : public DisplayObject {
public:
    static constexpr double kGutter = 2;  // between the box and the text

    TextField();
    explicit TextField(const art::TextFieldDef& def);
    ~TextField() override;

    const std::string& text() const { return text_; }
    // Sets the text as given (malformed UTF-8 is replaced); maxChars limits typing only.
    // The caret goes to the end.
    void setText(std::string_view utf8);
    void appendText(std::string_view utf8);
    int length() const;  // in characters

    bool isInput() const { return input_; }
    void setInput(bool input);
    const art::TextStyle& style() const { return style_; }
    void setStyle(const art::TextStyle& style);
    void setFont(const std::string& family);
    void setFontSize(double px);
    void setBold(bool bold);
    void setTextColor(art::Color colour);
    void setAlign(art::Align align);
    // The field's box in its own coordinates; the text is clipped to it.
    const Rect& box() const { return box_; }
    void setBox(Rect box);
    bool wordWrap() const { return wrap_; }
    void setWordWrap(bool wrap);
    bool multiline() const { return multiline_; }  // whether typing may break lines
    void setMultiline(bool multiline) { multiline_ = multiline; }
    int maxChars() const { return maxChars_; }  // 0: no limit
    void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }
    bool selectable() const { return selectable_; }  // an input field takes focus when tapped
    void setSelectable(bool s) { selectable_ = s; }
    // Whether the lines sit in the middle of the box's height rather than at its top.
    bool verticalCentre() const { return middle_; }
    void setVerticalCentre(bool middle);
    // Where the first line's top is drawn, in the field's coordinates.
    double textTop() const;

    // Caret and selection, in characters; the caret is the selection's end.
    int caretIndex() const { return selEnd_; }
    int selectionBegin() const { return std::min(selBegin_, selEnd_); }
    int selectionEnd() const { return std::max(selBegin_, selEnd_); }
    void setSelection(int begin, int end);
    bool hasFocus() const;
    // The input method's text being composed, drawn at the caret; "" when none.
    const std::string& composition() const { return composition_; }
    int compositionCursor() const { return compositionCursor_; }

    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // The character index nearest to a point in the field's coordinates.
    int indexAt(Point local) const;

    // ---- editing, as the stage does it for the focused field ----
    // Typed text: replaces the selection, honours maxChars and multiline; sends Change.
    void typeText(std::string_view utf8);
    void setComposition(std::string_view preedit, int cursor);
    // Backspace, Delete, the arrows, Home, End and Enter. Returns true when the key was used.
    bool editKey(Key key);

    // ---- for the renderer ----
    // The layout of what is shown (the text with the composition), rebuilt when it changed.
    const render::TextLayout& layout() const;
    std::string shownText() const;
    int shownCaretByte() const;  // where the caret is drawn, in bytes of shownText()
    // The caret, in the layout's coordinates (before scrolling), `pixel` being one screen
    // pixel in the field's units: thin, and clear of the letter before it, whose last stroke
    // it would otherwise read as (a Hangul syllable's vowel).
    // Between two letters it stands in the clear space between their ink.
    Rect caretBox(double pixel = 1) const;
    double scrollX() const;      // single-line input fields scroll to keep the caret shown
    // Where the layout's origin is drawn, in the field's coordinates (scrolling included).
    Point textOrigin() const;
    // Whether the caret is drawn now: the field is the stage's focused input field and the
    // caret's blink is in its shown half.
    bool showsCaret() const;

private:
    void changed();
    void caretMoved();  // redrawn, and the blink starts again shown while focused
    void edited();
    void replaceSelection(std::string_view utf8);

    std::string text_;
    bool input_ = false;
    art::TextStyle style_;
    Rect box_{0, 0, 100, 24};
    bool wrap_ = false;
    bool multiline_ = false;
    int maxChars_ = 0;
    bool selectable_ = true;
    bool middle_ = false;
    int selBegin_ = 0, selEnd_ = 0;
    std::string composition_;
    int compositionCursor_ = 0;
    mutable std::unique_ptr<render::TextLayout> layout_;
    mutable bool layoutDirty_ = true;
    mutable double scrollX_ = 0;
};

}  // namespace fl
