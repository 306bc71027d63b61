/*
 * Small drawing helpers shared by the HUD panels: pills, icon buttons, bars, glowing frames and
 * labels that fit their width. Several write to style members such as pillText and iconBtnText
 * just before drawing, so those hold the settings of the last call and must be set again before
 * each use.
 */
#include "engine/gui/gui.h"
#include "engine/gui/utf8_text.h"
#include "harbor_ui/hud/harbor_hud_screen.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <algorithm>

namespace {

constexpr float PillTextSize = 15;
constexpr float IconGap = 4;
constexpr float MaxIcon = 30;
constexpr float BarTrackAlpha = 0.3f;
constexpr float GlowGrow = 4;
constexpr float GlowMinAlpha = 0.35f;
constexpr float GlowPulseAlpha = 0.6f;

}  // namespace

// All offsets follow the height: a pill 38 high gets a disc of 28, text from 40 on, and 6 units
// free at the right.
void HarborHudScreen::Pill(const Rect& r, std::string_view glyph, Color glyphColor, std::string_view text,
                           std::string_view icon) {
    UiSkin::Paper(r, UiSkin::Pill);
    const float disc = r.height - 10;
    UiSkin::DrawGlyph(Rect(r.x + 5, r.y + 5, disc, disc), glyph, glyphColor, std::nullopt, icon);
    pillText.fontSize = PillTextSize;
    Gui::Label(Rect(r.x + r.height + 2, r.y, r.width - r.height - 8, r.height), std::string(text), pillText);
}

// Without a texture for the icon it falls back to a plain text button. Otherwise an empty button
// takes the click, and icon and text are laid over it in the font and colour of `style`.
bool HarborHudScreen::IconButton(const Rect& r, std::string_view text, std::string_view icon, const GuiStyle& style) {
    const Texture* texture = UiSkin::Icon(icon);
    if (texture == nullptr) return UiAnim::Button(r, std::string(text).c_str(), style);

    const bool clicked = UiAnim::Button(r, GuiContent(), style);
    iconBtnText.fontSize = style.fontSize;
    iconBtnText.fontStyle = style.fontStyle;
    iconBtnText.normal.textColor = style.normal.textColor;
    const float c = std::min(r.height - 12, MaxIcon);
    const float tw = text.empty() ? 0 : Gui::MeasureText(text, iconBtnText).x;
    // When both do not fit, the text is dropped and the icon centred alone. In a button 56 wide
    // with an icon of 30, text wider than 12 is left out.
    const bool crowded = c + IconGap + tw > r.width - 10;
    const float group = crowded ? c : c + IconGap + tw;
    const float x = r.x + (r.width - group) / 2;
    Gui::DrawTexture(Rect(x, r.y + r.height / 2 - c / 2, c, c), texture, ScaleMode::ScaleToFit);
    if (!crowded && tw > 0) Gui::Label(Rect(x + c + IconGap, r.y, tw + 2, r.height), std::string(text), iconBtnText);
    return clicked;
}

// The look is painted in the paint pass only, but Gui::Button has to run in every pass to notice a
// click; it gets an empty style so that it draws nothing over the paint.
bool HarborHudScreen::PaintedButton(const Rect& r) {
    if (Gui::CurrentPass() == GuiPass::Paint) UiSkin::PaintButton(r, UiSkin::Button, false);
    return Gui::Button(r, GuiContent(), GuiStyle::None());
}

void HarborHudScreen::Bar(const Rect& r, float k, Color c) {
    Color track = UiSkin::Pencil;
    track.a = BarTrackAlpha;
    // Kept and restored so that a tint left by DrawBar cannot colour whatever is drawn next.
    const Color before = Gui::color;
    UiSkin::DrawBar(r, k, c, track);
    Gui::color = before;
}

// The frame lies 4 units outside the rectangle on each side; a pulse of 0.5 gives an alpha of
// 0.65.
void HarborHudScreen::GlowFrame(const Rect& r) {
    Color accent = UiSkin::Accent;
    accent.a = GlowMinAlpha + GlowPulseAlpha * Pulse();
    UiSkin::DrawFrame(Rect(r.x - GlowGrow, r.y - GlowGrow, r.width + 2 * GlowGrow, r.height + 2 * GlowGrow), accent);
}

// Lowers the caller's style one point at a time, stopping exactly at minFont, and leaves it
// changed: the text must be drawn with that same style. The result is false if it is too wide even
// then.
bool HarborHudScreen::ShrinkToFit(std::string_view text, GuiStyle& style, float width, float minFont) {
    const auto fits = [&] { return Gui::MeasureText(text, style).x <= width; };
    while (!fits() && style.fontSize > minFont) style.fontSize = std::max(minFont, style.fontSize - 1);
    return fits();
}

void HarborHudScreen::FitLabel(const Rect& r, std::string_view text, GuiStyle style, float minFont, Color color) {
    style.wordWrap = false;
    std::string shown(text);
    if (!ShrinkToFit(shown, style, r.width, minFont)) {
        // Still too long at the smallest size: cut it, and say so.
        for (int keep = Utf8::Length(text) - 1; keep > 0; --keep) {
            // Counts characters, not bytes, so no glyph is cut in half. The colour tag is added
            // after the cutting and cannot be split. If nothing fits, one character and the
            // ellipsis remain.
            shown = Utf8::Left(text, keep) + "…";
            if (Gui::MeasureText(shown, style).x <= r.width) break;
        }
    }
    Gui::Label(r, UiSkin::Colored(shown, color), style);
}
