#pragma once

#include "engine/gui/rich_text.h"
#include "engine/gui/text_layout.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class FontSet;

/// Laid texts kept from one frame to the next. A HUD draws the same texts frame after frame, and a haloed
/// label the same text seven times in one frame: parsing the markup and breaking the lines again each time
/// was most of the GUI's cost on a busy night. A text not asked for in a whole frame is dropped, and texts
/// measured outside any frame are let go in the same way once there are too many of them.
class TextLayoutCache {
public:
    /// The text with its markup read from `base`, laid out as `TextLayout::Lay` would (an empty text is
    /// one line as high as `base.size`). The reference holds until the next call.
    const LaidText& Get(std::string_view text, const StyledChar& base, bool rich, FontSet& fonts, float pixelsPerUnit,
                        float wrapWidth);
    /// Starts a frame: what the frame before last asked for and the last frame did not is let go.
    void BeginFrame();
    /// Forgets every text, for when the fonts change.
    void Clear();

private:
    /// The look and the measures a text is laid out with, as bits, so that every value compares exactly.
    using Numbers = std::array<std::uint32_t, 8>;
    struct Key {
        std::string text;
        Numbers numbers;
    };
    struct Probe {
        std::string_view text;
        Numbers numbers;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const Key& k) const { return Of(k.text, k.numbers); }
        std::size_t operator()(const Probe& p) const { return Of(p.text, p.numbers); }
        static std::size_t Of(std::string_view text, const Numbers& numbers);
    };
    struct Same {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return a.numbers == b.numbers && std::string_view(a.text) == std::string_view(b.text);
        }
    };
    using Map = std::unordered_map<Key, LaidText, Hash, Same>;

    Map current;
    Map previous;
};
