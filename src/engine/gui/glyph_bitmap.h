#pragma once

#include <cstdint>
#include <vector>

/// One rasterised glyph: coverage bytes, row-major from the top row, and where it sits against the pen.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// From the pen position to the bitmap's left edge, in pixels.
    int left = 0;
    /// From the baseline up to the bitmap's top edge, in pixels.
    int top = 0;
    std::vector<std::uint8_t> coverage;
};
