#pragma once

/// The game's named rendering layers, for culling masks.
class RenderLayers {
public:
    static constexpr int Default = 0;
    static constexpr int Water = 4;
    static constexpr int UI = 5;

    static int Mask(int layer) { return layer < 0 || layer > 31 ? 0 : static_cast<int>(1u << layer); }
};
