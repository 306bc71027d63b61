#pragma once

#include "engine/core/math.h"
#include "engine/gui/gui_style.h"
#include "ui/kit/scroller.h"

#include <string>
#include <string_view>

/// What the encyclopedia overlay draws with and keeps between passes: its text styles (copies of the
/// skin's, recoloured with it at night), its two scrollers and the look of each tab button.
namespace CodexLook {

/// The search field's control name, so a tap or a click can focus it.
inline constexpr std::string_view SearchControl = "codex_search";

struct TabLook {
    std::string icon;
    std::string glyph;
    Color color;
};

inline GuiStyle bodyStyle, titleStyle, subStyle, headStyle, cardTitle, cardSub, heroSub, hintStyle, chevron, tabLabel,
    chipStyle, fieldStyle;
inline Scroller listScroll, bodyScroll;

/// Builds the styles once; later calls do nothing.
void Build();
/// Gives the search field the skin's current text colour, which changes with the night.
void RefreshField();
/// A tab's icon, glyph and colour; a name without a look of its own gets its first character on the
/// skin's pencil colour and no icon.
TabLook LookOf(std::string_view tab);
/// A colour as the skin's colour tags write it: "#RRGGBB".
std::string Hex(Color color);

}  // namespace CodexLook
