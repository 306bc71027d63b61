/*
 * Draws the shouts queued in GameHUD from the first row down, after dropping the expired ones.
 * Each shout's scale and opacity come from its age alone, so nothing is stored here; the GUI
 * matrix is put back after each shout and the colour after the last.
 */
#include "ui/hud/shout_stack.h"

#include "engine/core/numbers.h"
#include "engine/gui/gui.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_styles.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"

#include <algorithm>

namespace {

// In portrait the shouts stand under the dial's column; in landscape under the top bar.
constexpr float RowPortrait = 384;
constexpr float RowLandscape = 210;
constexpr float PopTime = 0.28f;
constexpr float PopOvershoot = 1.6f;
constexpr float SmallestPop = 0.01f;
constexpr float FadeFrom = 1.6f;
constexpr float FadeTime = 0.6f;
constexpr float TextSize = 24;
constexpr float LineHeight = 44;
constexpr float SubDrop = 38;
constexpr float SubSize = 13;
constexpr float SubHeight = 22;
constexpr float GapWithSub = 24;
constexpr float GapWithoutSub = 4;
constexpr float PivotDrop = 30;
constexpr float BelowGap = 10;

}  // namespace

float ShoutStack::FirstRow(const HudFrame& frame, std::optional<float> below) {
    const float row = frame.Portrait() ? frame.safeTop + RowPortrait : RowLandscape;
    // With a row at 210 and a title ending at 230, the shouts start at 240.
    return below ? std::max(row, *below + BelowGap) : row;
}

void ShoutStack::Draw(const HudFrame& frame, float now, std::optional<float> below) {
    GameHUD::ExpireShouts(now);
    float y = FirstRow(frame, below);
    const Color saved = Gui::color;
    for (const ShoutItem& item : GameHUD::Shouts()) {
        const float age = now - item.start;
        // The floor keeps the scale above zero at age 0, where the matrix would collapse.
        const float pop = std::max(SmallestPop, UiAnim::OutBack(age / PopTime, PopOvershoot));
        // Opaque until 1.6 seconds, gone at 2.2.
        const float fade = Math::Clamp01((age - FadeFrom) / FadeTime);
        const Mat4 before = UiAnim::PushScale(pop, Vec2(frame.W / 2, y + PivotDrop));
        Gui::color = Color(1, 1, 1, 1 - fade);
        const GuiStyle big =
            HudStyles::Sized(UiSkin::Big, static_cast<float>(Numbers::RoundToEven(TextSize * item.size)), item.color);
        UiSkin::ShadowLabel(Rect(0, y, frame.W, LineHeight * item.size), item.text, big);
        if (!item.sub.empty())
            UiSkin::ShadowLabel(Rect(0, y + SubDrop * item.size, frame.W, SubHeight), item.sub,
                                HudStyles::Sized(UiSkin::Center, SubSize));
        Gui::matrix = before;
        // Steps by the full height, not the popping scale, so the shouts below stay still. Size
        // 1.5 with a subtitle takes 66 + 24 = 90.
        y += LineHeight * item.size + (item.sub.empty() ? GapWithoutSub : GapWithSub);
    }
    Gui::color = saved;
}
