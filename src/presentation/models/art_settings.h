#pragma once

#include <string>

/// Where the beacon tower's model comes from and the heights others place things at. An authoring record:
/// nothing reads it while the game runs.
struct ArtSettings {
    /// Resource path of the beacon tower's model; empty: the code-built tower.
    std::string corvaneModel;
    /// Height of the lamp room, where the beacon's light and beam start.
    float corvaneLampHeight = 3.3f;
    /// Total model height, for the health bar.
    float corvaneHeight = 4;
};
