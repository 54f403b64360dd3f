/*
 * Lays out text with pango and reports its measures in pixels, converted from pango's finer units.
 * build() sets font, text, alignment and attributes on the layout, lets pango break the lines, and
 * then stores the extents together with a horizontal offset. The queries for cursor, ink edges and
 * byte positions read that same layout and add or subtract the offset, so they describe the text
 * of the latest build(). The outline is made on first request and dropped by the next build().
 * Static texts go through a bounded cache that hands out shared, read-only layouts.
 */
#include "platform/render/TextLayout.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/display/Utf8.hpp"

namespace fl::render {

// Made on the first call and kept from then on; every TextLayout is created from it, so font
// options set here reach them all. The context holds its own reference to the font map and its own
// copy of the options, which is why both can be released here.
PangoContext* pangoContext() {
    static PangoContext* ctx = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* c = pango_font_map_create_context(map);
        g_object_unref(map);
        cairo_font_options_t* opts = cairo_font_options_create();
        cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, opts);
        cairo_font_options_destroy(opts);
        // Without this pango rounds glyph positions to whole pixels, and letter spacing would
        // shift with the scale.
        pango_context_set_round_glyph_positions(c, FALSE);
        return c;
    }();
    return ctx;
}

// Matches whole names exactly. An empty name gets a default family, and any other name passes
// through unchanged.
std::string resolveFamily(const std::string& family) {
    if (family == "NanumBrush" || family == "NanumBrushScript") return "Nanum Brush Script";
    if (family == "NanumPen" || family == "NanumPenScript") return "Nanum Pen Script";
    if (family.empty()) return "NanumGothic";
    return family;
}

namespace {

// Tests ASCII blanks only. Bytes of multi-byte UTF-8 letters are all 0x80 or above, so none is
// mistaken for a blank, and a no-break space stays inside its word.
bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A half-open byte range into the text, the same form as the start and end index of a pango
// attribute.
struct Word {
    int begin, end;  // bytes
};

std::vector<Word> words(std::string_view text) {
    std::vector<Word> out;
    size_t i = 0, n = text.size();
    while (i < n) {
        while (i < n && isSpace(static_cast<unsigned char>(text[i]))) ++i;
        size_t s = i;
        while (i < n && !isSpace(static_cast<unsigned char>(text[i]))) ++i;
        // Trailing blanks leave s at the end of the text with nothing after it, so no empty word
        // is added: "ab  cd " gives {0,2} and {4,6}.
        if (i > s) out.push_back({static_cast<int>(s), static_cast<int>(i)});
    }
    return out;
}

// Builds the list for one layout pass; the caller must unref it, while the list itself owns the
// attributes inserted. `breakable` is either empty, meaning that every word stays whole, or has
// one entry per word.
PangoAttrList* attributes(const std::vector<Word>& ws, const std::vector<bool>& breakable, int ulBegin, int ulEnd) {
    PangoAttrList* list = pango_attr_list_new();
    // Has no range set, so it covers the whole text: a word that does get broken shows no hyphen
    // at the break.
    PangoAttribute* hy = pango_attr_insert_hyphens_new(FALSE);
    pango_attr_list_insert(list, hy);
    for (size_t i = 0; i < ws.size(); ++i) {
        if (!breakable.empty() && breakable[i]) continue;
        PangoAttribute* a = pango_attr_allow_breaks_new(FALSE);
        a->start_index = static_cast<guint>(ws[i].begin);
        a->end_index = static_cast<guint>(ws[i].end);
        pango_attr_list_insert(list, a);
    }
    if (ulBegin >= 0 && ulEnd > ulBegin) {
        PangoAttribute* u = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        u->start_index = static_cast<guint>(ulBegin);
        u->end_index = static_cast<guint>(ulEnd);
        pango_attr_list_insert(list, u);
    }
    return list;
}

// Pango counts 1024 units to the pixel, so 1536 becomes 1.5.
Rect toRect(const PangoRectangle& r) {
    return {double(r.x) / PANGO_SCALE, double(r.y) / PANGO_SCALE, double(r.width) / PANGO_SCALE,
            double(r.height) / PANGO_SCALE};
}

}  // namespace

TextLayout::TextLayout() : layout_(pango_layout_new(pangoContext())) {}

TextLayout::~TextLayout() {
    if (outline_) cairo_path_destroy(outline_);
    if (layout_) g_object_unref(layout_);
}

// The path belongs to this object: the pointer is good until the next build() or the destructor.
const cairo_path_t* TextLayout::outline() const {
    if (!outline_) {
        // One tiny context serves all layouts. Its surface size does not matter, since a path is
        // only collected here and not painted; the path is cleared before and after use so that no
        // letters carry over into another layout's outline.
        static cairo_t* scratch = [] {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
            cairo_t* c = cairo_create(s);
            cairo_surface_destroy(s);
            return c;
        }();
        cairo_new_path(scratch);
        cairo_move_to(scratch, 0, 0);
        pango_cairo_layout_path(scratch, layout_);
        outline_ = cairo_copy_path(scratch);
        cairo_new_path(scratch);
    }
    return outline_;
}

void TextLayout::build(std::string_view text, const art::TextStyle& style, double wrapWidth, double alignWidth,
                       int underlineBegin, int underlineEnd) {
    // The old outline shows the previous text and must go before the layout changes.
    if (outline_) {
        cairo_path_destroy(outline_);
        outline_ = nullptr;
    }
    PangoFontDescription* fd = pango_font_description_new();
    std::string family = resolveFamily(style.font);
    pango_font_description_set_family(fd, family.c_str());
    // Zero, negative, huge and NaN sizes all fail this test and fall back to 18.
    double size = style.size > 0 && style.size < 2000 ? style.size : 18;
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_font_description_set_weight(fd, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout_, fd);
    pango_font_description_free(fd);

    // Texts of the art come from files: pango takes only valid UTF-8.
    std::string repaired;
    // Given a length, this check also rejects NUL bytes, hence their replacement by spaces below.
    // `repaired` is declared outside the block because `text` points into it for the rest of the
    // method.
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        repaired = utf8::sanitize(text);
        std::replace(repaired.begin(), repaired.end(), '\0', ' ');
        text = repaired;
    }
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    PangoAlignment align = style.align == art::Align::Center  ? PANGO_ALIGN_CENTER
                           : style.align == art::Align::Right ? PANGO_ALIGN_RIGHT
                                                              : PANGO_ALIGN_LEFT;
    pango_layout_set_alignment(layout_, align);
    pango_layout_set_spacing(layout_, static_cast<int>(style.lineSpacing * PANGO_SCALE));

    // Taken from the text after any repair, so the byte offsets match what pango holds.
    std::vector<Word> ws = words(text);
    std::vector<bool> breakable;
    if (wrapWidth > 0) {
        pango_layout_set_width(layout_, static_cast<int>(wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(layout_, -1);
    }
    // First pass: `breakable` is still empty, so every word is kept whole and one that is too wide
    // sticks out of its line, where the check below finds it.
    PangoAttrList* attrs = attributes(ws, breakable, underlineBegin, underlineEnd);
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);

    if (wrapWidth > 0 && !ws.empty()) {
        // A word wider than a whole line cannot stay whole: only such words may break.
        bool overflow = false;
        breakable.assign(ws.size(), false);
        // Half a pixel of slack keeps rounding from counting as overflow: a width of 100 gives
        // 102400 + 512 = 102912 units.
        const int limit = static_cast<int>(wrapWidth * PANGO_SCALE) + PANGO_SCALE / 2;
        for (GSList* l = pango_layout_get_lines_readonly(layout_); l; l = l->next) {
            auto* line = static_cast<PangoLayoutLine*>(l->data);
            PangoRectangle r;
            pango_layout_line_get_extents(line, nullptr, &r);
            if (r.width <= limit) continue;
            for (size_t i = 0; i < ws.size(); ++i) {
                // Line indexes are bytes too, so a word belongs to the line in which it starts.
                if (ws[i].begin >= line->start_index && ws[i].begin < line->start_index + line->length) {
                    breakable[i] = true;
                    overflow = true;
                }
            }
        }
        // Second pass, with the marked words now free to break between letters. Setting attributes
        // discards the computed lines, so it has to wait until the loop over them is done.
        if (overflow) {
            attrs = attributes(ws, breakable, underlineBegin, underlineEnd);
            pango_layout_set_attributes(layout_, attrs);
            pango_attr_list_unref(attrs);
        }
    }

    PangoRectangle inkR, logR;
    pango_layout_get_extents(layout_, &inkR, &logR);
    logical_ = toRect(logR);
    ink_ = toRect(inkR);
    offsetX_ = 0;
    // Without a wrap width pango aligns lines only against each other, so the block as a whole is
    // shifted here. For alignWidth 200 and text 120 wide, centre gives 40 and right gives 80; text
    // wider than alignWidth gives a negative offset. Wrapped text is aligned by pango itself and
    // keeps offset 0.
    if (wrapWidth <= 0 && alignWidth > 0) {
        double free = alignWidth - logical_.w;
        if (style.align == art::Align::Center) offsetX_ = free / 2;
        else if (style.align == art::Align::Right) offsetX_ = free;
    }
    logical_.x += offsetX_;
    ink_.x += offsetX_;
    empty_ = text.empty();
}

int TextLayout::lines() const { return pango_layout_get_line_count(layout_); }

Rect TextLayout::cursor(int byteIndex) const {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout_, byteIndex, &strong, nullptr);
    Rect r = toRect(strong);
    r.x += offsetX_;
    return r;
}

namespace {

// The ink of the cluster that holds the byte, or none when it is blank (a space, a line feed).
std::optional<Rect> clusterInk(PangoLayout* layout, int byteIndex) {
    std::optional<Rect> found;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        if (pango_layout_iter_get_index(it) > byteIndex) break;
        PangoRectangle ink, logical;
        pango_layout_iter_get_cluster_extents(it, &ink, &logical);
        // The last cluster starting at or before the byte holds it, unless the byte lies past
        // the end of that cluster's line: a line feed, which no cluster draws.
        const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        const bool holds = byteIndex < line->start_index + line->length;
        // Overwritten for each cluster passed, so the value left when the loop stops is that of
        // the last one starting at or before the byte.
        found = holds && ink.width > 0 ? std::optional<Rect>(toRect(ink)) : std::nullopt;
    } while (pango_layout_iter_next_cluster(it));
    pango_layout_iter_free(it);
    return found;
}

int lineOf(PangoLayout* layout, int byteIndex) {
    int line = 0, x = 0;
    pango_layout_index_to_line_x(layout, byteIndex, 0, &line, &x);
    return line;
}

}  // namespace

double TextLayout::inkRightBefore(int byteIndex) const {
    const char* text = pango_layout_get_text(layout_);
    const int length = static_cast<int>(std::strlen(text));
    // The end of the text is allowed here, as a letter may stand before it; inkLeftAfter() refuses
    // it because none stands after.
    if (byteIndex <= 0 || byteIndex > length) return -kNoInk;
    const int before = static_cast<int>(g_utf8_prev_char(text + byteIndex) - text);
    // At the start of a wrapped line the previous letter sits at the end of the line above, so its
    // ink must not count.
    if (lineOf(layout_, byteIndex) != lineOf(layout_, before)) return -kNoInk;
    const std::optional<Rect> ink = clusterInk(layout_, before);
    return ink ? ink->right() + offsetX_ : -kNoInk;
}

double TextLayout::inkLeftAfter(int byteIndex) const {
    const char* text = pango_layout_get_text(layout_);
    const int length = static_cast<int>(std::strlen(text));
    if (byteIndex < 0 || byteIndex >= length) return kNoInk;
    const std::optional<Rect> ink = clusterInk(layout_, byteIndex);
    return ink ? ink->x + offsetX_ : kNoInk;
}

int TextLayout::byteAt(double x, double y) const {
    int index = 0, trailing = 0;
    // Undoes the offset first, because pango knows nothing of it.
    pango_layout_xy_to_index(layout_, static_cast<int>((x - offsetX_) * PANGO_SCALE),
                             static_cast<int>(y * PANGO_SCALE), &index, &trailing);
    const char* text = pango_layout_get_text(layout_);
    const char* p = text + index;
    // `trailing` counts characters, not bytes, and is above 0 when the point lies on the far half
    // of a letter. For a three-byte Korean letter at byte 3, a trailing of 1 moves the result to
    // 6.
    for (; trailing > 0 && *p; --trailing) p = g_utf8_next_char(p);
    return static_cast<int>(p - text);
}

// ---------------------------------------------------------------- static text cache

namespace {

// A least-recently-used cache: the list owns the entries and the map finds them by key. Storing
// list iterators works because they stay valid while other entries are moved, added or removed.
struct Cache {
    static constexpr size_t kCapacity = 2048;
    using Entry = std::pair<std::string, std::shared_ptr<const TextLayout>>;
    std::list<Entry> order;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
};

Cache& cache() {
    static Cache c;
    return c;
}

// Joins the text with the values passed to build(). The position is left out, so equal texts at
// different places share one layout and staticTextOrigin() adds the place.
std::string keyOf(const art::StaticText& t) {
    std::string k = t.text;
    k += '\x1f';
    k += t.style.font;
    k += '\x1f';
    char buf[128];
    std::snprintf(buf, sizeof buf, "%g|%d|%d|%g|%g|%d", t.style.size, t.style.bold ? 1 : 0, static_cast<int>(t.style.align),
                  t.style.lineSpacing, t.w, t.wrap ? 1 : 0);
    k += buf;
    return k;
}

}  // namespace

std::shared_ptr<const TextLayout> staticTextLayout(const art::StaticText& t) {
    Cache& c = cache();
    std::string key = keyOf(t);
    auto it = c.index.find(key);
    if (it != c.index.end()) {
        // Moves the entry to the front without copying it, so the iterator in the map still holds.
        c.order.splice(c.order.begin(), c.order, it->second);
        return it->second->second;
    }
    auto layout = std::make_shared<TextLayout>();
    layout->build(t.text, t.style, t.w > 0 && t.wrap ? t.w : 0, t.w);
    c.order.emplace_front(key, layout);
    c.index[key] = c.order.begin();
    // The 2049th entry pushes out the one unused for longest. The map is cleared first, as the key
    // is read from the list entry about to go; a caller still holding that layout keeps it alive.
    if (c.order.size() > Cache::kCapacity) {
        c.index.erase(c.order.back().first);
        c.order.pop_back();
    }
    return layout;
}

Point staticTextOrigin(const art::StaticText& t, const TextLayout& layout) { return {t.x + layout.offsetX(), t.y}; }

}  // namespace fl::render
