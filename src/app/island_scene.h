#pragma once

class HexGrid;

/// What both scenes put around their island: the island's materials, the grid, the sea, the sun and its
/// light, the fog, and a fixed camera that frames the whole island until the camera rig takes over.
class IslandScene {
public:
    /// The harbor's island: gentle steps with lakes and a mountain range, a fixed seed, never regenerated.
    static HexGrid& BuildHarbor();
    /// A run island: terraces and cliffs, a new seed at every run, R regenerates.
    static HexGrid& BuildRun();
    /// The harbor's island seed. Its save stores none, so the harbor must always be this same island.
    static constexpr int HarborSeed = 4217;
    static constexpr int HarborRadius = 10;
};
