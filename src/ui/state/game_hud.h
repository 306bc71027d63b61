#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "ui/state/hud_rects.h"
#include "ui/state/shout_item.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Component;
enum class TerrainType : std::int32_t;

/// What the rules ask of the run HUD, answered without one: the UI scale, whether a modal is up, whether a
/// point lies on the interface, and the shout queue. The HUD's screen attaches itself and writes its open
/// panels and drawn areas here; the scene hands down the open choices. Without a HUD (or once it has been
/// destroyed) nothing of the HUD is open and no point is over it.
class GameHUD {
public:
    static constexpr float PortraitWidth = 530;
    static constexpr float LandscapeHeight = 1190;
    static constexpr float MinScale = 0.5f;
    static constexpr float MaxScale = 4;
    /// Shouts stay this long in the queue, in unscaled seconds.
    static constexpr float ShoutLifetime = 2.2f;
    static constexpr std::size_t MaxShouts = 3;

    /// Screen pixels per GUI unit for a screen of that size: portrait width / 530, landscape (a square
    /// screen included) height / 1190, clamped to 0.5..4.
    static float UiScale(int screenWidth, int screenHeight);
    /// The same for the current screen.
    static float UiScale();

    /// A survivor arrival, the dawn chest or a perk choice is choosing, the codex is open, the start-up gate
    /// blocks, or the HUD shows a reading panel.
    static bool ModalOpen();
    /// The HUD shows its tower ledger or its settings panel.
    static bool ReadingPanel();
    /// The HUD shows its tower ledger.
    static bool TowerDetailsOpen();
    /// A survivor arrival, the dawn chest or a perk choice is choosing.
    static bool ChoiceOpen();
    /// A screen point (pixels from the bottom left) is on the HUD: always while a modal is open, else when
    /// it lies in an area the HUD drew on its latest layout pass. False without a HUD.
    static bool IsPointerOverUI(Vec2 screen);
    /// The first area of the latest layout pass that holds a screen point, whatever is open; null for none.
    static const Vec4* UiRectAt(Vec2 screen);

    /// The player's name of a terrain ("水域", "沙滩", "草地", "森林", "岩石"); empty for a value that is none.
    static std::string_view TerrainName(TerrainType terrain);

    /// Queues an announcement; a fourth within the queue's life drops the oldest.
    static void Shout(std::string text, Color color, float size = 1, std::string sub = {});
    /// Drops every shout older than its lifetime at this unscaled time.
    static void ExpireShouts(float now);
    static const std::deque<ShoutItem>& Shouts() { return shouts; }

    // Written by the HUD's screen.
    static void Attach(const Component& hud);
    static bool Present();
    static void SetLedgerOpen(bool open) { ledgerOpen = open; }
    static void SetSettingsOpen(bool open) { settingsOpen = open; }
    /// The areas of the latest layout pass; the HUD begins and fills them.
    static HudRects& Rects() { return rects; }
    /// The skip-day button of the latest pass in GUI units (x, y, width, height), all zero while it is
    /// hidden; the tutorial lets taps through it.
    static Vec4 SkipDayRect() { return skipDayRect; }
    static void SetSkipDayRect(Vec4 rect) { skipDayRect = rect; }
    /// The beacon's flash button of the latest pass in GUI units.
    static Vec4 FlashButtonRect() { return flashButtonRect; }
    static void SetFlashButtonRect(Vec4 rect) { flashButtonRect = rect; }

    /// Written by the scene: the open choices of the run (arrival, chest, perk), each asked every time.
    static void SetOpenChoices(std::vector<std::function<bool()>> choices);

    /// No HUD, nothing open, no choices, no shouts: between tests.
    static void Reset();

private:
    static inline Handle<const Component> instance;
    static inline bool ledgerOpen = false;
    static inline bool settingsOpen = false;
    static inline HudRects rects;
    static inline Vec4 skipDayRect{0};
    static inline Vec4 flashButtonRect{0};
    static inline std::vector<std::function<bool()>> openChoices;
    static inline std::deque<ShoutItem> shouts;
};
