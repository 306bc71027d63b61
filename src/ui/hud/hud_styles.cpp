/*
 * Every function returns a new GuiStyle by value, so a caller may go on changing the result
 * without touching the style it came from.
 */
#include "ui/hud/hud_styles.h"

#include "ui/kit/ui_skin.h"

namespace {
constexpr float LevelSize = 13;
}  // namespace

GuiStyle HudStyles::Sized(const GuiStyle& base, float size) {
    GuiStyle style = base;
    style.fontSize = size;
    return style;
}

GuiStyle HudStyles::Sized(const GuiStyle& base, float size, Color text) {
    // Beyond the size, only the normal state's text colour changes; everything else is carried
    // over from the base.
    GuiStyle style = Sized(base, size);
    style.normal.textColor = text;
    return style;
}

GuiStyle HudStyles::MidLeft(float size) {
    GuiStyle style = Sized(UiSkin::RichSmall, size);
    style.alignment = TextAnchor::MiddleLeft;
    style.wordWrap = false;
    return style;
}

GuiStyle HudStyles::Level() {
    GuiStyle style = Sized(UiSkin::Center, LevelSize);
    style.wordWrap = false;
    style.richText = true;
    return style;
}

GuiStyle HudStyles::Selected() {
    return UiSkin::ButtonGold;
}
