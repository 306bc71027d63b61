#pragma once

/// A night on a run island with one tower of every kind standing round the beacon and monsters of every
/// kind coming in from the sea, so the towers' shots, flares, harpoons, beams and gusts can be seen and
/// measured in play. Linked into the play-test driver only and loaded with `--scene TowerNight`.
class TowerNightScene {
public:
    static constexpr const char* Name = "TowerNight";
    static void Register();
};
