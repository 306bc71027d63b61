#pragma once

#include "defence/towers/perk_pick.h"
#include "ui/kit/scroller.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TooltipFrame;

/// The reading panel of one tower: every attribute, what it gives its neighbours, the adjacency it enjoys
/// and each perk it took, grouped, in a scrolling view with a "返回" button. Opened from the selection sheet
/// or the perk choice; while it is open the choice cards hide, world input stops and the HUD pauses the clock.
/// It closes itself when its tower is gone.
class TowerLedger {
public:
    /// The tower as the HUD reads it each pass.
    struct View {
        std::string displayId;
        int level = 1;
        std::string attributeText;
        std::string supportDescription;
        std::optional<std::string> bonusText;
        std::vector<PerkPick> perks;
        /// Its building stands and lives.
        bool alive = true;
    };

    static constexpr float MaxWidth = 480;
    static constexpr float TopFraction = 0.18f;
    static constexpr float HeightFraction = 0.64f;

    /// Opens on a tower (compared, never read) and resets the scroll.
    void Open(const void* tower);
    void Close();
    bool IsOpen() const { return tower != nullptr; }
    const void* Tower() const { return tower; }
    /// Runs after every opening and closing, so the HUD can pause or resume the clock. Empty: nothing.
    std::function<void()> changed;

    /// Draws the open ledger; closes it when the tower is gone.
    void Draw(TooltipFrame& frame, const View& view);
    /// The text of the panel: attributes, support, adjacency, and the perks grouped by name and then tier.
    static std::string Body(const View& view);

private:
    const void* tower = nullptr;
    Scroller scroll;
};
