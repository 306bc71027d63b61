/*
 * Answers from static state whether the HUD or something above it claims input, so callers need no
 * HUD object. The attached handle is the switch: once it is no longer live, the panel flags and
 * drawn areas are ignored even though they keep their values. Open choices and the start-up gate
 * count as modal without a HUD, but IsPointerOverUI is still false then.
 */
#include "ui/state/game_hud.h"

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/input/device_info.h"
#include "island/terrain/terrain_type.h"
#include "ui/state/codex_view.h"
#include "ui/state/start_gate.h"

#include <algorithm>
#include <array>

float GameHUD::UiScale(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    // A 1060 x 2000 screen gives 1060 / 530 = 2; 1920 x 1080 gives 1080 / 1190, about 0.91.
    const float scale = w < h ? w / PortraitWidth : h / LandscapeHeight;
    return std::clamp(scale, MinScale, MaxScale);
}

float GameHUD::UiScale() {
    const DeviceInfo& device = DeviceInfo::Current();
    return UiScale(device.screenWidth, device.screenHeight);
}

bool GameHUD::Present() {
    return instance.IsLive();
}

bool GameHUD::ChoiceOpen() {
    // Empty functions are skipped, as calling one would throw.
    for (const auto& choosing : openChoices)
        if (choosing && choosing()) return true;
    return false;
}

bool GameHUD::ModalOpen() {
    // The gate holds every key and click back, as a modal does, whatever else is on screen.
    if (StartGate::Blocking()) return true;
    if (ChoiceOpen()) return true;
    // The codex also opens over the harbor, whose own screens answer for it there.
    return Present() && (CodexView::IsOpen() || ReadingPanel());
}

bool GameHUD::ReadingPanel() {
    return Present() && (ledgerOpen || settingsOpen);
}

bool GameHUD::TowerDetailsOpen() {
    return Present() && ledgerOpen;
}

bool GameHUD::IsPointerOverUI(Vec2 screen) {
    if (!Present()) return false;
    if (ModalOpen()) return true;
    return rects.Contains(screen, DeviceInfo::Current().screenHeight);
}

const Vec4* GameHUD::UiRectAt(Vec2 screen) {
    if (!Present()) return nullptr;
    return rects.At(screen, DeviceInfo::Current().screenHeight);
}

void GameHUD::Shout(std::string text, Color color, float size, std::string sub) {
    while (shouts.size() >= MaxShouts) shouts.pop_front();
    shouts.push_back(ShoutItem{std::move(text), std::move(sub), color, size, Time::UnscaledNow()});
}

void GameHUD::ExpireShouts(float now) {
    // A shout queued at 10 is kept at 12 and dropped at 12.5.
    std::erase_if(shouts, [now](const ShoutItem& s) { return now - s.start > ShoutLifetime; });
}

void GameHUD::Attach(const Component& hud) {
    instance = &hud;
}

void GameHUD::SetOpenChoices(std::vector<std::function<bool()>> choices) {
    openChoices = std::move(choices);
}

// The codex and the start-up gate keep their own state and are not touched here.
void GameHUD::Reset() {
    instance.Reset();
    ledgerOpen = false;
    settingsOpen = false;
    rects.Clear();
    skipDayRect = Vec4(0);
    flashButtonRect = Vec4(0);
    openChoices.clear();
    shouts.clear();
}

std::string_view GameHUD::TerrainName(TerrainType terrain) {
    static constexpr std::array<std::string_view, 5> Names{"水域", "沙滩", "草地", "森林", "岩石"};
    // A negative value becomes a huge index, so the one bounds check covers both ends.
    const auto index = static_cast<std::size_t>(terrain);
    return index < Names.size() ? Names[index] : std::string_view();
}
