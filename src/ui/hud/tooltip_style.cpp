#include "ui/hud/tooltip_style.h"

#include "ui/kit/ui_skin.h"

GuiStyle& TooltipStyle::Get() {
    // The skin makes its white texture afresh on every build, and forgets the styles it recoloured then.
    if (madeWith != UiSkin::White.get()) {
        madeWith = UiSkin::White.get();
        style = base;
        if (adjust != nullptr) adjust(style);
        UiSkin::Themed(style, &base);
    }
    return style;
}
