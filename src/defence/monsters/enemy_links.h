#pragma once

#include "engine/core/math.h"

#include <functional>
#include <vector>

class Enemy;
class Health;
class ResourceBank;

/// A building a monster may walk to and strike, as the run's buildings report it.
struct EnemyTarget {
    Health* health = nullptr;
    /// Its definition casts light, so the light seekers go for it.
    bool castsLight = false;
};

/// What a monster asks of parts of the run that live elsewhere: the buildings, the flares, the session's
/// kill count, the soul orbs and the loot. The run scene fills these in; each one left empty means that part
/// is absent, with the fallback written beside it. Tests set them to watch the calls.
struct EnemyLinks {
    /// The living buildings in the order they were placed. Empty: monsters only know the beacon.
    std::function<std::vector<EnemyTarget>()> buildings;
    /// Whether a flare lights the point. Empty: no flares.
    std::function<bool(Vec3)> flareCovers;
    /// The extra damage share on monsters under a flare. Empty: none.
    std::function<float()> flareMarkBonus;
    /// Counts a kill for the run's record. Empty: no session, nothing counted.
    std::function<void()> recordKill;
    /// Sends a soul with its oil from the point to the bank. Empty: the oil is banked at once.
    std::function<void(Vec3, int, ResourceBank*)> soulOrb;
    /// Rolls the drops of an ordinary kill at the point. Empty: no loot.
    std::function<void(Enemy&, Vec3)> lootOnKill;
    /// The boss's treasure at the point. Empty: no loot.
    std::function<void(Enemy&, Vec3)> lootBossDown;

    /// The links of the running scene; the scene resets them when it unloads.
    static EnemyLinks& Current() {
        static EnemyLinks links;
        return links;
    }
};
