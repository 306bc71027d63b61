/*
 * Draws the announcement purely from its age, now - start: Show stores the texts, the colour and
 * the start, and each draw works out its state afresh, so there is no update step. BarsIn gives
 * the one factor that moves both bars, while the title, lines and subtitle run on their own
 * delays. DrawTitle and TitleBottom share TitleRow, so what is placed below the title follows it.
 */
#include "ui/hud/hud_banner.h"

#include "engine/gui/gui.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_styles.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <algorithm>

namespace {

constexpr float EaseIn = 0.45f;
// 2.15 + EaseIn is 2.6, the Lifetime: the bars reach the edges just as the banner ends. Changing
// one of the three means changing another.
constexpr float EaseOutFrom = 2.15f;
const Color BarColor{0.97f, 0.94f, 0.87f, 0.92f};
constexpr float BarPortrait = 70;
constexpr float BarLandscape = 60;

constexpr float TitleDelay = 0.15f;
// With TitleFade this also ends at 2.6, together with the bars.
constexpr float TitleFadeFrom = 2.0f;
constexpr float TitleFade = 0.6f;
constexpr float TitlePop = 0.25f;
constexpr float TitlePopTime = 0.6f;
constexpr float LineShare = 0.32f;
constexpr float LineLongest = 260;
constexpr float LineDelay = 0.3f;
constexpr float LineGap = 150;
constexpr float LineDrop = 31;
constexpr float LineThickness = 2;
constexpr float LineAlpha = 0.8f;
constexpr float TitleRowPortrait = 0.17f;
constexpr float TitleRowLandscape = 0.2f;
constexpr float TitleHeight = 64;
constexpr float TitleSizePortrait = 52;
constexpr float TitleSizeLandscape = 48;
constexpr float SubDelay = 0.45f;
constexpr float SubFade = 0.4f;
constexpr float SubSize = 17;
constexpr float SubHeight = 28;
constexpr float PivotDrop = 30;
constexpr float ColumnGap = 12;

// For H 800 and no unsafe margin the portrait row is 10 + 136 = 146; a column ending at 180 pushes
// it to 192.
float TitleRow(const HudFrame& frame) {
    if (!frame.Portrait()) return frame.Top() + frame.H * TitleRowLandscape;
    // On a narrow screen the title would cross the dial's column, so it stands below the column's last reach.
    return std::max(frame.Top() + frame.H * TitleRowPortrait, frame.rightColumnBottom + ColumnGap);
}

}  // namespace

void HudBanner::Show(std::string titleText, std::string subText, Color colour, float now) {
    title = std::move(titleText);
    sub = std::move(subText);
    color = colour;
    // A second Show restarts the banner at once, whatever was still running.
    start = now;
}

float HudBanner::BarsIn(float t) {
    if (t < 0 || t > Lifetime) return 0;
    if (t < EaseIn) return UiAnim::OutCubic(t / EaseIn);
    if (t > EaseOutFrom) return 1 - UiAnim::InCubic((t - EaseOutFrom) / EaseIn);
    return 1;
}

void HudBanner::DrawBars(const HudFrame& frame, float now) const {
    const float t = now - start;
    if (t > Lifetime) return;
    const float k = BarsIn(t);
    const float b = k * (frame.Portrait() ? BarPortrait : BarLandscape);
    // The unsafe margin is scaled by k as well, so the bar slides in from the real screen edge: in
    // portrait with safeTop 40 it is 55 high at k 0.5 and 110 at k 1.
    HudFrame::Fill(Rect(0, 0, frame.W, b + k * frame.safeTop), BarColor);
    HudFrame::Fill(Rect(0, frame.H - b - k * frame.safeBottom, frame.W, b + k * frame.safeBottom), BarColor);
}

std::optional<float> HudBanner::TitleBottom(const HudFrame& frame, float now) const {
    // An empty title reserves no room, though DrawBars still draws its bars.
    if (now - start > Lifetime || title.empty()) return std::nullopt;
    return TitleRow(frame) + TitleHeight + SubHeight;
}

void HudBanner::DrawTitle(const HudFrame& frame, float now) const {
    const float t = now - start;
    if (t > Lifetime || title.empty()) return;
    const float u = t - TitleDelay;
    // The first factor brings the title to full by 0.65 s, the second takes it away from 2.0 s on.
    // Everything below is multiplied by this alpha, so it all leaves together.
    const float alpha = UiAnim::OutCubic(2 * u) * (1 - UiAnim::InCubic((t - TitleFadeFrom) / TitleFade));
    // Starts at 1.25 times the size and settles to 1 over TitlePopTime.
    const float pop = 1 + TitlePop - TitlePop * UiAnim::OutCubic(u / TitlePopTime);
    // A share of the width up to a cap: 224 units on a width of 700, 260 on 1000. The inner ends
    // stay 150 from the middle, so the lines grow outwards.
    const float line = std::min(LineShare * frame.W, LineLongest) * UiAnim::OutCubic(2 * (t - LineDelay));
    const float y = TitleRow(frame);
    const float mid = frame.W / 2;

    const Color saved = Gui::color;
    Gui::color = Color(Vec3(color), alpha * LineAlpha);
    Gui::DrawTexture(Rect(mid - LineGap - line, y + LineDrop, line, LineThickness), UiSkin::White.get());
    Gui::DrawTexture(Rect(mid + LineGap, y + LineDrop, line, LineThickness), UiSkin::White.get());

    // Only the title is scaled: the lines are drawn before the push and the subtitle after the old
    // matrix is back.
    const Mat4 before = UiAnim::PushScale(pop, Vec2(mid, y + PivotDrop));
    GuiStyle big = HudStyles::Sized(UiSkin::Big, frame.Portrait() ? TitleSizePortrait : TitleSizeLandscape,
                                    Color(Vec3(color), alpha));
    Gui::color = Color(1, 1, 1, alpha);
    UiSkin::ShadowLabel(Rect(0, y, frame.W, TitleHeight), title, big);
    Gui::matrix = before;

    Gui::color = Color(1, 1, 1, alpha * UiAnim::OutCubic((t - SubDelay) / SubFade));
    UiSkin::ShadowLabel(Rect(0, y + TitleHeight, frame.W, SubHeight), sub, HudStyles::Sized(UiSkin::Center, SubSize));
    Gui::color = saved;
}
