/*
 * Draws nothing unless the readout says a frenzy is active, then a bar whose length is the time
 * left and whose colour swings with the readout's pulse, with the label just above it.
 */
#include "ui/hud/frenzy_bar.h"

#include "defence/towers/frenzy.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/hud/hud_styles.h"
#include "ui/kit/ui_skin.h"

#include <fmt/format.h>

#include <cmath>

namespace {

constexpr float RowPortrait = 236;
constexpr float RowLandscape = 130;
constexpr float Width = 260;
constexpr float BarHeight = 10;
constexpr float LabelRise = 22;
constexpr float LabelHeight = 20;
constexpr float LabelSize = 14;
constexpr Color HotEnd{0.95f, 0.55f, 0.2f, 1};
constexpr Color BarBack{0, 0, 0, 1};
constexpr float PulseRate = 3;

}  // namespace

float FrenzyBar::Pulse(float gameTime) {
    // At time 0 this gives 0, at 1/3 it peaks at 1, at 1/2 it is back to 0.5 and at 2/3 it reaches
    // 0 again.
    return 1 - std::fabs(std::fmod(PulseRate * gameTime, 2.0f) - 1);
}

void FrenzyBar::Draw(const HudFrame& frame, const StreakReadout& streak) {
    if (!streak.frenzyActive) return;
    // The portrait row moves with the frame's top, the dial and the middle drop; the landscape row
    // is fixed.
    const float y =
        frame.Portrait() ? frame.Top() + RowPortrait + HudFrame::DialDrop + frame.MiddleDrop() : RowLandscape;
    const float x = frame.W / 2 - Width / 2;
    UiSkin::DrawBar(Rect(x, y, Width, BarHeight), streak.frenzyLeft,
                    Math::Lerp(UiSkin::Accent, HotEnd, streak.frenzyPulse), BarBack);
    UiSkin::ShadowLabel(Rect(x, y - LabelRise, Width, LabelHeight),
                        fmt::format("灯火狂热 · 攻速 ×{:.1f}", Frenzy::SpeedFactor),
                        HudStyles::Sized(UiSkin::Center, LabelSize));
}
