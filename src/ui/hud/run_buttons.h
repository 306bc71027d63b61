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
    /// The checkpoint's line in the panel; empty: no checkpoint.
    std::function<std::string()> checkpointDescription;
    /// Saves at once if the run is at a safe moment; true when a checkpoint is there to return to.
    std::function<bool()> saveForHarbor;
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
