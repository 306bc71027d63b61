#pragma once

#include "engine/core/math.h"

#include <string_view>

/// The survivors' own models, made in code and registered as templates at the paths the survivor catalogue
/// names: a man and a woman of rigid parts, and five things to wear. Each body stands on its origin facing
/// +z, about BodyHeight tall, with the bones "Hips", "L_Thigh", "R_Thigh", "Spine02", "NeckTwist01", "Head",
/// "L_Upperarm", "R_Upperarm", "L_Hand" and "R_Hand", a SurvivorAppearance whose parts are coloured by the
/// material slots 1 hair, 2 top and 3 bottom, and a SurvivorWalk. Every item stands on its origin, facing
/// +z, sized for those bodies.
class SurvivorModels {
public:
    static constexpr std::string_view Male = "Models/Survivors/Male";
    static constexpr std::string_view Female = "Models/Survivors/Female";
    static constexpr std::string_view SailorCap = "Models/Survivors/Accessories/SailorCap";
    static constexpr std::string_view Pack = "Models/Survivors/Accessories/Pack";
    static constexpr std::string_view Scarf = "Models/Survivors/Accessories/Scarf";
    static constexpr std::string_view Lantern = "Models/Survivors/Accessories/Lantern";
    static constexpr std::string_view FishingRod = "Models/Survivors/Accessories/FishingRod";
    static constexpr float BodyHeight = 0.54f;

    /// The colours the hair, top and bottom parts are made in, which are also their region averages.
    static constexpr Color HairBase{0.45f, 0.34f, 0.26f, 1};
    static constexpr Color TopBase{0.8f, 0.78f, 0.74f, 1};
    static constexpr Color BottomBase{0.5f, 0.48f, 0.45f, 1};

    /// Registers both bodies and the five items; registering again replaces them.
    static void Register();
};
