#pragma once

#include "engine/core/math.h"

#include <string_view>

/// What the files of the building's effects share.
namespace BuildingFxCommon {

inline constexpr Vec3 Up{0, 1, 0};
/// The shader that draws the reveal and the scan, and the scaffold's planks.
inline constexpr std::string_view LitShader = "Corvane/StylizedLit";

}  // namespace BuildingFxCommon
