#pragma once

#include <memory>

class CorvaneTower;
class DayNightCycle;
class FloatingText;
class HexGrid;
class Material;
class ResourceBank;

/// The run's beacon as the scene places it: the lighthouse model on the island's centre tile, its health,
/// the glow around the lamp, the beam's spot light with its cone, and the links to the session, the
/// survivors and the guide. The session must come after it in the scene, so that the beacon has taken its
/// base health before the run's start adds the expedition's bonus.
class BeaconScene {
public:
    /// The beacon's hit points at level 1, before the expedition, relics and talents.
    static constexpr float BaseHealth = 600;

    static CorvaneTower& Place(HexGrid& grid, DayNightCycle& cycle, ResourceBank& bank, FloatingText* texts);
    /// The translucent additive material of the beam cone, whose soft sprite also draws the flash's dust.
    static std::shared_ptr<Material> BeamMaterial();
    /// The light point's ring: the effects kit's soft band, burning brighter so it shows inside the lit spot.
    /// Null while the kit has no line material.
    static std::shared_ptr<Material> RingMaterial();
    /// Hands the monsters' souls to the beacon: each flies to the scene's beacon, or pays at once without one.
    static void WireSouls();
};
