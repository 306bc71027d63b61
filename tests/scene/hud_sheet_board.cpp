/*
 * Draws the HUD from invented readings, so its states can be looked at without playing up to them.
 * OnUpdate handles the page key and the turn between day and night, and both lead to Announce,
 * which sets the banner and the shouts. OnGui asks Sample for a reading and passes it to the
 * current page; the pages that need other values change a copy before handing it to the widgets.
 * Pause and the skip count are kept by the board itself, and pause returns through the next
 * Sample.
 */
#include "scene/hud_sheet_board.h"

#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_type.h"
#include "ui/hud/day_dial.h"
#include "ui/hud/hud_painter.h"
#include "ui/hud/hud_readout.h"
#include "ui/hud/hud_styles.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"
#include "ui/state/start_gate.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A phone's notch and gesture bar, as shares of the screen's height.
constexpr float NotchShare = 0.05f;
constexpr float GestureShare = 0.03f;
const Color UnsafeBand{0, 0, 0, 0.35f};

constexpr float SmallestPixelsPerUnit = 0.01f;
constexpr float PageTitleSize = 15;
constexpr float CellLabelSize = 14;
constexpr float GalleryDim = 0.55f;
constexpr float CellLabelHeight = 18;
constexpr float GalleryMargin = 16;
constexpr float GalleryTop = 60;
constexpr float LargestDial = 132;
constexpr float TipFingerRow = 0.82f;

const Color Legendary{0.92f, 0.68f, 0.22f, 1};
const Color Rare{0.36f, 0.56f, 0.86f, 1};
const Color Common{0.55f, 0.6f, 0.55f, 1};

using Adjust = std::function<void(HudReadout&)>;

// The adjustment is applied to a reading whose clock flags DrawDials has already cleared, so each
// entry sets only what makes its state different.
struct DialCell {
    const char* label;
    Adjust adjust;
};

// Every state the dial can show, in the order of its status line.
const std::vector<DialCell>& DialCells() {
    // Built on the first call and kept, because drawing asks for the list on every GUI pass. The
    // returned reference stays valid.
    static const std::vector<DialCell> cells{
        {"清晨", [](HudReadout& r) { r.clock.progress = 0; }},
        {"2 倍速",
         [](HudReadout& r) {
             r.clock.progress = 0.5f;
             r.clock.fastForward = true;
         }},
        {"即将入夜",
         [](HudReadout& r) {
             r.clock.progress = 0.92f;
             r.clock.warning = true;
             r.clock.timeRemaining = 3;
         }},
        {"等你造塔",
         [](HudReadout& r) {
             r.clock.progress = 1;
             r.clock.timeRemaining = 0;
             // The chained assignment sets both flags: waiting for towers is shown together with
             // the warning.
             r.clock.warning = r.clock.holdingForTowers = true;
         }},
        {"夜里",
         [](HudReadout& r) {
             r.clock.night = true;
             r.clock.progress = 0.35f;
             r.clock.timeRemaining = 42;
         }},
        {"清完才天亮",
         [](HudReadout& r) {
             r.clock.night = r.clock.holdingForEnemies = true;
             r.clock.progress = 1;
             r.clock.enemiesLeft = 4;
         }},
        {"无尽 · 准备",
         [](HudReadout& r) {
             r.session.endless = true;
             r.clock.night = true;
             r.waves.endlessRound = 1;
             r.waves.endlessPrepLeft = 5.4f;
         }},
        {"无尽 · 第 7 轮",
         [](HudReadout& r) {
             r.session.endless = true;
             r.clock.night = true;
             r.waves.endlessRound = 7;
         }},
        {"暂停",
         [](HudReadout& r) {
             r.clock.paused = true;
             r.clock.progress = 0.3f;
         }},
    };
    return cells;
}

RelicSlot Relic(const char* name, const char* text, const char* rarity, Color color) {
    return RelicSlot{false, name, text, rarity, color};
}

void Fill(const Rect& r, Color c) {
    HudFrame::Fill(r, c);
}

}  // namespace

// Without a day cycle the board counts as being in daytime, and Blend gives 0 to match, so the
// pages can still be drawn.
bool HudSheetBoard::Night() const {
    const DayNightCycle* clock = cycle.Get();
    return clock != nullptr && clock->Phase() == DayPhase::Night;
}

float HudSheetBoard::Blend() const {
    const DayNightCycle* clock = cycle.Get();
    return clock != nullptr ? clock->NightBlend() : 0.0f;
}

void HudSheetBoard::OnStart() {
    DeviceInfo device = DeviceInfo::Current();
    if (device.phone) {
        const float h = static_cast<float>(device.screenHeight);
        // Whole pixels are kept by rounding. A height of 2400 gives a notch of 120 and a gesture
        // bar of 72, leaving 2208.
        const float notch = std::round(h * NotchShare);
        const float gesture = std::round(h * GestureShare);
        // The rectangle is x, y, width and height with y counted from the bottom, so the gesture
        // bar is the offset and the notch is only taken off the height.
        device.safeArea = Vec4(0, gesture, static_cast<float>(device.screenWidth), h - notch - gesture);
        DeviceInfo::Set(device);
    }
}

void HudSheetBoard::Announce() {
    const bool night = Night();
    // Unscaled time lets the banner run on even when game time is slowed or stopped. OnGui draws
    // with the same clock, as the two must agree.
    const float now = Time::UnscaledNow();
    // The old banner is dropped first, so leaving the banner page removes it and returning starts
    // it afresh.
    banner = HudBanner();
    if (page == Page::Banner) {
        if (night)
            banner.Show("第 3 夜", "迷雾来袭 · 守住灯塔", UiSkin::Moon, now);
        else
            banner.Show("黎 明", "守住了第 2 夜", UiSkin::Accent, now);
    }
    // The dial gallery and the page of moments stay free of shouts.
    if (page != Page::Play && page != Page::Banner) return;
    GameHUD::Shout("精英击杀！", Legendary, 1.25f);
    GameHUD::Shout("木材不够", UiSkin::Coral, 1, "还差 4 木材");
    if (page == Page::Banner) GameHUD::Shout("首领来袭：巨型潮尸", UiSkin::Coral, 1.3f, "打倒它有大量战利品");
}

void HudSheetBoard::OnUpdate() {
    // The banner and the shouts wait for the player to be let in, so that the first page shows them.
    if (!announced && !StartGate::Blocking()) {
        announced = true;
        Announce();
    }
    if (Input::KeyDown("P")) {
        // Count serves as the number of pages, so it has to remain the last value and the others
        // have to run from 0 without gaps. From the last page the key returns to the first.
        page = static_cast<Page>((static_cast<int>(page) + 1) % static_cast<int>(Page::Count));
        Announce();
    }
    const bool night = Night();
    // Acts on the change rather than the state, so the messages appear once per turn and not in
    // every frame.
    if (night != wasNight) {
        wasNight = night;
        Announce();
    }
}

HudReadout HudSheetBoard::Sample(bool night, float now) const {
    // Nearly all values are fixed, so two shots of the same page match. What moves is the night
    // blend, the pause and the time of the stock's last change.
    HudReadout r;
    ClockReadout& c = r.clock;
    c.present = true;
    c.day = 3;
    c.night = night;
    c.nightBlend = Blend();
    c.paused = paused;
    c.progress = night ? 0.42f : 0.83f;
    c.timeRemaining = night ? 37.6f : 6.2f;
    c.warning = !night;

    // The readouts written in braces are filled by position. Swapping two fields of the same type
    // in their structs would still compile and put the values in the wrong places.
    r.session = SessionReadout{true, true, false, 15, 2, 86};
    r.waves.present = true;
    r.waves.planned = true;
    r.waves.waveCount = 3;
    r.waves.currentWave = night ? 2 : 0;
    r.waves.remainingToSpawn = night ? 14 : 0;
    r.waves.directions = "北、西南";
    r.waves.summary = "先锋 → 主力 → 尾潮　雾影 ×18  潮尸 ×6  精英 ×1";
    r.activeEnemies = night ? 23 : 0;
    r.firepowerLow = !night;

    r.beacon = BeaconReadout{true, true, night ? 612.4f : 800, 800, night ? 0.55f : 0, 0, 4, 2};
    r.stock.present = true;
    r.stock.amounts = {42, 17, 23, 8};
    // The stone just came in: its pill pops.
    const float cycleAge = std::fmod(now, 1.5f);
    // The time since the change grows at a fifth of real speed, from 0 to 0.3 seconds, and starts
    // again every 1.5 seconds. The pop is therefore slowed down and repeats, which makes it easy
    // to catch in a shot.
    r.stock.lastChange = {0, now - cycleAge * 0.2f, 0, 0};
    r.survivors = SurvivorReadout{true, 5, 8, 5};
    r.relics = {Relic("潮汐罗盘", "灯塔的光照范围 +1 格", "传说", Legendary),
                Relic("渔夫的油壶", "每个夜晚开始时获得 6 灯油", "稀有", Rare),
                Relic("旧船钉", "建筑生命 +15%", "普通", Common),
                RelicSlot{true, "灯下潮声", "光照内的塔伤害 +10%", {}, Legendary}};
    // By day the boss and the streak keep their default values.
    if (night) {
        r.boss = BossReadout{true, "潮尸", 0.62f};
        r.streak = StreakReadout{true, 23, 0.4f, true, 0.6f, 0.5f};
    }

    // Bars and labels over a few spots of the island, as they stand over buildings and monsters.
    r.healthBars = {HealthMark{Vec3(0, 3.2f, 0), night ? 0.77f : 1, true}, HealthMark{Vec3(3.5f, 1.6f, 1.5f), 0.45f},
                    HealthMark{Vec3(-4, 1.2f, 3), 0.2f}};
    // The first level mark uses the same point as the health bar at 0.45, to show how the two sit
    // together.
    r.levels = {LevelMark{Vec3(3.5f, 1.6f, 1.5f), 3, UiSkin::Hex(0xF3D58E)},
                LevelMark{Vec3(-2.5f, 1.4f, -3.5f), 2, Color(0.75f, 0.6f, 1, 1), true, 0.65f},
                LevelMark{Vec3(0, 3.8f, 0), 1, Color(1), true, 0.3f, true}};
    return r;
}

void HudSheetBoard::OnGui() {
    UiSkin::Ensure();
    const bool layout = Gui::CurrentPass() == GuiPass::Layout;
    const float blend = Math::Clamp01(Blend());
    // The look is changed in the layout pass only, so the passes that follow in the same frame
    // draw with one set of colours. The formula eases both ends of the blend: 0.25 becomes 0.156,
    // 0.5 stays 0.5.
    if (layout) UiSkin::SetNight(blend * blend * (3 - 2 * blend), false);
    // The lower limit protects the division in the matrix below.
    const float ppu = std::max(Gui::PixelsPerUnit(), SmallestPixelsPerUnit);
    frame.Begin(static_cast<int>(std::lround(Gui::ScreenWidth() * ppu)),
                static_cast<int>(std::lround(Gui::ScreenHeight() * ppu)), DeviceInfo::Current().safeArea, layout);
    const Mat4 before = Gui::matrix;
    // Scales the frame's own units to GUI units, so it needs the scale that belongs to this Begin.
    // With a frame scale of 3 and 2 pixels per unit, everything is drawn 1.5 times as large.
    Gui::matrix = before * Gui::ScaleAbout(frame.scale / ppu, Vec2(0));

    const float now = Time::UnscaledNow();
    const bool night = Night();
    const HudReadout r = Sample(night, now);
    switch (page) {
    case Page::Play: DrawPlay(r, now); break;
    case Page::Dials: DrawDials(r, now); break;
    case Page::Moments: DrawMoments(r, now); break;
    case Page::Banner: DrawBanner(r, now); break;
    case Page::Count: break;
    }
    // The tip comes after the page so that no widget covers it, and the bands come last, over
    // everything.
    frame.DrawPendingTip();
    DrawUnsafeBands();
    // The matrix is shared by all GUI code, so the scaling must not outlast this call.
    Gui::matrix = before;
}

void HudSheetBoard::DrawUnsafeBands() const {
    if (frame.safeTop > 0) Fill(Rect(0, 0, frame.W, frame.safeTop), UnsafeBand);
    if (frame.safeBottom > 0) Fill(Rect(0, frame.H - frame.safeBottom, frame.W, frame.safeBottom), UnsafeBand);
}

void HudSheetBoard::DrawPlay(const HudReadout& r, float now) {
    HudActions actions;
    actions.togglePause = [this] { paused = !paused; };
    // A skip only adds to a counter, and the line at the bottom shows it as proof that the button
    // was pressed; the day cycle is left alone.
    actions.skipDay = [this] { ++skips; };
    HudPainter::DrawWidgets(frame, r, banner, {}, actions, Camera::Main(), UiSkin::Icon("ui_daynight_dial") != nullptr,
                            now);
    // Drawn after the widgets, so the title lies over them.
    banner.DrawTitle(frame, now);
    if (skips > 0)
        UiSkin::ShadowLabel(Rect(0, frame.H - frame.safeBottom - 40, frame.W, 24),
                            "跳过白天 · 已按 " + std::to_string(skips) + " 次",
                            HudStyles::Sized(UiSkin::Center, PageTitleSize));
}

void HudSheetBoard::DrawDials(const HudReadout& base, float now) {
    const std::vector<DialCell>& cells = DialCells();
    const int perForm = static_cast<int>(cells.size());
    const bool portrait = frame.Portrait();
    const int columns = portrait ? 3 : 6;
    // Each form starts on a row of its own.
    const int rowsPerForm = (perForm + columns - 1) / columns;
    // Nine states need 3 rows per form in portrait, with three columns, and 2 in landscape, with
    // six. Both forms together take 6 or 4 rows.
    const int rows = 2 * rowsPerForm;
    const float top = frame.safeTop + GalleryTop;
    const float cellW = (frame.W - 2 * GalleryMargin) / static_cast<float>(columns);
    const float cellH = (frame.H - frame.safeBottom - GalleryMargin - top) / static_cast<float>(rows);
    // The smallest of the three keeps the square dial inside its cell. Of the 26 taken off the
    // height, the label uses 4 of gap and 18 of text.
    const float size = std::min({LargestDial, cellW - GalleryMargin, cellH - CellLabelHeight - 8});
    UiSkin::DrawDim(GalleryDim);
    UiSkin::ShadowLabel(Rect(0, frame.safeTop + 16, frame.W, 28), "表盘：上半是画好的半盘，下半是代码画的整盘",
                        HudStyles::Sized(UiSkin::Center, PageTitleSize));
    for (int i = 0; i < 2 * perForm; ++i) {
        const bool half = i < perForm;
        const DialCell& cell = cells[static_cast<std::size_t>(i % perForm)];

        HudReadout r = base;
        // The base reading comes with a warning by day and with night set after dark. Clearing
        // these first makes each cell look the same at both times, unless its own adjustment says
        // otherwise.
        r.clock.warning = r.clock.holdingForEnemies = r.clock.holdingForTowers = r.clock.paused = false;
        r.clock.fastForward = false;
        r.clock.night = false;
        r.clock.timeRemaining = 24.6f;
        cell.adjust(r);
        const int j = i % perForm;
        // The second form repeats the list below the first. In landscape, i = 13 is entry 4 of the
        // whole dials: row 2 + 4 / 6 = 2, column 4.
        const int row = (half ? 0 : rowsPerForm) + j / columns;
        const float x = GalleryMargin + cellW * static_cast<float>(j % columns);
        const float y = top + cellH * static_cast<float>(row);
        const Rect face(x + (cellW - size) / 2, y, size, size);
        DayDial::Draw(frame, r, face, half, now);
        UiSkin::ShadowLabel(Rect(x, face.YMax() + 4, cellW, CellLabelHeight),
                            std::string(half ? "半盘 · " : "整盘 · ") + cell.label,
                            HudStyles::Sized(UiSkin::Center, CellLabelSize));
    }
}

void HudSheetBoard::DrawMoments(const HudReadout& base, float now) {
    HudReadout r = base;
    // By day the clock waits for towers; by night the beacon is hurt and the boss is out.
    if (!r.clock.night) {
        // These values lie over those from Sample, so the daytime warning it set is still on
        // beside the wait for towers.
        r.clock.holdingForTowers = true;
        r.clock.timeRemaining = 0;
        r.clock.guardSecondsLeft = 17.3f;
        r.session.victoryNights = 20;
        r.session.nightsSurvived = 17;
    } else {
        r.streak = StreakReadout{true, 56, 1, true, 0.25f, 1};
        r.beacon.hurtPulse = 1;
        r.beacon.flashAlpha = 0.2f;
        r.session.victoryNights = 0;
        r.session.nightsSurvived = 0;
    }
    HudActions actions;
    // Only the pause is wired on this page, and it changes the same flag as on the play page, so
    // it carries over from one to the other.
    actions.togglePause = [this] { paused = !paused; };
    HudPainter::DrawWidgets(frame, r, banner, {}, actions, Camera::Main(), UiSkin::Icon("ui_daynight_dial") != nullptr,
                            now);
    banner.DrawTitle(frame, now);

    // A tooltip as a hover over a relic shows it, in open water left of the island; on a phone above a finger
    // held low on the screen.
    frame.DrawTipAt(Vec2(GalleryMargin, frame.H * 0.5f),
                    UiSkin::Colored("<b>潮汐罗盘</b>", Legendary) + "  " + UiSkin::Colored("传说", Legendary) +
                        "\n灯塔的光照范围 +1 格",
                    Vec2(frame.W / 2, frame.H * TipFingerRow));
}

void HudSheetBoard::DrawBanner(const HudReadout& base, float now) {
    // A phase has just turned: no warning is up yet, and no monster has fallen tonight.
    HudReadout r = base;
    r.streak = StreakReadout{};
    r.clock.warning = false;
    r.firepowerLow = false;
    r.clock.progress = 0.02f;
    r.clock.timeRemaining = Night() ? 64 : 34;
    // The actions are empty, so the buttons have nothing to call here. A pause set on another page
    // still shows, because it comes in with the base reading.
    HudPainter::DrawWidgets(frame, r, banner, {}, {}, Camera::Main(), UiSkin::Icon("ui_daynight_dial") != nullptr, now);
    banner.DrawTitle(frame, now);
}
