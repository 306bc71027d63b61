#pragma once

#include "engine/core/math.h"
#include "engine/gui/font_set.h"
#include "engine/gui/rich_text.h"

#include <vector>

/// A text broken into lines and placed, in GUI units from the top left of its block.
struct LaidText {
    struct Glyph {
        StyledChar look;
        int pixelSize = 0;
        float x = 0;  // Pen position on the line.
        float advance = 0;
        int line = 0;
        int source = 0;        // Index among the styled characters.
        FontSet::Choice face;  // The face that measured it, and so draws it.
    };
    struct Line {
        float top = 0;
        float height = 0;
        float baseline = 0;  // From the line's top.
        float width = 0;     // Without the spaces it ends in.
        int first = 0;
        int count = 0;
    };
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    Vec2 size{0};
};

/// Breaks texts into lines. Latin words wrap at spaces; Chinese wraps between any two characters, but
/// never before closing punctuation such as "，" or "」" and never after opening punctuation such as
/// "「". A word too long for the line is cut where it overflows. A newline always breaks.
namespace TextLayout {

/// Lays out styled characters at `pixelsPerUnit` framebuffer pixels per GUI unit, which sets the sizes
/// the glyphs are measured (and later rasterised) at. A wrap width of 0 or less never wraps. An empty
/// text is one empty line as high as a line of `emptySize`.
LaidText Lay(const std::vector<StyledChar>& chars, FontSet& fonts, float pixelsPerUnit, float wrapWidth,
             float emptySize);

/// Whether a line may end before chars[index] (the pair chars[index - 1], chars[index]).
bool CanBreakBefore(const std::vector<StyledChar>& chars, std::size_t index);
bool IsClosingPunctuation(char32_t c);
bool IsOpeningPunctuation(char32_t c);

/// The whole pixel size a font size in GUI units has at that scale, within what the cache holds.
int PixelSize(float size, float pixelsPerUnit);

}  // namespace TextLayout
