/*
 * Draws a panel with a pulsing stripe near its bottom and a text fitted to the space inside.
 * TextOf picks the words from the clock and wave readouts, and DropOffset turns the time since the
 * warning began into a shift of the whole box, so stripe and text move with it.
 */
#include "ui/hud/night_warning.h"

#include "engine/gui/gui.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/hud/hud_styles.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <fmt/format.h>

#include <cmath>

namespace {

constexpr float Overshoot = 1.6f;
constexpr float PortraitX = 16;
constexpr float PortraitDrop = 130;
constexpr float PortraitSpare = 246;
constexpr float PortraitHeight = 84;
constexpr float LandscapeHalf = 300;
constexpr float LandscapeTop = 18;
constexpr float LandscapeWidth = 600;
constexpr float LandscapeHeight = 58;
constexpr float StripeInset = 14;
constexpr float StripeRise = 6;
constexpr float StripeHeight = 2;
constexpr float StripeAlpha = 0.5f;
constexpr float TextInset = 6;
constexpr int TextSize = 14;
constexpr int SmallestText = 11;

// Rounds up, so a countdown reads 1 until the time is really gone; a negative rest counts as 0.
int Up(float seconds) {
    return static_cast<int>(std::ceil(std::max(0.0f, seconds)));
}

}  // namespace

std::string NightWarning::TextOf(const HudReadout& r) {
    // Tested first: while the clock holds for towers, the countdown shown is guardSecondsLeft, not
    // the day's timeRemaining.
    if (r.clock.holdingForTowers)
        return fmt::format("<b>先造够 {} 座防御塔再入夜</b>\n{}", r.clock.guardMinTowers,
                           UiSkin::Colored(fmt::format("夜里不能建造 · 最多再等 {} 秒", Up(r.clock.guardSecondsLeft)),
                                           UiSkin::TextSoft));
    const int seconds = Up(r.clock.timeRemaining);
    // Directions and summary are used only when there is a plan to describe; otherwise the banner
    // gives the seconds alone, on one line.
    if (r.waves.present && r.waves.planned)
        return fmt::format("<b>迷雾将在 {} 秒后从 {} 来袭</b>\n{}", seconds,
                           UiSkin::Colored(r.waves.directions, UiSkin::Coral),
                           UiSkin::Colored(r.waves.summary + " · 红线是它们的路线", UiSkin::TextSoft));
    return fmt::format("<b>迷雾将在 {} 秒后来袭</b>", seconds);
}

float NightWarning::DropOffset(float sinceOpened) {
    // The offset is 40 at the start and 0 once the ease reaches 1. The ease overshoots 1 on the
    // way, which makes the offset negative, so the banner dips a little below its place before it
    // settles.
    return DropHeight * (1 - UiAnim::OutBack(sinceOpened / DropTime, Overshoot));
}

void NightWarning::Draw(const HudFrame& frame, const HudReadout& r, float pulse) {
    const bool warning = r.clock.present && r.clock.warning;
    // Must stay above the early return: below it, the call would only ever be told that the
    // warning is on.
    const float since = UiAnim::SinceOpened("nightWarning", warning);
    if (!warning) return;
    Rect box = frame.Portrait() ? Rect(PortraitX, frame.Top() + PortraitDrop, frame.W - PortraitSpare, PortraitHeight)
                                : Rect(frame.W / 2 - LandscapeHalf, LandscapeTop, LandscapeWidth, LandscapeHeight);
    box.y -= DropOffset(since);
    UiSkin::Paper(box, UiSkin::Panel);
    // A bar filled to 1 over a clear background serves as the stripe. Its alpha runs from 0.5 at
    // pulse 0 to 1 at pulse 1.
    UiSkin::DrawBar(Rect(box.x + StripeInset, box.YMax() - StripeRise, box.width - 2 * StripeInset, StripeHeight), 1,
                    Color(Vec3(UiSkin::Coral), StripeAlpha + StripeAlpha * pulse), Color(0));
    const Rect area(box.x, box.y + TextInset, box.width, box.height - 2 * TextInset);
    const std::string text = TextOf(r);
    // A long lineup wraps; on a narrow screen the text steps down in size until it fits its panel.
    GuiStyle style = UiSkin::Center;
    style.wordWrap = true;
    // Tries 14, 13, 12 and 11. If even 11 is too tall, the loop ends with that size set and the
    // text is drawn at it.
    for (int size = TextSize; size >= SmallestText; --size) {
        style.fontSize = static_cast<float>(size);
        if (Gui::TextHeight(text, style, area.width) <= area.height) break;
    }
    Gui::Label(area, GuiContent(text), style);
}
