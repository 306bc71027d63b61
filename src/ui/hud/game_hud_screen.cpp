/*
 * Runs the HUD on two paths that share the open-panel state. OnUpdate handles Esc, the clock hold,
 * the opening banner and the card exit once a frame; OnGui lays out the frame, reads one
 * HudReadout and hands it to every layer of that pass. Input is switched on and off between layers
 * through Gate, so the order of the calls in OnGui decides both what covers what and what can be
 * clicked. Phase changes from the clock arrive separately and raise the night and dawn banners.
 */
#include "ui/hud/game_hud_screen.h"

#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "island/run/day_night_cycle.h"
#include "meta/codex/codex_browser.h"
#include "presentation/audio/sfx.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"
#include "ui/state/run_tutorial.h"
#include "ui/state/start_gate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float OutroVolume = 0.4f;
constexpr float OutroPitchVariance = 0.05f;
constexpr float DialVolume = 0.5f;
constexpr float DialPitchVariance = 0.08f;
constexpr float SkipVolume = 0.4f;
constexpr float SkipPitchVariance = 0.05f;
constexpr float FirepowerShoutSize = 1.2f;
constexpr float SmallestPixelsPerUnit = 0.01f;

// Eases both ends of the blend so the skin does not start or stop changing abruptly: 0.25 becomes
// 0.0625 * 2.5 = 0.156, while 0.5 stays 0.5.
float NightSmooth(float blend) {
    const float t = Math::Clamp01(blend);
    return t * t * (3 - 2 * t);
}

}  // namespace

void GameHudScreen::SetLayer(HudLayer layer, Widget widget) {
    layers[static_cast<std::size_t>(layer)] = std::move(widget);
}

void GameHudScreen::OnCreate() {
    current = this;
    GameHUD::Attach(*this);
    GameHUD::SetLedgerOpen(false);
    GameHUD::SetSettingsOpen(false);
}

void GameHudScreen::OnDestroy() {
    // Clears the handle only if it still points here, so an old screen destroyed after a new one
    // was created does not unregister the new one.
    if (current.Get() == this) current.Reset();
}

void GameHudScreen::OnStart() {
    if (DayNightCycle* clock = sources.cycle.Get())
        clock->PhaseChanged.Connect(*this, [this](DayPhase phase) { OnPhaseChanged(phase); });
}

void GameHudScreen::ShowBanner(std::string title, std::string sub, Color color) {
    banner.Show(std::move(title), std::move(sub), color, Time::UnscaledNow());
}

bool GameHudScreen::BeginOutro(std::string key, int index, std::function<void()> action) {
    if (!outro.Begin(std::move(key), index, std::move(action), Time::UnscaledNow())) return false;
    Sfx::Play(SfxId::Collect, OutroVolume, OutroPitchVariance);
    return true;
}

float GameHudScreen::OutroK(const std::string& key) const {
    return outro.K(key, Time::UnscaledNow());
}

void GameHudScreen::OpenTowerDetails(Component& tower) {
    // The tower must be set before UpdateReadingPause runs, because that call closes an open
    // ledger that has no live tower.
    ledgerTower = &tower;
    GameHUD::SetLedgerOpen(true);
    UpdateReadingPause();
}

void GameHudScreen::CloseTowerDetails() {
    ledgerTower.Reset();
    GameHUD::SetLedgerOpen(false);
    UpdateReadingPause();
}

void GameHudScreen::SetSettingsOpen(bool open) {
    settingsOpen = open;
    GameHUD::SetSettingsOpen(open);
    UpdateReadingPause();
}

// Empty both when no session link is set and when the link reports no session. The clock hold and
// OnUpdate then count the run as playing, but no opening banner is raised.
std::optional<SessionReadout> GameHudScreen::Session() const {
    return sources.links.session ? sources.links.session() : std::nullopt;
}

void GameHudScreen::UpdateReadingPause() {
    // A tower destroyed under its open ledger closes it.
    if (!ledgerTower.IsLive() && GameHUD::TowerDetailsOpen()) GameHUD::SetLedgerOpen(false);
    // The help panel is not among these, so opening it does not hold the clock.
    const bool panelOpen = CodexView::IsOpen() || ledgerTower.IsLive() || settingsOpen;
    const std::optional<SessionReadout> session = Session();
    readingPause.Update(sources.cycle.Get(), panelOpen, GameHUD::ChoiceOpen(), !session || session->playing);
}

void GameHudScreen::HandleEscape() {
    // The start-up gate over a run owns every key.
    if (StartGate::Blocking() || !Input::KeyDown("Escape")) return;
    // One press closes one panel, the first open one in this order, so the rest stay up for the
    // next press.
    if (ledgerTower.IsLive()) {
        CloseTowerDetails();
    } else if (CodexView::IsOpen()) {
        CodexBrowser::Close();
    } else if (settingsOpen) {
        SetSettingsOpen(false);
    } else if (helpOpen) {
        helpOpen = false;
    }
}

void GameHudScreen::OnUpdate() {
    HandleEscape();
    // Follows HandleEscape so that a codex closed by Esc is noticed in the same frame; unlike the
    // other two reading panels, that branch does not update the hold itself.
    UpdateReadingPause();

    const std::optional<SessionReadout> session = Session();
    // Also after a resume: the banner rises on the first frame of play with the run's own day, which is only
    // there once the checkpoint has been put back.
    const bool playing = (!session || session->playing) && !(session && session->restoring);
    if (playing && session && !wasPlaying) {
        const DayNightCycle* clock = sources.cycle.Get();
        // A run resumed at the start of a night is greeted by that night, not by a day it is not in.
        if (clock != nullptr && clock->Phase() == DayPhase::Night)
            ShowNightBanner(clock->Day());
        else
            ShowBanner(fmt::format("第 {} 天", clock != nullptr ? clock->Day() : 1), "点亮灯塔，建起你的聚落",
                       UiSkin::Accent);
    }
    // Stored every frame, which makes the banner fire only on the change from not playing to
    // playing, including a return from a pause in the session's play state.
    wasPlaying = playing;

    outro.Tick(Time::UnscaledNow());
}

void GameHudScreen::ShowNightBanner(int day) {
    ShowBanner(fmt::format("第 {} 夜", day), "迷雾来袭 · 守住灯塔", UiSkin::Moon);
}

void GameHudScreen::OnPhaseChanged(DayPhase phase) {
    const DayNightCycle* clock = sources.cycle.Get();
    const int day = clock != nullptr ? clock->Day() : 1;
    if (phase == DayPhase::Night) {
        ShowNightBanner(day);
        buildTabTowers = true;
        tabSwitchTime = Time::UnscaledNow();
        return;
    }
    // The link is checked before it is called, since calling an empty std::function throws.
    const bool finalDawn = Session() && sources.links.finalDawn && sources.links.finalDawn(day);
    // The day number has already advanced at dawn: the dawn of day 2 reports night 1 as held. Day
    // 1 has no night behind it and stays silent.
    if (day >= 2 && !finalDawn) ShowBanner("黎 明", fmt::format("守住了第 {} 夜", day - 1), UiSkin::Accent);
}

// Sets the kit's own input flag and the GUI's enabled flag together. Both are global, so OnGui
// must switch them back on before it ends.
void GameHudScreen::Gate(bool suppressed) {
    UiAnim::InputSuppressed = suppressed;
    Gui::enabled = !suppressed;
}

void GameHudScreen::DrawLayer(HudLayer layer, const HudReadout& r) {
    HudPainter::DrawLayer(layers, layer, frame, r);
}

void GameHudScreen::OnGui() {
    UiSkin::Ensure();
    const GuiEvent& event = Gui::CurrentEvent();
    const bool layout = Gui::CurrentPass() == GuiPass::Layout;
    // The night look changes only in the layout pass, so the passes that follow it draw with the
    // same blend.
    if (layout) {
        const DayNightCycle* clock = sources.cycle.Get();
        UiSkin::SetNight(clock != nullptr ? NightSmooth(clock->NightBlend()) : 0.0f, false);
    }
    // The floor keeps the division by pixelsPerUnit further down from hitting zero.
    const float pixelsPerUnit = std::max(Gui::PixelsPerUnit(), SmallestPixelsPerUnit);
    const int pixelWidth = static_cast<int>(std::lround(Gui::ScreenWidth() * pixelsPerUnit));
    const int pixelHeight = static_cast<int>(std::lround(Gui::ScreenHeight() * pixelsPerUnit));
    frame.Begin(pixelWidth, pixelHeight, DeviceInfo::Current().safeArea, layout);
    Gui::SetDepth(Depth);
    // The camp and the results screen stand in for the HUD while the run is not played, and the start-up
    // gate hides the run while it asks the player in.
    if ((sources.links.metaScreen && sources.SessionIdle()) || StartGate::Blocking()) return;

    const Mat4 before = Gui::matrix;
    // Widgets draw in frame units. The frame was begun with pixel sizes, so its scale is divided
    // by the GUI's own pixels per unit: a scale of 1.5 at 2 pixels per unit gives 0.75.
    Gui::matrix = before * Gui::ScaleAbout(frame.scale / pixelsPerUnit, Vec2(0));
    const float now = Time::UnscaledNow();
    // Read once and passed to every layer, so all widgets of a pass agree on the same numbers.
    const HudReadout r = sources.Read(now);

    // The build bar is laid out before the frame is asked, further down, whether the pointer lies
    // on something on top.
    DrawLayer(HudLayer::BuildBarLayout, r);
    frame.BuildBarLaidOut();
    const bool modal = GameHUD::ModalOpen();
    if (GameHUD::ChoiceOpen() || CodexView::IsOpen() || ledgerTower.IsLive()) {
        helpOpen = false;
        if (settingsOpen) SetSettingsOpen(false);
    }
    const bool inputPass = UiTap::IsInputPass(event);
    const Vec2 at = UiTap::InputPosition(event);
    // Can be true only in an input pass; in other passes widgets are drawn with the GUI enabled,
    // even under an open panel.
    const bool widgetsOff = inputPass && (modal || frame.TopContains(at) || !RunTutorial::AllowsHud(at));
    Gate(widgetsOff);
    const bool halfDial = UiSkin::Icon("ui_daynight_dial") != nullptr;
    HudPainter::DrawWidgets(frame, r, banner, layers, Actions(r), Camera::Main(), halfDial, now);

    // While settings itself is the open reading panel, its controls stay live.
    Gate(inputPass && modal && !settingsOpen);
    DrawLayer(HudLayer::Buttons, r);

    Gate(widgetsOff);
    DrawLayer(HudLayer::Tips, r);
    frame.DrawPendingTip();
    banner.DrawTitle(frame, now);

    UiAnim::InputSuppressed = false;
    // An open ledger hides the choice cards entirely; the layers after them always get the GUI
    // enabled again.
    Gui::enabled = !ledgerTower.IsLive();
    if (!ledgerTower.IsLive()) DrawLayer(HudLayer::ChoiceCards, r);

    Gui::enabled = true;
    DrawLayer(HudLayer::TowerLedger, r);
    DrawLayer(HudLayer::GameOver, r);
    DrawLayer(HudLayer::SceneWarning, r);
    DrawLayer(HudLayer::Codex, r);
    Gui::matrix = before;
}

// Without a clock the actions are returned as default-constructed. Otherwise they capture the raw
// clock pointer and are built anew on each GUI pass.
HudActions GameHudScreen::Actions(const HudReadout& r) {
    HudActions actions;
    DayNightCycle* clock = sources.cycle.Get();
    if (clock == nullptr) return actions;
    actions.togglePause = [clock] {
        clock->TogglePause();
        Sfx::Play(SfxId::UiClick, DialVolume, DialPitchVariance);
    };
    // The low flag is copied because r is a local of OnGui. The shout is advice only: the day is
    // skipped either way.
    actions.skipDay = [clock, low = r.firepowerLow] {
        if (low) GameHUD::Shout("今夜火力不足", UiSkin::Coral, FirepowerShoutSize, "多造弩塔：雾钟、火盆杀怪慢");
        clock->SkipDay();
        Sfx::Play(SfxId::WaveStart, SkipVolume, SkipPitchVariance);
    };
    return actions;
}
