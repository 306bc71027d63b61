#pragma once

#include "engine/gui/gui_style.h"

class Texture;

/// A copy of a skin style that a HUD widget adjusts once (an alignment, no wrapping), registered to be
/// recoloured at night and made again whenever the skin has been rebuilt under it. Keep it in a static, so
/// its address stays what the skin registered.
class TooltipStyle {
public:
    using Adjust = void (*)(GuiStyle&);

    TooltipStyle(const GuiStyle& from, Adjust change) : base(from), adjust(change) {}
    TooltipStyle(const TooltipStyle&) = delete;
    TooltipStyle& operator=(const TooltipStyle&) = delete;

    /// The style, made now if the skin is new; call after UiSkin::Ensure.
    GuiStyle& Get();

private:
    const GuiStyle& base;
    Adjust adjust;
    GuiStyle style;
    const Texture* madeWith = nullptr;
};
