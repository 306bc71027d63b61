#pragma once

#include <string_view>

/// Every sound effect of the game. The values are fixed: tables below and the player index by them.
enum class SfxId {
    Shoot = 0,
    Hit = 1,
    EnemyDie = 2,
    Collect = 3,
    Build = 4,
    Bell = 5,
    Flash = 6,
    CorvaneHit = 7,
    WaveStart = 8,
    Burn = 9,
    Crit = 10,
    BowShot = 11,
    HarpoonShot = 12,
    CatapultThrow = 13,
    BoulderImpact = 14,
    FlareShot = 15,
    Gust = 16,
    HeavyHit = 17,
    ArmorClink = 18,
    Explosion = 19,
    UiClick = 20,
    Coin = 21,
    Pickup = 22,
};

inline constexpr int SfxCount = 23;

/// What the game knows of one effect besides its sound: the resource name (a recorded clip would be found
/// under "Audio/Sfx/" + name), the least time between two plays, and how many variants are synthesised.
struct SfxInfo {
    std::string_view name;
    float minGap = 0;
    int variants = 0;
};

/// The effect's entry; an id outside the enum gets an empty name, no gap and three variants (rendered silent).
SfxInfo SfxInfoOf(SfxId id);
