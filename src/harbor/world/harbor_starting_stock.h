#pragma once

struct HarborSave;

/// What the dock of a new harbor holds before the first building stands.
class HarborStartingStock {
public:
    static constexpr int Wood = 50;
    static constexpr int Stone = 10;
    static constexpr int Fish = 4;

    /// Sets the dock's wood, stone and fish; other goods keep their values.
    static void Apply(HarborSave& save);
};
