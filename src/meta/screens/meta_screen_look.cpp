/*
 * Builds the text styles of the meta pages from the skin and offers the label and rectangle
 * helpers that draw with them. Ensure has to run before the styles are read, since Row copies body
 * and the pages pass the styles on to Label and LabelAt. The colour getters ask the skin at each
 * call, while the styles are copies that Ensure makes again after a skin rebuild.
 */
#include "meta/screens/meta_screen_look.h"

#include "engine/gui/gui.h"
#include "engine/gui/gui_layout.h"
#include "ui/kit/ui_skin.h"

#include <algorithm>
#include <string>

namespace {

// The size is set after the copy, which would overwrite it. The skin keeps pointers to themed
// styles, so only styles that live as long as the process may come through here.
void Copy(GuiStyle& style, GuiStyle& base, float size) {
    style = base;
    style.fontSize = size;
    UiSkin::Themed(style, &base);
}

}  // namespace

void MetaScreenLook::Ensure() {
    // The skin makes its white texture afresh on every build and forgets the styles it recoloured then.
    if (madeWith == UiSkin::White.get()) return;
    madeWith = UiSkin::White.get();

    title = UiSkin::Title;
    title.fontSize = TitleSize;
    title.alignment = TextAnchor::MiddleLeft;
    title.wordWrap = false;
    UiSkin::Themed(title, &UiSkin::Title);
    Copy(heading, UiSkin::Title, HeadingSize);
    Copy(body, UiSkin::Body, BodySize);
    Copy(small, UiSkin::Body, SmallSize);
    Copy(button, UiSkin::ButtonGold, ButtonSize);
}

Color MetaScreenLook::Gold() {
    return UiSkin::Accent;
}

Color MetaScreenLook::Muted() {
    return UiSkin::TextSoft;
}

Color MetaScreenLook::Good() {
    return UiSkin::Good;
}

// ScreenMargin is the total of both edges: on a 600 x 1000 screen a 640 x 780 request becomes 576
// x 780 at (12, 110).
Rect MetaScreenLook::Centered(float w, float h, float screenW, float screenH) {
    const float width = std::min(w, screenW - ScreenMargin);
    const float height = std::min(h, screenH - ScreenMargin);
    return {(screenW - width) / 2, (screenH - height) / 2, width, height};
}

Rect MetaScreenLook::Inset(const Rect& r, float m) {
    return {r.x + m, r.y + m, r.width - 2 * m, r.height - 2 * m};
}

// The style is shared by reference, so its colour is put back for the next label that uses it.
void MetaScreenLook::Label(std::string_view text, GuiStyle& style, Color color) {
    const Color before = style.normal.textColor;
    style.normal.textColor = color;
    GuiLayout::Label(GuiContent(std::string(text)), style);
    style.normal.textColor = before;
}

void MetaScreenLook::LabelAt(const Rect& r, std::string_view text, GuiStyle& style, Color color) {
    const Color before = style.normal.textColor;
    style.normal.textColor = color;
    Gui::Label(r, GuiContent(std::string(text)), style);
    style.normal.textColor = before;
}

void MetaScreenLook::Row(std::string_view left, std::string_view right) {
    // Both sides keep their own width, so the flexible space between them pushes the figure to the edge.
    GuiStyle side = body;
    // These switches act on the local copy, so other labels in the body style still wrap and
    // stretch.
    side.stretchWidth = false;
    side.wordWrap = false;
    GuiLayout::BeginHorizontal();
    Label(left, side, UiSkin::Text);
    GuiLayout::FlexibleSpace();
    Label(right, side, Gold());
    GuiLayout::EndHorizontal();
}
