/*
 * Picks a streak's look from its count, swells the font by the current punch and draws the words
 * in a row as wide as the frame. Draw and Bottom both take the row from RowOf, so the reported
 * bottom follows the label wherever it moves.
 */
#include "ui/hud/kill_streak_label.h"

#include "engine/core/numbers.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/hud/hud_styles.h"
#include "ui/kit/ui_skin.h"

#include <fmt/format.h>

namespace {

constexpr int Unstoppable = 20;
constexpr int Sweeping = 50;
constexpr float SizeSmall = 24;
constexpr float SizeMiddle = 28;
constexpr float SizeLarge = 32;
constexpr Color SweepColor{0.85f, 0.35f, 0.15f, 1};
constexpr float PunchGrowth = 0.35f;
constexpr float RowPortrait = 250;
constexpr float RowLandscape = 150;
constexpr float RowHeight = 60;

float RowOf(const HudFrame& frame) {
    return frame.Portrait() ? frame.Top() + RowPortrait + HudFrame::DialDrop + frame.MiddleDrop() : RowLandscape;
}

}  // namespace

KillStreakLabel::Look KillStreakLabel::For(int n) {
    // The highest threshold is tested first, since a streak of 50 would also pass the test for 20.
    if (n >= Sweeping) return {SizeLarge, SweepColor, fmt::format("连杀 ×{}  横扫！", n)};
    if (n >= Unstoppable) return {SizeMiddle, UiSkin::Accent, fmt::format("连杀 ×{}  势不可挡", n)};
    return {SizeSmall, UiSkin::Text, fmt::format("连杀 ×{}", n)};
}

std::optional<float> KillStreakLabel::Bottom(const HudFrame& frame, const StreakReadout& streak) {
    if (!streak.comboActive || !frame.Portrait()) return std::nullopt;
    return RowOf(frame) + RowHeight;
}

void KillStreakLabel::Draw(const HudFrame& frame, const StreakReadout& streak) {
    if (!streak.comboActive) return;
    const Look look = For(streak.comboCount);
    // At full punch a base of 28 grows to 37.8 and is drawn at 38. The clamp holds the growth to
    // 35 percent.
    const float size =
        static_cast<float>(Numbers::RoundToEven(look.baseSize * (1 + PunchGrowth * Math::Clamp01(streak.comboPunch))));
    const float y = RowOf(frame);
    UiSkin::ShadowLabel(Rect(0, y, frame.W, RowHeight), look.text, HudStyles::Sized(UiSkin::Big, size, look.color));
}
