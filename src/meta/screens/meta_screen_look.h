#pragma once

#include "engine/core/math.h"
#include "engine/gui/gui_style.h"
#include "engine/gui/rect.h"

#include <string_view>

/// What the camp, results and talent pages draw with: five text styles copied from the skin and the layout
/// helpers they share. Panels and cards are the skin's own Panel and PanelSoft, so a tall panel gets the
/// skin's tall paper. The styles live for the whole process, because the skin's night recolouring keeps
/// pointers to them; they are made again whenever the skin has been rebuilt. Main thread only.
class MetaScreenLook {
public:
    static constexpr float TitleSize = 32;
    static constexpr float HeadingSize = 19;
    static constexpr float BodySize = 16;
    static constexpr float SmallSize = 14;
    static constexpr float ButtonSize = 17;
    /// What Centered leaves free at the screen's edges, in GUI units.
    static constexpr float ScreenMargin = 24;

    static inline GuiStyle title, heading, body, small, button;

    /// Makes the styles on the first call and after every rebuild of the skin; the skin must be ensured.
    static void Ensure();

    /// The screen's gold, soft and good colours: the skin's Accent, TextSoft and Good as the night blend has
    /// them now, so the pages stay readable on night paper.
    static Color Gold();
    static Color Muted();
    static Color Good();

    /// A rectangle of at most w x h, leaving the margin free, centred on a screen of that size.
    static Rect Centered(float w, float h, float screenW, float screenH);
    /// r shrunk by m on every side.
    static Rect Inset(const Rect& r, float m);
    /// An automatic-layout label in that colour; the style keeps its own colour afterwards.
    static void Label(std::string_view text, GuiStyle& style, Color color);
    /// A label at a fixed place in that colour; the style keeps its own colour afterwards.
    static void LabelAt(const Rect& r, std::string_view text, GuiStyle& style, Color color);
    /// An automatic-layout row: left in the body style and the text colour, right-aligned right in gold.
    static void Row(std::string_view left, std::string_view right);

private:
    static inline const void* madeWith = nullptr;
};
