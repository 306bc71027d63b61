#pragma once

class DayNightCycle;
struct SceneLighting;
class HexGrid;

/// What both scenes put around their island: the island's materials, the grid, the sea, the sun and its
/// light, the fog, the camera rig with its blur and sea reflection, and the sound effect player.
class IslandScene {
public:
    /// The harbor's island: gentle steps with lakes and a mountain range, a fixed seed, never regenerated.
    static HexGrid& BuildHarbor();
    /// A run island: terraces and cliffs, a new seed at every run, R regenerates.
    static HexGrid& BuildRun();
    /// Gives a run's clock this scene's daylight, fog and shallow water, so its day looks as the island was
    /// lit; its night keeps the clock's own.
    static void TuneDay(DayNightCycle& cycle);
    /// Darkens or lightens the open sea of the scene built last as the clock's light turns the shallows;
    /// nothing once that scene is gone.
    static void TintSea(const SceneLighting& lighting);
    /// The harbor's island seed. Its save stores none, so the harbor must always be this same island.
    static constexpr int HarborSeed = 4042;
    static constexpr int HarborRadius = 10;
};
