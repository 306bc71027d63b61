#pragma once

class BenchTable;

/// The game's sound on this machine: each music track's synthesis against real time, the effects' one-off
/// render before the first frame, and the longest a music switch holds up the main thread.
class SoundBench {
public:
    static void Run(BenchTable& table);
};
