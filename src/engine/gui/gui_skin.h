#pragma once

#include "engine/gui/gui_style.h"

/// The styles the GUI's own controls use when a caller names none, and the GUI's defaults.
struct GuiSkin {
    GuiStyle box;
    GuiStyle button;
    GuiStyle label;
    GuiStyle toggle;
    GuiStyle textField;
    GuiStyle scrollBar;
    GuiStyle scrollThumb;
    float defaultFontSize = 14;
    float scrollBarWidth = 8;
    /// How far one step of the wheel scrolls a scroll view, in GUI units.
    float wheelStep = 40;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    Color selectionColor{0.45f, 0.6f, 0.9f, 0.45f};

    /// Plain styles made in code: flat grey boxes and buttons with dark text.
    static GuiSkin MakeDefault();
};
