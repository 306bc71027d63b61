#pragma once

class BuildingPlacer;
class DayNightCycle;
class GameSession;
class WaveDirector;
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
    /// What the clock asks of the run's other parts is wired with them, by WireRun.
    static void WireClock(DayNightCycle& cycle);
    /// Registers the models made in code and hands the models the graphics tier, the particle bursts and the
    /// model catalogue's pile items. Calling it again wires the same.
    static void WireModels();
    /// Wires the run's parts to one another through their links: the buildings' hooks (the session's
    /// counts and endless rule, the codex, the construction and destruction effects), the monsters' targets
    /// and kills, the waves' and the clock's checkpoint requests, the clock's monster and tower counts, its
    /// day's compensation and reports. The hooks are cleared when the scene unloads.
    static void WireRun(GameSession& session, BuildingPlacer& placer, WaveDirector& waves, DayNightCycle& cycle);
    /// Wires the buildings' worker hooks to the run's people; the run scene wires the rest of the manager's
    /// links with the parts they name.
    static void WireSurvivors(SurvivorManager& manager);
    /// The run's three open choices (a survivor arrival, the dawn chest, a perk) for the HUD's modal query,
    /// and the build tool's stand-down while one is open, a survivor is being given a job or a choice took
    /// this frame's press.
    static void WireChoices();
};
