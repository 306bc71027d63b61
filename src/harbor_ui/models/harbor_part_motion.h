#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// How a named part of a harbor model moves.
enum class HarborPartMotion : std::int32_t { Spin, Swing, Flap, Shuttle, Plunge, Hover, Shake, Sway, Flow, Billow };

/// What a named part of a harbor model gives off.
enum class HarborFx : std::int32_t { Smoke, Steam, Sparks, Forge, Glints, Lamp, Droplets };

/// A member by its exact name or its number; nothing for anything else.
std::optional<HarborPartMotion> ParseHarborPartMotion(std::string_view text);
std::optional<HarborFx> ParseHarborFx(std::string_view text);
