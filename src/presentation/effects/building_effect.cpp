/*
 * Turns an effect value into fixed text by a switch without a default, so a value outside the enum
 * reaches the last return.
 */
#include "presentation/effects/building_effect.h"

std::string_view BuildingEffectName(BuildingEffect effect) {
    switch (effect) {
    case BuildingEffect::None: return "None";
    case BuildingEffect::WoodChips: return "WoodChips";
    case BuildingEffect::StoneDust: return "StoneDust";
    case BuildingEffect::Splash: return "Splash";
    case BuildingEffect::ChimneySmoke: return "ChimneySmoke";
    case BuildingEffect::Embers: return "Embers";
    }
    return "None";
}
