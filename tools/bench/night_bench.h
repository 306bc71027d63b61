#pragma once

class BenchTable;

/// A busy night in the run's own scene: 23 towers of every kind round the beacon and 180 monsters alive,
/// kept topped up from the sea, on the lowest graphics tier, with the run under way so its HUD draws. The
/// updates of a frame (towers, shots, monsters, flares) with its GUI pass, in the main thread's processor
/// time, its draws and its length in full-screen passes, and how the updates grow with four times the
/// monsters.
class NightBench {
public:
    /// Without `draw` nothing is rendered and only the busy night's update rows are kept: the updates and the
    /// GUI alone, for a profiler that would otherwise spend its time in the software GL driver.
    static void Run(BenchTable& table, int screenWidth, int screenHeight, double unitMs, bool draw = true);
};
