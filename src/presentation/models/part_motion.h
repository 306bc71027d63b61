#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// The motions a part of a building's model can be given by its name, "Anim_" and the motion's name.
enum class PartMotion : std::int32_t { Chop = 0, Hoist = 1, Float = 2, Glow = 3, Flicker = 4, Swing = 5 };

inline constexpr int PartMotionCount = 6;

/// The motion named exactly (case and all); none for any other text.
std::optional<PartMotion> PartMotionNamed(std::string_view name);
std::string_view NameOf(PartMotion motion);
