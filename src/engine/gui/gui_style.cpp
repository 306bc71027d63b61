/*
 * Measures how much room a style's content needs and builds the default skin. Measuring goes
 * through the same cache of laid-out texts that drawing uses, at the current unit scale, so sizes
 * and painted text agree. Fixed sizes in a style override the measured ones.
 */
#include "engine/gui/gui_style.h"

#include "engine/gui/gui.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/gui_painter.h"
#include "engine/render/texture.h"

namespace {

// Size, weight, rich text and wrap width must be chosen as in Gui::DrawStyle, or the measured size
// will not fit what is painted. A wrapWidth of 0 means no wrapping.
Vec2 Measure(const GuiStyle& style, const std::string& text, float wrapWidth) {
    GuiContext& g = GuiContext::Get();
    StyledChar base;
    base.size = style.EffectiveFontSize();
    base.bold = style.fontStyle == FontStyle::Bold;
    return g.laidTexts.Get(text, base, style.richText, g.fonts, g.UnitScale(), wrapWidth).size;
}

}  // namespace

// Looked up at each call, so styles with size 0 follow a change of the skin's default.
float GuiStyle::EffectiveFontSize() const {
    return fontSize > 0 ? fontSize : Gui::Skin().defaultFontSize;
}

Vec2 GuiStyle::CalcSize(const GuiContent& content) const {
    Vec2 size(0);
    // Content with neither text nor image is still measured as empty text; only an image on its
    // own skips the text.
    if (!content.text.empty() || content.image == nullptr) size = Measure(*this, content.text, 0);
    if (content.image != nullptr) {
        float w = static_cast<float>(content.image->Width());
        float h = static_cast<float>(content.image->Height());
        // Image and text stand side by side, so widths add up and the larger height counts. Text
        // of 50 by 16, an image of 20 by 20 and padding of 4 on each side need 78 by 28.
        size.x += w;
        size.y = std::max(size.y, h);
    }
    size += Vec2(padding.Horizontal(), padding.Vertical());
    if (fixedWidth > 0) size.x = fixedWidth;
    if (fixedHeight > 0) size.y = fixedHeight;
    return size;
}

float GuiStyle::CalcHeight(const GuiContent& content, float width) const {
    if (fixedHeight > 0) return fixedHeight;
    float inner = width - padding.Horizontal();
    // Clamped to 1 because 0 would switch wrapping off: a width of 10 with 12 of padding leaves
    // -2, which must still wrap.
    float height = Measure(*this, content.text, wordWrap ? std::max(inner, 1.0f) : 0).y;
    if (content.image != nullptr) height = std::max(height, static_cast<float>(content.image->Height()));
    return height + padding.Vertical();
}

const GuiStyle& GuiStyle::None() {
    static const GuiStyle none = [] {
        GuiStyle s;
        s.name = "none";
        // The default is true, which would make an otherwise empty style fill its group.
        s.stretchWidth = false;
        return s;
    }();
    return none;
}

GuiSkin GuiSkin::MakeDefault() {
    // One pixel is enough, since a style without a border stretches its background over the whole
    // rectangle.
    auto flat = [](Color c) {
        auto texture = std::make_shared<Texture>(1, 1, "GUI/flat");
        texture->SetPixel(0, 0, c);
        return texture;
    };
    const Color dark(0.13f, 0.12f, 0.11f, 1);
    GuiSkin skin;

    skin.box.name = "box";
    skin.box.normal.background = flat(Color(0.85f, 0.82f, 0.76f, 0.9f));
    skin.box.normal.textColor = dark;
    skin.box.padding = {6, 6, 4, 4};
    skin.box.margin = {4, 4, 4, 4};
    skin.box.alignment = TextAnchor::UpperCenter;

    skin.button.name = "button";
    skin.button.normal.background = flat(Color(0.78f, 0.74f, 0.67f, 1));
    skin.button.hover.background = flat(Color(0.86f, 0.82f, 0.74f, 1));
    skin.button.active.background = flat(Color(0.66f, 0.62f, 0.56f, 1));
    skin.button.onNormal.background = flat(Color(0.6f, 0.7f, 0.55f, 1));
    skin.button.onHover.background = skin.button.onNormal.background;
    skin.button.onActive.background = skin.button.active.background;
    // Drawing does not fall back to the normal state for text colour, so it is set for each of
    // these states.
    for (GuiStyleState* s : {&skin.button.normal, &skin.button.hover, &skin.button.active, &skin.button.onNormal,
                             &skin.button.onHover, &skin.button.onActive})
        s->textColor = dark;
    skin.button.padding = {8, 8, 4, 4};
    skin.button.margin = {4, 4, 4, 4};
    skin.button.alignment = TextAnchor::MiddleCenter;
    skin.button.stretchWidth = false;

    // A copy taken once the button is complete; button changes made after this line would not
    // reach the toggle.
    skin.toggle = skin.button;
    skin.toggle.name = "toggle";

    skin.label.name = "label";
    skin.label.normal.textColor = dark;
    skin.label.padding = {2, 2, 2, 2};
    skin.label.margin = {4, 4, 2, 2};
    skin.label.wordWrap = true;

    skin.textField.name = "textfield";
    skin.textField.normal.background = flat(Color(1, 1, 1, 0.9f));
    skin.textField.focused.background = flat(Color(1, 1, 1, 1));
    skin.textField.normal.textColor = skin.textField.focused.textColor = skin.textField.hover.textColor = dark;
    skin.textField.padding = {4, 4, 3, 3};
    skin.textField.margin = {4, 4, 2, 2};
    skin.textField.alignment = TextAnchor::MiddleLeft;
    // Typed markup has to stay visible as typed, so that the characters shown match the text being
    // edited.
    skin.textField.richText = false;
    skin.textField.clipping = TextClipping::Clip;

    skin.scrollBar.name = "scrollbar";
    skin.scrollBar.normal.background = flat(Color(0, 0, 0, 0.15f));
    skin.scrollThumb.name = "scrollthumb";
    skin.scrollThumb.normal.background = flat(Color(0, 0, 0, 0.4f));
    return skin;
}
