#pragma once

#include "engine/core/math.h"
#include "island/run/resource_amount.h"

#include <span>
#include <string>
#include <string_view>

/// How the four resources are shown to the player.
namespace ResourceInfo {
/// "木材", "石料", "食物", "灯油"; empty (and white) for a type that is not one of the four.
std::string_view Name(ResourceType type);
Color ColorOf(ResourceType type);
/// "12 木材 4 石料": each entry as amount, a space and the name, joined by single spaces in list order.
/// An empty list gives an empty text.
std::string Format(std::span<const ResourceAmount> amounts);
}  // namespace ResourceInfo
