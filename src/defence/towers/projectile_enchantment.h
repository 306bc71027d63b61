#pragma once

#include "engine/core/math.h"

class Building;
struct BoltSpec;

/// A shot whose path passes close to a living brazier carries its fire: its hit leaves a burning area. The
/// test is shared by every flying shot and by the harpoon's line.
class ProjectileEnchantment {
public:
    static inline const Color EnchantColor{1, 0.56f, 0.2f, 1};

    /// The first brazier along the path from one point to the other, horizontally: a living brazier that is
    /// not upgrading, within its enchant radius (in tiles) of the path. Null when none is.
    static Building* Crossing(Vec3 from, Vec3 to);
    /// Enchants the bolt with the first brazier's fire; false, and the bolt unchanged, when it is already
    /// enchanted or no brazier is crossed.
    static bool Apply(Vec3 from, Vec3 to, BoltSpec& bolt);
    /// Sets every living monster within the radius of the point, horizontally, burning.
    static void BurnArea(Vec3 at, float radius, float dps, float seconds);
};
