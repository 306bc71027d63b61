#pragma once

class DayNightCycle;
class SurvivorManager;

/// What the scenes hand down to the island and the run's clock: the answers of the HUD, the codex, the
/// graphics tier, the effects and the sounds, which those lower parts may not ask for themselves.
class SceneLinks {
public:
    /// Wires the island's links: the keys the open panels own, the clutter and detail of the tier in force,
    /// and the splash where a tile crosses the sea. Calling it again wires the same answers.
    static void WireIsland();
    /// Wires the clock's keys (Space, Tab, N), the panels that own them, the HUD's shouts, and the lighting
    /// into the render settings, the scene's sun, the main camera's background, the sea's shader globals and the
    /// open sea's colour.
    /// Parts that are not in the scene yet (monsters, towers, tutorial, reports, checkpoint) stay unwired.
    static void WireClock(DayNightCycle& cycle);
    /// Wires what the run's people ask of the rest of the game: the buildings' worker hooks, the survivor
    /// arrival as one of the run's open choices, and the manager's links. The session, the dawn chest, the
    /// perk choice, the checkpoint and the meta progression are not in the scene yet, so those links stay
    /// empty and the manager takes them as absent.
    static void WireSurvivors(SurvivorManager& manager);
};
