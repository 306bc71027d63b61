#pragma once

#include <cstdint>

// The tower kinds and the resources belong to the run's building and resource headers, which declare them in
// full. The night's rules only store, compare and count them, so the opaque forms and the few values named
// here are all they include; the values are the saved ones and never change.
enum class TowerType : std::int32_t;
enum class ResourceType : std::int32_t;

namespace TowerKinds {
inline constexpr TowerType None = static_cast<TowerType>(0);
inline constexpr TowerType Single = static_cast<TowerType>(1);
inline constexpr TowerType Burn = static_cast<TowerType>(2);
inline constexpr TowerType Slow = static_cast<TowerType>(3);
inline constexpr TowerType Harpoon = static_cast<TowerType>(4);
inline constexpr TowerType Catapult = static_cast<TowerType>(5);
inline constexpr TowerType Lens = static_cast<TowerType>(6);
inline constexpr TowerType Windmill = static_cast<TowerType>(7);
inline constexpr TowerType Flare = static_cast<TowerType>(8);
/// None and the eight kinds.
inline constexpr int Count = 9;
}  // namespace TowerKinds

namespace ResourceKinds {
inline constexpr ResourceType Wood = static_cast<ResourceType>(0);
inline constexpr ResourceType Stone = static_cast<ResourceType>(1);
inline constexpr ResourceType Food = static_cast<ResourceType>(2);
inline constexpr ResourceType Oil = static_cast<ResourceType>(3);
inline constexpr int Count = 4;
}  // namespace ResourceKinds
