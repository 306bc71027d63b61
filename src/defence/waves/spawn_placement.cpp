/*
 * Turns a lane's angle into a point on the spawn ring and rolls for chance elites. Nothing is
 * stored here, but Scatter and RollElite advance the global Random, so the order of calls affects
 * later draws.
 */
#include "defence/waves/spawn_placement.h"

#include "defence/waves/wave_tuning.h"
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace {

/// A tile's spacing across the ring is one and a half of its size.
constexpr float RingSpacing = 1.5f;
/// World units either way of the ring.
constexpr float RingJitter = 1;

}  // namespace

float SpawnPlacement::RingRadius(float hexSize, const WaveTuning& tuning) {
    return hexSize * tuning.spawnDistance * RingSpacing;
}

// Sine goes to x and cosine to z, so angle 90 at distance 15 gives x 15, z 0.
Vec3 SpawnPlacement::EdgePoint(float angle, float distance) {
    const float radians = Math::Deg2Rad * angle;
    return Vec3(std::sin(radians) * distance, 0, std::cos(radians) * distance);
}

Vec3 SpawnPlacement::SpawnPoint(float direction, float hexSize, const WaveTuning& tuning) {
    return EdgePoint(direction, RingRadius(hexSize, tuning));
}

SpawnPlacement SpawnPlacement::Scatter(float direction, float hexSize, const WaveTuning& tuning) {
    const float spread = Random::Range(-tuning.spread, tuning.spread);
    const float jitter = Random::Range(-RingJitter, RingJitter);
    SpawnPlacement placement;
    placement.angle = direction + spread;
    placement.position = EdgePoint(placement.angle, RingRadius(hexSize, tuning) + jitter);
    return placement;
}

bool SpawnPlacement::RollElite(int night, const WaveTuning& tuning) {
    if (night <= 1) return false;
    // The whole night number counts, so night 2 already adds two steps to the base before the cap.
    const float chance = std::min(tuning.eliteMaxChance,
                                  tuning.eliteBaseChance + tuning.eliteChancePerNight * static_cast<float>(night));
    const float roll = Random::Value();
    return roll < chance;
}
