#pragma once

class BenchTable;

/// The game as a player starts it: the real program launched afresh on the software renderer, how soon it
/// shows its first frame, and how much memory the game's process holds through the harbor and a run.
class LaunchBench {
public:
    static void Run(BenchTable& table);
};
