/*
 * Lets a shot pick up fire from a burn building near its path and later sets the ground around its
 * impact alight. Apply asks Crossing for the first such building along the segment and writes its
 * fire into the bolt. BurnArea takes plain numbers, so the building need not exist any more at
 * impact.
 */
#include "defence/towers/projectile_enchantment.h"

#include "defence/monsters/enemy.h"
#include "defence/towers/bolt_spec.h"
#include "defence/towers/live_monster.h"
#include "engine/core/scene_object.h"
#include "island/buildings/building.h"
#include "island/buildings/building_definition.h"
#include "island/terrain/hex_grid.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace {

/// A path shorter than this (squared) is taken as a point.
constexpr float PointPathSquared = 1e-4f;
constexpr float DefaultHexSize = 1;

float HexSizeOf(const Building& building) {
    const HexGrid* grid = building.Grid();
    return grid != nullptr ? grid->Map().HexSize() : DefaultHexSize;
}

}  // namespace

Building* ProjectileEnchantment::Crossing(Vec3 from, Vec3 to) {
    const Vec2 start(from.x, from.z);
    const Vec2 s = Vec2(to.x, to.z) - start;
    const float length2 = glm::dot(s, s);
    Building* best = nullptr;
    // Path shares are clamped to 0 to 1, so a start of 2 lets the first building in reach win.
    float bestT = 2;
    for (Building* b : Building::Active()) {
        const BuildingDefinition* def = b != nullptr ? b->Definition() : nullptr;
        if (def == nullptr || def->tower != TowerType::Burn || b->IsDead() || b->IsUpgrading()) continue;
        const Vec3 at = b->Owner().Position();
        const Vec2 p(at.x, at.z);
        // From (0, 0) to (10, 0) with a building at (4, 1), t is 40 / 100 = 0.4 and the closest
        // point is (4, 0), one unit away. A near-zero path takes t = 0, which avoids dividing by
        // zero.
        const float t = length2 <= PointPathSquared ? 0.0f : Math::Clamp01(glm::dot(s, p - start) / length2);
        const Vec2 closest = start + s * t;
        if (glm::distance(p, closest) > def->enchantRadius * HexSizeOf(*b)) continue;
        // The first along the path wins; an equal one later in the list does not displace it.
        if (t < bestT) {
            bestT = t;
            best = b;
        }
    }
    return best;
}

bool ProjectileEnchantment::Apply(Vec3 from, Vec3 to, BoltSpec& bolt) {
    if (bolt.enchanted) return false;
    const Building* brazier = Crossing(from, to);
    if (brazier == nullptr) return false;
    const BuildingDefinition& def = *brazier->Definition();
    bolt.enchanted = true;
    bolt.burnSeconds = def.enchantBurnSeconds;
    // A stronger ignition already on the bolt survives, whereas burn time and colour are
    // overwritten.
    bolt.igniteDps = std::max(bolt.igniteDps, def.enchantBurnDps);
    bolt.color = EnchantColor;
    bolt.enchantSplash = def.enchantSplash * HexSizeOf(*brazier);
    bolt.areaMultiplier = std::max(1.0f, def.enchantAreaMultiplier);
    return true;
}

void ProjectileEnchantment::BurnArea(Vec3 at, float radius, float dps, float seconds) {
    for (Enemy* enemy : MonsterSnapshot())
        if (LiveMonster(enemy) && Math::DistanceXZ(enemy->Owner().Position(), at) <= radius)
            enemy->Ignite(dps, seconds);
}
