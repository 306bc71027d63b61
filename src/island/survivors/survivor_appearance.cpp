#include "island/survivors/survivor_appearance.h"

#include <algorithm>

namespace {

constexpr float DarkestAverage = 0.04f;
constexpr float StrongestTint = 4;

}  // namespace

float SurvivorAppearance::Ratio(float wanted, float average) {
    return std::clamp(wanted / std::max(average, DarkestAverage), 0.0f, StrongestTint);
}

std::array<Color, 3> SurvivorAppearance::Tints(Color hair, Color top, Color bottom,
                                               const std::array<Color, 3>& regionAverage) {
    const std::array<Color, 3> wanted{hair, top, bottom};
    std::array<Color, 3> tints{};
    for (std::size_t i = 0; i < 3; ++i) {
        const Color& average = regionAverage[i];
        tints[i] =
            Color(Ratio(wanted[i].r, average.r), Ratio(wanted[i].g, average.g), Ratio(wanted[i].b, average.b), 1);
    }
    return tints;
}
