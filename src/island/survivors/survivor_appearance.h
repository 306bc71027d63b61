#pragma once

#include "engine/core/math.h"

#include <array>

/// The colour arithmetic of a survivor model's hair, top and bottom. The model's texture already has colour
/// in those regions, so a wanted colour is reached by tinting each region by wanted over its measured
/// average.
namespace SurvivorAppearance {
/// wanted / max(average, 0.04), kept within 0..4, so a near-black region cannot blow the tint up.
float Ratio(float wanted, float average);
/// The tints of the three regions (alpha 1) for the wanted hair, top and bottom colours.
std::array<Color, 3> Tints(Color hair, Color top, Color bottom, const std::array<Color, 3>& regionAverage);
}  // namespace SurvivorAppearance
