#pragma once

/// The graphics tiers, cheapest first. The numbers are stored in the preferences.
enum class QualityTier { Low = 0, Medium = 1, High = 2, Ultra = 3 };

inline constexpr int QualityTierCount = 4;
