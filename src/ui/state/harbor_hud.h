#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "ui/state/hud_rects.h"

class Component;

/// What the rest of the game asks of the harbor HUD, answered without one. The HUD's screen attaches itself
/// and writes its open panel and drawn areas here. Without a HUD (or once it has been destroyed) nothing
/// is open, nothing is blocked and no point is over it.
class HarborHUD {
public:
    /// The trade panel is open (the docked ship waits meanwhile).
    static bool TradeOpen();
    /// The HUD is modal, so the build tool, the avatar and the camera leave world input alone.
    static bool InputBlocked();
    /// A screen point (pixels from the bottom left) is on the HUD: always while it is modal, else when it
    /// lies in an area drawn on its latest layout pass.
    static bool IsPointerOverUI(Vec2 screen);

    // Written by the HUD's screen.
    static void Attach(const Component& hud);
    static bool Present();
    /// The HUD has its harbor to show; without one it is never modal.
    static void SetGameWired(bool wired) { gameWired = wired; }
    /// A panel, a story scene or a reward card is up.
    static void SetPanelModal(bool modal) { panelModal = modal; }
    static void SetTradeOpen(bool open) { tradeOpen = open; }
    static HudRects& Rects() { return rects; }

    /// No HUD and nothing open: between tests.
    static void Reset();

private:
    /// The HUD's own modal test; the codex and the start-up gate count as well.
    static bool Modal();

    static inline Handle<const Component> instance;
    static inline bool gameWired = false;
    static inline bool panelModal = false;
    static inline bool tradeOpen = false;
    static inline HudRects rects;
};
