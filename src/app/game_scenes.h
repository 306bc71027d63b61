#pragma once

/// The game's scenes, by name, in the order a player meets them: the harbor first, then the island, whose
/// grey-box is where runs are played.
class GameScenes {
public:
    /// Registers every scene; registering again replaces the builders with the same ones.
    static void Register();
};
