#include "meta/codex/codex_overlay_look.h"

#include "engine/gui/utf8_text.h"
#include "meta/codex/codex_tabs.h"
#include "ui/kit/ui_skin.h"

#include <array>

namespace CodexLook {
namespace {

struct NamedLook {
    std::string_view tab;
    TabLook look;
};

const std::array<NamedLook, 7> TabLooks = {{
    {CodexTabs::Monsters, {"", "怪", Color(0.62f, 0.52f, 0.72f, 1)}},
    {CodexTabs::Towers, {"build_twr_crossbow", "塔", Color(0.79f, 0.45f, 0.29f, 1)}},
    {CodexTabs::Buildings, {"build_bld_house", "建", Color(0.55f, 0.66f, 0.42f, 1)}},
    {CodexTabs::Relics, {"", "宝", Color(0.92f, 0.72f, 0.36f, 1)}},
    {CodexTabs::Harbor, {"icon_sail", "港", Color(0.5f, 0.7f, 0.66f, 1)}},
    {CodexTabs::Mechanics, {"icon_settings", "机", Color(0.6f, 0.68f, 0.86f, 1)}},
    {CodexTabs::Questions, {"icon_help", "问", Color(0.86f, 0.72f, 0.5f, 1)}},
}};

bool built = false;

/// A rich copy of a skin style, themed so the night recolours it as it does the original.
void Copy(GuiStyle& style, const GuiStyle& base, float size, bool wrap, TextAnchor alignment) {
    style = base;
    style.richText = true;
    style.fontSize = size;
    style.wordWrap = wrap;
    style.alignment = alignment;
    UiSkin::Themed(style, &base);
}

void Clipped(GuiStyle& style) {
    style.clipping = TextClipping::Clip;
}

}  // namespace

void Build() {
    if (built) return;
    built = true;
    // The skin's rich style already writes in its text colour, which the body keeps.
    Copy(bodyStyle, UiSkin::Rich, 15, true, TextAnchor::UpperLeft);
    Copy(titleStyle, UiSkin::Rich, 16, false, UiSkin::Rich.alignment);
    Clipped(titleStyle);
    Copy(subStyle, UiSkin::RichSmall, 12, false, UiSkin::RichSmall.alignment);
    Clipped(subStyle);
    Copy(headStyle, UiSkin::Rich, 16, true, TextAnchor::MiddleLeft);
    Copy(cardTitle, UiSkin::Rich, 15, false, TextAnchor::MiddleCenter);
    Clipped(cardTitle);
    Copy(cardSub, UiSkin::RichSmall, 12, true, TextAnchor::UpperCenter);
    Clipped(cardSub);
    Copy(heroSub, UiSkin::RichSmall, 13, true, TextAnchor::UpperLeft);
    Clipped(heroSub);
    Copy(hintStyle, UiSkin::RichSmall, 13, false, TextAnchor::MiddleLeft);
    Clipped(hintStyle);
    Copy(chevron, UiSkin::Rich, 22, false, TextAnchor::MiddleCenter);
    Copy(tabLabel, UiSkin::RichSmall, 12, false, TextAnchor::MiddleCenter);
    tabLabel.clipping = TextClipping::Overflow;
    Copy(chipStyle, UiSkin::RichSmall, 12, false, TextAnchor::MiddleCenter);

    // The field is a plain style of its own: typed text is never markup, and its colours are set each pass.
    fieldStyle = GuiStyle();
    fieldStyle.name = "codex_field";
    fieldStyle.fontStyle = UiSkin::Rich.fontStyle;
    fieldStyle.fontSize = 16;
    fieldStyle.richText = false;
    fieldStyle.clipping = TextClipping::Clip;
    fieldStyle.alignment = TextAnchor::MiddleLeft;
    fieldStyle.padding = RectOffset{40, 40, 4, 4};
    RefreshField();
}

void RefreshField() {
    for (GuiStyleState* state : {&fieldStyle.normal, &fieldStyle.hover, &fieldStyle.focused, &fieldStyle.active})
        state->textColor = UiSkin::Text;
}

TabLook LookOf(std::string_view tab) {
    for (const NamedLook& named : TabLooks)
        if (named.tab == tab) return named.look;
    return TabLook{"", Utf8::Left(tab, 1), UiSkin::Pencil};
}

std::string Hex(Color color) {
    // "<color=#RRGGBB>": the seven characters after the tag's opening.
    constexpr std::size_t TagOpening = 7;
    constexpr std::size_t HexLength = 7;
    return UiSkin::Colored("", color).substr(TagOpening, HexLength);
}

}  // namespace CodexLook
