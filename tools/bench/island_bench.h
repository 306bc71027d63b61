#pragma once

class BenchTable;

/// The islands as the game builds them: a run island generated with everything on it, and a frame of each
/// bare island (the "Harbor" and "Graybox" scenes) on the lowest graphics tier, in draws and in units of the
/// full-screen lit pass, with what the settled island costs the CPU each frame; then the harbor grown to 80
/// buildings with at least 30 porters at work, its updates and its frame.
class IslandBench {
public:
    /// unitMs is the time of one full-screen lit pass at the benchmark's screen size.
    static void Run(BenchTable& table, int screenWidth, int screenHeight, double unitMs);
};
