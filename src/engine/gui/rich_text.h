#pragma once

#include "engine/core/math.h"

#include <string>
#include <string_view>
#include <vector>

/// One character of a text with the look its markup gives it.
struct StyledChar {
    char32_t code = 0;
    Color color{1};
    /// Font size in GUI units.
    float size = 0;
    bool bold = false;
    bool underline = false;
};

/// The markup of GUI texts: <b>, <u>, <color=#RRGGBB>, <color=#RRGGBBAA> or a colour name, and <size=N>,
/// each closed by its own end tag and properly nested. A tag that is unknown, malformed, never closed or
/// closed out of order is not markup: it is drawn as the characters it is made of.
namespace RichText {
/// The characters of a text with their looks, starting from the given look. Without `rich` every
/// character is taken as it stands.
std::vector<StyledChar> Parse(std::string_view text, const StyledChar& base, bool rich = true);
/// The text as it would be shown, markup removed and broken markup kept.
std::string Strip(std::string_view text);
}  // namespace RichText
