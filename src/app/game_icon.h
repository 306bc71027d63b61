#pragma once

#include <cstdint>
#include <vector>

/// The game's icon, painted in code: a lighthouse on a small island at dusk, its beam across the sky.
class GameIcon {
public:
    /// RGBA pixels from the top row, size on a side; transparent outside the rounded square.
    static std::vector<std::uint8_t> Paint(int size);
};
