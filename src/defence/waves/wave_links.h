#pragma once

#include <functional>

/// What the wave director asks of the run's checkpoint and dawn chest, which live elsewhere. The run scene
/// fills these in and resets them when it unloads. Without a checkpoint nothing is ever pending, every
/// moment is safe and saving does nothing; without a chest none opens.
struct WaveLinks {
    std::function<bool()> checkpointPending;
    std::function<bool()> checkpointSafe;
    std::function<void()> saveCheckpoint;
    std::function<void()> requestCheckpoint;
    std::function<void()> openDawnChest;
    /// An endless round was planned with this number, which its loot is scaled for. Empty: nobody listens.
    std::function<void(int round)> roundPlanned;

    static WaveLinks& Current() {
        static WaveLinks links;
        return links;
    }
};
