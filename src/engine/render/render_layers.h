#pragma once

#include <string_view>

/// The game's named rendering layers, for culling masks.
class RenderLayers {
public:
    static constexpr int Default = 0;
    static constexpr int Water = 4;
    static constexpr int UI = 5;

    /// The layer of a name, or -1 for a name the game does not use.
    static int NameToLayer(std::string_view name);
    static int Mask(int layer) { return layer < 0 || layer > 31 ? 0 : static_cast<int>(1u << layer); }
};
