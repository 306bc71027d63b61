/*
 * Works out where cards and rows stand while a choice screen slides in, waits and leaves, and
 * draws what surrounds their contents. CardRect and RowRect take the entry progress from Entry and
 * the exit progress from the outro's K, and return a Placed. The caller passes that to BeginCard,
 * draws inside its rect, then gives the returned matrix to EndCard. Positions are computed afresh
 * from the elapsed time, so no animation state is kept here.
 */
#include "ui/hud/choice_card_layout.h"

#include "engine/gui/gui.h"
#include "ui/hud/choice_card_outro.h"
#include "ui/hud/tooltip_style.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float HalfPi = std::numbers::pi_v<float> / 2;
constexpr float GlowMargin = 14;
constexpr float HoverGlowMargin = 19;
constexpr float GlowBreath = 4;
constexpr float GlowBreathSpeed = 5;
constexpr float GlowAlpha = 0.85f;
constexpr float PlainGlowAlpha = 0.6f;
constexpr float TitleTime = 0.35f;
constexpr float TitleDrop = 30;
constexpr float TitleHeight = 46;
constexpr float SubtitleSide = 16;
constexpr float SubtitleHeight = 44;
constexpr float SubtitleSize = 15;
constexpr float CenterSize = 14;
constexpr float DimSpeed = 4;
constexpr float DarkenBy = 0.35f;
constexpr float RowTitleSize = 21;
constexpr float RowBodySize = 15;
constexpr float SmallestFitted = 10;
constexpr float FitStep = 1;

}  // namespace

void ChoiceCardLayout::Entry(int i, float since, float& back, float& alpha) {
    // Item 2 starts at 0.12 + 2 * 0.07 = 0.26 s and lands at 0.64 s. t is not clamped here: it is
    // negative before the item's turn and above 1 after it.
    const float t = (since - EntryDelay - EntryStagger * static_cast<float>(i)) / EntryTime;
    back = UiAnim::OutBack(t, Overshoot);
    alpha = UiAnim::OutCubic(FadeSpeed * t);
}

ChoiceCardLayout::Placed ChoiceCardLayout::CardRect(std::string_view key, int i, int n, float cw, float ch, float gap,
                                                    float yOffset, float since) const {
    const float count = static_cast<float>(n);
    // With W 800, three cards and a gap of 26, 250 shrinks to (800 - 40 - 52) / 3 = 236, and card
    // 0 then starts at x = 20. n must be at least 1.
    cw = std::min(cw, (W - 2 * CardMargin - (count - 1) * gap) / count);
    float back = 0;
    Placed p;
    Entry(i, since, back, p.alpha);
    float x = (cw + gap) * static_cast<float>(i) + W / 2 - ((count - 1) * gap + cw * count) / 2;
    // A back of 0 puts the card 160 below its place; the overshoot past 1 carries it briefly
    // above.
    float y = H / 2 - ch / 2 + yOffset + (1 - back) * CardRise;
    const float k = outro.K(key);
    if (k > 0) {
        // Index -1 makes each card both picked and leaving, so the whole set swells, fades and
        // sinks together.
        const bool picked = outro.Index() == i || outro.Index() == -1;
        if (picked) p.scale = 1 + CardSwell * std::sin(k * HalfPi);
        if (!picked || outro.Index() == -1) {
            p.alpha *= 1 - k;
            y += CardLeave * k;
        }
    } else if (!UiTap::TouchMode() && Rect(x, y, cw, ch).Contains(Gui::MousePosition())) {
        // The mouse was tested against the unlifted rect, so the lift cannot pull the card off a
        // pointer at its lower edge.
        y -= CardHoverLift;
    }
    p.rect = Rect(x, y, cw, ch);
    return p;
}

ChoiceCardLayout::Placed ChoiceCardLayout::RowRect(std::string_view key, int i, int n, float rowH, float gap,
                                                   float since) const {
    const float count = static_cast<float>(n);
    float back = 0;
    Placed p;
    Entry(i, since, back, p.alpha);
    float x = RowSide + (1 - back) * RowSlide;
    // The block of rows is centred 90 below the middle of the screen. RowsTitleY repeats this sum
    // for the top row, so the two must change together.
    const float y = (rowH + gap) * static_cast<float>(i) + H / 2 - (count * rowH + (count - 1) * gap) / 2 + RowsDrop;
    const float k = outro.K(key);
    if (k > 0) {
        const bool picked = outro.Index() == i || outro.Index() == -1;
        if (picked) p.scale = 1 + RowSwell * std::sin(k * HalfPi);
        if (!picked || outro.Index() == -1) {
            p.alpha *= 1 - k;
            x += RowLeave * k;
        }
    }
    p.rect = Rect(x, y, W - 2 * RowSide, rowH);
    return p;
}

float ChoiceCardLayout::RowsTitleY(int n, float rowH, float gap) const {
    const float count = static_cast<float>(n);
    return H / 2 - (count * rowH + (count - 1) * gap) / 2 + RowsDrop - RowsTitleAbove;
}

Rect ChoiceCardLayout::RowText(const Rect& r, float y, float h) {
    // The text ends 118 short of the row's right edge and the button starts 106 short of it, which
    // leaves 12 between them.
    return Rect(r.x + RowTextX, r.y + y, r.width - RowTextX - RowButtonW - RowTextSlack, h);
}

Rect ChoiceCardLayout::RowButton(const Rect& r, float h) {
    return Rect(r.XMax() - RowButtonW - RowButtonInset, r.y + r.height / 2 - h / 2, RowButtonW, h);
}

Mat4 ChoiceCardLayout::BeginCard(const Placed& card) {
    Gui::color = Color(1, 1, 1, card.alpha);
    return UiAnim::PushScale(card.scale, card.rect.Center());
}

// The tint goes back to Color(1), not to what it was before BeginCard, so a caller with its own
// tint must set it again.
void ChoiceCardLayout::EndCard(const Mat4& saved) {
    Gui::matrix = saved;
    Gui::color = Color(1);
}

void ChoiceCardLayout::DrawCardFrame(const Rect& r, Color frame, bool glow, bool hover) {
    if (Gui::CurrentPass() != GuiPass::Paint) return;
    // The margin swings by 4 either way: 10 to 18 at rest, 15 to 23 under the mouse.
    const float m =
        (hover ? HoverGlowMargin : GlowMargin) + (glow ? GlowBreath * std::sin(GlowBreathSpeed * UiAnim::Now()) : 0.0f);
    UiSkin::DrawGlow(Rect(r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m),
                     Color(Vec3(frame), glow ? GlowAlpha : PlainGlowAlpha));
    UiSkin::Paper(r, UiSkin::Card);
}

void ChoiceCardLayout::ModalTitle(float y, std::string_view title, std::string_view subtitle, float since) const {
    const float k = UiAnim::OutCubic(since / TitleTime);
    const Color saved = Gui::color;
    Gui::color = Color(1, 1, 1, k);
    y -= TitleDrop * (1 - k);
    const Color bigColor = UiSkin::Big.normal.textColor;
    // Big is a shared style, so its colour is swapped for this one label and put back.
    UiSkin::Big.normal.textColor = UiSkin::Text;
    UiSkin::ShadowLabel(Rect(0, y, W, TitleHeight), title, UiSkin::Big);
    UiSkin::Big.normal.textColor = bigColor;
    if (!subtitle.empty()) {
        UiSkin::Center.fontSize = SubtitleSize;
        UiSkin::ShadowLabel(Rect(SubtitleSide, y + TitleHeight, W - 2 * SubtitleSide, SubtitleHeight), subtitle,
                            UiSkin::Center);
        UiSkin::Center.fontSize = CenterSize;
    }
    Gui::color = saved;
}

void ChoiceCardLayout::ModalDim(float target, float since) {
    if (Gui::CurrentPass() == GuiPass::Paint) UiSkin::DrawDim(UiAnim::OutCubic(DimSpeed * since) * target);
}

Color ChoiceCardLayout::Darken(Color c) {
    return c + (UiSkin::Ink - c) * DarkenBy;
}

void ChoiceCardLayout::FitLabel(const Rect& r, const std::string& text, const GuiStyle& style) {
    const GuiContent content(text);
    GuiStyle fitted = style;
    const float full = style.EffectiveFontSize();
    // A style of size 15 gives 5 steps, so 15 down to 10 are tried. If even 10 is too tall, the
    // text is still drawn at 10; a style already well below 10 skips the loop and keeps its size.
    const int steps = static_cast<int>((full - SmallestFitted) / FitStep);
    for (int step = 0; step <= steps; ++step) {
        fitted.fontSize = full - FitStep * static_cast<float>(step);
        if (fitted.CalcHeight(content, r.width) <= r.height) break;
    }
    Gui::Label(r, content, fitted);
}

GuiStyle& ChoiceCardLayout::RowTitle() {
    static TooltipStyle style(UiSkin::CardTitle, [](GuiStyle& s) {
        s.alignment = TextAnchor::MiddleLeft;
        s.wordWrap = false;
    });
    GuiStyle& s = style.Get();
    // Set on each call, because callers get a reference they may resize.
    s.fontSize = RowTitleSize;
    return s;
}

GuiStyle& ChoiceCardLayout::RowBody() {
    static TooltipStyle style(UiSkin::CardBody, [](GuiStyle& s) { s.alignment = TextAnchor::UpperLeft; });
    GuiStyle& s = style.Get();
    s.fontSize = RowBodySize;
    return s;
}
