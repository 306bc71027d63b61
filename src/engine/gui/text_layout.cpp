/*
 * Turns styled characters into placed glyphs and lines, in GUI units. Lay measures every character
 * first, then chooses where lines start, asking CanBreakBefore for the permitted places, and last
 * gives each line its height and each glyph its pen position. Measuring happens at whole pixel
 * sizes from PixelSize, and the results are divided by the scale to return to GUI units. Glyphs
 * stay one to one with the input characters, which lets all three passes share the same indices.
 */
#include "engine/gui/text_layout.h"

#include "engine/gui/font_set.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr int MinPixelSize = 1;
// Larger glyphs would not fit the atlas cells; headings stay well below this.
constexpr int MaxPixelSize = 200;
// A width that overshoots by less than this still fits, so measuring a text and laying it out in the
// measured width never wraps it.
constexpr float FitTolerance = 0.01f;

constexpr std::u32string_view Closing = U"，。、；：！？）》」』】〕〉｝］….,;:!?)]}%’”·～—•";
constexpr std::u32string_view Opening = U"（《「『【〔〈｛［“‘([{";

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// A line may break on either side of these characters without a space. Besides the East Asian
// blocks they take in general punctuation, arrows and symbols, so the punctuation tests must come
// before this one.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF) ||
           (c >= 0x2010 && c <= 0x206F) || (c >= 0x2190 && c <= 0x27BF);
}

}  // namespace

namespace TextLayout {

bool IsClosingPunctuation(char32_t c) {
    return Closing.find(c) != std::u32string_view::npos;
}

bool IsOpeningPunctuation(char32_t c) {
    return Opening.find(c) != std::u32string_view::npos;
}

int PixelSize(float size, float pixelsPerUnit) {
    // Rounds to the nearest pixel before clamping: size 15 at a scale of 1.5 is 22.5 and becomes
    // 23, while size 0 becomes 1.
    int pixels = static_cast<int>(std::lround(size * pixelsPerUnit));
    return std::clamp(pixels, MinPixelSize, MaxPixelSize);
}

bool CanBreakBefore(const std::vector<StyledChar>& chars, std::size_t index) {
    if (index == 0 || index >= chars.size()) return false;
    char32_t prev = chars[index - 1].code;
    char32_t cur = chars[index].code;
    // A newline is tested first because it breaks even before closing punctuation, which could not
    // start a line otherwise.
    if (prev == U'\n') return true;
    if (IsClosingPunctuation(cur) || IsOpeningPunctuation(prev)) return false;
    // Spaces stay with the line they follow, so a wrapped line starts with the character after
    // them.
    if (IsSpace(cur)) return false;
    if (IsSpace(prev)) return true;
    return IsWide(prev) || IsWide(cur);
}

LaidText Lay(const std::vector<StyledChar>& chars, FontSet& fonts, float pixelsPerUnit, float wrapWidth,
             float emptySize) {
    LaidText out;
    // The scale is a divisor throughout, so zero or less is replaced before anything is measured.
    if (pixelsPerUnit <= 0) pixelsPerUnit = 1;
    out.glyphs.reserve(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        LaidText::Glyph g;
        g.look = chars[i];
        g.pixelSize = PixelSize(chars[i].size, pixelsPerUnit);
        g.source = static_cast<int>(i);
        // A newline keeps an advance of 0 and no face, but still gets a glyph so that indices
        // match the characters.
        if (chars[i].code != U'\n') {
            g.face = fonts.For(chars[i].code, chars[i].bold);
            if (g.face.font != nullptr)
                g.advance = g.face.font->Advance(chars[i].code, g.pixelSize, g.face.embolden) / pixelsPerUnit;
        }
        out.glyphs.push_back(g);
    }

    // Greedy breaking: each line takes as much as fits and ends at the last place it may end.
    std::vector<int> lineStarts{0};
    const int count = static_cast<int>(chars.size());
    int start = 0;
    float width = 0;
    for (int i = 0; i < count; ++i) {
        char32_t c = chars[static_cast<std::size_t>(i)].code;
        if (c == U'\n') {
            start = i + 1;
            width = 0;
            lineStarts.push_back(start);
            continue;
        }
        float advance = out.glyphs[static_cast<std::size_t>(i)].advance;
        // Spaces may hang past the edge without wrapping. Requiring i > start keeps at least one
        // character on each wrapped line, so a character wider than the wrap width cannot leave an
        // empty line before it.
        bool overflows = wrapWidth > 0 && i > start && !IsSpace(c) && width + advance > wrapWidth + FitTolerance;
        if (overflows) {
            int breakAt = -1;
            // Looks back from the overflowing character for the nearest permitted break. With
            // advances of 10 and a wrap width of 50, "ab cdef" overflows at "e" (index 5) and
            // breaks before "c" (index 3).
            for (int k = i; k > start; --k)
                if (CanBreakBefore(chars, static_cast<std::size_t>(k))) {
                    breakAt = k;
                    break;
                }
            if (breakAt < 0) breakAt = i;
            start = breakAt;
            lineStarts.push_back(start);
            width = 0;
            // Characters carried over to the new line count towards its width: "c" and "d" give 20
            // in that example, and "e" is then added to make 30.
            for (int k = start; k < i; ++k) width += out.glyphs[static_cast<std::size_t>(k)].advance;
        }
        width += advance;
    }

    float top = 0;
    for (std::size_t l = 0; l < lineStarts.size(); ++l) {
        LaidText::Line line;
        line.first = lineStarts[l];
        // The count runs up to the next line's start, so it includes the newline or spaces that
        // end the line.
        int end = l + 1 < lineStarts.size() ? lineStarts[l + 1] : count;
        line.count = end - line.first;
        line.top = top;
        float ascent = 0;
        float descent = 0;
        float pen = 0;
        float inked = 0;
        // Chooses a size for a line that gathers no height from glyphs. After a final newline the
        // last line starts at count and has no glyph, so it takes the size of the last one;
        // emptySize serves only a text with no characters.
        int sizeForEmpty = line.first < count ? out.glyphs[static_cast<std::size_t>(line.first)].pixelSize
                           : count > 0        ? out.glyphs.back().pixelSize
                                              : PixelSize(emptySize, pixelsPerUnit);
        for (int k = line.first; k < end; ++k) {
            LaidText::Glyph& g = out.glyphs[static_cast<std::size_t>(k)];
            g.line = static_cast<int>(l);
            g.x = pen;
            pen += g.advance;
            // Only visible characters extend the line's width, so spaces at its end are left out
            // while those between words count.
            if (!IsSpace(g.look.code) && g.look.code != U'\n') inked = pen;
            Font::LineMetrics m = fonts.Line(g.pixelSize);
            ascent = std::max(ascent, m.ascent / pixelsPerUnit);
            descent = std::max(descent, (m.lineHeight - m.ascent) / pixelsPerUnit);
        }
        if (ascent == 0 && descent == 0) {
            Font::LineMetrics m = fonts.Line(sizeForEmpty);
            ascent = m.ascent / pixelsPerUnit;
            descent = (m.lineHeight - m.ascent) / pixelsPerUnit;
        }
        line.baseline = ascent;
        line.height = ascent + descent;
        line.width = inked;
        top += line.height;
        out.size.x = std::max(out.size.x, line.width);
        out.lines.push_back(line);
    }
    out.size.y = top;
    return out;
}

}  // namespace TextLayout
