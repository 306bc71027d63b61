#pragma once

#include "harbor_ui/models/harbor_model.h"

#include <memory>

struct HarborModelCatalog;

/// The harbor's own model catalogue, made in code: each building's diorama dressed with parts named for
/// motions and effects ("Anim_Spin_Z_90", "Fx_Smoke"), so that every motion and every effect is seen somewhere
/// in the harbor; the beacon model the player builds with its lamp lit; and the house, lumber camp, quarry and
/// fishery as the run's own models (the plain cottage when the run's models are not wired).
class HarborModelTemplates {
public:
    static std::shared_ptr<HarborModelCatalog> Make();
    /// The old beacon on the island's centre, long dark: weathered stones, a cold lamp and a torn pennant.
    static HarborModel OldBeacon();
    /// Makes the catalogue and registers it at its resource path.
    static void Register();
};
