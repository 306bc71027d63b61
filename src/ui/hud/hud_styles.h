#pragma once

#include "engine/core/math.h"
#include "engine/gui/gui_style.h"

/// The HUD's styles, each a copy of a skin style made at the moment of drawing, so it takes the skin's
/// colours of this night blend and a change to it never leaks into another screen.
class HudStyles {
public:
    static GuiStyle Sized(const GuiStyle& base, float size);
    static GuiStyle Sized(const GuiStyle& base, float size, Color text);
    /// RichSmall, middle-left, on one line.
    static GuiStyle MidLeft(float size);
    /// Center on one line with rich text, at 13: the level labels over buildings.
    static GuiStyle Level();
    /// The look of a chosen option (a chosen quality tier, a selected build card).
    static GuiStyle Selected();
};
