#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A page body cut at its heading lines, for the detail page, and its markup colours swapped for the
/// skin's current ones.
class CodexSections {
public:
    struct Section {
        /// Empty for the text before the first heading.
        std::string head;
        bool hasHead = false;
        std::string text;

        friend bool operator==(const Section&, const Section&) = default;
    };

    /// The skin's colours as "#RRGGBB", for the four colours of the pages' markup.
    struct Palette {
        std::string accent;
        std::string textSoft;
        std::string good;
        std::string coral;
    };

    /// Splits at every heading line; what follows a heading on its own line (trimmed of spaces and
    /// ideographic spaces) opens its section. Blank lines at either end of a section are dropped, and a
    /// section without a heading and without text is left out.
    static std::vector<Section> Split(std::string_view body);
    /// The text with the heading, muted, good and coral colours replaced by the palette's.
    static std::string Recolor(std::string_view text, const Palette& palette);
};
