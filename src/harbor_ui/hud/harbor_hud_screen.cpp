/*
 * Runs the HUD's frame. OnUpdate handles Escape, the codex pause and the stick, then publishes the
 * results to HarborHUD and HarborPlayer for the world to read. OnGui measures the screen, sets the
 * scaled matrix and draws from the bottom layer up: world labels, bars and buttons, then panels,
 * reward, story and codex. Modal ties the two together, as it stops the stick and the avatar and
 * also shuts the lower layer's input. The static scale is written in OnGui and read by the next
 * OnUpdate.
 */
#include "harbor_ui/hud/harbor_hud_screen.h"

#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_event.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "harbor/expedition/harbor_expeditions.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_session.h"
#include "harbor_ui/actors/harbor_player.h"
#include "harbor_ui/build_tool/harbor_placer.h"
#include "meta/codex/codex_overlay.h"
#include "presentation/audio/sfx.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"
#include "ui/state/harbor_hud.h"
#include "ui/state/start_gate.h"

#include <charconv>
#include <cmath>

namespace {

constexpr float OpenVolume = 0.3f;
constexpr float OpenPitchVariance = 0.1f;
constexpr float TopBarMaxWidth = 780;
constexpr float BarMaxWidth = 1100;
constexpr float PulseRate = 5;

// The names TestOpen accepts. None is left out because a name not found here closes the panel
// anyway.
constexpr std::array<std::pair<std::string_view, HarborHudScreen::Panel>, 7> PanelNames = {{
    {"trade", HarborHudScreen::Panel::Trade},
    {"tech", HarborHudScreen::Panel::Tech},
    {"expedition", HarborHudScreen::Panel::Expedition},
    {"warehouse", HarborHudScreen::Panel::Warehouse},
    {"quests", HarborHudScreen::Panel::Quests},
    {"settings", HarborHudScreen::Panel::Settings},
    {"refit", HarborHudScreen::Panel::Refit},
}};

}  // namespace

HarborHudScreen* HarborHudScreen::Instance() {
    if (instance == nullptr || instance->IsDestroying()) return nullptr;
    return instance;
}

Vec2 HarborHudScreen::Joystick() {
    const HarborHudScreen* hud = Instance();
    return hud != nullptr ? hud->stick.Output() : Vec2(0);
}

void HarborHudScreen::TestOpen(std::string_view what) {
    HarborHudScreen* hud = Instance();
    if (hud == nullptr) return;
    if (what.starts_with("tab:")) {
        // Stays 0 when no number can be read, which selects Housing; "tab:2" selects Processing.
        int number = 0;
        const std::string_view digits = what.substr(4);
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
        hud->tab = static_cast<Tab>(number);
        return;
    }
    hud->panel = Panel::None;
    for (const auto& [name, value] : PanelNames)
        if (name == what) hud->panel = value;
    // One second back is more than the 0.3 s slide, so PanelRect puts the box in its final place
    // at once.
    hud->panelTime = UiAnim::Now() - 1;
    hud->page = 0;
}

bool HarborHudScreen::Modal() const {
    if (game == nullptr) return false;
    const HarborSession* session = game->Session();
    const bool story = session != nullptr && session->rules.story.ActiveStory() != nullptr;
    const bool reward = game->Expeditions() != nullptr && !game->Expeditions()->card.text.empty();
    return story || panel != Panel::None || reward || CodexView::IsOpen() || StartGate::Blocking();
}

void HarborHudScreen::Open(Panel p) {
    panel = p;
    panelTime = UiAnim::Now();
    page = 0;
    // A building being placed is dropped, so the build tool does not carry on beneath the panel.
    if (placer != nullptr) placer->Cancel();
    Sfx::Play(SfxId::Collect, OpenVolume, OpenPitchVariance);
}

Rect HarborHudScreen::Track(const Rect& r) {
    // One frame draws the same rectangle in several passes, and only the layout pass may add it.
    // OnGui calls Begin on the list earlier in that pass.
    if (Gui::CurrentPass() == GuiPass::Layout) HarborHUD::Rects().Add(Vec4(r.x, r.y, r.width, r.height));
    return r;
}

float HarborHudScreen::TopW() const {
    return Landscape() ? std::min(W, TopBarMaxWidth) : W;
}

float HarborHudScreen::BarW() const {
    return Landscape() ? std::min(W - 24, BarMaxWidth) : W - 24;
}

float HarborHudScreen::Pulse() {
    // Swings between 0 and 1 about every 1.26 s.
    return 0.5f + 0.5f * std::sin(PulseRate * UiAnim::Now());
}

void HarborHudScreen::OnEnable() {
    instance = this;
    HarborHUD::Attach(*this);
}

void HarborHudScreen::OnDestroy() {
    // A HUD enabled later may already have taken the place, and it must not be cleared by the
    // older one's end.
    if (instance == this) instance = nullptr;
    // Destroyed with the codex open, the HUD would otherwise leave the game's time standing still.
    if (codexPaused) Time::SetScale(1);
    HarborHUD::SetGameWired(false);
    HarborHUD::SetPanelModal(false);
    HarborHUD::SetTradeOpen(false);
}

void HarborHudScreen::OnUpdate() {
    // Keys come first, so a panel closed by Escape no longer counts as modal for the stick and the
    // avatar in this same update.
    UpdateKeys();
    UpdateCodexPause();
    const DeviceInfo& device = DeviceInfo::Current();
    stick.Update(Input::Touches(), scale, device.screenHeight, Modal());
    // The queries the world reads between our passes.
    HarborHUD::SetGameWired(game != nullptr);
    // Reports the harbor's own modal states: false while the codex or the start gate is up, even
    // with a panel open beneath.
    HarborHUD::SetPanelModal(game != nullptr && Modal() && !CodexView::IsOpen() && !StartGate::Blocking());
    HarborHUD::SetTradeOpen(panel == Panel::Trade);
    HarborPlayer::Joystick = stick.Output();
    HarborPlayer::InputBlocked = Modal();
    HarborPlayer::TextFocus = false;
}

// Closes one layer per press, the codex before the panel. A story or a reward card does not react
// to Escape.
void HarborHudScreen::UpdateKeys() {
    if (!Input::KeyDown("Escape")) return;
    if (CodexView::IsOpen())
        CodexOverlay::Close();
    else if (panel != Panel::None)
        panel = Panel::None;
}

void HarborHudScreen::UpdateCodexPause() {
    // The HUD touches the time scale for the codex alone, and gives back exactly what it took.
    if (CodexView::IsOpen() && !codexPaused) {
        codexPaused = true;
        Time::SetScale(0);
    } else if (!CodexView::IsOpen() && codexPaused) {
        codexPaused = false;
        Time::SetScale(1);
    }
}

bool HarborHudScreen::Ready() const {
    return game != nullptr && game->Session() != nullptr && !StartGate::Blocking();
}

// Copies the skin's style once and keeps it, so the skin must be in its day palette before the
// first call.
void HarborHudScreen::Styles() {
    if (stylesMade) return;
    stylesMade = true;
    for (GuiStyle* style : {&pillText, &midText, &iconBtnText}) {
        *style = UiSkin::Rich;
        style->alignment = TextAnchor::MiddleLeft;
        style->wordWrap = false;
    }
}

void HarborHudScreen::OnGui() {
    if (!Ready()) return;
    UiSkin::Ensure();
    const GuiEvent& event = Gui::CurrentEvent();
    const bool layout = Gui::CurrentPass() == GuiPass::Layout;
    // The harbor is always drawn in the day palette, and before its own styles are copied from the skin: a
    // run won at night leaves the night's pale ink in the skin, which on the harbor's paper cannot be seen.
    if (layout || !stylesMade) UiSkin::SetNight(0, false);
    Styles();

    const DeviceInfo& device = DeviceInfo::Current();
    scale = GameHUD::UiScale();
    W = static_cast<float>(device.screenWidth) / scale;
    H = static_cast<float>(device.screenHeight) / scale;
    const Vec4 safe = device.safeArea;
    // A safe area without width or height is taken to mean the whole screen, with no insets.
    const bool whole = safe.z <= 0 || safe.w <= 0;
    // The safe area is measured from the bottom in pixels. On a 2400 high screen at scale 2, a
    // safe area starting at 60 and 2220 high gives a top inset of 60 units and a bottom inset of
    // 30.
    safeTop = whole ? 0 : (static_cast<float>(device.screenHeight) - (safe.y + safe.w)) / scale;
    safeBottom = whole ? 0 : safe.y / scale;

    Gui::matrix = glm::scale(Mat4(1), Vec3(scale, scale, 1));
    if (layout) HarborHUD::Rects().Begin(scale);

    // Under a modal layer the lower widgets are disabled in input passes only; the other passes
    // leave them enabled, so they look the same as before.
    Gui::enabled = UiTap::IsInputPass(event) ? !Modal() : true;
    DrawWorldLabels();
    DrawTopBar();
    DrawBuildBar();
    DrawInfo();
    DrawJoystick();
    DrawSailButton();
    DrawInteract();
    DrawToast();

    // The upper layers are what makes the HUD modal, so they must take input again.
    Gui::enabled = true;
    DrawPanels();
    DrawReward();
    DrawStory();

    Gui::enabled = true;
    CodexOverlay::Draw(W, H, safeTop, safeBottom);
    Gui::matrix = Mat4(1);
}
