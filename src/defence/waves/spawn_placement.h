#pragma once

#include "engine/core/math.h"

struct WaveTuning;

/// Where on the sea a monster of a lane appears. Angles are degrees, 0 along +z and 90 along +x.
struct SpawnPlacement {
    /// On the water line (y 0); the caller lifts it to the grid's water height.
    Vec3 position{0, 0, 0};
    /// The angle the monster came in on, scattered around its lane.
    float angle = 0;

    /// The spawn ring's radius in world units for tiles of this size.
    static float RingRadius(float hexSize, const WaveTuning& tuning);
    /// The point of a lane on the ring, where the route markers start.
    static Vec3 SpawnPoint(float direction, float hexSize, const WaveTuning& tuning);
    static Vec3 EdgePoint(float angle, float distance);
    /// A place near the lane: the spread is drawn first, then a world unit either way of the ring.
    static SpawnPlacement Scatter(float direction, float hexSize, const WaveTuning& tuning);
    /// Whether a monster not planned as an elite is made one by chance, which grows with the night; night 1
    /// has only planned elites. Draws once from the global Random after night 1.
    static bool RollElite(int night, const WaveTuning& tuning);
};
