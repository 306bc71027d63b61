/*
 * Runs the HUD's widgets in one fixed order, which decides both what covers what and what each
 * widget finds in the frame, as earlier ones leave their places there for later ones. Moving a
 * call can therefore change layout as well as stacking. Other widgets come in through DrawLayer at
 * their named places. Clicks on the dial and the skip button come back as return values, and their
 * actions run at once, in the middle of the pass.
 */
#include "ui/hud/hud_painter.h"

#include "engine/gui/gui.h"
#include "ui/hud/boss_bar.h"
#include "ui/hud/day_dial.h"
#include "ui/hud/firepower_warning.h"
#include "ui/hud/frenzy_bar.h"
#include "ui/hud/goal_column.h"
#include "ui/hud/health_bars.h"
#include "ui/hud/hud_banner.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/hud/kill_streak_label.h"
#include "ui/hud/level_labels.h"
#include "ui/hud/memory_chip.h"
#include "ui/hud/night_warning.h"
#include "ui/hud/relic_panel.h"
#include "ui/hud/resource_bar.h"
#include "ui/hud/screen_flash.h"
#include "ui/hud/shout_stack.h"
#include "ui/hud/skip_day_button.h"

#include <algorithm>
#include <optional>

void HudPainter::DrawLayer(const Layers& layers, HudLayer layer, HudFrame& frame, const HudReadout& r) {
    // An empty slot is tested because calling an empty std::function throws. Count is not a valid
    // layer: it would index one past the array.
    if (const Widget& widget = layers[static_cast<std::size_t>(layer)]) widget(frame, r);
}

void HudPainter::DrawWidgets(HudFrame& frame, const HudReadout& r, const HudBanner& banner, const Layers& layers,
                             const HudActions& actions, const Camera* camera, bool halfDial, float now) {
    banner.DrawBars(frame, now);
    ScreenFlash::Draw(frame, r.beacon);
    // The marks over the world only paint: in the other passes they would project every monster and build
    // every label's text for nothing.
    if (camera != nullptr && Gui::CurrentPass() == GuiPass::Paint) {
        HealthBars::Draw(frame, *camera, r.healthBars);
        LevelLabels::Draw(frame, *camera, r.levels);
    }
    KillStreakLabel::Draw(frame, r.streak);
    FrenzyBar::Draw(frame, r.streak);
    std::optional<float> shoutsBelow = banner.TitleBottom(frame, now);
    // Shouts start below whichever reaches lower: a title ending at 238 and a streak at 260 give
    // 260. With only one of them its bottom is used, with neither the value stays empty.
    if (const std::optional<float> streakBottom = KillStreakLabel::Bottom(frame, r.streak))
        shoutsBelow = std::max(shoutsBelow.value_or(*streakBottom), *streakBottom);
    ShoutStack::Draw(frame, now, shoutsBelow);
    ResourceBar::Draw(frame, r.stock, r.survivors, now);
    MemoryChip::Draw(frame, r.session);
    RelicPanel::Draw(frame, r.relics);

    if (r.clock.present) {
        // One rectangle serves the dial, the skip button and the goal column, so they stay
        // aligned.
        const Rect dial = DayDial::Face(frame);
        const float pulse = DayDial::Pulse(now);
        // Draw stands first in the condition so that the dial is drawn even when the run is not
        // playing or no action is set; the same holds for the skip button.
        if (DayDial::Draw(frame, r, dial, halfDial, now) && r.Playing() && actions.togglePause) actions.togglePause();
        if (SkipDayButton::Draw(frame, r, dial) && actions.skipDay) actions.skipDay();
        GoalColumn::Draw(frame, r, dial, pulse);
    }
    DrawLayer(layers, HudLayer::SurvivorRoster, frame, r);
    // Called without a clock too, so the pulse is computed again outside the block.
    NightWarning::Draw(frame, r, DayDial::Pulse(now));
    FirepowerWarning::Draw(frame, r);
    BossBar::Draw(frame, r.boss);
    DrawLayer(layers, HudLayer::SelectionSheet, frame, r);
    DrawLayer(layers, HudLayer::FlashButton, frame, r);
    DrawLayer(layers, HudLayer::LightControl, frame, r);
    DrawLayer(layers, HudLayer::BuildBar, frame, r);
}
