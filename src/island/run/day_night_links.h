#pragma once

#include "island/run/scene_lighting.h"
#include "island/run/shout_tone.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The keys that steer the clock, pressed this frame.
struct ClockKeys {
    bool pause = false;        // Space
    bool fastForward = false;  // Tab
    bool endPhase = false;     // N
};

/// Everything the day/night clock asks of the rest of the game, in one place. The scene wires these when
/// it is built; each one left empty is taken as its collaborator being absent: no keys, no monsters, no
/// building placer (so the tower guard never holds), no tutorial, and announcements, reports, lighting,
/// the day's compensation and the checkpoint request go nowhere.
struct DayNightLinks {
    /// Keys pressed this frame; empty when there is no keyboard.
    std::function<ClockKeys()> keys;
    /// A reading panel of the HUD or the codex is open, so the keys are the player's typing, not commands.
    std::function<bool()> keysBlocked;
    /// Live monsters plus those the wave director has still to spawn tonight.
    std::function<int()> enemiesLeft;
    /// Live towers of the building placer; nothing when there is no placer.
    std::function<std::optional<int>()> towerCount;
    /// The first-run tutorial is running.
    std::function<bool()> tutorialRunning;
    /// The HUD's announcement: text, tone, size and an optional second line.
    std::function<void(const std::string&, ShoutTone, float, const std::string&)> shout;
    /// An analytics event with whole-number properties.
    std::function<void(std::string_view, const std::vector<std::pair<std::string_view, int>>&)> report;
    /// Pays every active building what it would have made in the given seconds of day.
    std::function<void(float)> compensateDay;
    /// Asks for a run checkpoint at the next safe moment.
    std::function<void()> requestCheckpoint;
    std::function<void(const SceneLighting&)> applyLighting;
};
