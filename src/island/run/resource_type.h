#pragma once

#include <array>
#include <cstdint>

/// The run's four resources. The values are saved, so they never change, and every table indexed by
/// resource has exactly these four slots in this order.
enum class ResourceType : std::int32_t { Wood = 0, Stone = 1, Food = 2, Oil = 3 };

inline constexpr int ResourceCount = 4;

/// The four resources in slot order, for loops that must visit them in a fixed order.
inline constexpr std::array<ResourceType, ResourceCount> AllResources{ResourceType::Wood, ResourceType::Stone,
                                                                      ResourceType::Food, ResourceType::Oil};

/// The slot of a resource. Only the four members are valid; anything else is a programming error.
inline constexpr int ResourceIndex(ResourceType type) {
    return static_cast<int>(type);
}

/// Whether a number read from a file or a save names one of the four.
inline constexpr bool IsResource(ResourceType type) {
    return ResourceIndex(type) >= 0 && ResourceIndex(type) < ResourceCount;
}
