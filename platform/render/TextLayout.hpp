#pragma once
// Text set with pango: one shared font context, word wrapping that keeps words whole (Korean
// words too), and a cache of the art's static texts so each is laid out once.

#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/art/ArtTypes.hpp"
#include "platform/display/Geometry.hpp"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct cairo_path cairo_path_t;

namespace fl::render {

// The one pango context (no hinting, so that a text looks the same at any scale or angle).
PangoContext* pangoContext();
// The fontconfig family for a family named in the art ("NanumBrush" is "Nanum Brush Script").
std::string resolveFamily(const std::string& family);

class TextLayout {
public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // wrapWidth <= 0: lines break only at line feeds. alignWidth > 0: lines are aligned
    // within that width. The byte range [underlineBegin, underlineEnd) is underlined.
    void build(std::string_view text, const art::TextStyle& style, double wrapWidth, double alignWidth,
               int underlineBegin = -1, int underlineEnd = -1);

    PangoLayout* pango() const { return layout_; }
    double offsetX() const { return offsetX_; }  // where the layout's origin goes
    Rect logical() const { return logical_; }    // the laid-out text, offset included
    Rect ink() const { return ink_; }
    int lines() const;
    bool empty() const { return empty_; }
    Rect cursor(int byteIndex) const;   // offset included
    static constexpr double kNoInk = std::numeric_limits<double>::infinity();
    // The right edge of the ink of the letter just before the byte on the same line, offset
    // included; -kNoInk when no inked letter stands there (a line's start, a space).
    double inkRightBefore(int byteIndex) const;
    // The left edge of the ink of the letter at the byte, offset included; kNoInk when no inked
    // letter stands there (the end, a space, a line feed).
    double inkLeftAfter(int byteIndex) const;
    int byteAt(double x, double y) const;
    // The letters' outlines from the layout's origin, made once: drawing them through any
    // placement then needs no font of that scale and angle.
    const cairo_path_t* outline() const;

private:
    PangoLayout* layout_ = nullptr;
    mutable cairo_path_t* outline_ = nullptr;
    double offsetX_ = 0;
    Rect logical_, ink_;
    bool empty_ = true;
};

// The layout of a static text of the art, shared by every picture that shows it.
std::shared_ptr<const TextLayout> staticTextLayout(const art::StaticText& text);
// Where a static text's layout is drawn, in its picture's coordinates.
Point staticTextOrigin(const art::StaticText& text, const TextLayout& layout);

}  // namespace fl::render
