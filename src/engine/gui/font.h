#pragma once

#include "engine/gui/glyph_bitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

/// One font face read from a file, measured and rasterised at whole pixel sizes.
class Font {
public:
    /// Opens face `index` of a font file; null, with the reason in `error`, when it cannot be read.
    static std::unique_ptr<Font> Open(const std::string& path, int index, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path; }
    bool Covers(char32_t code) const;

    struct LineMetrics {
        float ascent = 0;   // Above the baseline, in pixels.
        float descent = 0;  // Below it, as a positive number.
        float lineHeight = 0;
    };
    LineMetrics Line(int pixelSize) const;
    /// How far the pen moves after the character; `embolden` thickens a regular face to stand in for bold.
    float Advance(char32_t code, int pixelSize, bool embolden) const;
    /// The glyph's coverage; an empty bitmap for a blank glyph or one the face cannot draw.
    GlyphBitmap Render(char32_t code, int pixelSize, bool embolden) const;

private:
    struct Face;
    Font(std::string path, std::unique_ptr<Face> face);

    std::string path;
    std::unique_ptr<Face> face;
    mutable std::unordered_map<std::uint64_t, float> advances;
};
