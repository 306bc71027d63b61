/*
 * Stacks an optional goal strip and a status panel below the dial, moving y down only for what was
 * actually drawn. Draw picks the sizes and passes each helper a finished rectangle; the helpers
 * track it, paint it and attach the tooltip. Pips and Held bound the numbers from the session so
 * the drawing code can divide and index without further checks.
 */
#include "ui/hud/goal_column.h"

#include "engine/gui/gui.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/hud/hud_styles.h"
#include "ui/kit/ui_skin.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float WidthPortrait = 216;
constexpr float WidthLandscape = 232;
constexpr float MarginPortrait = 12;
constexpr float MarginLandscape = 20;
constexpr float Gap = 8;

constexpr int MostPips = 15;
constexpr float StripHeight = 30;
constexpr float StripGap = 6;
constexpr float LabelLeft = 10;
constexpr float LabelWidth = 64;
constexpr float LabelSize = 12;
constexpr float PipsLeft = 74;
constexpr float PipsSpare = 84;
constexpr float PipLargest = 12;
constexpr float PipSpacing = 3;
constexpr float TonightAlpha = 0.35f;
constexpr float TonightBeat = 0.4f;
constexpr float RestAlpha = 0.25f;

// The heights must fit the lines below: at night two lines start at 9 and 33 and end at 53, by day
// one line ends at 29.
constexpr float PanelNight = 64;
constexpr float PanelDay = 40;
constexpr float PanelText = 13;
constexpr float LineTop = 9;
constexpr float LineStep = 24;
constexpr float LineInset = 12;
constexpr float LineHeight = 20;
constexpr float BeaconWord = 40;
constexpr float BarLeft = 50;
constexpr float BarDrop = 5;
// The bar starts 50 from the left and ends 82 from the right, leaving 4 units before the figures,
// which start 78 from the right. Change these together.
constexpr float BarSpare = 132;
constexpr float BarHeight = 10;
constexpr float FiguresFromRight = 78;
constexpr float FiguresWidth = 70;
const Color BarBack{0, 0, 0, 0.45f};

void DrawGoal(HudFrame& frame, const HudReadout& r, Rect strip, float pulse) {
    frame.Track(strip);
    UiSkin::Paper(strip, UiSkin::PanelSoft);
    const int victory = std::max(1, r.session.victoryNights);
    const int held = GoalColumn::Held(r.session.victoryNights, r.session.nightsSurvived);
    Gui::Label(Rect(strip.x + LabelLeft, strip.y, LabelWidth, StripHeight),
               GuiContent(UiSkin::Colored(fmt::format("目标 {}/{}", held, victory), UiSkin::TextSoft)),
               HudStyles::MidLeft(LabelSize));
    const int n = GoalColumn::Pips(victory);
    const float pitch = (strip.width - PipsSpare) / static_cast<float>(n);
    // Pips shrink when the row gets crowded. In landscape 5 nights give a pitch of 29.6 and full
    // pips of 12; 15 nights give a pitch of 9.87 and pips of 6.87.
    const float d = std::min(PipLargest, pitch - PipSpacing);
    for (int i = 0; i < n; ++i) {
        Color colour(Vec3(UiSkin::Pencil), RestAlpha);
        // Held nights come first in full colour. At night the next pip, the one being fought for,
        // beats between alpha 0.35 and 0.75; if every night is held, none beats.
        if (i < held)
            colour = UiSkin::Accent;
        else if (r.clock.night && i == held)
            colour = Color(Vec3(UiSkin::Accent), TonightAlpha + TonightBeat * pulse);
        // Each pip is centred in its own slot of one pitch, so the row keeps its width whatever
        // the pip size.
        UiSkin::DrawCircle(Rect(strip.x + PipsLeft + pitch * static_cast<float>(i) + (pitch - d) / 2,
                                strip.y + StripHeight / 2 - d / 2, d, d),
                           colour);
    }
    frame.TipOver(strip, fmt::format("守住 {} 夜就胜利（已守住 {} 夜）", victory, held));
}

void DrawPanel(HudFrame& frame, const HudReadout& r, Rect panel) {
    frame.Track(panel);
    // Set from the whole panel before its contents are drawn, so the column's end is right even
    // when there is no beacon to show.
    frame.rightColumnBottom = panel.YMax();
    frame.rightColumnFoot = frame.rightColumnBottom;
    UiSkin::Paper(panel, UiSkin::PanelSoft);
    const GuiStyle text = HudStyles::Sized(UiSkin::RichSmall, PanelText);
    float y = panel.y + LineTop;
    if (r.clock.night) {
        // Before the first wave, or with no wave data, a general line about the mist takes the
        // place of the wave count.
        const std::string wave = r.waves.present && r.waves.currentWave > 0
                                     ? fmt::format("第 {}/{} 波", r.waves.currentWave, r.waves.waveCount)
                                     : std::string("迷雾来袭");
        const std::string unseen = r.waves.present && r.waves.remainingToSpawn > 0
                                       ? fmt::format(" · 未现身 {}", r.waves.remainingToSpawn)
                                       : std::string();
        Gui::Label(Rect(panel.x + LineInset, y, panel.width - 2 * LineInset, LineHeight),
                   GuiContent(fmt::format("{}  敌人 {}{}", UiSkin::Colored("<b>" + wave + "</b>", UiSkin::Coral),
                                          r.activeEnemies,
                                          unseen.empty() ? std::string() : UiSkin::Colored(unseen, UiSkin::TextSoft))),
                   text);
        // Only the night line moves y, so by day the beacon's line takes the first row.
        y += LineStep;
    }
    if (r.beacon.present && r.beacon.hasHealth) {
        Gui::Label(Rect(panel.x + LineInset, y, BeaconWord, LineHeight),
                   GuiContent(UiSkin::Colored("灯塔", UiSkin::Accent)), text);
        // A maximum of zero gives an empty bar instead of a division by zero.
        const float k = r.beacon.maxHealth > 0 ? r.beacon.health / r.beacon.maxHealth : 0.0f;
        UiSkin::DrawBar(Rect(panel.x + BarLeft, y + BarDrop, panel.width - BarSpare, BarHeight), k,
                        Math::Lerp(UiSkin::Coral, UiSkin::Good, Math::Clamp01(k)), BarBack);
        // Rounded up so that a beacon with 0.3 health left reads 1 rather than 0 while it still
        // stands.
        Gui::Label(Rect(panel.XMax() - FiguresFromRight, y, FiguresWidth, LineHeight),
                   GuiContent(fmt::format("{}/{}", static_cast<int>(std::ceil(r.beacon.health)),
                                          static_cast<int>(std::ceil(r.beacon.maxHealth)))),
                   text);
        frame.TipOver(panel,
                      fmt::format("灯光半径 {} 格 · 灯塔 Lv{}\n点击灯塔可以升级", r.beacon.radius, r.beacon.level));
    }
}

}  // namespace

// At least one pip keeps the pitch from dividing by zero; the cap of 15 keeps it at 8.8 or more on
// the narrower portrait strip.
int GoalColumn::Pips(int victoryNights) {
    return std::min(std::max(1, victoryNights), MostPips);
}

int GoalColumn::Held(int victoryNights, int nightsSurvived) {
    // The upper bound is at least 1, as std::clamp needs it not to fall below the lower one. A
    // goal of 7 with 9 nights survived gives 7.
    return std::clamp(nightsSurvived, 0, std::max(1, victoryNights));
}

void GoalColumn::Draw(HudFrame& frame, const HudReadout& r, const Rect& dial, float pulse) {
    const bool portrait = frame.Portrait();
    const float w = portrait ? WidthPortrait : WidthLandscape;
    const float x = frame.W - w - (portrait ? MarginPortrait : MarginLandscape);
    float y = dial.YMax() + Gap;
    // An endless run or a missing session has no goal strip, and the panel moves up. For a dial
    // ending at 200 the panel starts at 208 instead of 244.
    if (r.session.present && !r.session.endless) {
        DrawGoal(frame, r, Rect(x, y, w, StripHeight), pulse);
        y += StripHeight + StripGap;
    }
    DrawPanel(frame, r, Rect(x, y, w, r.clock.night ? PanelNight : PanelDay));
}
