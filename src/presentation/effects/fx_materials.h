#pragma once

#include <string_view>

/// The game's effect materials, made in code and registered under their resource paths so that the effects
/// find them as if loaded. Without them the effects kit is off and most of the game's feedback is invisible,
/// so start-up registers them before the first scene.
class FxMaterials {
public:
    /// Additive soft glow, for glows, sparks and flashes.
    static constexpr std::string_view Additive = "FX/M_FxAdditive";
    /// Additive four-point star.
    static constexpr std::string_view Star = "FX/M_FxStar";
    /// Alpha-blended soft puff.
    static constexpr std::string_view Smoke = "FX/M_FxSmoke";
    /// Additive soft band for line renderers: rings, beams, bolts.
    static constexpr std::string_view Line = "FX/M_FxLine";
    /// Alpha-blended soft puff that takes the particle colour: building dust, sparks, range rings, landing dust.
    static constexpr std::string_view Dust = "FX/M_Dust";
    /// Unlit bright material for glowing meshes: brazier fire, eyes, projectiles, soul orbs. Tint it per renderer.
    static constexpr std::string_view Glow = "FX/M_Glow";

    /// Registers every material that is not already registered; materials someone else registered stay.
    static void Register();
};
