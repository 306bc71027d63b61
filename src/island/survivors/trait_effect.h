#pragma once

#include <cstdint>

/// What a survivor trait changes. A survivor's traits are summed per effect, and only its active job sees
/// them. Percent effects use fractions: 0.25 is +25 %. The values are saved in the catalog's file.
enum class TraitEffect : std::int32_t {
    /// The job building's payout × (1 + sum), traits of any resource counted.
    ProductionPercent = 0,
    /// The job building's work speed × (1 + sum).
    WorkSpeedPercent = 1,
    /// + sum to each payout, counting only traits that apply to the building's output.
    ProductionFlat = 2,
    /// Presence alone: keeps working by night at a lit job.
    NightShift = 3,
    /// A manned tower's damage × (1 + manned bonus + sum).
    TowerDamagePercent = 4,
    /// A manned tower's attack speed × max(0.2, 1 + sum).
    TowerSpeedPercent = 5,
    /// Food eaten at dawn: food per survivor + sum rounded half to even, never below 0.
    FoodUpkeep = 6,
};

inline constexpr int TraitEffectCount = 7;
