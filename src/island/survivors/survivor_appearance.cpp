/*
 * Recolours a model by giving each part the product of its region's average colour and a tint
 * worked out per channel. The static SetColors finds the component on a model and passes the
 * colours to the member version, which takes its tints from Tints and Ratio.
 */
#include "island/survivors/survivor_appearance.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>

namespace {

constexpr float DarkestAverage = 0.04f;
constexpr float StrongestTint = 4;

}  // namespace

float SurvivorAppearance::Ratio(float wanted, float average) {
    // The floor also keeps a zero average from dividing by zero. Wanted 0.5 over average 0.02
    // gives 12.5, capped to 4, so 0.08 shows.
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

void SurvivorAppearance::SetColors(Color hair, Color top, Color bottom) {
    const std::array<Color, 3> tints = Tints(hair, top, bottom, regionAverage);
    for (const Part& part : parts) {
        MeshRenderer* renderer = part.renderer.Get();
        if (renderer == nullptr || part.slot < HairSlot || part.slot >= SlotCount) continue;
        // Regions start at hair, so slot 3 reads index 2; the check above keeps this within 0..2.
        const auto region = static_cast<std::size_t>(part.slot - HairSlot);
        const Color shown = regionAverage[region] * tints[region];
        renderer->SetColor(BaseColorId, Color(shown.r, shown.g, shown.b, 1));
    }
}

bool SurvivorAppearance::SetColors(SceneObject& model, Color hair, Color top, Color bottom) {
    SurvivorAppearance* appearance = model.GetComponentInChildren<SurvivorAppearance>(true);
    if (appearance == nullptr) return false;
    appearance->SetColors(hair, top, bottom);
    return true;
}
