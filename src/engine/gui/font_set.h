#pragma once

#include "engine/gui/font.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The GUI's fonts: a main face that covers the game's characters, its bold face when the family has
/// one, and faces found on demand for the odd character the main face lacks.
class FontSet {
public:
    /// Finds and opens the fonts for a sample of the characters that must show. False, with a line
    /// for the player in `error` ("install fonts-lxgw-wenkai"), when no font covers them.
    bool Load(std::u32string_view sample, std::string& error);
    bool Loaded() const { return !faces.empty(); }

    struct Choice {
        const Font* font = nullptr;
        bool embolden = false;
        std::uint8_t face = 0;  // Which face, for glyph cache keys.
    };
    /// The face that draws the character (the main one when none covers it); null before Load.
    Choice For(char32_t code, bool bold);
    /// Line metrics of the main face.
    Font::LineMetrics Line(int pixelSize) const;

private:
    bool Open(const std::string& path, int index, std::string& error);

    std::vector<std::unique_ptr<Font>> faces;  // Main, then bold if any, then fallbacks.
    int boldFace = -1;
    std::unordered_map<char32_t, int> fallbackFor;  // -1: no face covers it.
};
