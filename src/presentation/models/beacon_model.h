#pragma once

/// The beacon tower's own model: a striped lighthouse on a rock, with a gallery, a glowing lamp room and a
/// red cap, registered as a template at Path. Its lamp room's centre is the empty "Lamp" at LampHeight, where
/// the beacon's light and beam start; the whole model is Height tall.
class BeaconModel {
public:
    static constexpr const char* Path = "Models/Beacon";
    static constexpr float LampHeight = 3.3f;
    static constexpr float Height = 4;
    static void Register();
};
