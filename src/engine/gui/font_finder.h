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

/// The line the host shows when no installed font covers the game's characters; in the player's language,
/// as the host's other start-up problems are.
inline constexpr std::string_view MissingFontMessage =
    "找不到能显示游戏中文的字体。请安装 fonts-lxgw-wenkai（apt install fonts-lxgw-wenkai）。";

/// Common Chinese characters and the full-width punctuation of Chinese text: a font that covers these
/// can show the game's texts, and the odd character it lacks comes from another font.
inline constexpr std::u32string_view ChineseSample =
    U"的一是了不人在有这个上们来到时大地为子中说生国年着就那和要出也得里后自以会家可下而过天去能对小多"
    U"然于心学么之都好看起发当没成只如事把还用第样道想作种开美总从无情己面最前些所同日手又行意动方期"
    U"头经长回位分老因很给名法间知世什两次使身者被高已其进此话常与活正感，。！？、：；「」『』《》（）…";

/// A font that covers every character of `sample`, LXGW WenKai first. None, with MissingFontMessage in
/// `error`, when no font covers them all.
std::optional<Found> ForText(std::u32string_view sample, std::string& error);
/// Some font that covers one character, for the odd symbol the main font lacks.
std::optional<FontFile> ForCharacter(char32_t code);

}  // namespace FontFinder
