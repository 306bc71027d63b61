#pragma once

/// The run scene with loot raining down at a fixed moment, so its drops can be looked at without a night's
/// fight: a boss's shower beside the beacon and an elite's chest a little further off. Driver only.
class LootShowScene {
public:
    static constexpr const char* Name = "GrayboxLoot";
    static void Register();
};
