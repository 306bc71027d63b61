#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "ui/hud/card_outro.h"
#include "ui/hud/hud_banner.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_layer.h"
#include "ui/hud/hud_painter.h"
#include "ui/hud/hud_sources.h"
#include "ui/hud/reading_pause.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

enum class DayPhase : std::int32_t;
struct HudReadout;

/// The whole screen of a run, at GUI depth 0 (the curtain, the tutorial and the camp draw above it, floating
/// text under it). Each GUI pass it reads the run once and draws every widget in a fixed order, with the
/// kit's skin at the clock's night blend; every frame it closes a panel on Esc, holds the clock while a
/// reading panel is open, raises the day's banner when play begins and runs a picked card's action. It is
/// what GameHUD's queries answer for: it attaches itself there and writes its open panels and drawn areas.
/// While the start-up gate blocks it draws nothing and takes no key. Whatever it reads may be missing; each
/// widget that needs a missing part is skipped.
class GameHudScreen : public Component {
public:
    static constexpr int Depth = 0;
    using Widget = HudPainter::Widget;

    HudSources sources;
    /// The build bar shows its towers tab, switched to at that unscaled time (at nightfall).
    bool buildTabTowers = false;
    float tabSwitchTime = -10;

    /// The HUD of the loaded run scene, or null.
    static GameHudScreen* Current() { return current.Get(); }

    /// Puts a widget at its place in the drawing order; an empty one clears the place.
    void SetLayer(HudLayer layer, Widget widget);

    void ShowBanner(std::string title, std::string sub, Color color);
    const HudBanner& Banner() const { return banner; }
    /// Starts the exit of a picked choice card; its action runs OutroTime later. False while another plays.
    bool BeginOutro(std::string key, int index, std::function<void()> action);
    float OutroK(const std::string& key) const;
    const CardOutro& Outro() const { return outro; }

    /// The tower ledger of a tower (any component of the tower's building), which holds the clock.
    void OpenTowerDetails(Component& tower);
    void CloseTowerDetails();
    Component* LedgerTower() const { return ledgerTower.Get(); }
    void SetSettingsOpen(bool open);
    bool SettingsOpen() const { return settingsOpen; }
    void SetHelpOpen(bool open) { helpOpen = open; }
    bool HelpOpen() const { return helpOpen; }

    const HudFrame& Frame() const { return frame; }
    /// The clock stands still for an open panel.
    bool HoldingClock() const { return readingPause.Holding(); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;
    void OnDestroy() override;

    std::optional<SessionReadout> Session() const;
    void OnPhaseChanged(DayPhase phase);
    void ShowNightBanner(int day);
    void HandleEscape();
    void UpdateReadingPause();
    void DrawLayer(HudLayer layer, const HudReadout& r);
    HudActions Actions(const HudReadout& r);
    void Gate(bool suppressed);

    static inline Handle<GameHudScreen> current;

    HudFrame frame;
    HudBanner banner;
    CardOutro outro;
    ReadingPause readingPause;
    HudPainter::Layers layers;
    Handle<Component> ledgerTower;
    bool settingsOpen = false;
    bool helpOpen = false;
    bool wasPlaying = false;
};
