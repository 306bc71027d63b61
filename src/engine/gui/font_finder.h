#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Finds installed fonts through the system's font configuration by the characters they cover, the
/// same under any locale: the language asked for is always simplified Chinese.
namespace FontFinder {

struct FontFile {
    std::string path;
    int index = 0;
};

struct Found {
    FontFile regular;
    /// A bold face of the same family; none when the family has no bold, which is then thickened.
    std::optional<FontFile> bold;
};

/// The line the host shows when no installed font covers the game's characters.
inline constexpr std::string_view MissingFontMessage =
    "No installed font covers the game's Chinese text: install fonts-lxgw-wenkai";

/// A font that covers every character of `sample`, LXGW WenKai first. None, with MissingFontMessage in
/// `error`, when no font covers them all.
std::optional<Found> ForText(std::u32string_view sample, std::string& error);
/// Some font that covers one character, for the odd symbol the main font lacks.
std::optional<FontFile> ForCharacter(char32_t code);

}  // namespace FontFinder
