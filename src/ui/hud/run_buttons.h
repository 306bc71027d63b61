#pragma once

#include "ui/kit/scroller.h"

#include <functional>
#include <string>

class GameHudScreen;
class GameSession;
class HexGrid;
struct TooltipFrame;

/// The run HUD's round buttons and what they open: settings with its panel, help with its panel of
/// controls, and the encyclopedia. The settings panel is a reading panel: the HUD pauses the clock while
/// it is open. What the panel does beyond the HUD (save and return, the checkpoint's line) comes through
/// the hooks the scene fills; an empty hook leaves its button doing nothing and its line silent.
class RunButtons {
public:
    /// What came of the player's save-and-return.
    enum class HarborSave {
        /// A checkpoint is there to return to: the one just written or, away from a safe moment, the last.
        Kept,
        /// The run is not at a safe moment and has no checkpoint yet.
        NotYet,
        /// The run was at a safe moment but its checkpoint could not be written (a full or read-only disk).
        /// Any older checkpoint no longer holds what the player sees, so the run must not leave on it.
        WriteFailed,
    };

    /// The checkpoint's line in the panel; empty: no checkpoint.
    std::function<std::string()> checkpointDescription;
    /// Saves at once if the run is at a safe moment.
    std::function<HarborSave()> saveForHarbor;
    /// Leaves the run for the harbor with the checkpoint kept.
    std::function<void()> suspend;

    void Draw(TooltipFrame& frame, GameHudScreen& hud, GameSession* session, const HexGrid* grid);

private:
    void DrawHelp(TooltipFrame& frame, GameHudScreen& hud, const HexGrid* grid);
    void DrawSettings(TooltipFrame& frame, GameHudScreen& hud, GameSession* session);

    Scroller settingsScroll;
    float settingsContentHeight = 640;
    bool exitConfirm = false;
};
